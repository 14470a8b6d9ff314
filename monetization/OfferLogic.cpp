#include "monetization/OfferLogic.h"

#include "engine/core/Log.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/data/DataMng.h"
#include "ui/UIHelp.h"

namespace Quorrel {

using Vastrel::Track::TrackEventMng;

void OfferLogic::Init() {
    SingleHighestDollar = DataMng::Instance().StatData.SingleHighestDollar;
    TrackEventMng::Instance().AddEventListener(
        TrackEventType::IAPBuySucc, Vastrel::Track::TrackListener::bind<&OfferLogic::OnIAPBuySucc>(this),
        TrackEventMng::Priority::Low);
}

void OfferLogic::OnIAPBuySucc(Vastrel::Track::TrackEvent& e) {
    if (!dynamic_cast<IAPBuySuccTrackEvent*>(&e)) {
        engine::Log::error("OfferLogic OnIAPBuySucc Error Type:" + e.Type());
        return;
    }
}

void OfferLogic::Show() {
    if (CalcOfferIapName().empty()) return;
    UIHelp::Open("OfferUI");
}

}  // namespace Quorrel
