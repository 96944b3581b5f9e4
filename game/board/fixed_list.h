// A list with its room inside it: the board's scratch lists (cells of a run, a stack of specials to
// fire, the falls of one gravity pass) never need more than the 64 cells of the board, so they live on
// the stack or in a chain's frame instead of the heap.
#pragma once

#include <array>
#include <cstddef>

namespace vx {

template <class T, std::size_t N>
class FixedList {
public:
  static constexpr std::size_t CAPACITY = N;

  // Appends; a full list drops the item and answers false (no caller ever fills one: the capacities are
  // the board's own bounds).
  bool push_back(const T& item) {
    if (_size >= N) return false;
    _items[_size++] = item;
    return true;
  }
  void pop_back() {
    if (_size > 0) --_size;
  }
  void clear() { _size = 0; }
  // Removes the item at `index`, keeping the order of the rest.
  void erase_at(std::size_t index) {
    if (index >= _size) return;
    for (std::size_t i = index + 1; i < _size; ++i) _items[i - 1] = _items[i];
    --_size;
  }

  std::size_t size() const { return _size; }
  bool empty() const { return _size == 0; }
  bool full() const { return _size == N; }
  T& operator[](std::size_t i) { return _items[i]; }
  const T& operator[](std::size_t i) const { return _items[i]; }
  T& back() { return _items[_size - 1]; }
  const T& back() const { return _items[_size - 1]; }
  T* begin() { return _items.data(); }
  T* end() { return _items.data() + _size; }
  const T* begin() const { return _items.data(); }
  const T* end() const { return _items.data() + _size; }
  const T* data() const { return _items.data(); }

  friend bool operator==(const FixedList& a, const FixedList& b) {
    if (a._size != b._size) return false;
    for (std::size_t i = 0; i < a._size; ++i)
      if (!(a._items[i] == b._items[i])) return false;
    return true;
  }

private:
  std::array<T, N> _items;
  std::size_t _size = 0;
};

}  // namespace vx
