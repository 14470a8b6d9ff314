#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

/// Thrown when code uses a node or component that has been destroyed. Inside a coroutine it
/// ends only that coroutine.
class MissingReferenceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Base of nodes and components: shared ownership by the tree, weak handles for everyone else.
class Object : public std::enable_shared_from_this<Object> {
  public:
    virtual ~Object() = default;
    /// True from the moment `destroy` is called, although the memory lives to the end of the frame.
    bool isDestroyed() const { return destroyed; }

  protected:
    bool destroyed = false;
};

/// A weak handle. A destroyed object counts as absent; dereferencing an absent one throws
/// MissingReferenceError, so a coroutine holding one across a wait never touches freed memory.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) ptr = std::static_pointer_cast<T>(std::shared_ptr<Object>(object->shared_from_this()));
    }
    Ref(const std::shared_ptr<T>& object) : ptr(object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr(other.weak()) {}

    bool alive() const {
        auto p = ptr.lock();
        return p && !p->isDestroyed();
    }
    explicit operator bool() const { return alive(); }
    /// The object, or nullptr when absent.
    T* tryGet() const {
        auto p = ptr.lock();
        return p && !p->isDestroyed() ? p.get() : nullptr;
    }
    T* get() const {
        T* p = tryGet();
        if (!p) throw MissingReferenceError("the object has been destroyed but is still being accessed");
        return p;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    const std::weak_ptr<T>& weak() const { return ptr; }
    bool operator==(const Ref& o) const { return !ptr.owner_before(o.ptr) && !o.ptr.owner_before(ptr); }

  private:
    std::weak_ptr<T> ptr;
};

}  // namespace engine
