#pragma once
// ORV::Info: the "Arguments:" strip: a left frame that the script editor puts
// in front of its one-line arguments field. Grey, with "Arguments:" in black
// in the standard font, vertically centred; as wide as that text.
//
// Ownership: the window that shows it holds it by value (one a window, made
// with the window, so no widget outlives the application).
#include "FrameCtrl.h"

namespace ORV {

class Info : public Upp::FrameLeft<Upp::Ctrl> {
 public:
  Info();
  static QString Text();

  QSize GetStdSize() const override;
  void Paint(Upp::Draw& w) override;

 private:
  int width_;
};

}  // namespace ORV
