/*
 * Plays the store pages and the review flow on system panels. Each request is logged in calls at
 * once, but its panel or answer is queued through later(), so callers see nothing happen within
 * the call itself. Plug-in calls and App Store links meet in showPage, with pageText mirroring the
 * open page. A review flow completes its task from the rating panel's handlers, or with the
 * configured error and no panel.
 */
#include "sdk/storepage/StorePageSimulation.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "sdk/system/SystemPanelHost.h"

namespace sdk {
namespace {

void showStars(const engine::Ref<engine::Node>& panel, int stars) {
    for (int i = 1; i <= 5; ++i)
        SystemPanelHost::setText(panel, "Star" + std::to_string(i) + "/Label",
                                 i <= stars ? "\u2605" : "\u2606");
    SystemPanelHost::setText(panel, "Stars", std::to_string(stars) + " of 5 stars");
}

}  // namespace

std::shared_ptr<StorePageSimulation> StorePageSimulation::install() {
    auto simulation = std::make_shared<StorePageSimulation>();
    setCurrent(simulation);
    return simulation;
}

StorePageSimulation::StorePageSimulation() = default;

// The panels' handlers capture this, so both panels are closed while the members still exist.
StorePageSimulation::~StorePageSimulation() {
    SystemPanelHost::close(page);
    SystemPanelHost::close(rating);
}

// The latency is read as the work is queued; changing it later does not move work already waiting.
void StorePageSimulation::later(std::function<void()> work) {
    due.later(control.latencyFrames, std::move(work));
}

void StorePageSimulation::callStatic(const std::string& className, const std::string& method,
                                     const std::string& activity, const std::string& id) {
    // Logged before the checks, so refused calls show up in calls too.
    calls.push_back({method, id});
    if (className != PluginClass || activity.empty()) {
        engine::Log::error("StorePageSimulation: no static method " + className + "." + method);
        return;
    }
    if (method == "openGPStore") {
        later([this, id] { showPage("Google Play", id); });
    } else if (method == "openAmazonStore") {
        later([this, id] { showPage("Amazon Appstore", id); });
    } else {
        engine::Log::error("StorePageSimulation: no static method " + className + "." + method);
    }
}

void StorePageSimulation::openLink(const std::string& url) {
    calls.push_back({"openLink", url});
    const std::string marker = "/app/id";
    const auto at = url.find(marker);
    // rfind from position 0 matches only at the start, which makes it a prefix test.
    if (url.rfind("itms-apps://", 0) != 0 || at == std::string::npos) {
        engine::Log::warning("StorePageSimulation: only App Store links open here");
        return;
    }
    // All text after the marker becomes the id: a link ending in "/app/id42" gives "42".
    later([this, id = url.substr(at + marker.size())] { showPage("App Store", id); });
}

void StorePageSimulation::showPage(const std::string& store, const std::string& id) {
    SystemPanelHost::close(page);
    // Set before the panel opens, because the callback given to open clears it.
    pageText = store + " " + (id.empty() ? "(this game)" : id);
    page = SystemPanelHost::open("StorePagePanel", [this] { pageText.clear(); });
    SystemPanelHost::setText(page, "Store", store);
    SystemPanelHost::setText(page, "AppId", id.empty() ? "this game" : id);
    SystemPanelHost::onClick(page, "CloseBtn", [this] {
        SystemPanelHost::close(page);
        pageText.clear();
    });
    // This goes through later() again, so the page stays up for another control.latencyFrames.
    if (control.autoClose)
        later([this] {
            SystemPanelHost::close(page);
            pageText.clear();
        });
}

engine::Task<ReviewFlowAnswer> StorePageSimulation::requestReviewFlow() {
    calls.push_back({"requestReviewFlow", ""});
    engine::TaskCompletionSource<ReviewFlowAnswer> answer;
    later([this, answer]() mutable {
        ReviewFlowAnswer a{control.prepareError, std::nullopt};
        // Tickets start at 1 and only a success uses one up. prepareError is read when the answer
        // comes, so a change made while waiting still counts.
        if (a.error == ReviewErrorCode::NoError) a.info = PlayReviewInfo{++tickets};
        answer.setResult(a);
    });
    return answer.task();
}

engine::Task<ReviewErrorCode> StorePageSimulation::launchReviewFlow(PlayReviewInfo info) {
    calls.push_back({"launchReviewFlow", std::to_string(info.ticket)});
    engine::TaskCompletionSource<ReviewErrorCode> over;
    // Unlike prepareError, launchError is taken at the call and copied into the queued work. The
    // ticket is only logged, not checked.
    if (control.launchError != ReviewErrorCode::NoError) {
        later([over, error = control.launchError]() mutable { over.setResult(error); });
        return over.task();
    }
    later([this, over]() mutable {
        SystemPanelHost::close(rating);
        // Shared by the star and button handlers, which outlive this function. It starts at 5, so
        // Submit without tapping a star records 5.
        auto stars = std::make_shared<int>(5);
        rating = SystemPanelHost::open("RatingPanel",
                                       [over]() mutable { over.setResult(ReviewErrorCode::NoError); });
        showStars(rating, *stars);
        for (int i = 1; i <= 5; ++i) {
            SystemPanelHost::onClick(rating, "Star" + std::to_string(i), [this, stars, i] {
                *stars = i;
                showStars(rating, i);
            });
        }
        // Each handler holds its own copy of finish, but all copies share the star count and
        // complete the same task.
        auto finish = [this, over, stars](bool submitted) mutable {
            if (submitted) ratings.push_back(*stars);
            SystemPanelHost::close(rating);
            over.setResult(ReviewErrorCode::NoError);
        };
        SystemPanelHost::onClick(rating, "SubmitBtn", [finish]() mutable { finish(true); });
        SystemPanelHost::onClick(rating, "NotNowBtn", [finish]() mutable { finish(false); });
        // Ends the flow as "Not now" does, with no rating recorded.
        if (control.autoClose) later([finish]() mutable { finish(false); });
    });
    return over.task();
}

}  // namespace sdk
