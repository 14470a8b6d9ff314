/*
 * Feeds queued downloads to TavoDownload from the per-frame update of one shared component.
 * Instance finds or creates that component, AddTask appends to the queue, and update later moves
 * the front task into StartDownload, which holds the running download in _download.
 */
#include "online/TavoDownloadManager.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"

namespace Vastrel::Download {

ENGINE_COMPONENT(TavoDownloadManager);

TavoDownloadManager* TavoDownloadManager::Instance() {
    const std::lock_guard guard(_lock);
    // The cached reference yields null once the component is gone; then the search and, failing
    // that, a new holder node follow.
    if (auto* alive = instance.tryGet()) return alive;
    auto* found = engine::findObjectOfType<TavoDownloadManager>();
    if (!found) {
        engine::Node* holder = engine::Node::create("TavoDownloadManager");
        found = holder->add<TavoDownloadManager>();
        engine::SceneManager::current().dontDestroyOnLoad(holder);
    }
    instance = found;
    return found;
}

void TavoDownloadManager::AddTask(std::string url, std::string savePath) {
    AddTask(std::move(url), std::move(savePath), nullptr);
}

void TavoDownloadManager::AddTask(std::string url, std::string savePath,
                                  std::function<void(std::string)> handler) {
    // The file name has to be read before url is moved away. For "x/a/b.zip" and the folder "data"
    // the file becomes "data/b.zip".
    const auto slash = url.rfind('/');
    if (slash != std::string::npos) savePath += "/" + url.substr(slash + 1);
    TavoDownloadConfig config(std::move(url), std::move(savePath));
    config.finshCallBack = std::move(handler);
    queue.push_back(std::move(config));
}

void TavoDownloadManager::StartDownload(const TavoDownloadConfig& config) {
    _download = std::make_shared<TavoDownload>(config);
    _download->StartDownload();
}

void TavoDownloadManager::update() {
    if (!queue.empty()) {
        if (!_download) {
            const TavoDownloadConfig next = std::move(queue.front());
            queue.pop_front();
            StartDownload(next);
        } else if (_download->IsDone()) {
            // This frame just frees the slot; the next task starts in a later update.
            _download.reset();
        }
    } else if (_download) {
        _download.reset();
    }
}

}  // namespace Vastrel::Download
