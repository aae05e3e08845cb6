#pragma once
// ORV::SearchField: the ribbon's search field: the kit's one-line edit with a
// grey hint while it is empty and Enter running WhenEnter. Held by value by
// the main window.
#include <QString>

#include "EditString.h"

namespace ORV {

class SearchField : public Upp::EditString {
 public:
  QString hint;
  Upp::Event<> WhenEnter;

  void Paint(Upp::Draw& w) override;
  bool Key(Upp::dword key, int count) override;
};

}  // namespace ORV
