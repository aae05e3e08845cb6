#pragma once
// ORV::SoundView: the window of a sound item. Sounds do not reach the game:
// the window shows "Save" and "Exit" over a grey band grid whose cell under
// the mouse is lit and shows nothing of the item's data (its SoundWindow
// hands that back as it came). It is never modified, so closing never asks.
//
// Ownership: owned by its SoundWindow for one opening; its controls are
// members. Invariant: the mouse position is (-1, -1) while the mouse is not
// over the window.
#include <QPoint>
#include <QRect>
#include <optional>

#include "Ribbon.h"
#include "RibbonButton.h"
#include "RibbonGroupBox.h"
#include "TopWindowEx.h"

namespace ORV {

class SoundView : public GUI_EX::TopWindowEx {
 public:
  enum Action { kExit = 0, kSave = 1 };
  // The bands: lines every 24 pixels from y 50 while y is below 290.
  static constexpr int kFirstLine = 50;
  static constexpr int kLineStep = 24;
  static constexpr int kLineEnd = 290;
  static constexpr int kLastLine = 266;
  static constexpr int kCellWidth = 50;

  SoundView();
  ~SoundView() override;

  void OnAction(int id);

  // The lit cell for a mouse point (view coordinates), if any.
  static std::optional<QRect> HighlightAt(QPoint mouse);

  void Paint(Upp::Draw& w) override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void MouseLeave() override;

  GUI_EX::Ribbon ribbon;
  GUI_EX::RibbonGroupBox actions;
  GUI_EX::RibbonButton save, exit;
  QPoint mouse{-1, -1};
};

}  // namespace ORV
