/*
 * Checks the swipe pager and the tab bar on a test screen, each without the home screen that joins
 * them. The pager cases move pages by drag or by call and compare the pager's index, the scroll
 * position and the indices reported through OnPageChanged. The tab cases build on the same fixture
 * and compare the highlighted tab with what selectAction was told. A scroll needs frames to
 * settle, so positions are read after stepping, while indices and reports may be read at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollRect.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/PageView.h"
#include "ui/PagesPanelView.h"
#include "ui/UIOpenEventParams.h"
#include "ui/UIToggle.h"
#include "ui/UIToggleGroup.h"

namespace {

using engine::testing::Harness;

/// A screen with a three-page pager over the full width and a bar of three tabs.
class PageViewTest : public screentest::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ui().OpenUI(std::make_shared<Quorrel::UIOpenEventParams>("PagerScreen"));
        h->step();
        panel = h->find("PagerScreen/pagesPanel")->get<Quorrel::PagesPanelView>();
        group = h->find("PagerScreen/toggleGroup")->get<Quorrel::UIToggleGroup>();
        panel->initView();
        // Set after initView, so `reported` holds nothing from the set-up itself.
        panel->OnPageChanged = [this](int index) { reported.push_back(index); };
        pager = panel->pageView;
    }
    float position() const { return pager->scrollRect->horizontalNormalizedPosition(); }
    /// A swipe by `steps` page steps towards the later pages (the finger moves left), slow
    /// enough that the first move, which only starts the drag, is a small part of it.
    void swipe(float steps) {
        // One page step is 1080 units, so 0.3 steps is a drag of 324 to the left.
        ASSERT_TRUE(h->drag("PagerScreen/pagesPanel/pageView", -steps * 1080, 0, 1.0));
        // More than the fifteen frames in which a page move settles, so the position is final
        // afterwards.
        h->step(20);
    }

    Quorrel::PagesPanelView* panel = nullptr;
    Quorrel::PageView* pager = nullptr;
    Quorrel::UIToggleGroup* group = nullptr;
    std::vector<int> reported;
};

// Three pages of 1080 leave 2160 to scroll, so the middle page stops at 1080 / 2160 = 0.5 and the
// last page starts at 2160.
TEST_F(PageViewTest, ThreePagesStopAtZeroHalfAndOne) {
    EXPECT_EQ(pager->posList, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_EQ(pager->currentPageIndex, 0);
    EXPECT_EQ(panel->pageList.size(), 3u);
    EXPECT_FLOAT_EQ(panel->pageList[2]->anchoredPosition().x, 2160);
}

// Content as wide as one page leaves nothing to scroll; the list must still hold both ends of the
// range.
TEST_F(PageViewTest, OnePageStillHasTwoStops) {
    pager->scrollRect->content()->setSizeWithCurrentAnchors(0, 1080);
    pager->Init();
    EXPECT_EQ(pager->posList, (std::vector<float>{0, 1}));
}

struct DragCase {
    int from;
    float steps;
    int to;
};

TEST_F(PageViewTest, DragTurnsPagesPastTheThreshold) {
    // 0.3 of a page turns it and 0.2 does not, so the threshold lies between them. 1.3 steps from
    // page 0 is one whole page plus a remainder past the threshold, hence page 2. Pulling outwards
    // at the first or last page leaves it where it is.
    const DragCase cases[] = {
        {0, 0.3f, 1}, {0, 0.2f, 0}, {0, 1.3f, 2}, {2, -1.3f, 0}, {0, -0.5f, 0}, {2, 0.6f, 2}, {1, -0.3f, 0},
    };
    for (const DragCase& c : cases) {
        panel->setPageByIndex(c.from);
        h->step();
        reported.clear();
        swipe(c.steps);
        EXPECT_EQ(pager->currentPageIndex, c.to) << "from " << c.from << " by " << c.steps;
        EXPECT_FLOAT_EQ(position(), pager->posList[static_cast<size_t>(c.to)]) << "from " << c.from;
        // The panel keeps an index of its own, which must follow the pager's.
        EXPECT_EQ(panel->currentIndex, c.to);
    }
}

// Only pages 0 and 1 can be nearest here, so three or more reports mean that a move reports even
// when the page has not changed.
TEST_F(PageViewTest, DragReportsTheNearestPageOnEveryMove) {
    swipe(0.8f);
    ASSERT_GE(reported.size(), 3u);
    EXPECT_EQ(reported.front(), 0);  // heard before the half-way point
    EXPECT_EQ(reported.back(), 1);
    EXPECT_EQ(pager->currentPageIndex, 1);
}

TEST_F(PageViewTest, MoveSettlesInAQuarterSecond) {
    pager->pageTo(2);
    EXPECT_EQ(reported, std::vector<int>{2});  // reported at once, then scrolled
    // Seven frames leave the scroll under way between pages 1 and 2; eight more make fifteen, a
    // quarter second at 60 frames a second.
    h->step(7);
    EXPECT_GT(position(), 0.5f);
    EXPECT_LT(position(), 1.0f);
    h->step(8);
    EXPECT_FLOAT_EQ(position(), 1.0f);
    EXPECT_TRUE(pager->stopMove);
}

TEST_F(PageViewTest, BadIndexIsLoggedAndChangesNothing) {
    engine::Log::clearMemory();
    // The valid indices are 0 to 2, so 3 and -1 are the first bad ones on either side.
    pager->setPage(3);
    pager->pageTo(-1);
    int errors = 0;
    for (const auto& line : engine::Log::memory()) errors += line.message == "error page index";
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(pager->currentPageIndex, 0);
    EXPECT_FLOAT_EQ(position(), 0);
}

// The same swipe turns to page 1 when the scroll rect is enabled.
TEST_F(PageViewTest, DisabledScrollRectLeavesThePageAlone) {
    pager->scrollRect->setEnabled(false);
    swipe(0.8f);
    EXPECT_EQ(pager->currentPageIndex, 0);
    EXPECT_TRUE(reported.empty());
}

/// The tab bar over the same screen.
class ToggleGroupTest : public PageViewTest {
  protected:
    void SetUp() override {
        PageViewTest::SetUp();
        // Set before the first highlight, so an empty `selected` also proves that
        // updateTogglesGroup reports nothing.
        group->selectAction = [this](int index) { selected.push_back(index); };
        group->updateTogglesGroup(1);
    }
    bool shown(int tab) const {
        return h->find("PagerScreen/toggleGroup/tab" + std::to_string(tab) + "/btn/selectedNode")
            ->activeSelf();
    }
    std::vector<int> selected;
};

TEST_F(ToggleGroupTest, TapOnAnotherTabSelectsItAndReportsIt) {
    ASSERT_TRUE(h->tap("PagerScreen/toggleGroup/tab2/btn"));
    EXPECT_EQ(selected, std::vector<int>{2});
    EXPECT_TRUE(shown(2));
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(h->find("PagerScreen/toggleGroup/tab2/btn/unselectedNode")->activeSelf());
}

TEST_F(ToggleGroupTest, TapOnTheSelectedTabDoesNothing) {
    ASSERT_TRUE(h->tap("PagerScreen/toggleGroup/tab1/btn"));
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(shown(1));
}

// Both a tap and setSelectToggle are refused while the group is disabled, but updateTogglesGroup
// still moves the highlight. That lets the tab bar follow a page change made elsewhere.
TEST_F(ToggleGroupTest, DisabledGroupIgnoresTapsButRedrawsOnRequest) {
    group->isEnabled = false;
    ASSERT_TRUE(h->tap("PagerScreen/toggleGroup/tab0/btn"));
    group->setSelectToggle(2, true);
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(shown(1));
    group->updateTogglesGroup(0);
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(selected.empty());
}

}  // namespace
