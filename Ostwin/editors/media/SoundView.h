#pragma once
// ORV::SoundView: the window of a sound item. Sounds do not reach the game:
// the window shows "Save" and "Exit" over a grey band grid whose cell under
// the mouse is lit, shows nothing of the item's data and, after "Save",
// hands that data back as it came, so an item read from a project file
// keeps what it carried. It is never modified, so closing never asks.
//
// Ownership: built by the shell's factory for one opening; its controls are
// members. Invariant: the mouse position is (-1, -1) while the mouse is not
// over the window.
#include <QPoint>
#include <QRect>
#include <optional>

#include "EditorWindow.h"
#include "Ribbon.h"
#include "RibbonButton.h"
#include "RibbonGroupBox.h"
#include "TopWindowEx.h"

namespace ORV {

class SoundView : public GUI_EX::TopWindowEx, public EditorWindow {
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

  void SetItemName(const std::string& name) override { SetTitle(QString::fromStdString(name)); }
  // Keeps the item's data to hand back unchanged.
  void Load(ItemValue copy) override;
  int Execute() override { return TopWindowEx::Execute(); }
  ItemValue Store() override { return DataRecord{StoreAsset(), {}, 0}; }
  const std::string& StoreAsset() const { return data_; }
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

 private:
  std::string data_;  // the item's data, handed back as it came
};

std::unique_ptr<EditorWindow> MakeSoundView(EditorHost& host);

}  // namespace ORV
