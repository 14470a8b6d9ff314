#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

template <class T = void>
class Task;

namespace detail {

/// Keeps detached coroutine frames so the engine can end them all when it shuts down.
void registerDetached(std::coroutine_handle<> h);
void unregisterDetached(std::coroutine_handle<> h);
void logDetachedError(const std::string& label, std::exception_ptr error);

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::function<void()> onDone;  // used by whenAny/whenAll instead of a continuation
    std::exception_ptr error;
    bool done = false;
    bool detached = false;
    std::string label;

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            PromiseBase& p = h.promise();
            p.done = true;
            if (p.detached) {
                if (p.error) logDetachedError(p.label, p.error);
                unregisterDetached(h);
                h.destroy();
                return std::noop_coroutine();
            }
            if (p.continuation) return p.continuation;
            if (p.onDone) {
                // The callback may destroy this frame; nothing here touches it afterwards.
                auto cb = std::move(p.onDone);
                cb();
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

}  // namespace detail

/// An eager coroutine: its body runs inside the call up to its first wait. One awaiter at a
/// time. An exception ends only this coroutine; it is stored and rethrown at `co_await`.
/// Destroying a Task whose coroutine is still waiting cancels it (its frame is destroyed and
/// its waits are withdrawn); `detach` lets it run on and logs what escapes.
template <class T>
class [[nodiscard]] Task {
  public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle(h) {}
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    bool valid() const { return bool(handle); }
    bool done() const { return handle && handle.promise().done; }
    bool failed() const { return done() && handle.promise().error; }
    std::exception_ptr error() const { return handle ? handle.promise().error : nullptr; }

    /// Lets the coroutine run on by itself; an exception that escapes it is logged with `label`.
    void detach(std::string label = "task") {
        if (!handle) return;
        auto h = std::exchange(handle, {});
        auto& p = h.promise();
        if (p.done) {
            if (p.error) detail::logDetachedError(label, p.error);
            h.destroy();
            return;
        }
        p.detached = true;
        p.label = std::move(label);
        detail::registerDetached(h);
    }

    /// Cancels the coroutine if it still waits.
    void reset() {
        if (handle) std::exchange(handle, {}).destroy();
    }

    /// The result of a finished task (rethrows its exception). Only valid once `done()`.
    decltype(auto) result() {
        auto& p = handle.promise();
        if (p.error) std::rethrow_exception(p.error);
        if constexpr (!std::is_void_v<T>) return std::move(*p.value);
    }

    /// Called once when the task finishes (instead of an awaiter). Runs at once if already done.
    void onComplete(std::function<void()> cb) {
        if (done()) {
            cb();
            return;
        }
        handle.promise().onDone = std::move(cb);
    }

    struct Awaiter {
        Handle h;
        bool await_ready() const noexcept { return !h || h.promise().done; }
        void await_suspend(std::coroutine_handle<> waiting) noexcept { h.promise().continuation = waiting; }
        decltype(auto) await_resume() {
            if (!h) throw std::logic_error("co_await on an empty Task");
            auto& p = h.promise();
            p.continuation = {};
            if (p.error) std::rethrow_exception(p.error);
            if constexpr (!std::is_void_v<T>) return std::move(*p.value);
        }
        ~Awaiter() {
            // A waiting coroutine that is cancelled must not be resumed by this task later.
            if (h && !h.promise().done) h.promise().continuation = {};
        }
    };
    Awaiter operator co_await() & noexcept { return Awaiter{handle}; }
    Awaiter operator co_await() && noexcept { return Awaiter{handle}; }

  private:
    Handle handle;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace detail

/// Completes a Task from a callback: the game's bridge from SDK callbacks to awaiting code.
/// Setting a result resumes the awaiting coroutine inline. Only the first result counts.
template <class T = void>
class TaskCompletionSource {
    struct State {
        std::coroutine_handle<> waiter;
        std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
        std::exception_ptr error;
        bool set = false;
    };

  public:
    TaskCompletionSource() : state(std::make_shared<State>()) {}

    bool isSet() const { return state->set; }

    template <class U = T>
    requires(!std::is_void_v<U>) bool setResult(U value) {
        if (state->set) return false;
        state->value.emplace(std::move(value));
        return finish();
    }
    template <class U = T>
    requires std::is_void_v<U>
    bool setResult() {
        if (state->set) return false;
        return finish();
    }
    bool setException(std::exception_ptr e) {
        if (state->set) return false;
        state->error = std::move(e);
        return finish();
    }

    Task<T> task() const { return wait(state); }

  private:
    bool finish() {
        state->set = true;
        if (auto w = std::exchange(state->waiter, {})) w.resume();
        return true;
    }

    struct Awaiter {
        std::shared_ptr<State> s;
        bool await_ready() const noexcept { return s->set; }
        void await_suspend(std::coroutine_handle<> h) noexcept { s->waiter = h; }
        void await_resume() const {}
        ~Awaiter() {
            if (s && !s->set) s->waiter = {};
        }
    };

    static Task<T> wait(std::shared_ptr<State> s) {
        // A named awaiter: g++ 12 destroys a braced temporary awaiter twice.
        Awaiter awaiter{s};
        co_await awaiter;
        if (s->error) std::rethrow_exception(s->error);
        if constexpr (!std::is_void_v<T>) co_return std::move(*s->value);
    }

    std::shared_ptr<State> state;
};

/// Completes with the index of the first task to finish (rethrowing its exception); the
/// others are cancelled.
Task<size_t> whenAny(std::vector<Task<void>> tasks);

/// Completes when every task has finished. The first failure (in task order) is rethrown at
/// once and the tasks still running are cancelled.
Task<void> whenAll(std::vector<Task<void>> tasks);

template <class T>
Task<std::vector<T>> whenAll(std::vector<Task<T>> tasks) {
    std::vector<T> out;
    out.reserve(tasks.size());
    for (auto& t : tasks) out.push_back(co_await t);
    co_return out;
}

}  // namespace engine

namespace engine {
/// Ends every detached coroutine still waiting (engine shut-down).
void destroyDetachedTasks();
size_t detachedTaskCount();
}  // namespace engine
