#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

/// Maps the type names used in templates to component factories. Registration happens at
/// static initialisation through ENGINE_COMPONENT in each component's .cpp file.
class ComponentRegistry {
  public:
    using Factory = std::function<std::shared_ptr<Component>()>;
    static void add(const std::string& typeName, Factory factory);
    static bool has(const std::string& typeName);
    static std::shared_ptr<Component> create(const std::string& typeName);
    static std::vector<std::string> names();
};

namespace detail {
struct ComponentRegistrar {
    ComponentRegistrar(const char* name, ComponentRegistry::Factory f) {
        ComponentRegistry::add(name, std::move(f));
    }
};
}  // namespace detail

}  // namespace engine

/// Registers `Type` under its own name. Put it in the component's .cpp file, at namespace scope.
/// The class should also override typeName() with ENGINE_COMPONENT_NAME(Type).
#define ENGINE_COMPONENT(Type)                                                         \
    static const ::engine::detail::ComponentRegistrar engineComponentRegistrar_##Type( \
        #Type, [] { return std::static_pointer_cast<::engine::Component>(std::make_shared<Type>()); })

#define ENGINE_COMPONENT_NAME(Type)         \
    std::string typeName() const override { \
        return #Type;                       \
    }
