#pragma once
// ORV::FontView: the modal window in which one font item is edited: a face
// from the system's faces, a size, bold and italic, the character groups and
// "Other symbols", rendered into the glyph sheet that fills the window. It
// keeps a copy of the item and hands back the same item with new settings
// (FontSettings.h) and the new sheet (black made transparent).
//
// Ownership: owned by its FontWindow for one opening; its controls are
// members, in the kit's child lists of the ribbon's boxes, the status bar
// and the window. It keeps a copy of the face names it was given.
//
// Invariants: `size_` is what the sheet was last rendered at, always
// 3..100. The face is kept by name: the list selects the entry of that name
// when this machine has one and otherwise shows the name unselected, so a
// font made elsewhere keeps its face. While an item is being loaded nothing
// marks the window modified; after that every rendering does.
#include <QString>
#include <array>
#include <vector>

#include "DropListEx.h"
#include "EditIntExt.h"
#include "FontSettings.h"
#include "LabelCtrl.h"
#include "OtherSymbolsField.h"
#include "Ribbon.h"
#include "RibbonButton.h"
#include "RibbonButtonOption.h"
#include "RibbonGroupBox.h"
#include "SliderZoom.h"
#include "StatusBarEx.h"
#include "TopWindowEx.h"
#include "View.h"
#include "model/Records.h"

namespace ORV {

class FontView : public GUI_EX::TopWindowEx {
 public:
  enum Action { kSave = 0, kExit = 1, kSize = 2, kRender = 3, kZoom = 4 };

  // `faces`: the face names the list offers, in order.
  explicit FontView(std::vector<QString> faces);
  // The font families this machine offers (through fontconfig), in Qt's
  // order.
  static std::vector<QString> SystemFaces();
  ~FontView() override;

  // The title and the close question.
  void SetItemName(const std::string& name);
  void SetFont(const FontRecord& record);
  FontRecord GetFont() const;
  FONT::FontSettings Settings() const;
  void OnAction(int id);

  int SheetPixelSize() const { return size_; }
  // The face the sheet is drawn in: the list's shown (or typed) name.
  QString CurrentFace() const;

  GUI_EX::Ribbon ribbon;
  GUI_EX::RibbonGroupBox actions, style, chars;
  GUI_EX::RibbonButton save, exit;
  GUI_EX::LabelCtrl faceLabel, sizeLabel;
  GUI_EX::DropListEx faces;
  GUI_EX::EditIntExt size;
  GUI_EX::RibbonButtonOption bold, italic, antiAliased;
  std::array<GUI_EX::RibbonButtonOption, FONT::kGroupCount> groups;
  FONT::OtherSymbolsField otherSymbols;
  GUI_EX::StatusBarEx statusBar;
  GUI_EX::LabelCtrl sheetSize;
  GUI_EX::SliderZoom zoom;
  FONT::View view;

 private:
  void BuildRibbon();
  void BuildStatusBar();
  void Apply(const FONT::FontSettings& s);
  void ShowFace(const std::string& name);
  // The entry of that face in the list; -1 when there is none.
  int FaceIndexOf(const QString& name) const;
  void ReadSize();
  void Render();
  void UpdateTitle(bool modify);
  std::array<bool, FONT::kGroupCount> GroupsOn() const;

  std::vector<QString> faceNames_;
  FontRecord record_;
  QString name_;
  int size_ = FONT::kDefaultSize;
  std::int32_t reserved1_ = 0, reserved2_ = 0;
  bool loaded_ = false;
};

}  // namespace ORV
