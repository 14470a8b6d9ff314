#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "online/TavoDownloadConfig.h"

namespace Vastrel::Download {

/// One download of the queue, started once. It runs on by itself when the queue stops watching
/// it, so it is held by a shared pointer that the running request keeps too.
class TavoDownload : public std::enable_shared_from_this<TavoDownload> {
  public:
    explicit TavoDownload(const TavoDownloadConfig& config);

    /// Sends the request and returns at once. Failures are logged; the file is written whole
    /// (through a temporary file beside it) or not at all, and the callback runs in every case.
    void StartDownload();

    bool IsDone() const { return isDone; }
    /// 0 until the request has been sent, 1 once it has ended.
    float Progress() const { return isDone ? 1.0f : 0.0f; }
    const std::string& SavePath() const { return savePath; }

  private:
    static engine::Task<void> Run(std::shared_ptr<TavoDownload> self);

    std::string url;
    std::string savePath;
    std::function<void(std::string)> finishHandler;
    bool isDone = false;
};

}  // namespace Vastrel::Download
