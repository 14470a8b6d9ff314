#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RecentLog.h"
#include "engine/scene/Object.h"
#include "sdk/storepage/StorePage.h"
#include "sdk/system/LaterFrames.h"

namespace engine {
class Node;
}

namespace sdk {

/// The local store pages and review service. The plug-in's two methods and the App Store link
/// open the "StorePagePanel" system panel naming the store and the id, closed by its button;
/// a launched review flow opens the "RatingPanel" (stars, Submit, Not now) and ends when it
/// closes. Nothing leaves the process: no browser, no shell.
class StorePageSimulation : public StorePage {
  public:
    static constexpr const char* PluginClass = "com.mirelund.common.NativeUtil";

    struct Controls {
        ReviewErrorCode prepareError = ReviewErrorCode::NoError;
        ReviewErrorCode launchError = ReviewErrorCode::NoError;
        /// Frames before an answer or a panel.
        int latencyFrames = 1;
        /// Panels close by themselves on the frame after they open (tests that tap nothing).
        bool autoClose = false;
    };
    /// One call as it reached the service: "openGPStore", "openAmazonStore", "openLink",
    /// "requestReviewFlow" or "launchReviewFlow", with its text.
    struct Call {
        std::string method;
        std::string argument;
    };

    static std::shared_ptr<StorePageSimulation> install();

    StorePageSimulation();
    ~StorePageSimulation() override;

    std::string currentActivity() override { return "UnityPlayerActivity@main"; }
    void callStatic(const std::string& className, const std::string& method, const std::string& activity,
                    const std::string& id) override;
    void openLink(const std::string& url) override;
    engine::Task<ReviewFlowAnswer> requestReviewFlow() override;
    engine::Task<ReviewErrorCode> launchReviewFlow(PlayReviewInfo info) override;

    /// The store and id the open store page shows, "" when none is open.
    std::string shownPage() const { return pageText; }

    Controls control;
    engine::RecentLog<Call> calls;
    /// The stars given on each submitted rating dialog.
    engine::RecentLog<int> ratings;

  private:
    void later(std::function<void()> work);
    void showPage(const std::string& store, const std::string& id);

    LaterFrames due;
    engine::Ref<engine::Node> page;
    engine::Ref<engine::Node> rating;
    std::string pageText;
    int tickets = 0;
};

}  // namespace sdk
