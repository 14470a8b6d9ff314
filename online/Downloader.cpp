/*
 * Fetches an address through the shared transport and gives back the body or writes it to a file.
 * Download awaits Get, which builds its request with MakeRequest and lets ProblemOf judge the
 * reply, so a failed transfer throws before the disk is touched.
 */
#include "online/Downloader.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/Files.h"
#include "foundation/core/Util.h"
#include "online/Network.h"
#include "online/TavoDownloadCertHandler.h"

namespace Vastrel {

engine::HttpRequest Downloader::MakeRequest(const std::string& uri, double timeout) {
    // A cap of 0 or below means no cap. With a time-out of 8, a cap of 2 gives 2 and a cap of 20
    // leaves 8.
    const double cap = engine::Settings::getDouble(Network::timeoutCapSetting, 0);
    engine::HttpRequest request{
        .method = "GET", .url = uri, .timeoutSeconds = cap > 0 ? std::min(timeout, cap) : timeout};
    // The callback owns the handler through the shared pointer, so the handler lives as long as
    // the request's copy of the callback.
    request.certificateCheck = [handler = std::make_shared<TavoDownloadCertHandler>()](std::string_view der) {
        return handler->ValidateCertificate(der);
    };
    return request;
}

std::string Downloader::ProblemOf(const engine::HttpResponse& reply) {
    if (!reply.ok()) return reply.message;
    const long long bound =
        engine::Settings::getInt(engine::HttpClient::maxBodySetting, engine::HttpClient::defaultMaxBodyBytes);
    // A bound of 0 or below falls back to the default instead of refusing every body. A body of
    // exactly the limit passes.
    const auto limit = static_cast<size_t>(bound > 0 ? bound : engine::HttpClient::defaultMaxBodyBytes);
    if (reply.body.size() > limit) return "the reply is larger than " + std::to_string(limit) + " bytes";
    return "";
}

engine::Task<std::string> Downloader::Get(std::string uri, int timeout) {
    engine::HttpResponse reply = co_await Util::GetHttpTransport()->send(MakeRequest(uri, timeout));
    const std::string problem = ProblemOf(reply);
    if (!problem.empty()) {
        engine::Log::error("Network Get " + uri + " Error: " + problem);
        throw DownloadError();
    }
    // The explicit move matters: a member of a local is not moved implicitly on return, so the
    // whole body would be copied.
    co_return std::move(reply.body);
}

engine::Task<void> Downloader::Download(std::string uri, int timeout, std::string filePathName) {
    const std::string bytes = co_await Get(uri, timeout);
    const auto slash = filePathName.rfind('/');
    if (slash == std::string::npos) throw std::runtime_error("Download path has no folder: " + filePathName);
    // "a/b/c.png" gives "a/b". "/c.png" gives an empty folder name, for which the creation step is
    // skipped.
    const std::filesystem::path folder = filePathName.substr(0, slash);
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) throw std::runtime_error("Download cannot create " + folder.string() + ": " + ec.message());
    }
    if (!engine::Files::writeAtomic(filePathName, bytes))
        throw std::runtime_error("Download cannot write " + filePathName);
}

}  // namespace Vastrel
