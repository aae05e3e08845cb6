#pragma once
// ORV::GUIEditor: the GUI screen designer, the settings window's page for
// the "GUI Creator" entry. Its ribbon (Home: Actions, Manager, Gui List;
// Edit: Clipboard; Gui: Actions; Setting: Grid, Size), the manager list on
// the left, the design canvas in the middle and the property pane on the
// right (shown while a control is selected). Data and rules are the
// GuiDesign's; the page maps its commands onto it (Action) and tells its
// owner, the settings window, about changes, "Save" and "Exit".
//
// Owns its controls (members in its child list) and its design; the owner
// outlives the page and may be null (nothing is reported then).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "Center.h"
#include "ContextMenu.h"
#include "EditIntExt.h"
#include "GuiDesign.h"
#include "GuiPropertyPane.h"
#include "HostedPage.h"
#include "LabelCtrl.h"
#include "OptionEx.h"
#include "Ribbon.h"
#include "RibbonButton.h"
#include "RibbonGroupBox.h"
#include "RibbonPaletteButton.h"
#include "SettingsTable.h"
#include "SplitterFrameEx.h"

namespace ORV {

class GUIEditor : public Upp::Ctrl, public HostedPage {
 public:
  static constexpr int kSideWidth = 150;

  // The ribbon's push buttons, in ribbon order.
  enum ButtonId {
    kSave,
    kExit,
    kAdd,
    kDelete,
    kDeleteAll,
    kPaste,
    kCut,
    kCopy,
    kUndo,
    kRedo,
    kMoveUp,
    kMoveDown,
    kMoveToFront,
    kMoveToBack,
    kButtonCount
  };

  explicit GUIEditor(SettingsHost* owner = nullptr);

  // HostedPage.
  Upp::Ctrl& Control() override { return *this; }
  void Load(const std::string& entry) override { LoadAsset(entry); }
  std::string Store() override { return StoreAsset(); }
  void SelectGUIManager(int row) override { SelectManager(row); }

  // A damaged entry leaves the page empty and gives false; it is then stored
  // back unchanged until the user changes something, so that opening the
  // page and saving never wipes an entry the page could not read.
  bool LoadAsset(std::string_view entry);
  std::string StoreAsset() const { return unread_ ? *unread_ : design_.Store(); }
  // Rows outside the list are ignored.
  void SelectManager(int row);
  void Action(int id);
  void BuildContextMenu(GUI_EX::BarEx& bar);

  GUIEDITOR::GuiDesign& Design() { return design_; }
  GUIEDITOR::Center& Canvas() { return canvas_; }
  SettingsTable& ManagerList() { return managers_; }
  GUIEDITOR::GuiPropertyPane& Properties() { return properties_; }
  bool PropertiesShown() const { return FindFrame(rightSide_) >= 0; }
  GUI_EX::Ribbon& RibbonBar() { return ribbon_; }
  GUI_EX::RibbonButton& Button(ButtonId id) { return buttons_[std::size_t(id)]; }
  GUI_EX::RibbonPaletteButton& Palette() { return palette_; }
  GUI_EX::OptionEx& MoveToGrid() { return moveToGrid_; }
  GUI_EX::OptionEx& ShowGrid() { return showGrid_; }
  GUI_EX::EditIntExt& SnapX() { return snapX_; }
  GUI_EX::EditIntExt& SnapY() { return snapY_; }
  GUI_EX::EditIntExt& PageWidth() { return width_; }
  GUI_EX::EditIntExt& PageHeight() { return height_; }
  GUI_EX::ContextMenu& Menu() { return menu_; }

  // Ctrl+A, C, D, V, X, and Ctrl+Z and Ctrl+Y for the Undo and Redo that the
  // tips promise.
  bool Key(Upp::dword key, int count) override;

 private:
  void BuildRibbon();
  void BuildSettingTab();
  void Modify();
  void ShowManagers();
  void ShowProperties(bool show);
  void ShowPageSize();
  void RefreshRibbon();
  void ReadSnap(bool writeBack);
  void ReadPageSize();
  void EditClipboard(int id);

  SettingsHost* owner_;
  std::optional<std::string> unread_;  // a damaged entry, kept until the first change
  GUIEDITOR::GuiDesign design_;
  GUI_EX::Ribbon ribbon_;
  GUI_EX::RibbonGroupBox actions_, manager_, guiList_, clipboard_, order_, grid_, size_;
  std::array<GUI_EX::RibbonButton, kButtonCount> buttons_;
  GUI_EX::RibbonPaletteButton palette_;
  GUI_EX::OptionEx moveToGrid_, showGrid_;
  GUI_EX::LabelCtrl snapXLabel_, snapYLabel_, widthLabel_, heightLabel_;
  GUI_EX::EditIntExt snapX_, snapY_, width_, height_;
  SettingsTable managers_;
  GUIEDITOR::GuiPropertyPane properties_;
  GUI_EX::SplitterFrameEx leftSide_, rightSide_;
  GUIEDITOR::Center canvas_;
  GUI_EX::ContextMenu menu_;
};

// The settings window's maker for the "GUI Creator" entry.
HostedPageMaker GuiDesignerPageMaker();

}  // namespace ORV
