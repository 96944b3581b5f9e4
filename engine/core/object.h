// The base of every engine object that others refer to after the fact: nodes and tweens.
//
// An Object has an instance id (slot index plus generation) that outlives it: looking the id up
// after the object died gives nullptr, so deferred calls and queued frees hold ids, never raw pointers.
// It also owns a shared life token; signal connections bound to the object keep a weak reference to
// it and are dropped once the object is gone. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

namespace eng {

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live object

  constexpr bool is_valid() const { return generation != 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId get_instance_id() const { return _id; }

  // Expires when this object is destroyed. Created on first request, so objects nobody listens to
  // pay nothing for it.
  std::weak_ptr<const void> life_token() const;

  // The live object with this id, or nullptr if it died (or the id is empty).
  static Object* from_id(ObjectId id);
  static bool is_alive(ObjectId id) { return from_id(id) != nullptr; }

private:
  ObjectId _id;
  mutable std::shared_ptr<const void> _life;
};

// A weak, typed reference by instance id: get() is nullptr once the object is gone.
template <class T>
class ObjectRef {
public:
  ObjectRef() = default;
  explicit ObjectRef(const T* object) : _id(object ? object->get_instance_id() : ObjectId{}) {}
  explicit ObjectRef(const T& object) : _id(object.get_instance_id()) {}

  T* get() const { return static_cast<T*>(Object::from_id(_id)); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return Object::is_alive(_id); }
  ObjectId id() const { return _id; }

private:
  ObjectId _id;
};

}  // namespace eng
