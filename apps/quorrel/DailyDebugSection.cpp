/*
 * Builds fresh open parameters from DateTimeUtil::Now() at each press and hands them to UIHelp;
 * until GameStart::IsStarted is set, the open header shows only a waiting line in place of the
 * button.
 */
#include "apps/quorrel/DailyDebugSection.h"

#include <imgui.h>

#include <memory>

#include "daily/DCCalendarUIOpenEventParams.h"
#include "foundation/app/GameStart.h"
#include "foundation/clock/DateTimeUtil.h"
#include "ui/UIHelp.h"

namespace Quorrel {

void drawDailyDebugSection() {
    if (!ImGui::CollapsingHeader("Daily", ImGuiTreeNodeFlags_DefaultOpen)) return;
    if (!GameStart::IsStarted) {
        ImGui::TextUnformatted("waiting for the start ...");
        return;
    }
    if (ImGui::Button("Open DCCalendarUI")) {
        auto params = std::make_shared<DCCalendarUIOpenEventParams>();
        params->Date = Vastrel::DateTimeUtil::Now();
        UIHelp::Open(params);
    }
}

}  // namespace Quorrel
