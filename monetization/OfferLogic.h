#pragma once

#include <cstdint>
#include <string>

#include "monetization/OfferType.h"

namespace Vastrel::Track {
class TrackEvent;
}

namespace Quorrel {

/// Limited-time offers: which one starts and when, over the saved product name and end time.
/// One offer runs at a time for `GameConfig::OfferDuration`; a cool-down by player segment lies
/// between two. Every time is the trusted clock in UTC milliseconds.
class OfferLogic {
  public:
    /// Takes the highest single payment from the statistics and listens, with Low priority (after
    /// the statistics), to "IAPBuySucc".
    void Init();
    void RegisterEvents();

    bool isInOffer();
    std::string getOfferIAPName() const;
    OfferType getType();
    /// From the row of that name in the active price group; None without a row.
    OfferType getTypeByName(const std::string& iapName);
    /// Milliseconds to the offer's end; negative once it has passed.
    int64_t getLeftTime();
    /// Milliseconds since the last offer ended; negative while one runs.
    int64_t getCDTime();
    /// The saved end; the first question stamps an unset one with now, so a new player's
    /// cool-down starts there.
    int64_t getOfferEndTime();
    int64_t getDuration() const;

    bool IsNeedToShow();
    /// Starts the due offer and opens its screen; nothing when none is due.
    void Show();
    /// A never-paid player below the beginner level gets the beginner offer when the shop opens.
    void OnOpenShop();

    void OpenOffer(const std::string& iapName);
    void closeOffer();
    /// The product of the offer due now by segment and cool-down; "" for none.
    std::string CalcOfferIapName();
    std::string GetOfferIapNameByOfferType(OfferType type);
    /// The sale product by the highest single payment, one step down after unbought offers; ""
    /// when the wallet reaches the row's cash limit.
    std::string GetSaleIapName();
    void OnIAPBuySucc(Vastrel::Track::TrackEvent& e);

    /// The highest single payment the offer rules have seen.
    float SingleHighestDollar = 0;
};

}  // namespace Quorrel
