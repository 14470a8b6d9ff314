/*
 * Posts JSON to a server and returns the reply as text. Send encrypts the message, wraps the
 * cipher text in an envelope and decrypts the reply body, while PostJson passes its body and the
 * reply through unchanged. Both meet in Exchange, which caps the time-out, adds the certificate
 * check when asked and turns a failed reply into an exception. What a request needs from the
 * object is read before its first wait.
 */
#include "online/Network.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpTransport.h"
#include "foundation/config/AppConfig.h"
#include "foundation/core/Util.h"
#include "foundation/data/JsonMapper.h"
#include "foundation/data/SecurityUtil.h"
#include "online/CertHandler.h"

namespace Vastrel {
namespace {

constexpr const char* kContentType = "application/json;charset=utf-8";

// A cap of zero, the default, leaves the time-out as given. A cap of 5 turns 30 into 5 and leaves
// 3 alone.
double cappedTimeout(double timeout) {
    const double cap = engine::Settings::getDouble(Network::timeoutCapSetting, 0);
    return cap > 0 ? std::min(timeout, cap) : timeout;
}

std::string sizeText(size_t bytes) {
    return std::to_string(bytes) + " bytes";
}

// The sign-in token proves the account to the sync store; even a debug log leaves it out.
std::string withoutToken(const std::string& text) {
    constexpr const char* kToken = "socialToken";
    if (text.find(kToken) == std::string::npos) return text;
    // Parsed with exceptions off: invalid JSON comes back as a discarded value, fails the object
    // test and is logged by its size alone. The text search before it spares other messages the
    // parse.
    Data::Json json = Data::Json::parse(text, nullptr, false);
    if (!json.is_object()) return "(" + sizeText(text.size()) + " carrying a sign-in token)";
    if (json.contains(kToken)) json[kToken] = "(hidden)";
    return json.dump();
}

// Requests and replies carry cloud copies, account names and e-mails: their plain text is
// logged by debug builds alone; release builds log the address, the status and the sizes.
void logTraffic(const std::string& what, const std::string& url, const std::string& text) {
    engine::Log::info("<color=blue>Network " + what + " " + url + " " +
                      (AppConfig::debugMode ? withoutToken(text) : sizeText(text.size())) + "</color>");
}

}  // namespace

Network::Network(std::string key, std::string serverUrl, bool isDebug)
    : key(std::move(key)), serverUrl(std::move(serverUrl)), isDebug(isDebug) {}

engine::Task<std::string> Network::Send(std::string route, Data::Json o, int timeout) {
    // The cast makes the arguments match the text overload. An int time-out would make the call
    // ambiguous, because a string also converts to Json.
    return Send(std::move(route), Data::JsonMapper::Dump(o), static_cast<double>(timeout));
}

engine::Task<std::string> Network::Send(std::string route, std::string msg, double timeout) {
    // Copied before the first wait: the object may be gone when the reply comes.
    const std::string url = serverUrl + "/" + route;
    const std::string trafficKey = key;
    const bool withCertHandler = isDebug;
    logTraffic("send", url, msg);
    const std::string cipher = Data::SecurityUtil::Encrypt(msg, trafficKey);
    std::string envelope = Data::JsonMapper::Dump(Data::Json{{"content", cipher}});

    const engine::HttpResponse reply = co_await Exchange(url, std::move(envelope), timeout, withCertHandler);
    if (AppConfig::debugMode) {
        logTraffic("response cryptedRes", url, reply.body);
    } else {
        // Release builds write this line themselves to add the status, which the size-only form of
        // logTraffic does not carry.
        engine::Log::info("<color=blue>Network response cryptedRes " + url + " status " +
                          std::to_string(reply.status) + " " + sizeText(reply.body.size()) + "</color>");
    }
    std::string plain = Data::SecurityUtil::Decrypt(reply.body, trafficKey);
    logTraffic("response", url, plain);
    co_return plain;
}

engine::Task<std::string> Network::PostJson(std::string uri, std::string postData, double timeout) {
    const bool withCertHandler = isDebug;
    const engine::HttpResponse reply =
        co_await Exchange(std::move(uri), std::move(postData), timeout, withCertHandler);
    co_return reply.body;
}

engine::Task<engine::HttpResponse> Network::Exchange(std::string uri, std::string postData, double timeout,
                                                     bool withCertHandler) {
    engine::HttpRequest request{.method = "POST",
                                .url = std::move(uri),
                                .body = std::move(postData),
                                .headers = {{"Content-Type", kContentType}},
                                .timeoutSeconds = cappedTimeout(timeout)};
    if (withCertHandler) {
        // The lambda owns the handler through a shared pointer, so the handler lives as long as
        // the transport keeps a copy of the callback.
        request.certificateCheck = [handler = std::make_shared<CertHandler>()](std::string_view der) {
            return handler->ValidateCertificate(der);
        };
    }
    engine::HttpResponse reply = co_await Util::GetHttpTransport()->send(std::move(request));
    // The reason is logged here because the exception carries one fixed text. Throwing also keeps
    // an error body from being decrypted in Send or returned by PostJson.
    if (!reply.ok()) {
        engine::Log::error("PostJson Error: " + reply.message);
        throw NetworkError();
    }
    co_return reply;
}

}  // namespace Vastrel
