/*
 * Downloads one address to a file and reports the end through a flag and an optional callback. The
 * detached coroutine holds a shared pointer to its object, so the object must already be owned by
 * one when StartDownload is called.
 */
#include "online/TavoDownload.h"

#include "engine/core/Log.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/Files.h"
#include "foundation/core/Util.h"
#include "online/Downloader.h"

namespace Vastrel::Download {

TavoDownload::TavoDownload(const TavoDownloadConfig& config)
    : url(config.url), savePath(config.savePath), finishHandler(config.finshCallBack) {}

void TavoDownload::StartDownload() {
    Run(shared_from_this()).detach("TavoDownload");
}

engine::Task<void> TavoDownload::Run(std::shared_ptr<TavoDownload> self) {
    try {
        const engine::HttpResponse reply =
            co_await Util::GetHttpTransport()->send(Downloader::MakeRequest(self->url, 30));
        if (!Downloader::ProblemOf(reply).empty()) {
            engine::Log::error("TavoDownload StartDownload request.SendWebRequest error");
        } else if (!engine::Files::writeAtomic(self->savePath, reply.body)) {
            // Thrown to reach the handler below, so a failed write is logged with its path and
            // still gets to the completion steps.
            throw std::runtime_error("cannot write " + self->savePath);
        }
    } catch (const std::exception& e) {
        engine::Log::error(std::string("e.message===") + e.what());
    }
    // Set before the callback, so a handler that asks IsDone already sees true.
    self->isDone = true;
    if (self->finishHandler) self->finishHandler(self->url);
}

}  // namespace Vastrel::Download
