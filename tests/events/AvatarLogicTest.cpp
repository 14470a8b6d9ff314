/*
 * Drives the avatar logic and the nickname table through their public calls and checks picture
 * numbers, the editor step, profile changes and random names. The avatar cases reach logic and
 * profile through the fixture's static accessors; those about saving reset DataMng and load the
 * profile again before the check, so they see the stored values. Failed editor openings are
 * counted from warnings in the log's memory, which has to be cleared before counting starts.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/core/TavoResManager.h"
#include "tests/events/RankFixture.h"

namespace {

class AvatarLogicTest : public eventstest::RankTest {
  protected:
    static Quorrel::AvatarLogic& avatars() { return logics().AvatarLogic; }
    static Quorrel::AvatarData& profile() { return Quorrel::DataMng::Instance().AvatarData; }
    // Counts warnings with exactly this text since the last clearMemory, so the total grows over a
    // test and a changed message would read as no failure.
    static size_t openFailures() {
        return engine::Log::count("<color=green>AvatarLogic-->openAvatarUI</color>",
                                  engine::LogLevel::Warning);
    }
};

TEST_F(AvatarLogicTest, AvatarNumbersWrapIntoThePictures) {
    // There are 28 pictures: 29 gives 1 and 57 = 2 * 28 + 1 gives 1 as well. Zero and negatives do
    // not wrap but fall to 1; wrapping would turn 0 into 28 and -3 into 25.
    const std::vector<std::pair<int, int>> cases{{1, 1},  {28, 28}, {29, 1}, {30, 2},
                                                 {57, 1}, {0, 1},   {-3, 1}};
    for (const auto& [number, picture] : cases) {
        EXPECT_EQ(Quorrel::AvatarLogic::AvatarPictureNumber(number), picture) << number;
        const auto* sprite = avatars().getAvatarSpriteByAIndex(number);
        ASSERT_NE(sprite, nullptr) << number;
        // Compares pointers, so the sprite must be the same loaded object and not an equal copy.
        EXPECT_EQ(sprite,
                  Vastrel::TavoResManager::Instance().LoadSprite("rank/avatar" + std::to_string(picture)));
    }
}

TEST_F(AvatarLogicTest, TheEditorOpensOnceAsAnOptionalStepAndNeverSwallowsTheStep) {
    engine::Log::clearMemory();
    int steps = 0;
    avatars().openAvatarUI([&] { ++steps; }, true);
    EXPECT_TRUE(profile().hasOpenUI);
    EXPECT_EQ(openFailures(), 1u) << "no editor window: logged";
    EXPECT_EQ(steps, 1) << "and the step runs at once";

    avatars().openAvatarUI([&] { ++steps; }, true);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(openFailures(), 1u) << "opened once before: the step runs without the editor";

    avatars().openAvatarUI([&] { ++steps; }, false);
    EXPECT_EQ(openFailures(), 2u) << "asked for by the player: always tried";
    EXPECT_EQ(steps, 3);
    // An empty callback has to be accepted too.
    avatars().openAvatarUI({}, false);
    Quorrel::DataMng::ResetForTest();
    Quorrel::DataMng::Load(profile());
    EXPECT_TRUE(profile().hasOpenUI) << "saved";
}

TEST_F(AvatarLogicTest, AProfileChangeKeepsWhatIsEmptyOrOutOfRange) {
    avatars().ChangeNickNameAndAvatarIndex("Quill", 9);
    // An empty name and index 0 both mean "leave as it is", so the values of the first call must
    // survive.
    avatars().ChangeNickNameAndAvatarIndex("", 0);
    Quorrel::DataMng::ResetForTest();
    Quorrel::DataMng::Load(profile());
    EXPECT_EQ(profile().AvatarName, "Quill");
    EXPECT_EQ(profile().AvatarIndex, 9);
}

TEST_F(AvatarLogicTest, TheRandomNameIsAnyNameOfTheTable) {
    setNames({"Ann", "Bob"});
    // Puts "Ann" in the rank list, so a draw that skipped names already in use would yield "Bob"
    // alone.
    record().RankList.push_back(Quorrel::RankItemData{});
    record().RankList.back().PlayerName = "Ann";
    std::set<std::string> names;
    for (int i = 0; i < 40; ++i) names.insert(avatars().GetRandomNickName());
    EXPECT_EQ(names, (std::set<std::string>{"Ann", "Bob"})) << "names in use are not avoided";
}

TEST(NickNameTableTest, RowsComeInFirstReadOrderOnceAndAMissingKeyWarns) {
    Quorrel::NickNameTable table("NickName");
    // Key 5 comes twice, with Eve and then Eva, and the last row holds two empty cells.
    table.CreatePlainTable("Id\tNickName\n5\tEve\n2\tBo\n5\tEva\n\t\n");
    const auto& rows = table.GetAllElement();
    std::vector<std::string> names;
    for (const auto* r : rows) names.push_back(std::to_string(r->Id) + ":" + r->NickName);
    EXPECT_EQ(names, (std::vector<std::string>{"5:Eva", "2:Bo", "0:"}))
        << "a repeated key keeps its place with the later row; an empty cell reads 0 and \"\"";
    EXPECT_EQ(&table.GetAllElement(), &rows) << "built once";
    engine::Log::clearMemory();
    EXPECT_EQ(table.GetElement(9), nullptr);
    EXPECT_EQ(engine::Log::count("NickName表格中找不到主key为 9 的Element", engine::LogLevel::Warning), 1u);
}

}  // namespace
