#pragma once

// Purchase and shop-screen events.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "foundation/analytics/TrackEvent.h"
#include "foundation/analytics/TrackEventType.h"
#include "foundation/analytics/TrackPayloadEnums.h"

namespace Quorrel {

using Vastrel::Data::NullableString;
using Vastrel::Track::TrackEvent;
using Vastrel::Track::TrackEventOf;

/// "IAPReceipt": the store processed a purchase. The receipt stays on the event for listeners,
/// but the log line shows it as "<redacted>": receipts do not belong in logs.
class IAPReceiptTrackEvent : public TrackEventOf<IAPReceiptTrackEvent> {
  public:
    IAPReceiptTrackEvent() : TrackEventOf(TrackEventType::IAPReceipt) {}
    NullableString Receipt{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("Receipt", Receipt);
    }

  protected:
    Vastrel::Data::Json LogJson() override {
        Vastrel::Data::Json json = ToJson();
        if (Receipt) json["Receipt"] = "<redacted>";
        return json;
    }
};

/// Payload of the product taps (the product name); never raised itself.
class ProductClickTrackEvent : public TrackEventOf<ProductClickTrackEvent> {
  public:
    explicit ProductClickTrackEvent(std::string_view type) : TrackEventOf(type) {}
    NullableString Name{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("Name", Name);
    }
};

/// "IAPBuySucc": a purchase succeeded.
class IAPBuySuccTrackEvent : public TrackEventOf<IAPBuySuccTrackEvent> {
  public:
    IAPBuySuccTrackEvent() : TrackEventOf(TrackEventType::IAPBuySucc) {}
    NullableString Name{};
    int RewardCash{};
    int HintNum{};
    int GridNum{};
    NullableString TransactionId{};
    float Price{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("Name", Name);
        v.field("RewardCash", RewardCash);
        v.field("HintNum", HintNum);
        v.field("GridNum", GridNum);
        v.field("TransactionId", TransactionId);
        v.field("Price", Price);
    }
};

/// "OpenShopUI": the shop opened with its full list.
class OpenShopUITrackEvent : public TrackEventOf<OpenShopUITrackEvent> {
  public:
    OpenShopUITrackEvent() : TrackEventOf(TrackEventType::OpenShopUI) {}
    Quorrel::OpenShopUIFrom From{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("From", From);
    }
};

/// "CloseShopUI": the shop closed.
class CloseShopUITrackEvent : public TrackEventOf<CloseShopUITrackEvent> {
  public:
    CloseShopUITrackEvent() : TrackEventOf(TrackEventType::CloseShopUI) {}
};

/// "ClickShopItem": a shop row was tapped.
class ClickShopItemTrackEvent : public TrackEventOf<ClickShopItemTrackEvent, ProductClickTrackEvent> {
  public:
    ClickShopItemTrackEvent() : TrackEventOf(TrackEventType::ClickShopItem) {}
};

/// "OpenSimpleShopUI": the shop opened with its short list.
class OpenSimpleShopUITrackEvent : public TrackEventOf<OpenSimpleShopUITrackEvent> {
  public:
    OpenSimpleShopUITrackEvent() : TrackEventOf(TrackEventType::OpenSimpleShopUI) {}
    Quorrel::OpenShopUIFrom From{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("From", From);
    }
};

/// "CloseSimpleShopUI": the short list switched to the full one.
class CloseSimpleShopUITrackEvent : public TrackEventOf<CloseSimpleShopUITrackEvent> {
  public:
    CloseSimpleShopUITrackEvent() : TrackEventOf(TrackEventType::CloseSimpleShopUI) {}
};

/// "ClickSimpleShopItem": a short-list row was tapped.
class ClickSimpleShopItemTrackEvent
    : public TrackEventOf<ClickSimpleShopItemTrackEvent, ProductClickTrackEvent> {
  public:
    ClickSimpleShopItemTrackEvent() : TrackEventOf(TrackEventType::ClickSimpleShopItem) {}
};

/// "OpenLimitedSaleUI": the offer screen opened.
class OpenLimitedSaleUITrackEvent : public TrackEventOf<OpenLimitedSaleUITrackEvent> {
  public:
    OpenLimitedSaleUITrackEvent() : TrackEventOf(TrackEventType::OpenLimitedSaleUI) {}
    Quorrel::OpenLimitedSaleUIFrom From{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("From", From);
    }
};

/// "CloseLimitedSaleUI": the offer screen closed.
class CloseLimitedSaleUITrackEvent : public TrackEventOf<CloseLimitedSaleUITrackEvent> {
  public:
    CloseLimitedSaleUITrackEvent() : TrackEventOf(TrackEventType::CloseLimitedSaleUI) {}
};

/// "ClickLimitedSaleItem": the offer's buy button was tapped.
class ClickLimitedSaleItemTrackEvent
    : public TrackEventOf<ClickLimitedSaleItemTrackEvent, ProductClickTrackEvent> {
  public:
    ClickLimitedSaleItemTrackEvent() : TrackEventOf(TrackEventType::ClickLimitedSaleItem) {}
};

/// "OpenRemoveAdUI": the remove-ads screen opened.
class OpenRemoveAdUITrackEvent : public TrackEventOf<OpenRemoveAdUITrackEvent> {
  public:
    OpenRemoveAdUITrackEvent() : TrackEventOf(TrackEventType::OpenRemoveAdUI) {}
    Quorrel::OpenRemoveAdUIFrom From{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("From", From);
    }
};

/// "CloseRemoveAdUI": the remove-ads screen closed.
class CloseRemoveAdUITrackEvent : public TrackEventOf<CloseRemoveAdUITrackEvent> {
  public:
    CloseRemoveAdUITrackEvent() : TrackEventOf(TrackEventType::CloseRemoveAdUI) {}
};

/// "ClickRemoveAdItem": the remove-ads buy button was tapped.
class ClickRemoveAdItemTrackEvent : public TrackEventOf<ClickRemoveAdItemTrackEvent, ProductClickTrackEvent> {
  public:
    ClickRemoveAdItemTrackEvent() : TrackEventOf(TrackEventType::ClickRemoveAdItem) {}
};

/// "OpenPiggyBankUI": the piggy bank opened.
class OpenPiggyBankUITrackEvent : public TrackEventOf<OpenPiggyBankUITrackEvent> {
  public:
    OpenPiggyBankUITrackEvent() : TrackEventOf(TrackEventType::OpenPiggyBankUI) {}
    Quorrel::OpenPiggyBankUIFrom From{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("From", From);
    }
};

/// "ClickPiggyBankItem": the piggy bank's buy button was tapped.
class ClickPiggyBankItemTrackEvent
    : public TrackEventOf<ClickPiggyBankItemTrackEvent, ProductClickTrackEvent> {
  public:
    ClickPiggyBankItemTrackEvent() : TrackEventOf(TrackEventType::ClickPiggyBankItem) {}
};

}  // namespace Quorrel
