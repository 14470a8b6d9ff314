/*
 * Replaces the values of secret members in a text with a placeholder. A quick word search lets
 * texts without any of the words through untouched; the others are parsed, walked by `hide` and
 * written out again. Strings that hold JSON of their own are opened and treated the same way.
 */
#include "tools/gameserver/SecretMembers.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

namespace Quorrel::GameServer {
namespace {

std::string lower(std::string_view text) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // above 127 may be as plain char.
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Wider than `isSecret`: "token" counts anywhere, not just at the end. This only decides whether
// parsing is worth it.
bool namesSecret(const std::string& lowered) {
    return lowered.find("token") != std::string::npos || lowered.find("password") != std::string::npos ||
           lowered.find("secret") != std::string::npos;
}

// Deeper than any request of the game; a client's deeper text is not walked, only left out.
constexpr int kMaxDepth = 64;

void hide(nlohmann::json& value, int depth = 0) {
    // The root has depth 0, so level 64 is still walked and level 65 replaced. Numbers, booleans
    // and null stay.
    if (depth > kMaxDepth && (value.is_object() || value.is_array() || value.is_string())) {
        value = "(hidden: nested too deep)";
        return;
    }
    if (value.is_object()) {
        for (auto member = value.begin(); member != value.end(); ++member) {
            // A secret member is replaced whole, even if it is an object or array.
            if (SecretMembers::isSecret(member.key())) {
                *member = "(hidden)";
            } else {
                hide(*member, depth + 1);
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value) hide(element, depth + 1);
    } else if (value.is_string() && namesSecret(lower(value.get_ref<const std::string&>()))) {
        // A member may carry a whole JSON text of its own, as a cloud copy's "data" does.
        nlohmann::json inner = nlohmann::json::parse(value.get_ref<const std::string&>(), nullptr, false);
        if (inner.is_object() || inner.is_array()) {
            // The depth carries on into the inner text, so texts nested in texts share one limit.
            hide(inner, depth + 1);
            value = inner.dump();
        }
    }
}

}  // namespace

bool SecretMembers::isSecret(std::string_view name) {
    // "accessToken" is secret, "tokenCount" is not.
    const std::string lowered = lower(name);
    return lowered.ends_with("token") || lowered.find("password") != std::string::npos ||
           lowered.find("secret") != std::string::npos;
}

std::string SecretMembers::hidden(const std::string& text) {
    if (!namesSecret(lower(text))) return text;
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    // Without an object or array there are no members to pick out, so only the text's length is
    // given.
    if (json.is_discarded() || !(json.is_object() || json.is_array()))
        return "(" + std::to_string(text.size()) + " bytes naming a secret member)";
    hide(json);
    // The text is written anew, so spacing and member order can differ from the input.
    return json.dump();
}

}  // namespace Quorrel::GameServer
