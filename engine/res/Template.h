#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Node;
class Resources;

/// A parsed and checked object template (a node tree in JSON). Checked on load: every
/// component type is registered and every prefab it references exists and is valid.
///
/// Node form: {"name", "active", "rect": {"anchorMin", "anchorMax", "pivot", "pos", "size",
/// "scale", "rotation"}, "components": [{"type": "Image", ...properties}], "children": [...],
/// "prefab": "UI/Widgets/Button"}. A prefab reference builds the prefab's tree; the
/// referencing node's name, active flag and rect fields override the prefab root's, and its
/// components and children are added to it.
struct Template {
    std::string path;  // resource path without extension ("UI/DemoUI")
    std::string file;  // file name for messages ("UI/DemoUI.json")
    nlohmann::json root;
};

/// Builds `tpl` under `parent` (a root when null) and runs the life cycle of the new objects
/// once the whole tree exists. Throws ResourceError naming the file and place of a bad property.
Node* instantiate(const Template& tpl, Node* parent, Resources& resources);

/// Checks a parsed template: throws ResourceError for unknown component types, missing or
/// cyclic prefabs, and malformed node entries.
void validateTemplate(const Template& tpl, Resources& resources);

}  // namespace engine
