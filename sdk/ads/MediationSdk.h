#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

/// What the mediation SDK tells about one loaded or shown ad: the network that filled it and
/// the revenue it reported, which a network may leave out.
struct MediationAdInfo {
    std::string adNetwork;
    std::optional<double> revenue;
    std::string adUnit;
    std::string toString() const;
};

struct MediationError {
    int code = 0;
    std::string description;
    std::string toString() const;
};

/// The reward a rewarded video's placement grants, as the SDK's dashboard defines it.
struct MediationPlacement {
    std::string name = "DefaultRewardedVideo";
    std::string rewardName = "Virtual Item";
    int rewardAmount = 1;
    std::string toString() const;
};

/// One SDK callback. Subscribers are told in the order they came; one may unsubscribe another
/// (or itself) while the callback runs, and then is not called.
template <class... Args>
class MediationEvent {
  public:
    using Handler = std::function<void(const Args&...)>;

    int subscribe(Handler handler) {
        handlers.emplace_back(++lastId, std::move(handler));
        return lastId;
    }
    void unsubscribe(int id) {
        std::erase_if(handlers, [id](const auto& h) { return h.first == id; });
    }
    void raise(const Args&... args) {
        std::vector<int> ids;
        for (const auto& h : handlers) ids.push_back(h.first);
        for (int id : ids) {
            const auto it =
                std::find_if(handlers.begin(), handlers.end(), [id](const auto& h) { return h.first == id; });
            if (it == handlers.end()) continue;
            Handler call = it->second;
            call(args...);
        }
    }
    std::size_t subscribers() const { return handlers.size(); }

  private:
    std::vector<std::pair<int, Handler>> handlers;
    int lastId = 0;
};

/// A subscription that ends with its holder, so an object that goes hears no more callbacks.
/// It keeps the SDK it subscribed to alive for as long as it lasts.
class MediationSubscription {
  public:
    MediationSubscription() = default;
    template <class Owner, class... Args>
    MediationSubscription(std::shared_ptr<Owner> owner, MediationEvent<Args...>& event,
                          typename MediationEvent<Args...>::Handler handler)
        : keep(std::move(owner)) {
        const int id = event.subscribe(std::move(handler));
        end = [&event, id] { event.unsubscribe(id); };
    }
    MediationSubscription(MediationSubscription&& o) noexcept
        : keep(std::move(o.keep)), end(std::move(o.end)) {
        o.end = nullptr;
    }
    MediationSubscription& operator=(MediationSubscription&& o) noexcept {
        if (this != &o) {
            reset();
            keep = std::move(o.keep);
            end = std::move(o.end);
            o.end = nullptr;
        }
        return *this;
    }
    MediationSubscription(const MediationSubscription&) = delete;
    MediationSubscription& operator=(const MediationSubscription&) = delete;
    ~MediationSubscription() { reset(); }

    void reset() {
        if (end) end();
        end = nullptr;
        keep.reset();
    }

  private:
    std::shared_ptr<void> keep;
    std::function<void()> end;
};

enum class MediationBannerSize { Banner, Adaptive };
enum class MediationBannerPosition { Top, Bottom };

/// The ad-mediation SDK as the game calls it: started with the build's app key for a user id,
/// told of pauses, asked to load and show bottom banners, interstitials and rewarded videos
/// (which it loads by itself), answering through its callbacks on later frames, on the main
/// thread.
class MediationSdk {
  public:
    virtual ~MediationSdk() = default;

    virtual void setUserId(const std::string& id) = 0;
    virtual std::string advertiserId() const = 0;
    virtual void validateIntegration() = 0;
    virtual std::string engineVersion() const = 0;
    virtual void setMetaData(const std::string& key, const std::string& value) = 0;
    virtual void init(const std::string& appKey) = 0;
    virtual void onApplicationPause(bool paused) = 0;

    virtual void loadBanner(MediationBannerSize size, MediationBannerPosition position) = 0;
    virtual void destroyBanner() = 0;
    virtual void loadInterstitial() = 0;
    virtual void showInterstitial() = 0;
    virtual bool isRewardedVideoAvailable() const = 0;
    virtual void showRewardedVideo() = 0;

    MediationEvent<MediationAdInfo> bannerLoaded;
    MediationEvent<MediationError> bannerLoadFailed;
    MediationEvent<MediationAdInfo> bannerClicked, bannerScreenPresented, bannerScreenDismissed,
        bannerLeftApplication;

    MediationEvent<MediationAdInfo> interstitialReady;
    MediationEvent<MediationError> interstitialLoadFailed;
    MediationEvent<MediationAdInfo> interstitialOpened, interstitialClosed, interstitialShowSucceeded;
    MediationEvent<MediationError, MediationAdInfo> interstitialShowFailed;
    MediationEvent<MediationAdInfo> interstitialClicked;

    MediationEvent<MediationError, MediationAdInfo> rewardedShowFailed;
    MediationEvent<MediationAdInfo> rewardedOpened, rewardedClosed;
    MediationEvent<MediationPlacement, MediationAdInfo> rewardedRewarded, rewardedClicked;
    MediationEvent<MediationAdInfo> rewardedAvailable;
    MediationEvent<> rewardedUnavailable;
    MediationEvent<MediationError> rewardedLoadFailed;
    MediationEvent<MediationAdInfo> rewardedReady;

    static MediationSdk& current();
    /// The current SDK, for objects that must outlive a replacement of it.
    static std::shared_ptr<MediationSdk> shared();
    /// Replaces the SDK; null puts a fresh local simulation in its place.
    static void setCurrent(std::shared_ptr<MediationSdk> sdk);
};

}  // namespace sdk
