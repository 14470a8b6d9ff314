#pragma once

#include <functional>
#include <string>

namespace Vastrel::Download {

/// One task of the download queue: the address, the file to write, and what runs when the
/// download has ended (successful or not; the callback checks the file itself).
class TavoDownloadConfig {
  public:
    TavoDownloadConfig(std::string url, std::string savePath)
        : url(std::move(url)), savePath(std::move(savePath)) {}

    std::string url;
    std::string savePath;
    std::function<void(std::string)> finshCallBack;
};

}  // namespace Vastrel::Download
