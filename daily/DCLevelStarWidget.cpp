/*
 * Shows a day's stars, either at once or one by one. awake collects the parts by name, InitStars
 * sets the starting count, and PlayAnimUpToCount builds a sequence from that count to its target.
 * InitStars should therefore run first. The last callback of the sequence sets isAnimFinished
 * again.
 */
#include "daily/DCLevelStarWidget.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Sequence.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "foundation/core/AudioMng.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(DCLevelStarWidget);

using Vastrel::UI::UIBind;

namespace {
constexpr const char* kOwner = "DCLevelStarWidget";
}

void DCLevelStarWidget::awake() {
    bgList.clear();
    dayTextList.clear();
    starList.clear();
    starAnimList.clear();
    // A missing child still takes a slot as null, which keeps the position in bgList equal to the
    // CalendarDayType value.
    for (int i = 0; i < 5; ++i) {
        bgList.push_back(UIBind::Child(node(), "Bg" + std::to_string(i), kOwner, false));
        dayTextList.push_back(UIBind::Get<engine::Text>(node(), "DayTxt" + std::to_string(i), kOwner, false));
    }
    // The template decides how many stars there are: the search stops at the first missing number,
    // so Star0, Star1 and Star3 would give two stars.
    for (int i = 0; engine::Node* star = UIBind::Child(node(), "Star" + std::to_string(i), kOwner, false);
         ++i) {
        starList.push_back(star);
        if (auto* a = star->get<engine::Animator>()) starAnimList.push_back(a);
    }
}

void DCLevelStarWidget::onEnable() {
    isAnimFinished = true;
}

void DCLevelStarWidget::InitStars(int stars, int dayNum, CalendarDayType dayType) {
    totalTime = 0;
    type = dayType;
    count = stars;
    for (int i = 0; i < 5; ++i) {
        if (bgList[i]) bgList[i]->setActive(i == static_cast<int>(type));
        if (dayTextList[i]) dayTextList[i]->setText(std::to_string(dayNum));
    }
    for (engine::Animator* a : starAnimList) a->play("Normal");
    for (size_t i = 0; i < starList.size(); ++i) starList[i]->setActive(static_cast<int>(i) < count);
}

// Each new star waits one interval, and one more interval closes the run. With the default
// timings, going from 1 to 3 in a row of five takes 0.5 + 0.5 + 0.5 = 1.5 seconds; going from 3 to
// 5 fills the row and adds 0.3, making 1.8.
void DCLevelStarWidget::PlayAnimUpToCount(int target) {
    totalTime = 0;
    isAnimFinished = false;
    if (target <= count) return;
    const int old = count;
    engine::Sequence sequence = engine::Sequence::create();
    for (size_t i = 0; i < starList.size(); ++i) starList[i]->setActive(static_cast<int>(i) < old);
    for (size_t i = 0; i < starAnimList.size(); ++i)
        if (static_cast<int>(i) < old || static_cast<int>(i) >= target) starAnimList[i]->play("Normal");
    // The callbacks run later, when the widget may be gone, so they hold this reference and check
    // it instead of capturing the raw pointer.
    const engine::Ref<DCLevelStarWidget> self(this);
    for (int i = old; i < target && i < static_cast<int>(starList.size()); ++i) {
        sequence.appendInterval(intervalTime * speed);
        // totalTime is kept by hand beside the sequence, so any interval added to one must be
        // added to the other.
        totalTime += intervalTime * speed;
        sequence.appendCallback([self, i] {
            DCLevelStarWidget* w = self.tryGet();
            if (!w) return;
            w->starList[i]->setActive(true);
            if (i < static_cast<int>(w->starAnimList.size())) w->starAnimList[i]->play("xingxingdonghua");
            if (auto* audio = Vastrel::AudioMng::Instance()) audio->PlaySound("dc_cal_star", 0.02f);
        });
    }
    // Set at once, before the stars have appeared, so a later call counts on from this target.
    count = target;
    sequence.appendInterval(intervalTime * speed);
    totalTime += intervalTime * speed;
    if (count == static_cast<int>(starAnimList.size())) {
        // The type changes now, but the visible background follows only in the callback after the
        // extra pause.
        type = CalendarDayType::Finished;
        sequence.appendInterval(changeIntervalTime * speed);
        totalTime += changeIntervalTime * speed;
        sequence.appendCallback([self] {
            if (DCLevelStarWidget* w = self.tryGet()) {
                w->RefreshBgList();
                w->isAnimFinished = true;
            }
        });
    } else {
        sequence.appendCallback([self] {
            if (DCLevelStarWidget* w = self.tryGet()) w->isAnimFinished = true;
        });
    }
}

void DCLevelStarWidget::RefreshBgList() {
    for (size_t i = 0; i < bgList.size(); ++i)
        if (bgList[i]) bgList[i]->setActive(static_cast<int>(i) == static_cast<int>(type));
}

}  // namespace Quorrel
