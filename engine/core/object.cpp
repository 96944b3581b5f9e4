// The table of live objects behind instance ids: a slot per object, reused with a new generation.
#include "engine/core/object.h"

#include <vector>

namespace eng {
namespace {

// Gives each object a table slot on construction and recycles it on destruction, raising the
// slot's generation so that old ids stop matching. Lookups check index and generation against this
// one shared table.
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct ObjectTable {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> free_slots;
};

ObjectTable& table() {
  static ObjectTable t;
  return t;
}

}  // namespace

Object::Object() {
  ObjectTable& t = table();
  std::uint32_t index;
  if (!t.free_slots.empty()) {
    index = t.free_slots.back();
    t.free_slots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].object = this;
  _id = {index, t.slots[index].generation};
}

Object::~Object() {
  ObjectTable& t = table();
  Slot& s = t.slots[_id.index];
  s.object = nullptr;
  // On overflow the count skips 0, which marks an empty id. If an object with generation 1 dies,
  // the next one in its slot gets 2, and the old id finds nullptr.
  if (++s.generation == 0) s.generation = 1;
  t.free_slots.push_back(_id.index);
}

std::weak_ptr<const void> Object::life_token() const {
  if (!_life) _life = std::make_shared<char>(0);
  return _life;
}

Object* Object::from_id(ObjectId id) {
  if (!id.is_valid()) return nullptr;
  const ObjectTable& t = table();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace eng
