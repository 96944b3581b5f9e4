// Task<T>: a timed sequence written as a C++20 coroutine.
//
//   Task<> chain(Board& b) {
//     b.swap(...);
//     co_await eng::wait(clock, 0.25);           // a timer on any Clock
//     co_await eng::next_frame(tree);            // the start of the next SceneTree::frame
//     int n = co_await b.cleared;                // the next emit of a Signal<int>
//     int score = co_await count_score(b);       // a nested task; its result
//   }
//
// A task is eager: it runs at once, up to its first suspension, inside the call that creates it.
// Destroying a Task destroys its frame and every nested frame; the timers and signal connections of a
// destroyed frame are cancelled, so it is never resumed. A frame that is destroyed while some task is
// running (say, a task that removes its own node from the tree) is marked dead at once, is never
// resumed again, and is freed when the outermost resume returns. A finished frame is freed at once.
// Keep tasks in a Node (Node::start_task) or a TaskSet; a loose Task dies with its scope.
// Awaiting a signal whose Signal is destroyed leaves the task suspended until its owner destroys it.
// Exceptions are not used: an exception escaping a task terminates the program.
#pragma once

#include "engine/core/clock.h"
#include "engine/core/coroutine.h"
#include "engine/core/signal.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class SceneTree;
class TaskSet;
template <class T = void>
class Task;

namespace detail {

struct TaskPromiseBase {
  coro::coroutine_handle<> continuation;  // the task that awaits this one
  TaskPromiseBase* parent = nullptr;      // its promise
  TaskSet* owner = nullptr;               // the set that keeps this task, if any
  bool doomed = false;                    // destroyed, waiting to be freed: never resume

  bool is_doomed() const {
    for (const TaskPromiseBase* p = this; p; p = p->parent)
      if (p->doomed) return true;
    return false;
  }

  coro::suspend_never initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { std::terminate(); }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
#ifdef __EMSCRIPTEN__
    // Handing control on by returning a handle needs wasm tail calls, which the browser build leaves off
    // (older phone browsers lack them): the awaiting task is resumed from a plain function instead, one
    // stack frame deeper per finished level. It is out of line because clang 14 turns a resume seen
    // inside the coroutine into a tail call all the same.
    template <class P>
    void await_suspend(coro::coroutine_handle<P> h) noexcept {
      _finish_and_resume(h.promise(), h);
    }
#else
    template <class P>
    coro::coroutine_handle<> await_suspend(coro::coroutine_handle<P> h) noexcept {
      return _finish(h.promise(), h);
    }
#endif
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }

  static coro::coroutine_handle<> _finish(TaskPromiseBase& p, coro::coroutine_handle<> h) noexcept;
#ifdef __EMSCRIPTEN__
  static void _finish_and_resume(TaskPromiseBase& p, coro::coroutine_handle<> h) noexcept;
#endif
};

template <class T>
struct TaskPromise : TaskPromiseBase {
  std::optional<T> value;
  Task<T> get_return_object() noexcept;
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
};

// Resumes a suspended task unless it, or a task awaiting it, was destroyed meanwhile.
void resume_task(TaskPromiseBase& promise, coro::coroutine_handle<> h);
// Destroys a task frame now, or marks it dead and frees it when the outermost resume returns.
void destroy_task(TaskPromiseBase& promise, coro::coroutine_handle<> h);
// Frames marked dead and not yet freed (for tests).
std::size_t doomed_task_count();

template <class P>
TaskPromiseBase& task_promise(coro::coroutine_handle<P> h) {
  static_assert(std::is_base_of_v<TaskPromiseBase, P>, "engine awaitables are awaited only from an eng::Task");
  return h.promise();
}

std::uint64_t schedule_next_frame(SceneTree& tree, std::function<void()> fn);
void cancel_next_frame(SceneTree& tree, std::uint64_t id);

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
  using promise_type = detail::TaskPromise<T>;
  using Handle = coro::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& o) noexcept : _h(std::exchange(o._h, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      _reset();
      _h = std::exchange(o._h, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { _reset(); }

  bool is_valid() const { return static_cast<bool>(_h); }
  bool is_done() const { return _h && _h.done(); }

  // The result of a finished task, once (empty while it runs).
  template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
  std::optional<U> take_result() {
    if (!is_done()) return std::nullopt;
    return std::exchange(_h.promise().value, std::nullopt);
  }

  // co_await task: resumes the awaiting task when this one finishes, with its result.
  auto operator co_await() & noexcept { return Awaiter{_h}; }
  auto operator co_await() && noexcept { return Awaiter{_h}; }

private:
  friend struct detail::TaskPromise<T>;
  friend class TaskSet;
  explicit Task(Handle h) : _h(h) {}

  void _reset() {
    if (_h) detail::destroy_task(_h.promise(), _h);
    _h = {};
  }
  Handle _release() { return std::exchange(_h, {}); }

  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    void await_suspend(coro::coroutine_handle<P> h) noexcept {
      child.promise().continuation = h;
      child.promise().parent = &detail::task_promise(h);
    }
    T await_resume() {
      if (!child) std::terminate();  // awaiting an empty (moved-from) task
      if constexpr (!std::is_void_v<T>) return std::move(*child.promise().value);
    }
  };

  Handle _h;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
  return Task<T>(coro::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
  return Task<void>(coro::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

// Keeps tasks for an owner that is not a Node. Finished tasks are released at once; the rest are
// destroyed by clear() or with the set.
class TaskSet {
public:
  TaskSet() = default;
  ~TaskSet() { clear(); }
  TaskSet(const TaskSet&) = delete;
  TaskSet& operator=(const TaskSet&) = delete;

  // A task that already finished (it never suspended) is simply dropped.
  void start(Task<> task);
  void clear();

  std::size_t size() const { return _tasks.size(); }
  bool is_empty() const { return _tasks.empty(); }

private:
  friend struct detail::TaskPromiseBase;
  void _finished(coro::coroutine_handle<> h);

  std::vector<std::pair<detail::TaskPromiseBase*, coro::coroutine_handle<>>> _tasks;
};

// co_await eng::wait(clock, seconds): resumes after `seconds` on `clock`; does not suspend on an
// instant clock. The clock must outlive the wait.
class WaitAwaiter {
public:
  WaitAwaiter(Clock& clock, double seconds) : _clock(&clock), _seconds(seconds) {}
  WaitAwaiter(const WaitAwaiter&) = delete;
  WaitAwaiter& operator=(const WaitAwaiter&) = delete;
  ~WaitAwaiter() {
    if (_timer != NO_TIMER) _clock->cancel(_timer);
  }

  bool await_ready() const noexcept { return _clock->is_instant(); }
  template <class P>
  void await_suspend(coro::coroutine_handle<P> h) {
    detail::TaskPromiseBase* p = &detail::task_promise(h);
    coro::coroutine_handle<> handle = h;
    _timer = _clock->call_after(_seconds, [this, p, handle] {
      _timer = NO_TIMER;
      detail::resume_task(*p, handle);
    });
  }
  void await_resume() const noexcept {}

private:
  Clock* _clock;
  double _seconds;
  TimerId _timer = NO_TIMER;
};

inline WaitAwaiter wait(Clock& clock, double seconds) { return WaitAwaiter(clock, seconds); }

// co_await eng::next_frame(tree): resumes at the start of the next SceneTree::frame (step 2 of its
// order). The tree must outlive the wait.
class NextFrameAwaiter {
public:
  explicit NextFrameAwaiter(SceneTree& tree) : _tree(&tree) {}
  NextFrameAwaiter(const NextFrameAwaiter&) = delete;
  NextFrameAwaiter& operator=(const NextFrameAwaiter&) = delete;
  ~NextFrameAwaiter() {
    if (_id != 0) detail::cancel_next_frame(*_tree, _id);
  }

  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(coro::coroutine_handle<P> h) {
    detail::TaskPromiseBase* p = &detail::task_promise(h);
    coro::coroutine_handle<> handle = h;
    _id = detail::schedule_next_frame(*_tree, [this, p, handle] {
      _id = 0;
      detail::resume_task(*p, handle);
    });
  }
  void await_resume() const noexcept {}

private:
  SceneTree* _tree;
  std::uint64_t _id = 0;
};

inline NextFrameAwaiter next_frame(SceneTree& tree) { return NextFrameAwaiter(tree); }

// co_await signal: a one-shot connection; resumes on the next emit with its arguments, as
// void (no arguments), the value (one), or a std::tuple (several).
template <class... Args>
class SignalAwaiter {
public:
  explicit SignalAwaiter(Signal<Args...>& signal) : _signal(&signal) {}
  SignalAwaiter(const SignalAwaiter&) = delete;
  SignalAwaiter& operator=(const SignalAwaiter&) = delete;
  ~SignalAwaiter() { _connection.disconnect(); }

  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(coro::coroutine_handle<P> h) {
    detail::TaskPromiseBase* p = &detail::task_promise(h);
    coro::coroutine_handle<> handle = h;
    _connection = _signal->connect_once([this, p, handle](Args... args) {
      _values.emplace(args...);
      detail::resume_task(*p, handle);
    });
  }
  auto await_resume() {
    if constexpr (sizeof...(Args) == 0) {
      return;
    } else if constexpr (sizeof...(Args) == 1) {
      return std::move(std::get<0>(*_values));
    } else {
      return std::move(*_values);
    }
  }

private:
  Signal<Args...>* _signal;
  Connection _connection;
  std::optional<std::tuple<std::decay_t<Args>...>> _values;
};

template <class... Args>
SignalAwaiter<Args...> operator co_await(Signal<Args...>& signal) {
  return SignalAwaiter<Args...>(signal);
}

}  // namespace eng
