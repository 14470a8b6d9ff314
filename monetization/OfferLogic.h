#pragma once

#include <cstdint>
#include <string>

namespace Vastrel::Track {
class TrackEvent;
}

namespace Quorrel {

/// Limited-time offers: an offer is due only while `Control` names its product.
class OfferLogic {
  public:
    /// What tests script: the product of the offer due now ("" for none).
    struct Controls {
        std::string offerIapName;
    };
    static Controls Control;

    /// Takes the highest single payment from the statistics and listens, with Low priority, to
    /// "IAPBuySucc".
    void Init();
    void OnIAPBuySucc(Vastrel::Track::TrackEvent& e);
    std::string CalcOfferIapName() const { return Control.offerIapName; }
    bool IsNeedToShow() const { return !CalcOfferIapName().empty(); }
    /// Opens "OfferUI" for the due offer's product; nothing when none is due.
    void Show();
    /// Whether the saved offer names an offer product and its end is still ahead.
    bool isInOffer() const;
    /// Milliseconds from now (UTC) to the saved offer's end; negative once it has passed.
    int64_t getLeftTime() const;
    /// Called when the shop screen opens.
    void OnOpenShop() {}

    float SingleHighestDollar = 0;
};

inline OfferLogic::Controls OfferLogic::Control{};

}  // namespace Quorrel
