/*
 * Keeps a copy of the three attribution values and starts a new fetch when a conversion event
 * finds the saved record different from it. Init takes the copy before it registers the listener,
 * so the first event is compared with the saved values and not with the field defaults.
 */
#include "foundation/config/RemoteConfigLogic.h"

#include "foundation/analytics/TrackEventMng.h"
#include "foundation/analytics/TrackEventType.h"
#include "foundation/config/RemoteConfigClient.h"
#include "foundation/data/DataMng.h"

namespace Quorrel {

using Vastrel::Track::TrackEventMng;
using Vastrel::Track::TrackListener;

void RemoteConfigLogic::Init() {
    const auto& other = DataMng::Instance().OtherData;
    isOrganic = other.IsOrganic;
    campaign = other.Campaign;
    costCentsUSD = other.CostCentsUSD;
    RegisterEvents();
}

void RemoteConfigLogic::RegisterEvents() {
    TrackEventMng::Instance().AddEventListener(
        TrackEventType::ConversionData, TrackListener::bind<&RemoteConfigLogic::OnConversionData>(this),
        TrackEventMng::Priority::Low);
}

void RemoteConfigLogic::OnConversionData(Vastrel::Track::TrackEvent&) {
    const auto& other = DataMng::Instance().OtherData;
    // A repeated event with unchanged data stops here; a change in any one of the three is enough
    // to go on.
    if (other.IsOrganic == isOrganic && other.Campaign == campaign && other.CostCentsUSD == costCentsUSD)
        return;
    isOrganic = other.IsOrganic;
    campaign = other.Campaign;
    costCentsUSD = other.CostCentsUSD;
    // Runs detached, so the event handler returns without waiting for the fetch. The copy is
    // already updated, so a repeat of the same event starts no second one.
    RemoteConfigClient::Fetch().detach("RemoteConfigLogic.Fetch");
}

}  // namespace Quorrel
