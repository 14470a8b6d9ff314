/*
 * Sizes and positions the children of row, column and grid groups. layoutAll() compares
 * Node::changeEpoch() with the last pass and calls forceLayout() when it differs. That collects
 * the enabled groups of the active scene nodes, fits the ones with a ContentSizeFitter from the
 * inside out, then arranges them from the outside in. Each kind of group supplies preferredSize()
 * and arrange(), and both build on layoutChildren() and childPreferred(), so measuring and placing
 * see the same children.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace engine {

ENGINE_COMPONENT(HorizontalLayoutGroup);
ENGINE_COMPONENT(VerticalLayoutGroup);
ENGINE_COMPONENT(GridLayoutGroup);
ENGINE_COMPONENT(LayoutElement);
ENGINE_COMPONENT(ContentSizeFitter);

namespace {

uint64_t g_laidOutAt = 0;

Vec2 readVec2(const nlohmann::json& v) {
    return {v.at(0).get<float>(), v.at(1).get<float>()};
}

// Lists a parent before its descendants, an order both passes of forceLayout() depend on. An
// inactive node drops its whole subtree, while a disabled group drops only itself.
void collect(Node* n, std::vector<LayoutGroup*>& out) {
    if (!n->activeSelf()) return;
    if (auto* g = n->getByRole<LayoutGroup>(RoleLayoutGroup); g && g->enabled()) out.push_back(g);
    for (auto& ch : n->children()) collect(ch.get(), out);
}

}  // namespace

void LayoutGroup::configure(const nlohmann::json& properties, const TemplateContext& context) {
    Component::configure(properties, context);
    if (properties.contains("padding")) {
        const auto& p = properties.at("padding");
        // A single number pads all four sides; in an object, a side left out is 0.
        if (p.is_number()) {
            const float v = p.get<float>();
            padding = {v, v, v, v};
        } else {
            padding = {p.value("left", 0.0f), p.value("right", 0.0f), p.value("top", 0.0f),
                       p.value("bottom", 0.0f)};
        }
    }
    if (properties.contains("childAlignment")) childAlignment = readVec2(properties.at("childAlignment"));
}

void LayoutGroup::onEnable() {
    // layoutAll() skips its work while the change epoch stands still, so switching a group has to
    // report a change.
    Node::markChanged();
}
void LayoutGroup::onDisable() {
    Node::markChanged();
}

std::vector<Node*> LayoutGroup::layoutChildren() const {
    std::vector<Node*> out;
    for (auto& ch : node()->children()) {
        if (!ch->activeSelf() || ch->isDestroyed()) continue;
        // A disabled LayoutElement has no say, so its ignoreLayout does not exclude the child.
        if (auto* e = ch->getByRole<LayoutElement>(RoleLayoutElement); e && e->enabled() && e->ignoreLayout)
            continue;
        out.push_back(ch.get());
    }
    return out;
}

// Starts from the current size, lets an enabled group or else a text replace it, then applies
// LayoutElement axis by axis, where a negative value means no override. A 120 x 30 text with
// preferredWidth 200 and preferredHeight -1 gives 200 x 30. Nested groups are measured recursively
// through preferredSize().
Vec2 LayoutGroup::childPreferred(Node* child) {
    Vec2 size = child->size();
    if (auto* g = child->getByRole<LayoutGroup>(RoleLayoutGroup); g && g->enabled())
        size = g->preferredSize();
    else if (auto* t = child->getByRole<Text>(RoleText); t && t->enabled())
        size = {t->preferredWidth(), t->preferredHeight()};
    if (auto* e = child->getByRole<LayoutElement>(RoleLayoutElement); e && e->enabled()) {
        if (e->preferredWidth >= 0) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0) size.y = e->preferredHeight;
    }
    return size;
}

// Takes topLeft measured down from the parent's top-left corner and turns it into a pivot position
// with y up. For topLeft (10, 20), size (100, 40) and pivot (0.5, 0.5), the result is (60, -40).
// Both anchors sit on that one corner, so the size delta is the size itself.
void LayoutGroup::place(Node* child, Vec2 topLeft, Vec2 size) {
    child->setAnchors({0, 1}, {0, 1});
    child->setSizeDelta(size);
    const Vec2 pivot = child->pivot();
    child->setAnchoredPosition({topLeft.x + pivot.x * size.x, -(topLeft.y + (1 - pivot.y) * size.y)});
}

void LayoutGroup::layoutAll() {
    if (g_laidOutAt == Node::changeEpoch()) return;
    forceLayout();
}

void LayoutGroup::forceLayout() {
    if (!SceneManager::exists()) return;
    std::vector<LayoutGroup*> groups;
    for (auto& root : SceneManager::current().roots()) collect(root.get(), groups);
    // Inner groups size first, so outer groups see their content; then everyone places.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        LayoutGroup* g = *it;
        if (auto* fit = g->node()->getByRole<ContentSizeFitter>(RoleContentSizeFitter);
            fit && fit->enabled()) {
            const Vec2 want = g->preferredSize();
            if (fit->fitWidth) g->node()->setSizeWithCurrentAnchors(0, want.x);
            if (fit->fitHeight) g->node()->setSizeWithCurrentAnchors(1, want.y);
        }
    }
    // Parents come first, because a group's arrange() reads its own node size, which its parent's
    // place() may just have set.
    for (LayoutGroup* g : groups) g->arrange();
    // Read after placing, so changes made by this pass do not trigger another one.
    g_laidOutAt = Node::changeEpoch();
}

// ---- rows and columns ----

void LinearLayoutGroup::configure(const nlohmann::json& properties, const TemplateContext& context) {
    LayoutGroup::configure(properties, context);
    spacing = properties.value("spacing", spacing);
    childControlWidth = properties.value("childControlWidth", childControlWidth);
    childControlHeight = properties.value("childControlHeight", childControlHeight);
    childForceExpandWidth = properties.value("childForceExpandWidth", childForceExpandWidth);
    childForceExpandHeight = properties.value("childForceExpandHeight", childForceExpandHeight);
}

// Adds sizes along the main axis and takes the largest across it. A row of 50 x 20 and 30 x 40
// with spacing 10 and padding 5 on each side gives 90 x 40 inside and 100 x 50 in all.
Vec2 LinearLayoutGroup::preferredSize() const {
    const auto children = layoutChildren();
    float main = 0, cross = 0;
    for (Node* c : children) {
        const Vec2 s = childPreferred(c);
        main += horizontal ? s.x : s.y;
        cross = std::max(cross, horizontal ? s.y : s.x);
    }
    // The empty check matters: size() is unsigned, so size() - 1 would wrap to a huge number.
    if (!children.empty()) main += spacing * static_cast<float>(children.size() - 1);
    const Vec2 inner = horizontal ? Vec2{main, cross} : Vec2{cross, main};
    return inner + Vec2{padding.left + padding.right, padding.top + padding.bottom};
}

// Works in main and cross axes so that rows and columns share the code. Take a row 300 wide
// inside, with children 100 and 60 and spacing 20: 180 is used and 120 is extra. Expanding with
// width control makes them 160 and 120 wide, at 0 and 180. Expanding without it, centred, keeps
// their widths and puts them at 30 and 210. Without expanding, centred, they start at 60 and 180.
void LinearLayoutGroup::arrange() {
    const auto children = layoutChildren();
    if (children.empty()) return;
    const Vec2 box = node()->size();
    const Vec2 inner{box.x - padding.left - padding.right, box.y - padding.top - padding.bottom};
    const bool controlMain = horizontal ? childControlWidth : childControlHeight;
    const bool controlCross = horizontal ? childControlHeight : childControlWidth;
    const bool expandMain = horizontal ? childForceExpandWidth : childForceExpandHeight;
    const bool expandCross = horizontal ? childForceExpandHeight : childForceExpandWidth;
    const float available = horizontal ? inner.x : inner.y;
    const float crossAvailable = horizontal ? inner.y : inner.x;

    std::vector<Vec2> sizes;
    float used = spacing * static_cast<float>(children.size() - 1);
    for (Node* c : children) {
        const Vec2 pref = childPreferred(c);
        Vec2 size = c->size();
        // Whatever the direction, this picks childControlWidth for x, and the next line
        // childControlHeight for y.
        if (horizontal ? controlMain : controlCross) size.x = pref.x;
        if (horizontal ? controlCross : controlMain) size.y = pref.y;
        sizes.push_back(size);
        used += horizontal ? size.x : size.y;
    }
    // Never negative: children that need more room run past the end and are not shrunk.
    const float extra = std::max(0.0f, available - used);
    const float slotExtra = expandMain ? extra / static_cast<float>(children.size()) : 0;
    // childAlignment.y is 1 at the top, while positions here grow downwards, hence 1 - y.
    const float alignMain = horizontal ? childAlignment.x : 1 - childAlignment.y;
    const float alignCross = horizontal ? 1 - childAlignment.y : childAlignment.x;
    float cursor = expandMain ? 0 : extra * alignMain;
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 s = sizes[i];
        // References into the copy `s`, so sizes[i] keeps the size without slotExtra, which the
        // cursor adds separately below.
        float& m = horizontal ? s.x : s.y;
        float& x = horizontal ? s.y : s.x;
        float offsetInSlot = 0;
        if (expandMain && controlMain)
            m += slotExtra;
        else if (expandMain)
            offsetInSlot = slotExtra * alignMain;
        if (controlCross && expandCross) x = crossAvailable;
        // Goes negative for a child larger than the space: 60 in 40, centred, starts at -10 and
        // overhangs both sides equally.
        const float crossPos = (crossAvailable - x) * alignCross;
        const float mainPos = cursor + offsetInSlot;
        const Vec2 topLeft = horizontal ? Vec2{padding.left + mainPos, padding.top + crossPos}
                                        : Vec2{padding.left + crossPos, padding.top + mainPos};
        place(children[i], topLeft, s);
        cursor += (horizontal ? sizes[i].x : sizes[i].y) + (expandMain ? slotExtra : 0) + spacing;
    }
}

// ---- grid ----

void GridLayoutGroup::configure(const nlohmann::json& properties, const TemplateContext& context) {
    LayoutGroup::configure(properties, context);
    if (properties.contains("cellSize")) cellSize = readVec2(properties.at("cellSize"));
    if (properties.contains("spacing")) spacing = readVec2(properties.at("spacing"));
    columns = properties.value("columns", columns);
}

int GridLayoutGroup::columnCount() const {
    if (columns > 0) return columns;
    const float inner = node()->size().x - padding.left - padding.right;
    // n cells need n * cell + (n - 1) * spacing, so adding one spacing to the width makes the
    // division exact: 320 wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The small
    // term keeps a rounded 2.99999 from becoming 2, and at least one column remains.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x) + 1e-4f)));
}

Vec2 GridLayoutGroup::preferredSize() const {
    const int n = static_cast<int>(layoutChildren().size());
    // A fixed column count is measured in full even when children do not fill it; otherwise the
    // width covers no more columns than there are children.
    const int cols = columns > 0 ? columns : std::max(1, std::min(n, columnCount()));
    // Rounds up, so 7 children in 3 columns take 3 rows.
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    const float w = cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
    const float h = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::arrange() {
    const auto children = layoutChildren();
    if (children.empty()) return;
    const int cols = columnCount();
    // Aligns the block by the columns in use: 2 cells of 100 with spacing 10 are 210 wide, so
    // centred in 400 without padding they start at 95, even if 3 columns would fit. A partly
    // filled last row still starts at the block's left edge.
    const int usedCols = std::min<int>(cols, static_cast<int>(children.size()));
    const int rows = (static_cast<int>(children.size()) + cols - 1) / cols;
    const Vec2 box = node()->size();
    const float contentW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    const float contentH = rows * cellSize.y + (rows - 1) * spacing.y;
    const float startX = padding.left + (box.x - padding.left - padding.right - contentW) * childAlignment.x;
    const float startY =
        padding.top + (box.y - padding.top - padding.bottom - contentH) * (1 - childAlignment.y);
    for (size_t i = 0; i < children.size(); ++i) {
        const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        place(children[i], {startX + col * (cellSize.x + spacing.x), startY + row * (cellSize.y + spacing.y)},
              cellSize);
    }
}

void LayoutElement::configure(const nlohmann::json& properties, const TemplateContext& context) {
    Component::configure(properties, context);
    ignoreLayout = properties.value("ignoreLayout", ignoreLayout);
    // Negative values leave that axis to the child's own measure in childPreferred().
    preferredWidth = properties.value("preferredWidth", preferredWidth);
    preferredHeight = properties.value("preferredHeight", preferredHeight);
}

// Just stores the flags; forceLayout() applies them when an enabled layout group sits on the same
// node.
void ContentSizeFitter::configure(const nlohmann::json& properties, const TemplateContext& context) {
    Component::configure(properties, context);
    fitWidth = properties.value("fitWidth", fitWidth);
    fitHeight = properties.value("fitHeight", fitHeight);
}

}  // namespace engine
