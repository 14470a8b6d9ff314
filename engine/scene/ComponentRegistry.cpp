/*
 * Keeps component factories in one map keyed by type name, where adding a name again replaces its
 * factory and creating an unknown one yields null.
 */
#include "engine/scene/ComponentRegistry.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, ComponentRegistry::Factory>& factories() {
    // Constructed on the first call, so registrars in other source files can run in any order
    // during static initialisation.
    static std::map<std::string, ComponentRegistry::Factory> f;
    return f;
}
}  // namespace

void ComponentRegistry::add(const std::string& typeName, Factory factory) {
    factories()[typeName] = std::move(factory);
}

bool ComponentRegistry::has(const std::string& typeName) {
    return factories().count(typeName) > 0;
}

std::shared_ptr<Component> ComponentRegistry::create(const std::string& typeName) {
    auto it = factories().find(typeName);
    return it == factories().end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::names() {
    std::vector<std::string> out;
    for (auto& [k, v] : factories()) out.push_back(k);
    return out;
}

}  // namespace engine
