/*
 * Prints the purchase flags and then a three-column ImGui table of shop rows, all read again on
 * every call. A Buy press launches a detached purchase, so the flags can only show its outcome on
 * a later frame.
 */
#include "apps/quorrel/StoreDebugSection.h"

#include <imgui.h>

#include <string>

#include "foundation/app/GameStart.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/IAPSDK.h"

namespace Quorrel {

void drawStoreDebugSection() {
    if (!ImGui::CollapsingHeader("Store", ImGuiTreeNodeFlags_DefaultOpen)) return;
    // The rows come from the tables, which the start sequence loads.
    if (!GameStart::IsStarted) {
        ImGui::TextUnformatted("waiting for the start ...");
        return;
    }
    auto& sdk = IAPSDK::Instance();
    auto& player = DataMng::Instance().PlayerData;
    ImGui::Text("store initialised: %s", sdk.IsInitialized() ? "yes" : "no");
    ImGui::TextWrapped("IsBought: %s   IsRemoveAd: %s   Cash: %d", player.IsBought() ? "true" : "false",
                       player.IsRemoveAd() ? "true" : "false", player.Cash);
    // ImGui wants EndTable only after a BeginTable that returned true, so a table that is clipped
    // away leaves here.
    if (!ImGui::BeginTable("StoreRows", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit)) return;
    for (const IapShopElement* row : LogicMng::Instance().IAPLogic.getAllIapShopElementByGroup()) {
        // Skipped before TableNextRow, so the row leaves no blank line.
        if (row->Type == -2) continue;
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(row->Name.c_str());
        ImGui::TableNextColumn();
        const std::string local = sdk.GetLocalPrice(row->Name);
        // The store's own price wins; the table's ShowPrice stands in while the store has none.
        ImGui::TextUnformatted((local.empty() ? row->ShowPrice : local).c_str());
        ImGui::TableNextColumn();
        // Every button is labelled "Buy", so the row's Id is what keeps their ImGui IDs apart.
        ImGui::PushID(row->Id);
        if (ImGui::SmallButton("Buy")) sdk.Buy(row->Name).detach("debug overlay Buy");
        ImGui::PopID();
    }
    ImGui::EndTable();
}

}  // namespace Quorrel
