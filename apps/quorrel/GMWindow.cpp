/*
 * Draws the debug overlay afresh in each frame: two buttons over the game and, when opened, one
 * window showing the GM, shop or debug view. drawGMWindow chooses the view from IsShowShop and
 * then showDebugView; the views' buttons only flip these flags, so a switch shows in the next
 * frame. Text fields edit GMTools' strings in place, and the buttons pass actions on to GMTools
 * and IAPSDK. Sizes are in reference pixels, turned into screen pixels by px() and back again when
 * the window's place is saved.
 */
#include "apps/quorrel/GMWindow.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <charconv>
#include <string>

#include "apps/quorrel/DailyDebugSection.h"
#include "apps/quorrel/GMWindowLabels.h"
#include "apps/quorrel/RacesDebugSection.h"
#include "apps/quorrel/StoreDebugSection.h"
#include "apps/quorrel/ToolsDebugSection.h"
#include "engine/core/Log.h"
#include "foundation/app/GameStart.h"
#include "foundation/config/AppConfig.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/IAPSDK.h"
#include "tools/GMTools.h"

namespace Quorrel {

namespace {

/// The third view, the feature sections of the debug build, reached from the GM view.
bool showDebugView = false;

/// Screen pixels per reference pixel: the overlay is laid out for a 1920-pixel-high screen.
float scale() {
    return ImGui::GetIO().DisplaySize.y / 1920.f;
}
float px(float reference) {
    return reference * scale();
}
/// Text at `size` reference pixels in the current window.
void fontSize(float size) {
    // gmFont was built at 40 reference pixels for gmFontHeight. For size 50 with both heights at
    // 960 the factor is 1.25, and the 20-pixel font draws at 25. If the display grows to 1920 the
    // factor becomes 2.5 and the text 50 pixels, without a new atlas.
    ImGui::SetWindowFontScale(ImGui::GetIO().DisplaySize.y / gmFontHeight * size / 40.f);
}
void gap(float height) {
    ImGui::Dummy(ImVec2(0, px(height)));
}
void rowGap(float width) {
    // Zero spacing on both sides of the dummy makes the gap exactly px(width), without ImGui's own
    // item spacing.
    ImGui::SameLine(0, 0);
    ImGui::Dummy(ImVec2(px(width), 0));
    ImGui::SameLine(0, 0);
}
bool button(const char* label, float height = 0) {
    return ImGui::Button(label, ImVec2(0, height > 0 ? px(height) : 0));
}
/// A text field; its edits go into `value` as typed.
void field(const char* id, std::string& value, float width) {
    ImGui::SetNextItemWidth(px(width));
    ImGui::InputText(id, &value);
}

/// A button of its own at (x, y, w, h) of the screen, in a bare window the game shows through.
bool screenButton(const char* id, const char* label, float x, float y, float w, float h) {
    ImGui::SetNextWindowPos(ImVec2(x, y));
    ImGui::SetNextWindowSize(ImVec2(w, h));
    // Begin reads the padding, so it is pushed first; at zero, the button fills the window
    // exactly.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin(id, nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing);
    fontSize(40);
    const bool pressed = ImGui::Button(label, ImVec2(w, h));
    ImGui::End();
    ImGui::PopStyleVar();
    return pressed;
}

/// A float as its shortest exact text ("4.99").
std::string priceText(float price) {
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, price);
    return ec == std::errc() ? std::string(text, end) : std::string();
}

void gmView(GMTools& gm) {
    ImGui::Dummy(ImVec2(px(50), 0));
    ImGui::SameLine(0, 0);
    if (button("launchTestSuite", 50))
        engine::Log::info("GMTools: the ad SDK's integration test suite is not on this machine");
    rowGap(50);
    ImGui::TextUnformatted(kCashLabel);
    ImGui::SameLine();
    field("##cash", gm.cash, 220);
    ImGui::TextUnformatted(kLevelLabel);
    ImGui::SameLine();
    field("##level", gm.level, 220);
    // Runs between the fields and the save button, so this frame's edits pass through it before
    // SaveData can use them.
    gm.FixFields();

    gap(50);
    if (button(kSaveButton, 50)) gm.SaveData();
    gap(50);
    // The task is detached: it carries on over later frames while the overlay keeps drawing.
    if (button(kFinishButton, 50)) GMTools::FinishLevel().detach("GMTools.FinishLevel");
    gap(50);
    ImGui::TextUnformatted("RemoveAd:");
    ImGui::SameLine();
    field("##removeAd", gm.removeAd, 120);
    gm.FixFields();

    gap(100);
    if (button(kShopButton, 50)) gm.IsShowShop = true;
    gap(50);
    field("##playerNum", gm.playerNum, 160);
    ImGui::SameLine();
    if (button("AddRankActivityPlayerScores", 50)) gm.PressPlayerScores();
    gap(50);
    field("##scoreNum", gm.scoreNum, 160);
    ImGui::SameLine();
    if (button("AddRankActivityMyScore", 50)) gm.PressMyScore();
    gap(50);
    if (button("IconDefault", 50))
        engine::Log::info("GMTools: no alternate app icons here; the default stays");
    ImGui::SameLine();
    if (button("IconAIcon1", 50)) engine::Log::info("GMTools: no alternate app icons here; AIcon1 not set");
    gap(50);
    if (button("Debug", 50)) showDebugView = true;
}

void shopView(GMTools& gm) {
    fontSize(50);
    if (button(kBackButton)) gm.IsShowShop = false;
    gap(20);
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, px(80));
    ImGui::BeginChild("shopRows", ImVec2(0, 0), false, ImGuiWindowFlags_AlwaysVerticalScrollbar);
    fontSize(50);
    if (!GameStart::IsStarted) {
        ImGui::TextUnformatted("waiting for the start ...");
    } else {
        for (const IapShopElement* row : LogicMng::Instance().IAPLogic.getAllIapShopElementByGroup()) {
            // ImGui tells buttons apart by label, and two products at 4.99 would have the same
            // one; the row's Id keeps them distinct.
            ImGui::PushID(row->Id);
            if (button((std::string(kPriceLabel) + priceText(row->Price)).c_str(), 80))
                IAPSDK::Instance().Buy(row->Name).detach("GMTools Buy");
            rowGap(20);
            // Long product names wrap inside the window rather than run past its edge.
            ImGui::TextWrapped("IAP : %s", row->Name.c_str());
            ImGui::PopID();
            gap(30);
        }
    }
    // Read before EndChild, while the child is still the current window; afterwards these calls
    // would give the outer window's scroll.
    gm.scrollPosition = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();
    ImGui::PopStyleVar();
}

void debugView() {
    if (button(kBackButton)) showDebugView = false;
    ImGui::Text("%.0f fps", static_cast<double>(ImGui::GetIO().Framerate));
    drawStoreDebugSection();
    drawDailyDebugSection();
    drawRacesDebugSection();
    drawToolsDebugSection();
}

}  // namespace

void drawGMWindow() {
    GMTools* gm = GMTools::Current();
    // Cleared before the early return, so an overlay that is switched off while a field has the
    // focus does not leave it set.
    GMTools::isTyping = false;
    if (!gm || !Vastrel::AppConfig::debugMode || !GMTools::isOpenDebug) return;
    if (gmFont) ImGui::PushFont(gmFont);
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    const float w = screen.x, h = screen.y;
    if (screenButton("##gmButton", kGMButton, 0.1f * w, 0.1f * h, 0.1f * w, 0.1f * h)) {
        gm->isOpenGMWindow = !gm->isOpenGMWindow;
        // Runs on every press, when the window closes as well as when it opens.
        gm->GetAllData();
    }
    if (screenButton("##activityButton", kActivityButton, 0.3f * w, 0.1f * h, 0.1f * w, 0.1f * h))
        GMTools::AddActivityScore();

    if (gm->isOpenGMWindow) {
        // Only the GM view can be dragged; the other two hold the window where it is.
        const bool movable = !gm->IsShowShop && !showDebugView;
        // The reference place overhangs a phone's right edge; the window opens inside the screen.
        const ImVec2 size(std::min(px(gm->rect.width), w), std::min(px(gm->rect.height), h));
        // The size is cut to the screen first, so w - size.x is never negative and clamp's bounds
        // stay in order. On a 1080 by 1920 screen, a rect at x 900 and 400 wide opens at 680.
        const ImVec2 pos(std::clamp(px(gm->rect.x), 0.f, w - size.x),
                         std::clamp(px(gm->rect.y), 0.f, h - size.y));
        // Applied only when the window appears; set in every frame, it would undo the user's
        // dragging and resizing.
        ImGui::SetNextWindowPos(pos, ImGuiCond_Appearing);
        ImGui::SetNextWindowSize(size, ImGuiCond_Appearing);
        ImGui::Begin("GM###0", nullptr,
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse |
                         (movable ? 0 : ImGuiWindowFlags_NoMove));
        fontSize(40);
        if (gm->IsShowShop)
            shopView(*gm);
        else if (showDebugView)
            debugView();
        else
            gmView(*gm);
        const ImVec2 at = ImGui::GetWindowPos();
        const ImVec2 extent = ImGui::GetWindowSize();
        // The inverse of px(): on a screen 960 high the scale is 0.5, so a window at 270 is stored
        // as 540. Kept this way, the place still holds at another screen size, and the window
        // reopens where it was left.
        gm->rect = {at.x / scale(), at.y / scale(), extent.x / scale(), extent.y / scale()};
        ImGui::End();
    }
    GMTools::isTyping = ImGui::GetIO().WantTextInput;
    // Pairs with the conditional PushFont above; gmFont must not change in between, or ImGui's
    // font stack goes out of balance.
    if (gmFont) ImGui::PopFont();
}

}  // namespace Quorrel
