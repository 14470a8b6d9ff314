// The profile editor window and its avatar cells.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "events/AvatarSelectItem.h"
#include "events/EditProfileUI.h"
#include "events/RankWindowUI.h"
#include "tests/ui/HomeFixture.h"
#include "ui/UIHelp.h"

using Quorrel::EditProfileUI;

namespace {

// The limit counts characters, not bytes. Twenty two-byte letters are cut to 30 bytes, and twenty
// mixed characters are cut to seven pairs and one "x", which is 7 * 5 + 1 = 36 bytes. A cut at 15
// bytes would split a letter and leave broken UTF-8. A name of exactly 15 characters and an empty
// name come back unchanged.
TEST(EditProfileName, NamesAreCutToFifteenCharactersNeverInsideOne) {
    const std::string e = "\xC3\xA9";             // é, two bytes
    const std::string star = "\xF0\x9F\x8C\x9F";  // a four-byte emoji
    std::string twenty, twentyE, mixed, mixedCut;
    for (int i = 0; i < 20; ++i) twenty += char('a' + i);
    for (int i = 0; i < 20; ++i) twentyE += e;
    for (int i = 0; i < 10; ++i) mixed += "x" + star;  // 20 characters
    for (int i = 0; i < 7; ++i) mixedCut += "x" + star;
    mixedCut += "x";
    const std::vector<std::pair<std::string, std::string>> cases{
        {twenty, twenty.substr(0, 15)},
        {twentyE, twentyE.substr(0, 30)},
        {mixed, mixedCut},
        {"Quill", "Quill"},
        {twenty.substr(0, 15), twenty.substr(0, 15)},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(EditProfileUI::CutName(in), out) << in;
}

class EditProfile : public hometest::HomeTest {
  protected:
    // The cast gives null when the opened window has another type, so callers assert on the result
    // before they use it.
    EditProfileUI* open() {
        auto* w = dynamic_cast<EditProfileUI*>(Quorrel::UIHelp::Open("EditProfileUI"));
        EXPECT_TRUE(ready("EditProfileUI"));
        return w;
    }
    static Quorrel::AvatarData& profile() { return Quorrel::DataMng::Instance().AvatarData; }
    // A cell counts when its flag is set and its marker node exists and is active. A flag without
    // a visible marker therefore lowers the count and fails the test.
    static int selectedCells(EditProfileUI* w) {
        int n = 0;
        for (auto* cell : w->headList) n += cell->selected && cell->Select && cell->Select->activeSelf();
        return n;
    }
};

TEST_F(EditProfile, TheCellsShowTheAvatarsWithTheSavedOneSelected) {
    // The saved index counts from 1 and selectIndex from 0: the saved 5 is cell 4 here, and a tap
    // on cell 0 is saved as 1 below.
    profile().AvatarIndex = 5;
    profile().AvatarName = "Quill";
    auto* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->spriteArray.size(), 28u);
    ASSERT_EQ(w->headList.size(), 28u);
    for (size_t i = 0; i < w->headList.size(); ++i) EXPECT_EQ(w->headList[i]->avatarIndex, int(i) + 1);
    EXPECT_EQ(w->selectIndex, 4);
    EXPECT_EQ(selectedCells(w), 1);
    EXPECT_EQ(w->InputName->text(), "Quill");
    EXPECT_TRUE(h->screenshot("screenshots/league/edit-profile.png"));

    ASSERT_TRUE(h->tap("EditProfileUI/Panel/AvatarGroup/AvatarSelectItem"));
    EXPECT_EQ(w->selectIndex, 0);
    EXPECT_EQ(selectedCells(w), 1) << "the old cell is deselected";
    // The text is read back before the confirm tap, which shows that the field itself does the
    // cutting and not the save.
    w->InputName->setText("abcdefghijklmnopqrst");
    EXPECT_EQ(w->InputName->text(), "abcdefghijklmno") << "cut at once";
    ASSERT_TRUE(h->tap("EditProfileUI/Panel/ConfirmBtn"));
    EXPECT_EQ(profile().AvatarName, "abcdefghijklmno");
    EXPECT_EQ(profile().AvatarIndex, 1);
}

TEST_F(EditProfile, AnOutOfRangeAvatarSelectsNoCellAndConfirmKeepsIt) {
    // The editor has 28 cells, so 40 matches none of them. Confirm must then leave the index as it
    // was and not store a default.
    profile().AvatarIndex = 40;
    profile().AvatarName = "Quill";
    auto* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(selectedCells(w), 0);
    w->InputName->setText("");
    ASSERT_TRUE(h->tap("EditProfileUI/Panel/ConfirmBtn"));
    EXPECT_EQ(profile().AvatarIndex, 40);
    EXPECT_EQ(profile().AvatarName, "Quill") << "an empty text keeps the saved name";
}

TEST_F(EditProfile, TheCallersStepRunsOnceWhenTheWindowCloses) {
    int steps = 0;
    // The step captures the local counter by reference, so it must not run after this test has
    // returned.
    Quorrel::LogicMng::Instance().AvatarLogic.openAvatarUI([&] { ++steps; }, true);
    auto* w = dynamic_cast<EditProfileUI*>(ui().GetUIByName("EditProfileUI"));
    ASSERT_NE(w, nullptr);
    w->CloseUI();
    EXPECT_EQ(steps, 0) << "a tap before the window accepts clicks keeps it open and waits";
    ASSERT_TRUE(ready("EditProfileUI"));
    // Both calls come in the same frame, before the close can play out, which is how a double tap
    // reaches the window.
    w->CloseUI();
    w->CloseUI();
    EXPECT_EQ(steps, 1) << "a double tap runs the step once";
    // The window is still closing after the calls, so frames have to pass before it counts as
    // gone.
    h->step(60);
    EXPECT_FALSE(isOpen("EditProfileUI"));

    // No frame is stepped after this call, so the count of 2 proves that the step ran inside it.
    Quorrel::LogicMng::Instance().AvatarLogic.openAvatarUI([&] { ++steps; }, true);
    EXPECT_EQ(steps, 2) << "opened once before: the step runs at once";
    EXPECT_FALSE(isOpen("EditProfileUI"));
}

/// The game's own intro window, not the screen tests' stand-in of the same name.
class RankWindowIntro : public EditProfile {
  protected:
    // The macro is a string literal that the compiler joins with the path after it, so it must
    // stay directly in front of that literal.
    std::vector<std::filesystem::path> extraOverlays() const override {
        return {QUORREL_TESTS_DIR "/events/fixtures/intro"};
    }
};

TEST_F(RankWindowIntro, ADoubleTapAfterGoInTheEditorClosesTheIntroOnce) {
    auto* intro = dynamic_cast<Quorrel::RankWindowUI*>(Quorrel::UIHelp::Open("RankWindowUI"));
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(ready("RankWindowUI"));
    EXPECT_TRUE(h->screenshot("screenshots/league/intro.png"));
    ASSERT_TRUE(h->tap("RankWindowUI/Panel/goBtn"));
    ASSERT_TRUE(ready("EditProfileUI")) << "the first Go passes through the editor";
    EXPECT_TRUE(isOpen("RankWindowUI"));
    // Clearing the log here limits the count below to the closes that follow, whatever was logged
    // while the windows opened.
    engine::Log::clearMemory();
    auto* editor = dynamic_cast<EditProfileUI*>(ui().GetUIByName("EditProfileUI"));
    editor->CloseUI();
    // Closing the editor also closes the intro beneath it. The second call must not start that
    // close again, or the log would hold two lines.
    editor->CloseUI();
    h->step(60);
    EXPECT_EQ(engine::Log::count("BaseUI - RankWindowUI Close"), 1u);
    EXPECT_FALSE(isOpen("RankWindowUI"));
    EXPECT_FALSE(isOpen("EditProfileUI"));
}

}  // namespace
