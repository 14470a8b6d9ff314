#pragma once

#include <string>

#include "engine/core/Task.h"

namespace Vastrel {

/// Shares a screenshot of the board with a line of text and the store link of the running
/// build through the platform share sheet. One share at a time.
class NativeShare {
  public:
    /// Fire-and-forget; ignored while another share is being prepared.
    static void Share(std::string Subject, std::string ShareMessage);
    /// At the end of the frame: captures the screen to "ScreenShot.png" in the data folder and
    /// yields its path, or yields `defaultScreenShotPath` in the data folder. Throws when the
    /// capture fails.
    static engine::Task<std::string> ScreenShot(bool IsScreenShot, std::string defaultScreenShotPath);
    /// Hands the text (message, "\n", link) and the picture to the share sheet.
    static void ShareAndroid(const std::string& Subject, const std::string& ShareMessage,
                             const std::string& Url, const std::string& screenShotPath);
    /// The store page of this build ("" for an unknown store); hosts and ids are settings.
    static std::string StoreLink();

    static inline bool isProcessing = false;

  private:
    static engine::Task<void> ShareFlow(std::string Subject, std::string ShareMessage);
};

}  // namespace Vastrel
