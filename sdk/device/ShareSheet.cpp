/*
 * Keeps one process-wide share sheet that callers reach through current(), a ShareRecorder until
 * setCurrent puts another in. The recorder remembers and logs a request first, then appends it to
 * a file if a platform is there.
 */
#include "sdk/device/ShareSheet.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace sdk {
namespace {
std::shared_ptr<ShareSheet>& slot() {
    static std::shared_ptr<ShareSheet> s = std::make_shared<ShareRecorder>();
    return s;
}
}  // namespace

ShareSheet& ShareSheet::current() {
    return *slot();
}

void ShareSheet::setCurrent(std::shared_ptr<ShareSheet> sheet) {
    // Null becomes a new recorder, so the slot is never empty and current() can dereference it
    // unchecked.
    slot() = sheet ? std::move(sheet) : std::make_shared<ShareRecorder>();
}

bool ShareRecorder::share(const ShareRequest& request) {
    shared.push_back(request);
    engine::Log::info("share: subject \"" + request.subject + "\", text \"" + request.text + "\", link \"" +
                      request.link + "\", image " + request.imagePath);
    if (!engine::hasCurrentPlatform()) return true;
    const nlohmann::json line = {{"subject", request.subject},
                                 {"text", request.text},
                                 {"link", request.link},
                                 {"image", request.imagePath}};
    std::ofstream out(engine::currentPlatform().dataFolder() / "share.jsonl", std::ios::app);
    out << line.dump() << '\n';
    // A failed open or write leaves the stream in a failed state, which becomes the false result.
    return bool(out);
}

}  // namespace sdk
