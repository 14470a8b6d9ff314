#include "monetization/OfferLogic.h"

#include "engine/core/Log.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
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

bool OfferLogic::isInOffer() const {
    const std::string& name = DataMng::Instance().OtherData.OfferIAPName;
    if (name.empty()) return false;
    const IapShopElement* row = LogicMng::Instance().IAPLogic.getIapShopElementByProductIdGroup(name);
    const bool offerProduct = row && (row->Type == 1 || row->Type == 2);
    return offerProduct && getLeftTime() > 0;
}

int64_t OfferLogic::getLeftTime() const {
    return DataMng::Instance().OtherData.OfferEndTimestamp -
           Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC();
}

void OfferLogic::Show() {
    if (CalcOfferIapName().empty()) return;
    UIHelp::Open("OfferUI");
}

}  // namespace Quorrel
