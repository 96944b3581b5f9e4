// A list with its room inside it: the board's scratch lists (cells of a run, a stack of specials to
// fire, the falls of one gravity pass) never need more than the 64 cells of the board, so they live on
// the stack or in a chain's frame instead of the heap. The room past the size is left uninitialised:
// a list of match groups is thousands of bytes, and the match finder makes several per wave.
#pragma once

#include <array>
#include <cstddef>
#include <new>
#include <type_traits>

namespace vx {

template <class T, std::size_t N>
class FixedList {
  static_assert(std::is_trivially_destructible_v<T>, "a fixed list never destroys its items");

public:
  // User-provided, so that even a value-initialised list ({}) leaves its room alone.
  FixedList() {}
  // Copies only the items, not the room past them.
  FixedList(const FixedList& other) : _size(other._size) {
    for (std::size_t i = 0; i < _size; ++i) ::new (&_items[i].value) T(other[i]);
  }
  FixedList& operator=(const FixedList& other) {
    if (this == &other) return *this;
    _size = other._size;
    for (std::size_t i = 0; i < _size; ++i) ::new (&_items[i].value) T(other[i]);
    return *this;
  }

  static constexpr std::size_t CAPACITY = N;

  // Appends; a full list drops the item and answers false (no caller ever fills one: the capacities are
  // the board's own bounds).
  bool push_back(const T& item) {
    if (_size >= N) return false;
    ::new (&_items[_size++].value) T(item);
    return true;
  }
  void pop_back() {
    if (_size > 0) --_size;
  }
  void clear() { _size = 0; }
  // Removes the item at `index`, keeping the order of the rest.
  void erase_at(std::size_t index) {
    if (index >= _size) return;
    for (std::size_t i = index + 1; i < _size; ++i) _items[i - 1].value = _items[i].value;  // all constructed
    --_size;
  }

  std::size_t size() const { return _size; }
  bool empty() const { return _size == 0; }
  bool full() const { return _size == N; }
  T& operator[](std::size_t i) { return _items[i].value; }
  const T& operator[](std::size_t i) const { return _items[i].value; }
  T& back() { return _items[_size - 1].value; }
  const T& back() const { return _items[_size - 1].value; }
  T* begin() { return &_items[0].value; }
  T* end() { return begin() + _size; }
  const T* begin() const { return &_items[0].value; }
  const T* end() const { return begin() + _size; }
  const T* data() const { return begin(); }

  friend bool operator==(const FixedList& a, const FixedList& b) {
    if (a._size != b._size) return false;
    for (std::size_t i = 0; i < a._size; ++i)
      if (!(a[i] == b[i])) return false;
    return true;
  }

private:
  // One item's room, constructed only when an item is put there.
  union Slot {
    T value;
    Slot() {}
  };
  static_assert(sizeof(Slot) == sizeof(T), "slots pack like items");
  std::array<Slot, N> _items;
  std::size_t _size = 0;
};

}  // namespace vx
