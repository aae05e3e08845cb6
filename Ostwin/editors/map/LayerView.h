#pragma once
// ORV::LAYER::LayerView: the map editor window of one layer. A ribbon
// (tabs "Home", "Object", "Background", "Tile", "Views", "Setting"), the
// left pane of objects or images to place, the map canvas filling the rest
// and a status bar with the status text and the zoom slider. Every control
// reports to OnAction with a fixed number; the canvas edits the map, the
// window keeps its controls and the canvas in step and tracks the modified
// flag, which its title shows as "*" behind the layer's name.
//
// Ownership: every control is a member; the project model and the
// providers belong to the caller and outlive the window. The window reads
// the project (the panes fill themselves from it when the window is built)
// and never changes it.
//
// Invariants: before SetMap has run, nothing marks the window modified;
// the fields show the values the canvas uses once an action has applied
// them (out-of-range values are written back corrected).
#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ColorChooser.h"
#include "EditIntExt.h"
#include "LabelCtrl.h"
#include "LayerPane.h"
#include "MapView.h"
#include "OptionEx.h"
#include "Ribbon.h"
#include "RibbonButton.h"
#include "RibbonButtonOption.h"
#include "RibbonGroupBox.h"
#include "SliderZoom.h"
#include "SplitterFrameEx.h"
#include "StatusBarEx.h"
#include "TopWindowEx.h"
#include "seams/MessageSink.h"

namespace ORV::LAYER {

// What the window asks of its caller; null ones do nothing (without a
// chooser "Select color" keeps the colour, as a cancel would).
struct LayerServices {
  ColorChooser* colors = nullptr;
  MessageSink* messages = nullptr;  // a refused placement is told here
};

// The 27 palette buttons: column k (0..8), row r (0..2) holds entry r + 3k.
inline constexpr int kPaletteColumns = 9;
inline constexpr int kPaletteRows = 3;
// The colour stored for palette entry i (red in the low byte).
std::uint32_t PaletteEntry(int i);

class LayerView : public GUI_EX::TopWindowEx {
 public:
  enum Action : int {
    kMoveUp = 0,
    kMoveDown = 1,
    kMoveToFront = 2,
    kMoveToBack = 3,
    kReorder = 4,
    kSave = 6,
    kTileMode = 7,
    kObjectMode = 8,
    kMoveToGrid = 10,
    kShowGrid = 11,
    kSnap = 12,
    kZoom = 13,
    kUpdate = 14,
    kSwitchEdited = 15,
    kSelectColor = 16,
    kExit = 17,
    kSize = 18,
    kFullSelect = 19,
    kStatus = 100,
  };
  static constexpr int kPaneWidth = 150;

  LayerView(const ProjectModel& project, LayerServices services = {});
  ~LayerView() override;

  // The layer's name: the title and the close question.
  void SetItemName(const QString& name);
  // Loads a stored map (empty: a new map) into the canvas and the controls.
  void SetMap(std::string_view blob);
  // The map as stored (instances in their stored order).
  std::string GetMapBlob();
  // The map fitted into 256 x 256, rendered at that size.
  QImage GetThumbnail() const;
  void SetModified(bool m);
  void OnAction(int id);
  // Palette button (column k, row r) chosen.
  void SetPaletteColor(int k, int r);

  MapModel& Model() { return canvas.Model(); }
  const MapModel& Model() const { return canvas.Model(); }

  LayerPane objectPane, tilePane;
  GUI_EX::Ribbon ribbon;
  GUI_EX::RibbonGroupBox actionsGroup, sizeGroup, showGroup, switchGroup, orderGroup, colorGroup, gridGroup,
      settingGroup;
  GUI_EX::RibbonButton saveButton, exitButton, updateButton, moveUpButton, moveDownButton, frontButton,
      backButton, selectColorButton;
  std::array<GUI_EX::RibbonButton, kPaletteColumns * kPaletteRows> palette;
  GUI_EX::RibbonButtonOption objectButton, backgroundButton;
  GUI_EX::LabelCtrl widthLabel, heightLabel, switchXLabel, switchYLabel, snapXLabel, snapYLabel;
  GUI_EX::EditIntExt widthField, heightField, switchX, switchY, snapX, snapY;
  GUI_EX::OptionEx moveToGrid, showGrid, fullSelect;
  GUI_EX::StatusBarEx statusBar;
  GUI_EX::LabelCtrl status;
  GUI_EX::SliderZoom zoom;
  GUI_EX::SplitterFrameEx leftFrame;
  MapView canvas;

 private:
  void BuildRibbon();
  void BuildColorGroup();
  void ShowPane(bool objects);
  // The fields and options from the canvas's settings.
  void ShowSettings();
  void ShowSwatch();
  void SetBackground(std::uint32_t rgb);
  void UpdateTitle();

  LayerServices services_;
  QString name_;
  bool loaded_ = false;
};

}  // namespace ORV::LAYER
