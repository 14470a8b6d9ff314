/*
 * Checks a scroll list that shows many records through a small pool of row views. ListFixture
 * builds a 600 by 500 viewport with a top-anchored content node and a UIScrollView, and each test
 * hands it numbered records through InitData. Rows are TestRowItem components, so a test can read
 * which record a view shows and how often it was bound. The tests cover short lists, scrolling and
 * jumping, a null record, and a list nested inside a horizontal pager.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "ui/SVNest.h"
#include "ui/UIScrollView.h"

using engine::testing::Harness;
using Quorrel::SVData;
using Quorrel::UIScrollView;

namespace {

/// A row that remembers the record it shows.
class TestRowItem : public Quorrel::SVItem {
  public:
    ENGINE_COMPONENT_NAME(TestRowItem)
    void UpdateData(const std::shared_ptr<SVData>& data) override {
        // Reads the record unchecked, so data must be non-null; the null-record test expects the
        // list to skip the call for such a record.
        shown = data->index;
        ++binds;
    }
    // Starts at -1 so that a view that was never bound cannot pass for one showing record 0.
    int shown = -1;
    // Counts binds separately, because a second bind of the same record would leave shown
    // unchanged.
    int binds = 0;
};
ENGINE_COMPONENT(TestRowItem);

struct ListFixture {
    Harness h{{.overlays = {QUORREL_TESTS_DIR "/ui/fixtures/resources"}, .scene = ""}};
    engine::Node* canvas;
    engine::Node* view;
    UIScrollView* list;

    ListFixture() {
        canvas = engine::Node::create("Canvas");
        canvas->add<engine::Canvas>();
        view = engine::Node::create("List", canvas);
        view->setSizeDelta({600, 500});
        view->add<engine::Image>();
        view->add<engine::RectMask>();
        engine::Node* content = engine::Node::create("Content", view);
        // Anchored and pivoted at the top, so anchored y is 0 at the start of the list and grows
        // as the list scrolls down: 300 means three rows of 100 have gone past.
        content->setAnchors({0.5f, 1}, {0.5f, 1});
        content->setPivot({0.5f, 1});
        content->setSizeDelta({600, 0});
        auto* scroll = view->add<engine::ScrollRect>();
        scroll->setContent(content);
        list = view->add<UIScrollView>();
        list->Item = "UI/Widgets/TestRow";
    }
    // Gives each record an index equal to its position, which lets shown() be compared directly
    // with row numbers.
    static std::vector<std::shared_ptr<SVData>> records(int n) {
        std::vector<std::shared_ptr<SVData>> out;
        for (int i = 0; i < n; ++i) {
            auto d = std::make_shared<SVData>();
            d->index = i;
            out.push_back(d);
        }
        return out;
    }
    // Follows the order of ItemsList, so the result also checks that rotated views are kept in
    // record order. The cast is unchecked: the row resource has to carry a TestRowItem.
    std::vector<int> shown() const {
        std::vector<int> out;
        for (auto* item : list->ItemsList) out.push_back(static_cast<TestRowItem*>(item)->shown);
        return out;
    }
};

}  // namespace

TEST(RecyclingList, FewerRecordsThanFitGetOneViewEach) {
    ListFixture f;
    f.list->HeadSpace() = 20;
    f.list->TailSpace() = 30;
    f.list->InitData(ListFixture::records(3), 0);
    EXPECT_EQ(f.list->ItemsList.size(), 3u);
    EXPECT_EQ(f.shown(), (std::vector<int>{0, 1, 2}));
    // Head 20, three rows of 100 and tail 30 make 350, less than the 500 viewport, so the offset
    // asked for below is clamped to 0.
    EXPECT_FLOAT_EQ(f.list->ScrollRect->content()->size().y, 20 + 3 * 100 + 30);
    EXPECT_FLOAT_EQ(f.list->checkOffsetY(250), 0) << "content no taller than the viewport";
    // The y is the row's centre: head space 20 plus one and a half rows, negative because y points
    // up.
    EXPECT_NEAR(f.list->ItemsList[1]->node()->localPosition().y, -(20 + 150), 1e-3);
}

TEST(RecyclingList, ScrollingRotatesViewsAndAJumpRebindsAll) {
    ListFixture f;
    f.list->InitData(ListFixture::records(50), 0);
    ASSERT_EQ(f.list->ItemsList.size(), 7u) << "ceil(500/100) + 1 spare + 1";
    f.list->SetContentOffsetY(300);
    EXPECT_EQ(f.list->currentIndex, 3);
    EXPECT_EQ(f.shown(), (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));

    auto* content = f.list->ScrollRect->content();
    content->setAnchoredPosition({0, 100});  // back by two rows
    // The content was moved directly and no frame runs here, so the scroll event is raised by hand
    // to make the list update its rows.
    f.list->ScrollRect->onValueChanged.invoke({});
    EXPECT_EQ(f.list->currentIndex, 1);
    EXPECT_EQ(f.shown(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

    // Views may have different bind counts after the earlier rotations, so each one is compared
    // with its own count. Going from row 1 to row 30 passes 29 rows with 7 views, so no view can
    // keep its record.
    std::vector<int> bindsBefore;
    for (auto* item : f.list->ItemsList) bindsBefore.push_back(static_cast<TestRowItem*>(item)->binds);
    f.list->SetContentOffsetY(f.list->GetIndexOffset(30, 0));  // a fling further than the pool
    EXPECT_EQ(f.list->currentIndex, 30);
    for (size_t i = 0; i < f.list->ItemsList.size(); ++i)
        EXPECT_EQ(static_cast<TestRowItem*>(f.list->ItemsList[i])->binds, bindsBefore[i] + 1)
            << "rebound once";
    EXPECT_FLOAT_EQ(f.list->checkOffsetY(1e6), 50 * 100 - 500);
    f.list->SetContentOffsetY(1e6);
    // The offset stops at 4500, which is row 45, but seven views starting there would run past
    // record 49. The first index is therefore held at 50 - 7 = 43.
    EXPECT_EQ(f.list->currentIndex, 43) << "clamped to records − views";
}

TEST(RecyclingList, ANullRecordLeavesItsViewAsItWas) {
    ListFixture f;
    auto data = ListFixture::records(10);
    f.list->InitData(data, 0);
    data[8] = nullptr;
    f.list->InitData(data, 3);
    // The first InitData left the sixth view on record 5. The second one wants record 8 there,
    // finds null and leaves the 5, while the views around it move on to 7 and 9.
    EXPECT_EQ(f.shown(), (std::vector<int>{3, 4, 5, 6, 7, 5, 9}));
}

TEST(RecyclingList, ANestedListHandsACrossSwipeToTheOuterScrollView) {
    ListFixture f;
    engine::Node* pager = engine::Node::create("Pager", f.canvas);
    pager->setSizeDelta({1080, 1200});
    pager->add<engine::Image>();
    engine::Node* pages = engine::Node::create("Pages", pager);
    pages->setAnchors({0, 1}, {0, 1});
    pages->setPivot({0, 1});
    pages->setSizeDelta({3240, 1200});
    auto* outer = pager->add<engine::ScrollRect>();
    outer->horizontal = true;
    outer->vertical = false;
    outer->setContent(pages);
    f.view->setParent(pages, false);
    f.view->setAnchoredPosition({540, -600});
    f.view->add<Quorrel::SVNest>();
    f.list->InitData(ListFixture::records(50), 0);
    f.h.step();

    ASSERT_TRUE(f.h.drag("Pages/List", -400, 20, 0.2));  // mostly across
    // The pages are 3240 wide in a 1080 pager, leaving 2160 to scroll, so a 400 drag is about 0.19
    // of the range.
    EXPECT_GT(outer->horizontalNormalizedPosition(), 0.1f);
    EXPECT_NEAR(f.list->ScrollRect->content()->anchoredPosition().y, 0, 1e-3) << "the list stayed";
    // Ends leftover motion of the pager, which would otherwise shift the position that the second
    // drag is compared with.
    outer->stopMovement();
    const float pagerAt = outer->horizontalNormalizedPosition();
    ASSERT_TRUE(f.h.drag("Pages/List", 10, 300, 0.2));  // mostly along the list
    EXPECT_NEAR(outer->horizontalNormalizedPosition(), pagerAt, 0.01f);
    EXPECT_GT(f.list->ScrollRect->content()->anchoredPosition().y, 100);
}
