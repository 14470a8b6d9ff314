#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Task.h"

namespace sdk {

/// The review service's answers, as the Google Play review library names them.
enum class ReviewErrorCode {
    NoError,
    PlayStoreNotFound,
    InvalidRequest,
    InternalError,
    ErrorCodeUnspecified
};
const char* toString(ReviewErrorCode code);

/// The ticket for one review flow.
struct PlayReviewInfo {
    int ticket = 0;
};

struct ReviewFlowAnswer {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<PlayReviewInfo> info;
};

/// What leaving the game for a store takes on a phone: the app's Android plug-in class with its
/// two static methods (each given the current activity and an id), the platform's link opener,
/// and Google Play's in-app review service. Every answer comes on a later frame.
class StorePage {
  public:
    virtual ~StorePage() = default;

    /// The static field "currentActivity" of the activity class hosting the game.
    virtual std::string currentActivity() = 0;
    /// A static method of an Android class of the app, called with the activity and one text.
    virtual void callStatic(const std::string& className, const std::string& method,
                            const std::string& activity, const std::string& id) = 0;
    /// Hands a link to the platform.
    virtual void openLink(const std::string& url) = 0;

    virtual engine::Task<ReviewFlowAnswer> requestReviewFlow() = 0;
    /// Ends when the review flow is over; the game never learns the player's choice.
    virtual engine::Task<ReviewErrorCode> launchReviewFlow(PlayReviewInfo info) = 0;

    static StorePage& current();
    /// Replaces the service; null puts a fresh local simulation in its place.
    static void setCurrent(std::shared_ptr<StorePage> service);
};

}  // namespace sdk
