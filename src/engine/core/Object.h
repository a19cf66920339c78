#pragma once
// The base of everything that lives in the world (objects and components) and the weak
// handle that refers to it. A handle is a slot index plus the object's serial number; the
// serial is unique for the whole process, so a handle to a destroyed object, or to an object
// of a world that no longer exists, reads as absent and never as some newer object.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace Engine {

class Object;
class World;

namespace Detail {

struct Slot {
  Object* object = nullptr;
  std::uint64_t serial = 0;
};

// The slot table of the current world (nullptr when there is none).
extern std::vector<Slot>* g_slots;

inline Object* Resolve(std::uint32_t slot, std::uint64_t serial) {
  if (serial == 0 || !g_slots || slot >= g_slots->size()) return nullptr;
  const Slot& s = (*g_slots)[slot];
  return s.serial == serial ? s.object : nullptr;
}

}  // namespace Detail

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // Unique for the whole run of the program; 0 is never used.
  std::uint64_t InstanceId() const { return _serial; }
  // Destroy() was called; the object goes away at the end of the frame.
  bool IsDestroying() const { return _destroying; }

 protected:
  Object() = default;

 private:
  friend class World;
  template <typename T>
  friend class Ref;
  std::uint32_t _slot = 0;
  std::uint64_t _serial = 0;
  bool _destroying = false;
};

// A weak handle. Reads as absent (nullptr) once the object has been removed at the end of
// the frame in which it was destroyed.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object) {
      const Object* o = object;
      _slot = o->_slot;
      _serial = o->_serial;
    }
  }
  template <typename U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const { return static_cast<T*>(Detail::Resolve(_slot, _serial)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }

  // Identity of the handle, alive or not.
  std::uint64_t Id() const { return _serial; }
  friend bool operator==(const Ref& a, const Ref& b) { return a._serial == b._serial; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  std::uint32_t _slot = 0;
  std::uint64_t _serial = 0;
};

// Down-cast of a handle; absent when the object is not a T.
template <typename T, typename U>
Ref<T> RefCast(const Ref<U>& ref) {
  return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace Engine

// Handles as keys of unordered containers (by identity, alive or not).
template <typename T>
struct std::hash<Engine::Ref<T>> {
  std::size_t operator()(const Engine::Ref<T>& r) const noexcept { return std::hash<std::uint64_t>{}(r.Id()); }
};
