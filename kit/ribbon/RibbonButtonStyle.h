#pragma once
// GUI_EX::RibbonButtonStyle<Base>: the ribbon look over one of the kit's
// buttons (ButtonEx or its toggle form ButtonOptionEx): flat at rest, RBUTTON0
// behind the label under the mouse and RBUTTON1 while pressed, text and image
// on the left, never taking the focus; `SetBig` turns it into the 42 x 66
// button with its image above its text that leads a group. RibbonButton and
// RibbonButtonOption are the two instances. Held by value by the window that
// places it in a group box.
//
// Invariant: `ribbonSize` is what the owner last asked for (100 x 20 until
// then); the size the button reports is the base button's, raised to 42 x 66
// by the big style only.
#include <QSize>

#include "ButtonEx.h"

namespace GUI_EX {

template <class Base>
class RibbonButtonStyle : public Base {
 public:
  static constexpr QSize kSmall{100, 20};
  static constexpr QSize kBig{42, 66};

  QSize ribbonSize = kSmall;

  RibbonButtonStyle() {
    this->NoWantFocus();
    this->look = ButtonEx::Look::Ribbon;
    this->SetHAlign(LabelEx::LEFT);
    this->label.noSidePairing = false;
    this->label.noStackPairing = true;
    this->label.UpdateMinSize();
  }

  // The big style: image centred on top, text centred at the bottom, at
  // least 42 x 66. Call it after the image and the text are given.
  RibbonButtonStyle& SetBig() {
    LabelEx& l = this->label;
    l.noSidePairing = true;
    l.noStackPairing = false;
    this->SetHAlign(LabelEx::CENTER);
    l.textVAlign = LabelEx::BOTTOM;
    l.imageVAlign = LabelEx::TOP;
    ribbonSize = kBig;
    ButtonEx::SetMinSize(kBig.width(), kBig.height());
    l.UpdateMinSize();
    this->Refresh();
    return *this;
  }

  RibbonButtonStyle& SetRect(int x, int y, int cx, int cy) {
    Upp::Ctrl::SetRect(x, y, cx, cy);
    return *this;
  }

  // Keeps the owner's wish only: a ribbon button's reported size comes from
  // its label and its style.
  void SetMinSize(int cx, int cy) override { ribbonSize = QSize(cx, cy); }
};

}  // namespace GUI_EX
