#pragma once
// ORV::SPRITE::InsertImage: the modal question "Inserting image": how an
// image of another size than the sprite's frames is fitted: 0 "Keep orginal
// size", 1 "Use new size", 2 "Use maximal size" (InsertChoice). "Ok" ends
// the run with 1; "Cancel", Escape and the caption's close end it otherwise.
//
// Ownership: built on the stack of the command that asks; its controls are
// members.
#include <optional>

#include "ButtonEx.h"
#include "SpriteFrames.h"
#include "SwitchEx.h"
#include "TopWindowEx.h"

namespace ORV::SPRITE {

class InsertImage : public GUI_EX::TopWindowEx {
 public:
  static constexpr QRgb kBack = qRgb(131, 131, 131);

  InsertImage();

  GUI_EX::ButtonEx ok, cancel;
  GUI_EX::SwitchEx choice;

  // The choice now shown (0 when nothing is chosen).
  InsertChoice Choice() const;

  bool Key(Upp::dword key, int count) override;
  void Paint(Upp::Draw& w) override;
};

// Asks the question over `owner` (may be null); the choice on "Ok".
std::optional<InsertChoice> AskInsertImage(const QWidget* owner);

}  // namespace ORV::SPRITE
