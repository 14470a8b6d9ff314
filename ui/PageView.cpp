/*
 * Turns horizontal drags into page changes. Init must run first, since it computes the normalised
 * page positions that the other calls look up. A drag records where it began, reports the nearest
 * page as it moves, and at its end picks a target that update then eases towards frame by frame.
 * While isDrag or stopMove is set, update leaves the view alone.
 */
#include "ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollRect.h"

namespace Quorrel {

ENGINE_COMPONENT(PageView);

void PageView::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    smooting = properties.value("smooting", smooting);
    thresholdRate = properties.value("thresholdRate", thresholdRate);
}

void PageView::awake() {
    scrollRect = node()->get<engine::ScrollRect>();
    if (!scrollRect) {
        engine::Log::error("PageView: no scroll rectangle on " + node()->name());
        return;
    }
    // The pager settles the position itself; a glide after the release would fight it.
    scrollRect->inertia = false;
    scrollRect->dragFilter = [this](engine::PointerEventData& e, int phase) {
        return onScrollDrag(e, phase);
    };
}

void PageView::Init() {
    posList.clear();
    if (scrollRect && scrollRect->viewport() && scrollRect->content()) {
        const float w = scrollRect->viewport()->size().x;
        const float c = scrollRect->content()->size().x;
        // With a viewport of 100 and a content of 300, n is 2 and the positions are 0, 100 / 200 =
        // 0.5 and 1. A zero viewport width gives n = 0, which avoids dividing by it.
        const float n = w > 0 ? c / w - 1 : 0;
        posList.push_back(0);
        for (int i = 1; static_cast<float>(i) < n; ++i)
            posList.push_back(w * static_cast<float>(i) / (c - w));
        posList.push_back(1);
    }
    currentPageIndex = 0;
}

bool PageView::validIndex(int index) const {
    if (index >= 0 && index < static_cast<int>(posList.size())) return true;
    engine::Log::error("error page index");
    return false;
}

float PageView::position() const {
    return scrollRect ? scrollRect->horizontalNormalizedPosition() : 0;
}

void PageView::setPage(int index) {
    if (!validIndex(index)) return;
    // Setting the target too keeps a move still in progress from pulling the view back to its old
    // page.
    targethorizontal = posList[static_cast<size_t>(index)];
    if (scrollRect) scrollRect->setHorizontalNormalizedPosition(targethorizontal);
    setPageIndex(index);
}

void PageView::pageTo(int index) {
    if (!validIndex(index)) return;
    isDrag = false;
    startMove(index);
    setPageIndex(index);
}

void PageView::startMove(int index) {
    targethorizontal = posList[static_cast<size_t>(index)];
    startTime = 0;
    stopMove = false;
}

void PageView::setPageIndex(int index) {
    if (index == currentPageIndex) return;
    currentPageIndex = index;
    if (OnPageChanged) OnPageChanged(index);
}

int PageView::nearestPage() const {
    if (posList.size() < 2) return 0;
    const float half = (posList[1] - posList[0]) / 2;
    const float now = position();
    int nearest = 0;
    // With positions 0, 0.5 and 1, half is 0.25, so 0.3 passes the bounds of pages 0 and 1 but not
    // page 2's 0.75: the result is 1.
    for (size_t k = 0; k < posList.size(); ++k)
        if (now > posList[k] - half) nearest = static_cast<int>(k);
    return nearest;
}

void PageView::update() {
    if (isDrag || stopMove || !scrollRect) return;
    startTime += static_cast<float>(engine::Time::deltaTime());
    const float t = startTime * smooting;
    const float now = position();
    // The fraction is of the distance left and grows with time; capped at 1, it lands on the
    // target, after 0.25 seconds when smooting is 4.
    scrollRect->setHorizontalNormalizedPosition(now + (targethorizontal - now) * std::min(t, 1.0f));
    if (t >= 1) stopMove = true;
}

bool PageView::onScrollDrag(engine::PointerEventData& e, int phase) {
    // The onDrag call below may come back through this filter; false lets it through instead of
    // recursing.
    if (forwarding) return false;
    if (phase < 0) {
        isDrag = true;
        startDragHorizontal = position();
        return false;
    }
    if (phase == 0) {
        // Let the scroll rectangle move first, so the page reported is the one now shown.
        forwarding = true;
        scrollRect->onDrag(e);
        forwarding = false;
        // currentPageIndex stays at the page the drag began on, because endDrag counts from it.
        if (OnPageChanged) OnPageChanged(nearestPage());
        return true;
    }
    scrollRect->stopMovement();
    endDrag();
    return false;
}

void PageView::endDrag() {
    isDrag = false;
    if (posList.size() < 2) return;
    const float step = posList[1] - posList[0];
    float delta = position() - startDragHorizontal;
    int index = currentPageIndex;
    // With a step of 0.5 and a rate of 0.24, a drag of 0.65 is one whole step plus 0.15; that
    // exceeds 0.12, so the view turns two pages, as far as the last page allows.
    const int whole = static_cast<int>(delta / step);
    index += whole;
    delta -= static_cast<float>(whole) * step;
    if (std::abs(delta) > step * thresholdRate) index += delta > 0 ? 1 : -1;
    index = std::clamp(index, 0, static_cast<int>(posList.size()) - 1);
    setPageIndex(index);
    startMove(index);
}

}  // namespace Quorrel
