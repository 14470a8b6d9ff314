#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "online/TavoDownload.h"
#include "online/TavoDownloadConfig.h"

namespace Vastrel::Download {

/// The download queue: tasks run one after another, at most one new start per frame, on an
/// object that survives scene loads.
class TavoDownloadManager : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(TavoDownloadManager)

    /// The manager of the running scenes, found or made on first use.
    static TavoDownloadManager* Instance();

    /// Queues `url` into `savePath`: an address with a "/" names the file inside the folder
    /// `savePath` by its last piece; otherwise `savePath` is the file itself. Starts nothing.
    void AddTask(std::string url, std::string savePath);
    /// The same, with `handler` called with `url` when the download has ended in any way.
    void AddTask(std::string url, std::string savePath, std::function<void(std::string)> handler);
    /// Starts `config` now and watches it.
    void StartDownload(const TavoDownloadConfig& config);
    bool IsAllFinish() const { return queue.empty() && !_download; }
    /// The tasks not started yet, first to run first.
    const std::deque<TavoDownloadConfig>& Pending() const { return queue; }

    void update() override;

  private:
    std::deque<TavoDownloadConfig> queue;
    std::shared_ptr<TavoDownload> _download;

    static inline engine::Ref<TavoDownloadManager> instance;
    static inline std::mutex _lock;
};

}  // namespace Vastrel::Download
