// Resuming and freeing task frames safely while other tasks run.
#include "engine/core/task.h"

#include "engine/core/scene_tree.h"

#include <algorithm>

namespace eng::detail {
namespace {

// How many resumes are on the stack, and the frames destroyed meanwhile. A frame that a running task
// destroys may be that very task (or one it awaits), so it is freed only when no task runs.
int g_resume_depth = 0;
std::vector<coro::coroutine_handle<>> g_doomed;

void free_doomed() {
  while (!g_doomed.empty()) {
    coro::coroutine_handle<> h = g_doomed.back();
    g_doomed.pop_back();
    h.destroy();
  }
}

}  // namespace

void resume_task(TaskPromiseBase& promise, coro::coroutine_handle<> h) {
  if (promise.is_doomed()) return;
  ++g_resume_depth;
  h.resume();
  if (--g_resume_depth == 0) free_doomed();
}

void destroy_task(TaskPromiseBase& promise, coro::coroutine_handle<> h) {
  if (promise.owner) {
    // Only the set's own clear() hands out frames with an owner; unlink defensively anyway.
    promise.owner = nullptr;
  }
  if (h.done() || g_resume_depth == 0) {
    h.destroy();
    return;
  }
  promise.doomed = true;
  g_doomed.push_back(h);
}

std::size_t doomed_task_count() { return g_doomed.size(); }

coro::coroutine_handle<> TaskPromiseBase::_finish(TaskPromiseBase& p, coro::coroutine_handle<> h) noexcept {
  if (p.continuation) {
    if (p.parent && p.parent->is_doomed()) return coro::noop_coroutine();
    return p.continuation;
  }
  if (p.owner) p.owner->_finished(h);  // frees this frame: touch nothing of it afterwards
  return coro::noop_coroutine();
}

#ifdef __EMSCRIPTEN__
void TaskPromiseBase::_finish_and_resume(TaskPromiseBase& p, coro::coroutine_handle<> h) noexcept {
  _finish(p, h).resume();
}
#endif

std::uint64_t schedule_next_frame(SceneTree& tree, std::function<void()> fn) {
  return tree.call_next_frame(std::move(fn));
}

void cancel_next_frame(SceneTree& tree, std::uint64_t id) { tree.cancel_next_frame(id); }

}  // namespace eng::detail

namespace eng {

void TaskSet::start(Task<> task) {
  if (!task.is_valid() || task.is_done()) return;
  auto h = task._release();
  detail::TaskPromiseBase& p = h.promise();
  p.owner = this;
  _tasks.emplace_back(&p, h);
}

void TaskSet::clear() {
  while (!_tasks.empty()) {
    auto tasks = std::move(_tasks);
    _tasks.clear();
    for (auto& [promise, handle] : tasks) {
      promise->owner = nullptr;
      detail::destroy_task(*promise, handle);
    }
  }
}

void TaskSet::_finished(coro::coroutine_handle<> h) {
  auto it = std::find_if(_tasks.begin(), _tasks.end(), [h](const auto& t) { return t.second == h; });
  if (it == _tasks.end()) return;
  detail::TaskPromiseBase* p = it->first;
  _tasks.erase(it);
  p->owner = nullptr;
  detail::destroy_task(*p, h);  // done: freed at once
}

}  // namespace eng
