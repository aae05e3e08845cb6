// Intrusive reference counting shared by every object of the software device.
// An object starts with one reference owned by whoever created it; Release
// deletes it when the last reference goes. The device's bindings (textures,
// stream, indices, pixel shader) hold references of their own, so a bound
// object lives until it is unbound and released.
#pragma once

#include <cstdint>

namespace orv::d3d9 {

class Unknown {
 public:
  Unknown(const Unknown&) = delete;
  Unknown& operator=(const Unknown&) = delete;

  uint32_t AddRef() { return ++references_; }
  uint32_t Release() {
    const uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
  }
  uint32_t References() const { return references_; }

 protected:
  Unknown() = default;
  virtual ~Unknown() = default;

 private:
  uint32_t references_ = 1;
};

// Holds one reference to an object (or none) and drops it on reassignment.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  ~Ref() { Set(nullptr); }
  void Set(T* object) {
    if (object == object_) return;
    if (object) object->AddRef();
    if (object_) object_->Release();
    object_ = object;
  }
  T* get() const { return object_; }

 private:
  T* object_ = nullptr;
};

}  // namespace orv::d3d9
