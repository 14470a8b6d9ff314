#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/RecentLog.h"

namespace sdk {

/// What the platform share sheet is handed: a chooser title, a text and a picture.
struct ShareRequest {
    std::string subject;
    std::string text;  // message, "\n", link
    std::string link;
    std::string imagePath;
};

/// The platform's share sheet.
class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    /// Shows the chooser; false when it could not be shown.
    virtual bool share(const ShareRequest& request) = 0;

    static ShareSheet& current();
    static void setCurrent(std::shared_ptr<ShareSheet> sheet);
};

/// The desktop stand-in: logs the request and appends it as one JSON line to "share.jsonl"
/// in the data folder. No process is started and no shell is used.
class ShareRecorder : public ShareSheet {
  public:
    bool share(const ShareRequest& request) override;
    engine::RecentLog<ShareRequest> shared;
};

}  // namespace sdk
