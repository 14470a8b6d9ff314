/*
 * Turns requests and replies into their encrypted wire form and back. openText checks the outer
 * JSON and decrypts its content, and open parses that text as a JSON object; wrap is the reverse
 * of openText. seal and unseal handle replies, which have no JSON around the cipher.
 */
#include "tools/gameserver/Envelope.h"

#include "engine/core/Settings.h"
#include "foundation/data/SecurityUtil.h"

namespace Quorrel::GameServer {

using Vastrel::Data::CipherError;
using Vastrel::Data::SecurityUtil;

// A trial encryption makes an unusable key or IV throw here rather than at the first request; it
// reads the members, as the parameters have been moved from.
Envelope::Envelope(std::string key, std::string iv) : key(std::move(key)), iv(std::move(iv)) {
    (void)SecurityUtil::Encrypt("", this->key, this->iv);
}

Envelope Envelope::FromSettings() {
    return Envelope(engine::Settings::getString("keys.network"), engine::Settings::getString("keys.iv"));
}

std::string Envelope::openText(std::string_view body) const {
    // With exceptions off, a parse error gives a discarded value, which is no object and fails the
    // next test.
    const auto outer = nlohmann::json::parse(body, nullptr, false);
    if (!outer.is_object()) throw EnvelopeError("the body is not a JSON object");
    const auto content = outer.find("content");
    if (content == outer.end() || !content->is_string())
        throw EnvelopeError("the body has no string member \"content\"");
    if (outer.size() != 1) throw EnvelopeError("the body holds members besides \"content\"");
    try {
        return SecurityUtil::Decrypt(content->get_ref<const std::string&>(), key, iv);
    } catch (const CipherError& e) {
        throw EnvelopeError(std::string("the content does not decrypt: ") + e.what());
    }
}

nlohmann::json Envelope::open(std::string_view body) const {
    auto request = nlohmann::json::parse(openText(body), nullptr, false);
    if (!request.is_object()) throw EnvelopeError("the content is not a JSON object");
    return request;
}

std::string Envelope::wrap(std::string_view plainRequest) const {
    return nlohmann::json{{"content", SecurityUtil::Encrypt(plainRequest, key, iv)}}.dump();
}

std::string Envelope::seal(std::string_view plain) const {
    return SecurityUtil::Encrypt(plain, key, iv);
}

std::string Envelope::unseal(std::string_view body) const {
    return SecurityUtil::Decrypt(body, key, iv);
}

}  // namespace Quorrel::GameServer
