/*
 * Checks template JSON and builds node trees from it. Checking walks the nodes and loads each
 * prefab through Resources, which checks that prefab in turn, so a build can rely on the structure
 * and on known component types. Values inside rects and components are examined only during the
 * build. Errors leave as ResourceError with the file and the place inside it, and a failed build
 * destroys what it had made.
 */
#include "engine/res/Template.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/res/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

[[noreturn]] void fail(const std::string& file, const std::string& pointer, const std::string& what) {
    throw ResourceError(file + " " + (pointer.empty() ? "/" : pointer) + ": " + what);
}

// Goes depth first and lengthens the pointer at each step, so the second child's first component
// is reported at "/children/1/components/0". Keys it does not know are ignored.
void validateNode(const nlohmann::json& node, const std::string& file, const std::string& pointer,
                  Resources& resources) {
    if (!node.is_object()) fail(file, pointer, "a node must be a JSON object");
    if (node.contains("name") && !node.at("name").is_string())
        fail(file, pointer + "/name", "name must be text");
    if (node.contains("prefab")) {
        const auto& p = node.at("prefab");
        if (!p.is_string()) fail(file, pointer + "/prefab", "prefab must be a resource path");
        try {
            // Loaded for its check alone: this recursion reaches nested prefabs and lets
            // loadTemplate notice a cycle. The result stays cached for the build.
            resources.loadTemplate(p.get<std::string>());
        } catch (const ResourceError& e) {
            fail(file, pointer + "/prefab",
                 "prefab \"" + p.get<std::string>() + "\" cannot be used: " + e.what());
        }
    }
    if (node.contains("rect") && !node.at("rect").is_object())
        fail(file, pointer + "/rect", "rect must be an object");
    if (node.contains("components")) {
        const auto& list = node.at("components");
        if (!list.is_array()) fail(file, pointer + "/components", "components must be a list");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = pointer + "/components/" + std::to_string(i);
            if (!list[i].is_object() || !list[i].contains("type") || !list[i].at("type").is_string())
                fail(file, at, "a component needs a \"type\"");
            const std::string type = list[i].at("type").get<std::string>();
            if (!ComponentRegistry::has(type)) fail(file, at, "unknown component type \"" + type + "\"");
        }
    }
    if (node.contains("children")) {
        const auto& list = node.at("children");
        if (!list.is_array()) fail(file, pointer + "/children", "children must be a list");
        for (size_t i = 0; i < list.size(); ++i)
            validateNode(list[i], file, pointer + "/children/" + std::to_string(i), resources);
    }
}

// Converting a double beyond float's range is undefined, so such a number is refused first.
float toFloat(const nlohmann::json& v) {
    const double d = v.get<double>();
    if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
        throw std::out_of_range("number " + v.dump() + " is too large");
    return static_cast<float>(d);
}

// A single number serves both axes, so 0.5 means (0.5, 0.5). A list that is too short throws from
// `at`.
Vec2 vec2(const nlohmann::json& v) {
    if (v.is_number()) return {toFloat(v), toFloat(v)};
    return {toFloat(v.at(0)), toFloat(v.at(1))};
}

// Sets only the keys present, so a node that uses a prefab keeps the prefab's other values.
// "anchor" comes after "anchorMin" and "anchorMax" and therefore overrides both.
void applyRect(Node* n, const nlohmann::json& r) {
    if (r.contains("anchorMin")) n->setAnchorMin(vec2(r.at("anchorMin")));
    if (r.contains("anchorMax")) n->setAnchorMax(vec2(r.at("anchorMax")));
    if (r.contains("anchor")) n->setAnchors(vec2(r.at("anchor")), vec2(r.at("anchor")));
    if (r.contains("pivot")) n->setPivot(vec2(r.at("pivot")));
    if (r.contains("size")) n->setSizeDelta(vec2(r.at("size")));
    if (r.contains("pos")) n->setAnchoredPosition(vec2(r.at("pos")));
    if (r.contains("scale")) n->setLocalScale(vec2(r.at("scale")));
    if (r.contains("rotation")) n->setLocalRotation(toFloat(r.at("rotation")));
}

// Builds one tree by recursion. `first` is set when the first plain node is created, which is the
// tree's root even when that root comes through prefabs, so a failure can remove everything.
struct Builder {
    Resources& resources;
    Node* first = nullptr;  // the root of what is being built, removed again on failure

    Node* build(const nlohmann::json& node, const std::string& file, const std::string& pointer,
                Node* parent) {
        Node* n = nullptr;
        if (node.contains("prefab")) {
            auto prefab = resources.loadTemplate(node.at("prefab").get<std::string>());
            // The prefab is built whole first; the using node's own keys are then laid over it,
            // its components and children added to the prefab's. The pointer restarts at ""
            // because errors inside now refer to the prefab's file.
            n = build(prefab->root, prefab->file, "", parent);
            // Set after the inner build, so where one prefab's root is another prefab, the outer
            // path wins.
            n->setTemplatePath(prefab->path);
        } else {
            n = Node::create(node.value("name", std::string("Node")), parent);
            if (!first) first = n;
        }
        try {
            if (node.contains("name")) n->setName(node.at("name").get<std::string>());
            if (node.contains("rect")) applyRect(n, node.at("rect"));
            if (node.contains("active")) n->setActive(node.at("active").get<bool>());
            if (node.contains("components")) {
                const auto& list = node.at("components");
                for (size_t i = 0; i < list.size(); ++i) {
                    const std::string at = pointer + "/components/" + std::to_string(i);
                    Component* c = n->addByTypeName(list[i].at("type").get<std::string>());
                    try {
                        // Each component reads its own settings here, and what it throws is
                        // labelled with the component's place.
                        c->configure(list[i], TemplateContext{file, at});
                    } catch (const ResourceError&) {
                        throw;
                    } catch (const std::exception& e) {
                        fail(file, at, e.what());
                    }
                }
            }
        } catch (const ResourceError&) {
            throw;
        } catch (const std::exception& e) {
            fail(file, pointer, e.what());
        }
        // Outside the try block, since each child labels its own errors.
        if (node.contains("children")) {
            const auto& list = node.at("children");
            for (size_t i = 0; i < list.size(); ++i)
                build(list[i], file, pointer + "/children/" + std::to_string(i), n);
        }
        return n;
    }
};

}  // namespace

void validateTemplate(const Template& tpl, Resources& resources) {
    // Scenes are told apart by path alone: they hold a list of roots instead of being a node, and
    // buildScene relies on that list being there.
    if (tpl.path.rfind("Scenes/", 0) == 0) {
        if (!tpl.root.is_object() || !tpl.root.contains("roots") || !tpl.root.at("roots").is_array())
            fail(tpl.file, "", "a scene needs a \"roots\" list");
        const auto& roots = tpl.root.at("roots");
        for (size_t i = 0; i < roots.size(); ++i)
            validateNode(roots[i], tpl.file, "/roots/" + std::to_string(i), resources);
        return;
    }
    validateNode(tpl.root, tpl.file, "", resources);
}

Node* instantiate(const Template& tpl, Node* parent, Resources& resources) {
    // The life cycle waits until the whole tree exists, so components can bind children by name.
    Node::suspendLifeCycle(true);
    Node* root = nullptr;
    Builder builder{resources};
    try {
        root = builder.build(tpl.root, tpl.file, "", parent);
    } catch (...) {
        // A half-built tree never enters the scene.
        if (builder.first) builder.first->destroy();
        Node::suspendLifeCycle(false);
        throw;
    }
    Node::suspendLifeCycle(false);
    // A root that came from a prefab keeps that prefab's path; only one without a path takes this
    // template's.
    if (root->templatePath().empty()) root->setTemplatePath(tpl.path);
    // Runs after the suspension is lifted and the tree is complete.
    root->activateBuilt();
    return root;
}

}  // namespace engine
