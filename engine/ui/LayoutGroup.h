#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// Places the active children of its node in a row, a column or a grid. Layout runs lazily
/// before drawing and hit tests whenever the scene changed, or at once through `forceLayout`.
class LayoutGroup : public Component {
  public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Padding padding;
    /// Where the children sit when they do not fill the rect: x and y each 0 (left/bottom),
    /// 0.5 (centre) or 1 (right/top). Default upper left.
    Vec2 childAlignment{0, 1};

    LayoutGroup() { addRole(RoleLayoutGroup); }

    /// The size the children need, padding included.
    virtual Vec2 preferredSize() const = 0;
    /// Positions (and, where the group controls them, sizes) the children.
    virtual void arrange() = 0;

    void configure(const nlohmann::json& properties, const TemplateContext& context) override;
    void onEnable() override;
    void onDisable() override;

    /// Lays out every group in the scene now if anything changed since the last pass.
    static void layoutAll();
    /// Lays out every group now, changed or not.
    static void forceLayout();

  protected:
    /// The children taking part: active, without a LayoutElement that ignores layout.
    std::vector<Node*> layoutChildren() const;
    /// A child's preferred size: its LayoutElement, else its text's preferred size, else its size.
    static Vec2 childPreferred(Node* child);
    /// Places a child's rect with its top-left corner at `topLeft` (in the group's rect, from
    /// its top-left corner) and the given size.
    static void place(Node* child, Vec2 topLeft, Vec2 size);
};

/// A row (horizontal) or a column (vertical).
class LinearLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;

    Vec2 preferredSize() const override;
    void arrange() override;
    void configure(const nlohmann::json& properties, const TemplateContext& context) override;

  protected:
    explicit LinearLayoutGroup(bool horizontal) : horizontal(horizontal) {}

  private:
    bool horizontal;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
  public:
    ENGINE_COMPONENT_NAME(HorizontalLayoutGroup)
    HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
  public:
    ENGINE_COMPONENT_NAME(VerticalLayoutGroup)
    VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};

/// Cells of one size, filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
  public:
    ENGINE_COMPONENT_NAME(GridLayoutGroup)
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    /// 0: as many columns as fit; otherwise a fixed column count.
    int columns = 0;

    int columnCount() const;
    Vec2 preferredSize() const override;
    void arrange() override;
    void configure(const nlohmann::json& properties, const TemplateContext& context) override;
};

/// A child's wishes to its layout group.
class LayoutElement : public Component {
  public:
    ENGINE_COMPONENT_NAME(LayoutElement)
    LayoutElement() { addRole(RoleLayoutElement); }
    bool ignoreLayout = false;
    float preferredWidth = -1, preferredHeight = -1;  // -1: not set
    void configure(const nlohmann::json& properties, const TemplateContext& context) override;
};

/// Sizes its node to its layout group's preferred size (the content of a scrolling list).
class ContentSizeFitter : public Component {
  public:
    ENGINE_COMPONENT_NAME(ContentSizeFitter)
    ContentSizeFitter() { addRole(RoleContentSizeFitter); }
    bool fitWidth = false, fitHeight = false;
    void configure(const nlohmann::json& properties, const TemplateContext& context) override;
};

}  // namespace engine
