#pragma once

#include <vector>

#include "engine/res/Resources.h"
#include "engine/scene/Node.h"

namespace Vastrel::UI {

/// Fills a layout parent with exactly N item views, reusing and hiding existing children and
/// building the missing ones from a template.
class UIUtil {
  public:
    /// The first N children (whatever they carry) are shown and their T taken; children beyond N
    /// are hidden; missing ones are built from `templatePath` under the parent.
    template <class T>
    static std::vector<T*> AddChildrenInLayoutGroup(engine::Node* parentTrans,
                                                    const std::string& templatePath, int countNeed,
                                                    bool getClose = false) {
        return Fill<T>(parentTrans, countNeed, getClose,
                       [&] { return engine::Resources::current().instantiate(templatePath, parentTrans); });
    }

    /// The same with the parent's first child as the template (the parent must have one).
    template <class T>
    static std::vector<T*> AddChildrenInLayoutGroup(engine::Node* parentTrans, int countNeed) {
        engine::Node* first = parentTrans->child(0);
        return Fill<T>(parentTrans, countNeed, false, [&] { return Clone(first, parentTrans); });
    }

    /// Only children carrying a T count: the first N are shown, the others with a T hidden,
    /// the rest left alone; missing ones are built from the template.
    template <class T>
    static std::vector<T*> AddTItemInLayoutGroup(engine::Node* parentTrans, const std::string& templatePath,
                                                 int countNeed, bool getClose = false) {
        std::vector<T*> list;
        for (size_t i = 0; i < parentTrans->childCount(); ++i) {
            engine::Node* child = parentTrans->child(i);
            T* item = child->get<T>();
            if (!item) continue;
            if (static_cast<int>(list.size()) < countNeed) {
                if (!getClose) child->setActive(true);
                list.push_back(item);
            } else {
                child->setActive(false);
            }
        }
        while (static_cast<int>(list.size()) < countNeed) {
            engine::Node* copy = engine::Resources::current().instantiate(templatePath, parentTrans);
            T* item = copy->get<T>();
            if (!item) {
                copy->setActive(false);
                copy->setParent(nullptr, false);
                break;
            }
            Place(copy, !getClose);
            list.push_back(item);
        }
        return list;
    }

    /// A copy of `source`'s tree under `parent` (components made again from their type names).
    static engine::Node* Clone(const engine::Node* source, engine::Node* parent);

  private:
    static void Place(engine::Node* copy, bool activate);

    template <class T, class Make>
    static std::vector<T*> Fill(engine::Node* parent, int countNeed, bool getClose, Make make) {
        std::vector<T*> list;
        const int c = static_cast<int>(parent->childCount());
        for (int i = 0; i < std::max(c, countNeed); ++i) {
            if (i < c) {
                engine::Node* child = parent->child(static_cast<size_t>(i));
                if (i < countNeed) {
                    if (!getClose) child->setActive(true);
                    list.push_back(child->get<T>());
                } else {
                    child->setActive(false);
                }
            } else {
                engine::Node* copy = make();
                Place(copy, false);
                list.push_back(copy->get<T>());
            }
        }
        return list;
    }
};

}  // namespace Vastrel::UI
