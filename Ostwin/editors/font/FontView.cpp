/*
 * Builds and drives the font editor window: a ribbon with the face list, size field, style toggles
 * and character group buttons, plus a zoom slider in the status bar. Apply copies stored
 * FontSettings into these controls, and Settings reads them back. Every control change goes
 * through OnAction, which re-renders the glyph sheet and marks the title modified once a font has
 * been loaded. GetFont returns the kept record with new settings and the sheet with black turned
 * to alpha.
 */
#include "FontView.h"

#include <QColor>
#include <QFontDatabase>
#include <algorithm>
#include <climits>

#include "BorderFrame.h"
#include "EditorImg.h"
#include "RibbonButtonPlace.h"
#include "GlyphSheet.h"
#include "ItemWindowFrame.h"
#include "PixelFilters.h"
#include "ShownText.h"

namespace ORV {

using FONT::FontSettings;

// The window starts showing the default settings' sheet, so it is usable before SetFont is called.
FontView::FontView(std::vector<QString> faces) : faceNames_(std::move(faces)) {
  SetUpItemWindow(*this, ribbon, {QStringLiteral("Home")});
  BuildRibbon();
  BuildStatusBar();
  view.SizePos();
  Add(view);
  WhenSave = [this] {
    OnAction(kSave);
    return true;
  };
  Apply(FontSettings{});
  Render();
}

FontView::~FontView() {
  // The ribbon and the status bar are members: out of the frame chain
  // before they die.
  RemoveFrame(statusBar);
  RemoveFrame(ribbon);
}

std::vector<QString> FontView::SystemFaces() {
  const QStringList families = QFontDatabase::families();
  return {families.begin(), families.end()};
}

void FontView::BuildRibbon() {
  BuildSaveExit(actions,
                {save, EditorImg::SaveFont(), QStringLiteral("Save and Exit"), [this] { OnAction(kSave); }},
                {exit, [this] { OnAction(kExit); }});
  ribbon.Add(0, actions);

  style.width = 189;
  style.SetTitle(QStringLiteral("Style Properties"));
  faceLabel.SetText(QStringLiteral("Font Face:"));
  faceLabel.SetRect(8, 4, 56, 22);
  style.Add(faceLabel);
  // Each entry is drawn in its own face at 12 pixels, regular style.
  for (const QString& face : faceNames_) {
    faces.Add(face);
    faces.SetFont(faces.GetCount() - 1, FONT::SheetFont(face, 12, false, false));
  }
  faces.SetEditable(true);
  faces.SetMinSize(123, 22);
  faces.SetRect(8, 26, 123, 22);
  faces.Tip(QStringLiteral("Font\nChange the font face."));
  // Picking an entry and typing a name both re-render, so a face the list lacks can still be used.
  faces.WhenSelect = [this] { OnAction(kRender); };
  faces.edit.WhenAction = [this] { OnAction(kRender); };
  style.Add(faces);
  sizeLabel.SetText(QStringLiteral("Font Size:"));
  sizeLabel.SetRect(131, 4, 56, 22);
  style.Add(sizeLabel);
  size.MinMax(FONT::kMinSize, FONT::kMaxSize);
  size.SetFrame(GUI_EX::Border2Frame());
  size.SetRect(131, 26, 50, 22);
  size.Tip(QStringLiteral("Font Size\nChange the font size."));
  size.WhenAction = [this] { OnAction(kSize); };
  style.Add(size);
  const RibbonButtonPlace toggles[] = {{8, 48, 50, 22, "Bold", "Bold", &EditorImg::Bold, kRender},
                                       {58, 48, 50, 22, "Italic", "Italic", &EditorImg::Italic, kRender},
                                       {108, 48, 50, 22, "AA", "Anti Aliased", &EditorImg::Bold, kRender}};
  GUI_EX::RibbonButtonOption* toggleButtons[] = {&bold, &italic, &antiAliased};
  for (std::size_t i = 0; i < std::size(toggles); ++i) {
    PlaceRibbonButton(style, *toggleButtons[i], toggles[i], [this](int c) { OnAction(c); });
    // The label's usual margins leave no room for "Italic" in 50 pixels.
    toggleButtons[i]->label.gap = 2;
    toggleButtons[i]->label.imageMargin = 4;
  }
  ribbon.Add(0, style);

  chars.width = 206;
  chars.SetTitle(QStringLiteral("Chars"));
  // Group buttons are 44 pixels square, laid side by side from x 8: 8, 52, 96, and so on.
  for (int g = 0; g < FONT::kGroupCount; ++g) {
    const FONT::CharGroup& group = FONT::CharGroups()[std::size_t(g)];
    GUI_EX::RibbonButtonOption& b = groups[std::size_t(g)];
    b.SetLabel(QString::fromLatin1(group.label));
    b.SetHAlign(GUI_EX::LabelEx::CENTER);
    b.SetRect(8 + 44 * g, 4, 44, 44);
    b.Tip(group.Tip());
    b.WhenClick = [this] { OnAction(kRender); };
    chars.Add(b);
  }
  otherSymbols.hint = QStringLiteral("Other symbols");
  // Text in the field is passed through FilterOtherSymbols with the current group states each time
  // it is formatted.
  otherSymbols.format = [this](const QString& text) { return FONT::FilterOtherSymbols(text, GroupsOn()); };
  otherSymbols.SetFrame(GUI_EX::Border2Frame());
  otherSymbols.SetRect(8, 52, 176, 22);
  otherSymbols.WhenAction = [this] { OnAction(kRender); };
  otherSymbols.WhenReformat = [this] { OnAction(kRender); };
  chars.Add(otherSymbols);
  ribbon.Add(0, chars);
}

void FontView::BuildStatusBar() {
  AddFrame(statusBar);
  sheetSize.LeftPos(0, 150).VSizePos();
  statusBar.Add(sheetSize);
  zoom.MinMax(0, FONT::kMaxZoom);
  // The slider starts at the default zoom; Apply later sets it from the stored settings.
  zoom.value = FONT::kDefaultZoom;
  zoom.RightPos(16, 150).VSizePos(7, 7);
  zoom.WhenAction = [this] { OnAction(kZoom); };
  statusBar.Add(zoom);
}

void FontView::SetItemName(const std::string& name) {
  name_ = GUI_EX::ShownText(name);
  NameWindow(*this, name);
}

void FontView::SetFont(const FontRecord& record) {
  // While loaded_ is false, the Apply and Render below cannot mark the window modified.
  loaded_ = false;
  record_ = record;
  // A damaged blob opens as a new font would.
  FontSettings s;
  // An empty or unreadable settings blob falls back to default settings.
  if (!record.settings.empty()) s = FONT::ReadFontSettings(record.settings).value_or(FontSettings{});
  Apply(s);
  Render();
  ClearModify();
  modified = false;
  loaded_ = true;
  UpdateTitle(false);
}

void FontView::Apply(const FontSettings& s) {
  bold.pushed = s.bold;
  italic.pushed = s.italic;
  antiAliased.pushed = s.antiAliased;
  size_ = s.size;
  size.SetData(size_);
  ShowFace(s.faceName);
  for (int g = 0; g < FONT::kGroupCount; ++g) groups[std::size_t(g)].pushed = s.groups[std::size_t(g)];
  otherSymbols.SetValue(QString::fromStdU16String(s.otherSymbols));
  // The reserved values are kept only so that Settings writes them back unchanged.
  reserved1_ = s.reserved1;
  reserved2_ = s.reserved2;
  zoom.SetData(s.zoom);
  view.SetZoom(s.zoom);
  // Apply does not render; SetFont and the constructor call Render after it.
  Refresh();
}

int FontView::FaceIndexOf(const QString& name) const {
  for (int i = 0; i < faces.GetCount(); ++i)
    if (faces.list.items[std::size_t(i)].text == name) return i;
  return -1;
}

void FontView::ShowFace(const std::string& stored) {
  const QString name = QString::fromStdString(stored);
  // A stored empty name selects the first face in the list.
  if (name.isEmpty()) {
    faces.SetIndex(0);
    return;
  }
  // A name this machine lacks is kept, shown and handed to the font as it is.
  faces.SetIndex(FaceIndexOf(name));
  faces.SetText(name);
}

// While the user is typing, the edit's text is the face, not the selected entry.
QString FontView::CurrentFace() const { return faces.editMode ? faces.edit.GetText() : faces.GetText(); }

std::array<bool, FONT::kGroupCount> FontView::GroupsOn() const {
  std::array<bool, FONT::kGroupCount> on{};
  for (int g = 0; g < FONT::kGroupCount; ++g) on[std::size_t(g)] = groups[std::size_t(g)].pushed;
  return on;
}

FontSettings FontView::Settings() const {
  FontSettings s;
  s.bold = bold.pushed;
  s.italic = italic.pushed;
  s.antiAliased = antiAliased.pushed;
  s.size = size_;
  s.faceName = CurrentFace().toStdString();
  // faceIndex is -1 when the current face is not in this machine's list.
  s.faceIndex = FaceIndexOf(CurrentFace());
  s.groups = GroupsOn();
  s.otherSymbols = otherSymbols.GetText().toStdU16String();
  s.reserved1 = reserved1_;
  s.reserved2 = reserved2_;
  s.zoom = zoom.GetData().ToInt();
  return s;
}

FontRecord FontView::GetFont() const {
  // Starting from the kept record preserves every field this view does not edit.
  FontRecord r = record_;
  r.settings = FONT::WriteFontSettings(Settings());
  const QImage& sheet = view.GetImage();
  r.glyphSheet = sheet.isNull() ? QImage() : ColorToAlpha(sheet, QColor(Qt::black));
  return r;
}

void FontView::ReadSize() {
  // Below 3 the field is set to 3 at once, past 100 to 100; a text that is
  // no number keeps the last size.
  const std::optional<int> typed = GUI_EX::EditIntExt::Convert(size.GetText(), INT_MIN + 1, INT_MAX);
  if (!typed || Upp::IsNull(*typed)) return;
  const int clamped = std::clamp(*typed, FONT::kMinSize, FONT::kMaxSize);
  if (clamped != *typed) size.SetData(clamped);
  size_ = clamped;
}

void FontView::Render() {
  const QFont font = FONT::SheetFont(CurrentFace(), size_, bold.pushed, italic.pushed);
  const std::vector<QString> rows = FONT::SheetRows(GroupsOn(), otherSymbols.GetText());
  const QImage sheet = FONT::RenderGlyphSheet(font, size_, rows);
  const QSize sz = FONT::SheetSize(font, size_, rows);
  // The status bar shows the sheet's size as "(w, h)".
  sheetSize.SetText(QStringLiteral("(%1, %2)").arg(sz.width()).arg(sz.height()));
  view.SetImage(sheet);
}

void FontView::UpdateTitle(bool modify) {
  // Before loading finishes, the modified flag is left alone, so SetFont cannot set it.
  if (loaded_) modified = modify;
  SetTitle(IsModified() ? name_ + QLatin1Char('*') : name_);
}

void FontView::OnAction(int id) {
  switch (id) {
    case kSave:
      SaveAndExit();
      break;
    case kExit:
      Close();
      break;
    case kSize:
      ReadSize();
      // A size or zoom change re-enters with kRender, so it re-renders and marks the window
      // modified just like any other control.
      OnAction(kRender);
      break;
    case kRender:
      Render();
      UpdateTitle(true);
      break;
    case kZoom:
      // The view takes the new zoom before the sheet is rendered again.
      view.SetZoom(zoom.GetData().ToInt());
      OnAction(kRender);
      break;
  }
}

}  // namespace ORV
