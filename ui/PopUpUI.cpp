/*
 * Ties pop-up types to their names and to the objects that decide on showing them. Create makes
 * such an object, with a factory registered for tests taking precedence over the built-in class.
 * The base class supplies the plain behaviour: wanted every time, and opened through UIHelp under
 * the type's name.
 */
#include "ui/PopUpUI.h"

#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "ui/UIHelp.h"
#include "ui/popups/AllowTrackingPopUpUI.h"
#include "ui/popups/CoffeeTimePopUpUI.h"
#include "ui/popups/DCRecommendPopUpUI.h"
#include "ui/popups/DCUnlockPopUpUI.h"
#include "ui/popups/DailyRewardPopUpUI.h"
#include "ui/popups/OfferPopUpUI.h"
#include "ui/popups/RankWindowPopUpUI.h"
#include "ui/popups/RatePopUpUI.h"
#include "ui/popups/RedUzavPopUpUI.h"
#include "ui/popups/RedUzavStartPopUpUI.h"
#include "ui/popups/RemoveAdPopUpUI.h"
#include "ui/popups/VadEridPopUpUI.h"
#include "ui/popups/VadEridStartPopUpUI.h"

namespace Quorrel {

namespace {

// A static inside the function is built at the first call, so the map is ready even when used
// during static initialisation.
std::map<PopUpUIType, PopUpUI::Factory>& testFactories() {
    static std::map<PopUpUIType, PopUpUI::Factory> factories;
    return factories;
}

}  // namespace

void PopUpUI::SetForTest(PopUpUIType type, Factory make) {
    // A later factory for the same type replaces the earlier one, and an empty one makes Create
    // use the built-in class.
    testFactories()[type] = std::move(make);
}

void PopUpUI::ResetForTest() {
    testFactories().clear();
}

std::string PopUpUI::GetUIName() const {
    return std::string(PopUpUITypeName(type));
}

bool PopUpUI::IsNeedToShow() {
    return true;
}

void PopUpUI::Show() {
    const std::string uiName = GetUIName();
    engine::Log::info("Show uiName: " + uiName);
    UIHelp::Open(uiName);
}

PopUpUIType PopUpUI::GetType(std::string_view name) {
    // The index found is cast straight to the enum, so the name table must keep the order of the
    // enum values. An unmatched name gives None.
    for (size_t i = 0; i < PopUpUITypeNames.size(); ++i)
        if (PopUpUITypeNames[i] == name) return static_cast<PopUpUIType>(i);
    return PopUpUIType::None;
}

std::unique_ptr<PopUpUI> PopUpUI::Create(PopUpUIType type) {
    if (const auto it = testFactories().find(type); it != testFactories().end() && it->second)
        return it->second();
    // Each call that reaches a case makes a new object, which the caller owns.
    switch (type) {
        case PopUpUIType::DailyRewardUI:
            return std::make_unique<DailyRewardPopUpUI>();
        case PopUpUIType::DCUnlockUI:
            return std::make_unique<DCUnlockPopUpUI>();
        case PopUpUIType::OfferUI:
            return std::make_unique<OfferPopUpUI>();
        case PopUpUIType::RankWindowUI:
            return std::make_unique<RankWindowPopUpUI>();
        case PopUpUIType::RedUzavUI:
            return std::make_unique<RedUzavPopUpUI>();
        case PopUpUIType::VadEridUI:
            return std::make_unique<VadEridPopUpUI>();
        case PopUpUIType::RedUzavStartUI:
            return std::make_unique<RedUzavStartPopUpUI>();
        case PopUpUIType::VadEridStartUI:
            return std::make_unique<VadEridStartPopUpUI>();
        case PopUpUIType::CoffeeTimeUI:
            return std::make_unique<CoffeeTimePopUpUI>();
        case PopUpUIType::RateUI:
            return std::make_unique<RatePopUpUI>();
        case PopUpUIType::RemoveAdUI:
            return std::make_unique<RemoveAdPopUpUI>();
        case PopUpUIType::DCRecommendUI:
            return std::make_unique<DCRecommendPopUpUI>();
        case PopUpUIType::AllowTrackingUI:
            return std::make_unique<AllowTrackingPopUpUI>();
        // A type without a case ends here, and callers have to handle the null; a new type needs
        // its own case above.
        default:
            engine::Log::error("Unknown PopUpUIType" + std::string(PopUpUITypeName(type)));
            return nullptr;
    }
}

}  // namespace Quorrel
