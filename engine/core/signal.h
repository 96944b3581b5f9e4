// Signal<Args...>: a list of slots called synchronously, in connection order, by emit().
//
// Emission works on a copy of the slot list, so slots may connect and disconnect freely: a slot
// connected during an emit is first called by the next one, a slot disconnected during an emit is
// skipped if it was not reached yet. A one-shot slot is disconnected before it is called, so it
// fires once even if it emits the same signal again. A slot bound to a listener Object is dropped
// once that object dies, also in the middle of an emit. If the signal itself is destroyed by a slot,
// the emit stops there. `co_await signal` is in task.h.
#pragma once

#include "engine/core/object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

namespace detail {
class SignalCore {
public:
  virtual ~SignalCore() = default;
  virtual bool disconnect(std::uint64_t id) = 0;
  virtual bool is_connected(std::uint64_t id) const = 0;
};
}  // namespace detail

// A handle to one connection. Copyable; it outlives its signal safely (then it is simply disconnected).
class Connection {
public:
  Connection() = default;

  // True if this call removed a live connection.
  bool disconnect() {
    auto core = _core.lock();
    return core && core->disconnect(_id);
  }
  bool is_connected() const {
    auto core = _core.lock();
    return core && core->is_connected(_id);
  }
  std::uint64_t id() const { return _id; }

private:
  template <class...>
  friend class Signal;
  Connection(std::weak_ptr<detail::SignalCore> core, std::uint64_t id) : _core(std::move(core)), _id(id) {}

  std::weak_ptr<detail::SignalCore> _core;
  std::uint64_t _id = 0;
};

// Disconnects when it goes out of scope: for listeners that are not Objects.
class ScopedConnection {
public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : _c(std::move(c)) {}  // NOLINT: implicit on purpose
  ScopedConnection(ScopedConnection&& o) noexcept : _c(std::exchange(o._c, {})) {}
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      _c.disconnect();
      _c = std::exchange(o._c, {});
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { _c.disconnect(); }

  void disconnect() { _c.disconnect(); }
  Connection release() { return std::exchange(_c, {}); }
  bool is_connected() const { return _c.is_connected(); }

private:
  Connection _c;
};

template <class... Args>
class Signal {
public:
  using Slot = std::function<void(Args...)>;

  Signal() = default;
  ~Signal() { _end(); }
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  // Moving carries the connections along; the connections of a signal that is assigned over end.
  Signal(Signal&& o) noexcept : _state(std::move(o._state)) {}
  Signal& operator=(Signal&& o) noexcept {
    if (this != &o) {
      _end();
      _state = std::move(o._state);
    }
    return *this;
  }

  Connection connect(Slot slot) { return _add(std::move(slot), nullptr, false); }
  // Dropped once `listener` dies.
  Connection connect(const Object& listener, Slot slot) { return _add(std::move(slot), &listener, false); }
  template <class T>
  Connection connect(T& listener, void (T::*method)(Args...)) {
    static_assert(std::is_base_of_v<Object, T>, "bind a method only on an Object, whose death drops the slot");
    T* self = &listener;
    return _add([self, method](Args... a) { (self->*method)(a...); }, &listener, false);
  }
  Connection connect_once(Slot slot) { return _add(std::move(slot), nullptr, true); }
  Connection connect_once(const Object& listener, Slot slot) { return _add(std::move(slot), &listener, true); }

  bool disconnect(const Connection& c) {
    return _state && c._core.lock().get() == _state.get() && _state->disconnect(c._id);
  }
  void disconnect_all() {
    if (!_state) return;
    for (auto& e : _state->entries) e->connected = false;
    _state->entries.clear();
  }

  void emit(Args... args) {
    if (!_state || _state->entries.empty()) return;
    std::shared_ptr<State> state = _state;  // survives the signal's death inside a slot
    const std::vector<std::shared_ptr<Entry>> snapshot = state->entries;
    for (const auto& e : snapshot) {
      if (state->dead) return;
      if (!e->connected) continue;
      if (e->bound && e->listener.expired()) {
        state->disconnect(e->id);
        continue;
      }
      if (e->once) state->disconnect(e->id);
      e->fn(args...);
    }
  }

  // Live connections (slots of dead listeners are not counted).
  std::size_t connection_count() const {
    if (!_state) return 0;
    std::size_t n = 0;
    for (const auto& e : _state->entries)
      if (e->connected && !(e->bound && e->listener.expired())) ++n;
    return n;
  }
  bool has_connections() const { return connection_count() > 0; }

private:
  struct Entry {
    std::uint64_t id = 0;
    Slot fn;
    std::weak_ptr<const void> listener;
    bool bound = false;
    bool once = false;
    bool connected = true;
  };

  struct State final : detail::SignalCore {
    std::vector<std::shared_ptr<Entry>> entries;
    std::uint64_t next_id = 1;
    bool dead = false;

    bool disconnect(std::uint64_t id) override {
      for (auto it = entries.begin(); it != entries.end(); ++it) {
        if ((*it)->id == id) {
          (*it)->connected = false;
          entries.erase(it);
          return true;
        }
      }
      return false;
    }
    bool is_connected(std::uint64_t id) const override {
      for (const auto& e : entries)
        if (e->id == id) return e->connected && !(e->bound && e->listener.expired());
      return false;
    }
  };

  void _end() {
    if (!_state) return;
    _state->dead = true;
    for (auto& e : _state->entries) e->connected = false;
    _state->entries.clear();
    _state.reset();
  }

  Connection _add(Slot slot, const Object* listener, bool once) {
    if (!slot) return {};
    if (!_state) _state = std::make_shared<State>();
    auto e = std::make_shared<Entry>();
    e->id = _state->next_id++;
    e->fn = std::move(slot);
    if (listener) {
      e->listener = listener->life_token();
      e->bound = true;
    }
    e->once = once;
    _state->entries.push_back(e);
    return Connection(std::weak_ptr<detail::SignalCore>(_state), e->id);
  }

  std::shared_ptr<State> _state;  // made on first connect: unconnected signals cost one pointer pair
};

}  // namespace eng
