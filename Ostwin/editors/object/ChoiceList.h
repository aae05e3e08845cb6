#pragma once
// ORV::OBJECTVIEW::ChoiceList: the object editor's drop lists (sprite, frame,
// shape). The kit's list steps its entry on the wheel without telling its
// owner, which would show a sprite, frame or shape that the object does not
// hold; here a wheel step that changes the entry is a pick like one from the
// popup, so the window takes it (WhenSelect). Held by value by the window.
#include "DropListEx.h"

namespace ORV::OBJECTVIEW {

class ChoiceList : public GUI_EX::DropListEx {
 public:
  void MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) override {
    const int before = GetIndex();
    DropListEx::MouseWheel(p, zdelta, keyflags);
    if (GetIndex() != before) WhenSelect();
  }
};

}  // namespace ORV::OBJECTVIEW
