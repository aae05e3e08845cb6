// For tests that compare the machine's specialised handlers with its generic
// path: sets gsDispatchGenericOnly for the object's lifetime and restores it
// afterwards, also when an assertion leaves the test early.
#pragma once

#include "gsDispatch.h"

class GenericOnly {
 public:
  explicit GenericOnly(bool on) : saved_(gsDispatchGenericOnly) { gsDispatchGenericOnly = on; }
  ~GenericOnly() { gsDispatchGenericOnly = saved_; }
  GenericOnly(const GenericOnly&) = delete;
  GenericOnly& operator=(const GenericOnly&) = delete;

 private:
  bool saved_;
};
