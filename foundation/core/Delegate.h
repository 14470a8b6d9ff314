#pragma once

#include <functional>
#include <string>
#include <utility>

namespace Vastrel {

/// A handler with an identity: a method bound to its target object, or a callable registered
/// under an explicit owner and key. Two delegates are equal when they name the same method on
/// the same object (or the same owner and key); the callables themselves are never compared.
template <class Arg>
class Delegate {
  public:
    /// `Delegate<Arg>::bind<&Screen::OnClose>(this)`; binding again gives an equal delegate.
    template <auto Method, class T>
    static Delegate bind(T* target) {
        Delegate d;
        d.target = target;
        d.method = &thunk<Method, T>;
        return d;
    }

    /// A lambda: `owner` and `key` together are its identity, so it can be removed again.
    static Delegate keyed(const void* owner, std::string key, std::function<void(Arg)> fn) {
        Delegate d;
        d.target = owner;
        d.key = std::move(key);
        d.fn = std::move(fn);
        return d;
    }

    void operator()(Arg arg) const {
        if (method)
            method(const_cast<void*>(target), std::forward<Arg>(arg));
        else if (fn)
            fn(std::forward<Arg>(arg));
    }

    bool operator==(const Delegate& o) const {
        return target == o.target && method == o.method && key == o.key;
    }

  private:
    template <auto Method, class T>
    static void thunk(void* target, Arg arg) {
        (static_cast<T*>(target)->*Method)(std::forward<Arg>(arg));
    }

    const void* target = nullptr;
    void (*method)(void*, Arg) = nullptr;
    std::string key;
    std::function<void(Arg)> fn;
};

}  // namespace Vastrel
