#pragma once

#include <filesystem>

namespace engine {

/// Brings folders' entries to disk on a worker thread, so that the rename ending a save is made
/// durable without the main thread waiting on the disk. The saved bytes are synced before the
/// rename, so a power cut before the folder is synced brings back the previous whole file,
/// never a torn one. What is queued at exit is synced before the process ends.
class FolderSync {
  public:
    /// Queues `folder` ("" for the working folder) and returns at once; a folder already
    /// waiting is synced once for both.
    static void request(const std::filesystem::path& folder);
    /// Syncs `folder` now, on the calling thread.
    static void now(const std::filesystem::path& folder);
};

}  // namespace engine
