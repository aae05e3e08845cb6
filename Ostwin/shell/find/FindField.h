#pragma once
// ORV::FindField: the find window's search field: the kit's one-line field
// that shows a grey hint while it is empty and reports Enter through
// WhenEnter. Held by value by its window, in a ribbon group box.
#include "EditString.h"

namespace ORV {

class FindField : public Upp::EditString {
 public:
  QString hint;
  QColor hintInk{128, 128, 128};
  Upp::Event<> WhenEnter;

  void Paint(Upp::Draw& w) override;
  bool Key(Upp::dword key, int count) override;
};

}  // namespace ORV
