// A growing list of triangles for SDL_RenderGeometry: vertices plus indices into them.
// The buffers keep their storage between frames, so once warm a frame allocates nothing; writers
// reserve space, fill it through a pointer, and give back what they did not use.
#pragma once

#include <SDL2/SDL_render.h>

#include <vector>

namespace eng {

// A vector that only grows its storage: clear() keeps the memory, and extend() hands out room that
// the caller overwrites, so elements are never constructed twice per frame.
template <class T>
class GrowBuffer {
public:
  T* extend(int n) {
    const int need = _count + n;
    if (need > static_cast<int>(_items.size())) _items.resize(static_cast<std::size_t>(need > 2 * _count ? need : 2 * _count));
    T* at = _items.data() + _count;
    _count = need;
    return at;
  }
  void shrink_to(int count) { _count = count; }
  void clear() { _count = 0; }

  int size() const { return _count; }
  bool empty() const { return _count == 0; }
  T* data() { return _items.data(); }
  const T* data() const { return _items.data(); }
  T& operator[](int i) { return _items[static_cast<std::size_t>(i)]; }
  const T& operator[](int i) const { return _items[static_cast<std::size_t>(i)]; }

private:
  std::vector<T> _items;
  int _count = 0;
};

struct Mesh {
  GrowBuffer<SDL_Vertex> vertices;
  GrowBuffer<int> indices;

  void clear() {
    vertices.clear();
    indices.clear();
  }
  bool empty() const { return indices.empty(); }
};

}  // namespace eng
