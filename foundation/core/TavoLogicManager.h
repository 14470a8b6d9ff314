#pragma once

#include <map>
#include <memory>
#include <string>

namespace Vastrel {

/// Empty base of logic objects that register with the generic registry.
class BaseTavoLogic {
  public:
    virtual ~BaseTavoLogic() = default;
};

/// A generic logic registry by class name. The game's own logic objects live in LogicMng;
/// nothing registers here, but the framework offers it.
class TavoLogicManager {
  public:
    static TavoLogicManager& Instance();

    void Register(const std::string& className, std::shared_ptr<BaseTavoLogic> logic) {
        logics[className] = logic;
    }
    /// The logic registered under T's class name, or null.
    template <class T>
    T* GetLogic(const std::string& className) const {
        auto it = logics.find(className);
        return it == logics.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }

  private:
    std::map<std::string, std::shared_ptr<BaseTavoLogic>> logics;
};

}  // namespace Vastrel
