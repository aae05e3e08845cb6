#pragma once
// ORV::FindField: a search field: the kit's one-line field that shows a grey
// hint while it is empty and reports Enter through WhenEnter. The find window
// and the main window's ribbon each hold one by value.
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
