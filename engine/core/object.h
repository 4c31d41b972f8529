#pragma once
// Base of everything the engine owns and game code may hold a handle to: scene objects and their
// components. The engine marks an object gone when it removes it; the C++ object itself lives on for as
// long as any handle refers to it, so holders can still read the fields of what they held.

#include <memory>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // True once the engine has removed this object (destroyed, or its scene unloaded).
  bool IsGone() const { return gone_; }

 protected:
  friend class Runtime;
  bool gone_ = false;
};

}  // namespace engine
