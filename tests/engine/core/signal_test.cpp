/*
 * Exercises Signal from connect to emit, above all where a slot changes the signal or its
 * listeners while the emit is still running. Listener derives from Object, so a slot bound to it
 * ends when it dies, while Connection and ScopedConnection end a slot by hand or at scope exit.
 * The last test covers ObjectRef and instance ids, which must tell a dead object from a newer one.
 */
#include "engine/core/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
namespace {

struct Listener : Object {
  std::vector<int> got;
  void on_value(int v) { got.push_back(v); }
};

TEST(Signal, calls_slots_in_connection_order_with_the_arguments) {
  Signal<int, std::string> s;
  std::vector<std::string> seen;
  s.connect([&](int n, std::string t) { seen.push_back("a" + std::to_string(n) + t); });
  s.connect([&](int n, std::string t) { seen.push_back("b" + std::to_string(n) + t); });
  s.emit(7, "x");
  EXPECT_EQ(seen, (std::vector<std::string>{"a7x", "b7x"}));
}

TEST(Signal, drops_a_slot_bound_to_a_freed_listener) {
  Signal<int> s;
  auto listener = std::make_unique<Listener>();
  s.connect(*listener, &Listener::on_value);
  s.emit(1);
  EXPECT_EQ(listener->got, std::vector<int>{1});
  EXPECT_EQ(s.connection_count(), 1u);
  listener.reset();
  // The count is already 0 before any further emit takes place.
  EXPECT_EQ(s.connection_count(), 0u);
  s.emit(2);  // would touch freed memory if the slot were kept
}

TEST(Signal, skips_a_listener_freed_by_an_earlier_slot_of_the_same_emit) {
  Signal<> s;
  auto listener = std::make_unique<Listener>();
  Listener* raw = listener.get();
  s.connect([&] { listener.reset(); });
  // Must be connected second: by its turn the first slot has freed the listener and raw dangles.
  // Binding the slot to *raw is what lets the emit pass over it.
  s.connect(*raw, [raw] { raw->got.push_back(1); });
  s.emit();
  EXPECT_EQ(listener, nullptr);
}

TEST(Signal, skips_a_slot_disconnected_during_the_emit_and_defers_new_ones) {
  Signal<> s;
  std::vector<std::string> seen;
  // Declared before the first slot so that its lambda can capture it, and filled in only once the
  // second slot exists.
  Connection second;
  s.connect([&] {
    seen.push_back("first");
    second.disconnect();
    s.connect([&] { seen.push_back("added"); });
  });
  second = s.connect([&] { seen.push_back("second"); });
  s.emit();
  EXPECT_EQ(seen, std::vector<std::string>{"first"});
  seen.clear();
  // The first slot runs again and connects another "added", which is deferred in turn, so only the
  // one from the first emit shows.
  s.emit();
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "added"}));
}

TEST(Signal, connect_once_fires_once_even_when_the_slot_emits_again) {
  Signal<int> s;
  std::vector<int> seen;
  s.connect_once([&](int v) {
    seen.push_back(v);
    // The connection has ended by now, so this nested emit(2) finds no slot; otherwise the slot
    // would call itself without end.
    s.emit(v + 1);
  });
  s.emit(1);
  s.emit(10);
  EXPECT_EQ(seen, std::vector<int>{1});
  EXPECT_EQ(s.connection_count(), 0u);
}

TEST(Signal, stops_the_emit_when_a_slot_destroys_the_signal) {
  auto s = std::make_unique<Signal<>>();
  int later = 0;
  s->connect([&] { s.reset(); });
  s->connect([&] { ++later; });
  s->emit();
  EXPECT_EQ(later, 0);
}

TEST(Signal, connections_outlive_their_signal_and_scoped_ones_disconnect) {
  Connection c;
  {
    Signal<> s;
    c = s.connect([] {});
    EXPECT_TRUE(c.is_connected());
  }
  EXPECT_FALSE(c.is_connected());
  EXPECT_FALSE(c.disconnect());

  Signal<> s;
  int n = 0;
  {
    ScopedConnection scoped = s.connect([&] { ++n; });
    s.emit();
  }
  s.emit();
  EXPECT_EQ(n, 1);
}

TEST(Signal, moving_carries_the_connections_and_assigning_over_ends_the_old_ones) {
  Signal<> a;
  Signal<> b;
  int from_a = 0;
  int from_b = 0;
  a.connect([&] { ++from_a; });
  Connection old_b = b.connect([&] { ++from_b; });
  // b now holds the slot from a, and its own former slot is disconnected, not merged.
  b = std::move(a);
  b.emit();
  EXPECT_EQ(from_a, 1);
  EXPECT_EQ(from_b, 0);
  EXPECT_FALSE(old_b.is_connected());
  Signal<> c(std::move(b));
  c.emit();
  EXPECT_EQ(from_a, 2);
}

TEST(ObjectRef, is_empty_once_the_object_dies_even_if_its_slot_is_reused) {
  auto a = std::make_unique<Listener>();
  ObjectRef<Listener> ref(*a);
  const ObjectId id = a->get_instance_id();
  EXPECT_EQ(ref.get(), a.get());
  a.reset();
  auto b = std::make_unique<Listener>();  // most likely takes the freed slot
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(Object::from_id(id), nullptr);
  EXPECT_NE(b->get_instance_id(), id);
}

}  // namespace
}  // namespace eng
