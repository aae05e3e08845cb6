#pragma once
// GUI_EX::Button2: a small image button with a normal, a hot and a pressed
// image drawn unscaled in its centre, and a label over it: the caption
// buttons, the zoom slider's buttons and the ribbon's application button.
// The press is PressButton's. Held by value by its owner, which may set
// `pushed` itself to keep the pressed image shown.
#include <QImage>

#include "LabelEx.h"
#include "PressButton.h"

namespace GUI_EX {

class Button2 : public PressButton {
 public:
  Upp::Event<> WhenClick;
  Upp::Event<> WhenRepeat;

  QImage normalImage, hotImage, pressedImage;
  // Held down by its owner: the pressed image while set.
  bool pushed = false;
  bool imagesSet = false;
  LabelEx label;

  Button2& SetImages(const QImage& normal, const QImage& hotImg, const QImage& pressed);
  Button2& SetLabel(const QString& text);
  Button2& SetFont(const QFont& font, QColor ink);

  void Paint(Upp::Draw& w) override;
  void LeftRepeat(QPoint p, Upp::dword keyflags) override;

 protected:
  void Click() override { WhenClick(); }
};

}  // namespace GUI_EX
