/*
 * Draws its block afresh on every call from the race logic objects and the saved race data, and
 * keeps no values between calls. A folded header or a game that has not started ends the drawing
 * early. The Join buttons launch a detached request and do not wait for it, so its effect can only
 * appear when a later frame reads the status and score again.
 */
#include "apps/quorrel/RacesDebugSection.h"

#include <imgui.h>

#include "foundation/app/GameStart.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"

namespace Quorrel {

namespace {

const char* statusName(GActivityStatus status) {
    // Indexed by the enum's number, so the names must keep the order of GActivityStatus: 3 gives
    // "Go". A number outside 0 to 6 gives "?" instead of reading past the array.
    static const char* const names[] = {"None", "NotReady", "Ready", "Go", "Result", "Finish", "Over"};
    const int i = static_cast<int>(status);
    return i >= 0 && i < 7 ? names[i] : "?";
}

}  // namespace

void drawRacesDebugSection() {
    if (!ImGui::CollapsingHeader("Races", ImGuiTreeNodeFlags_DefaultOpen)) return;
    if (!GameStart::IsStarted) {
        ImGui::TextUnformatted("waiting for the start ...");
        return;
    }
    auto& logics = LogicMng::Instance();
    const auto& other = DataMng::Instance().OtherData;
    ImGui::Text("slot: %s", logics.GActivityManagerLogic.isInVadErid ? "Zir Oder" : "Vud Udad");

    const auto& zir = other.vadEridData;
    ImGui::TextWrapped("Zir Oder: %s  %ds  score %d  rank %d  rows %d",
                       statusName(logics.VadEridLogic.activity.status),
                       logics.VadEridLogic.getDurationLeftTime(), zir.score, zir.rank,
                       static_cast<int>(zir.rankList.size()));
    if (ImGui::Button("Join Zir Oder")) logics.VadEridLogic.C2SJoin().detach("debug Join Zir Oder");

    const auto& vud = other.redUzavData;
    ImGui::TextWrapped("Vud Udad: %s  %ds  score %d  level suns %d  rank %d  rows %d",
                       statusName(logics.RedUzavLogic.activity.status),
                       logics.RedUzavLogic.getActivityLeftTime(), vud.score, logics.RedUzavLogic.gameScore,
                       vud.rank, static_cast<int>(vud.rankList.size()));
    if (ImGui::Button("Join Vud Udad")) logics.RedUzavLogic.C2SJoin().detach("debug Join Vud Udad");
}

}  // namespace Quorrel
