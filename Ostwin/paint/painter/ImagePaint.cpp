/*
 * Builds the painter window: a four-tab ribbon, a status bar with a zoom slider, a tool column and
 * scroll bars around the canvas. Each button, gallery entry and field is wired to OnAction with a
 * command constant. Canvas callbacks mark the item modified, refresh the status text and keep the
 * scroll range and rulers in step with the canvas size. Grid, snap and zoom values move between
 * the controls and a settings string through ApplySettings and CurrentSettings. The frames are
 * members, added during construction and taken out of the chain by the destructor.
 */
#include "ImagePaint.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "EditorImg.h"
#include "ImageGeometry.h"
#include "PaintEffects.h"
#include "PaintImg.h"
#include "ItemWindowFrame.h"

namespace ORV {

namespace {

// Sets the label, the image unless it is null, the big style, and the rectangle inside its group.
void Button(GUI_EX::RibbonButton& b, const char* label, const QImage& image, QRect r, bool big = false) {
  b.SetLabel(QString::fromLatin1(label));
  if (!image.isNull()) b.SetImage(image);
  if (big) b.SetBig();
  b.SetRect(r.x(), r.y(), r.width(), r.height());
}

void Group(GUI_EX::RibbonGroupBox& g, const char* title, int width) {
  g.SetTitle(QString::fromLatin1(title));
  g.width = width;
}

}  // namespace

// The commands of the first 23 effects are collected into a static array on the first call, and
// every later call returns the same array by reference.
const std::array<int, 23>& ImagePaint::EffectCommands() {
  static const std::array<int, 23> commands = [] {
    std::array<int, 23> c{};
    for (std::size_t i = 0; i < c.size(); ++i) c[i] = PaintEffects()[i].command;
    return c;
  }();
  return commands;
}

ImagePaint::ImagePaint(PainterProviders providers)
    : files_(providers.files), messages_(providers.messages), dialogs_(providers.dialogs), ownDialogs_(this) {
  AddFrame(ribbon);
  FrameItemWindow(*this, PaintImg::icon16x16());
  for (const char* tab : {"Home", "Image", "Filter", "Setting"}) ribbon.AddTab(QString::fromLatin1(tab));

  AddFrame(statusBar);
  status.ink = Qt::white;  // the bar is dark
  status.textMargin = 6;
  statusBar.Add(status.LeftPos(0, 250).VSizePos());
  statusBar.Add(zoom.RightPos(24, 160).VSizePos(4, 4));

  Status();
  BuildHome();
  BuildImageTab();
  BuildFilterTab();
  BuildSettingTab();

  toolFrame.Left(toolView, 91);
  AddFrame(toolFrame);
  // Picking a tool only sets the canvas tool; nothing else reacts.
  toolView.WhenAction = [this] { canvas.tool = toolView.selected; };

  scrollBars.SetLine(16, 16);
  scrollBars.WhenScroll = [this] { UpdateScroll(); };
  AddFrame(scrollBars);

  Add(canvas.SizePos());
  canvas.WhenImageChanged = [this] { SetModified(true); };
  canvas.WhenCanvasResized = [this] { UpdateScroll(); };
  // A handle drag resizes as Resize Canvas does, refused past the cap
  // before anything of that size is made.
  canvas.WhenCanvasDropped = [this](QSize size) {
    // Whether the size is refused or CanvasSize returns a null image, the scroll range and the
    // view are still refreshed below.
    if (Admitted(size)) {
      const QImage r = CanvasSize(canvas.image, size.width(), size.height());
      if (!r.isNull()) Replace(r);
    }
    UpdateScroll();
    canvas.Refresh();
  };
  canvas.WhenPointer = [this] { Status(); };
  canvas.WhenLayout = [this] { Layout(); };
  // Routes the wheel to the x bar when horizontal, otherwise to the y bar.
  canvas.WhenWheel = [this](int zdelta, bool horizontal) {
    (horizontal ? static_cast<GUI_EX::ScrollBarEx&>(scrollBars.x) : scrollBars.y).Wheel(zdelta, 3);
  };

  // The zoom starts at 3, the same level given to the rulers, so the two agree before any settings
  // are applied.
  zoom.MinMax(0, PAINTVIEW::PainterSettings::kMaxZoom);
  zoom.SetData(3);
  zoom.WhenAction = [this] { OnAction(kZoom); };
  zoom.WhenSlideEnd = [this] { OnAction(kZoom); };
  rules.SetZoom(PAINTVIEW::RulerZoom(3));
  // The paste button follows what the clipboard offers, whoever changed it.
  QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { EnablePaste(); });

  // A 64 x 64 transparent image fills the canvas until SetImage supplies another.
  canvas.SetImage(QImage(64, 64, QImage::Format_RGBA8888));
  canvas.image.fill(Qt::transparent);
  UpdateScroll();
}

// The rules frame is looked up first because it may not be in the chain; the other four frames
// were added by the constructor and are removed unconditionally.
ImagePaint::~ImagePaint() {
  // The frames are members: out of the chain before they die.
  if (FindFrame(rules) >= 0) RemoveFrame(rules);
  RemoveFrame(scrollBars);
  RemoveFrame(toolFrame);
  RemoveFrame(statusBar);
  RemoveFrame(ribbon);
}

void ImagePaint::BuildHome() {
  BuildSaveExit(actions,
                {save, PaintImg::Save(), QStringLiteral("Save and Exit"), [this] { OnAction(kSave); }},
                {exit, [this] { OnAction(kExit); }}, PaintImg::Cancel());
  ribbon.Add(0, actions);

  // Wide enough for the labels in our font, so none is clipped.
  Group(clipboard, "Clipboard", 182);
  Button(paste, "Paste", EditorImg::Paste(), {8, 4, 42, 66}, true);
  paste.Tip(QStringLiteral("Paste(Ctrl+V)\nPaste the image from the\nClipboard."));
  paste.WhenClick = [this] { OnAction(kPaste); };
  Button(cut, "Cut", EditorImg::Cut(), {50, 4, 60, 22});
  cut.Tip(QStringLiteral("Cut(Ctrl+X)\nCut the image to the\nClipboard."));
  cut.WhenClick = [this] { OnAction(kCut); };
  Button(copy, "Copy", EditorImg::Copy(), {50, 26, 60, 22});
  copy.Tip(QStringLiteral("Copy(Ctrl+C)\nCopy the image to the Clipboard"));
  copy.WhenClick = [this] { OnAction(kCopy); };
  Button(undo, "Undo", EditorImg::Undo(), {118, 4, 60, 22});
  undo.Tip(QStringLiteral("Undo(Ctrl+Z)\nUndo the last action"));
  undo.WhenClick = [this] { OnAction(kUndo); };
  Button(redo, "Redo", EditorImg::Redo(), {118, 26, 60, 22});
  redo.Tip(QStringLiteral("Redo(Ctrl+Y)\nRedo the previously undone action"));
  redo.WhenClick = [this] { OnAction(kRedo); };
  // The separator at x 113 sits between the cut/copy column, which ends at 50 + 60 = 110, and
  // undo/redo, which start at 118.
  clipboard.Add(paste).Add(cut).Add(copy).AddSeparator(113).Add(undo).Add(redo);
  ribbon.Add(0, clipboard);

  Group(imageGroup, "Image", 104);
  Button(importButton, "Import", EditorImg::OpenSprite(), {8, 4, 42, 66}, true);
  importButton.WhenClick = [this] { OnAction(kImport); };
  Button(exportButton, "Export", EditorImg::ImageToFile(), {54, 4, 42, 66}, true);
  exportButton.WhenClick = [this] { OnAction(kExport); };
  imageGroup.Add(importButton).AddSeparator(50).Add(exportButton);
  ribbon.Add(0, imageGroup);
}

void ImagePaint::BuildImageTab() {
  Group(transform, "Transform", 235);
  Button(resizeCanvas, "Resize Canvas", PaintImg::ResizeCanvas(), {8, 4, 75, 66}, true);
  resizeCanvas.WhenClick = [this] { OnAction(kResizeCanvas); };
  Button(resizeImage, "Resize Image", PaintImg::ResizeImage(), {83, 4, 75, 66}, true);
  resizeImage.WhenClick = [this] { OnAction(kResizeImage); };
  Button(crop, "Crop", PaintImg::ImageCrop(), {158, 4, 75, 66}, true);
  crop.WhenClick = [this] { OnAction(kCrop); };
  transform.Add(resizeCanvas).Add(resizeImage).Add(crop);
  ribbon.Add(1, transform);

  Group(rotateGroup, "Rotate", 150);
  Button(rotate, "Rotate", PaintImg::Rotate(), {8, 4, 120, 22});
  rotate.WhenClick = [this] { OnAction(kRotate); };
  Button(clockwise, "Clockwise", PaintImg::Rotatec(), {8, 26, 120, 22});
  clockwise.WhenClick = [this] { OnAction(kClockwise); };
  Button(antiClockwise, "Anti Clockwise", PaintImg::Rotateac(), {8, 48, 120, 22});
  antiClockwise.WhenClick = [this] { OnAction(kAntiClockwise); };
  rotateGroup.Add(rotate).Add(clockwise).Add(antiClockwise);
  ribbon.Add(1, rotateGroup);
}

void ImagePaint::BuildFilterTab() {
  // Six columns; the group is the gallery's minimum width plus 8 pixels on each side, matching the
  // x offset of 8.
  gallery.SetColumns(0, 6);
  for (const PaintEffect& e : PaintEffects()) {
    const int command = e.command;
    gallery.Add(PaintImg::Get(e.image), QString::fromLatin1(e.label), [this, command] { OnAction(command); });
  }
  const QSize g = gallery.GetMinSize();
  gallery.SetRect(8, 4, g.width(), g.height());
  Group(effects, "Effects", g.width() + 16);
  effects.Add(gallery);
  ribbon.Add(2, effects);
}

void ImagePaint::BuildSettingTab() {
  Group(grid, "Grid", 224);
  moveToGrid.label.SetText(QStringLiteral("Move to grid"));
  moveToGrid.checked = true;
  moveToGrid.SetRect(8, 4, 100, 22);
  moveToGrid.WhenAction = [this] { OnAction(kMoveToGrid); };
  showGrid.label.SetText(QStringLiteral("Show grid"));
  showGrid.SetRect(8, 26, 100, 22);
  showGrid.WhenAction = [this] { OnAction(kShowGrid); };
  grid.Add(moveToGrid).Add(showGrid).AddSeparator(108);
  snapXLabel.SetText(QStringLiteral("Snap X:"));
  snapXLabel.SetRect(112, 4, 50, 22);
  snapYLabel.SetText(QStringLiteral("Snap Y:"));
  snapYLabel.SetRect(166, 4, 50, 22);
  // Both snap fields share the same range, start at 8 and report through the same kSnap command.
  for (GUI_EX::EditIntExt* f : {&snapX, &snapY}) {
    f->MinMax(0, PAINTVIEW::PainterSettings::kMaxStep);
    f->SetData(8);
    f->WhenAction = [this] { OnAction(kSnap); };
  }
  snapX.SetRect(112, 26, 50, 22);
  snapY.SetRect(166, 26, 50, 22);
  grid.Add(snapXLabel).Add(snapX).Add(snapYLabel).Add(snapY);
  ribbon.Add(3, grid);

  Group(showHide, "Show/Hide", 111);
  showRules.label.SetText(QStringLiteral("Rules"));
  showRules.SetRect(8, 4, 75, 15);
  showRules.WhenAction = [this] { OnAction(kRules); };
  showHide.Add(showRules);
  ribbon.Add(3, showHide);
}

void ImagePaint::SetItemName(const QString& name) {
  itemName = name;
  SetTitle(name);
  AskBeforeClosing(*this, name);
}

// Settings that ReadPainterSettings cannot read leave the controls as they are; the image is set
// either way.
void ImagePaint::SetImage(const QImage& image, const std::string& settings) {
  canvas.SetImage(image);
  if (const auto s = PAINTVIEW::ReadPainterSettings(settings)) ApplySettings(*s);
  Status();
  UpdateScroll();
}

// The controls and the canvas each hold their own grid flag and steps, so both are written here,
// along with the ruler zoom.
void ImagePaint::ApplySettings(const PAINTVIEW::PainterSettings& s) {
  showGrid.checked = s.showGrid;
  moveToGrid.checked = s.moveToGrid;
  showGrid.Refresh();
  moveToGrid.Refresh();
  snapX.SetData(s.stepX);
  snapY.SetData(s.stepY);
  zoom.SetData(s.zoom);
  canvas.showGrid = s.showGrid;
  canvas.gridX = s.stepX;
  canvas.gridY = s.stepY;
  rules.SetZoom(PAINTVIEW::RulerZoom(s.zoom));
  canvas.Refresh();
}

PAINTVIEW::PainterSettings ImagePaint::CurrentSettings() const {
  PAINTVIEW::PainterSettings s;
  s.showGrid = showGrid.checked;
  s.moveToGrid = moveToGrid.checked;
  // The steps in use; a field whose text is being edited may hold none.
  s.stepX = canvas.gridX;
  s.stepY = canvas.gridY;
  s.zoom = zoom.value;
  return s;
}

std::string ImagePaint::GetSettings() const { return PAINTVIEW::WritePainterSettings(CurrentSettings()); }

// lastModified records every call, but modified and the trailing asterisk change only while
// trackModified is set. Resetting the title first removes any asterisk, and it comes back only
// when IsModified reports true.
void ImagePaint::SetModified(bool m) {
  lastModified = m;
  SetTitle(itemName);
  if (!trackModified) return;
  modified = m;
  if (IsModified()) SetTitle(itemName + QStringLiteral("*"));
}

QImage ImagePaint::MakePreview(int cx, int cy) const { return FitInto(canvas.image, cx, cy); }

// Canvas size goes in parentheses and the pointer in brackets, for example (64, 64) [3, 7]. Red is
// packed into the top byte, so opaque pure red shows as #ff0000ff, padded to eight digits.
void ImagePaint::Status() {
  const QSize c = canvas.canvasSize;
  const QPoint p = canvas.pointer;
  QString text = QStringLiteral("(%1, %2) [%3, %4]").arg(c.width()).arg(c.height()).arg(p.x()).arg(p.y());
  // Once picked, the ink follows as red, green, blue and alpha in hex.
  if (canvas.inkPicked) {
    const QRgb k = canvas.ink;
    text += QStringLiteral(" #%1").arg(quint32(qRed(k)) << 24 | qGreen(k) << 16 | qBlue(k) << 8 | qAlpha(k),
                                       8, 16, QLatin1Char('0'));
  }
  status.SetText(text);
}

// The scroll total is the canvas size plus 10 pixels each way, and the page is the visible canvas
// area. The resulting offset scrolls the canvas and, negated, shifts the rulers.
void ImagePaint::UpdateScroll() {
  const QSize c = canvas.canvasSize;
  scrollBars.SetTotal(c.width() + 10, c.height() + 10);
  scrollBars.SetPage(canvas.GetSize().width(), canvas.GetSize().height());
  canvas.scroll = scrollBars.Get();
  rules.SetOffset(-canvas.scroll.x(), -canvas.scroll.y());
  canvas.Refresh();
}

// Paste is enabled only when the clipboard has data and that data holds an image.
void ImagePaint::EnablePaste() {
  const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
  paste.Enable(clip && clip->hasImage());
}

// Runs on layout, on every key press and on mouse enter and leave, so the paste state and scroll
// range are rechecked often, apart from the clipboard signal.
void ImagePaint::Layout() {
  EnablePaste();
  UpdateScroll();
}

bool ImagePaint::HotKey(Upp::dword key) {
  switch (key) {
    case Upp::K_CTRL_('V'):
      OnAction(kPaste);
      return true;
    case Upp::K_CTRL_('C'):
      OnAction(kCopy);
      return true;
    case Upp::K_CTRL_('Z'):
      OnAction(kRedo);
      return true;
    case Upp::K_CTRL_('Y'):
    case Upp::K_SHIFT | Upp::K_CTRL_('Z'):
      OnAction(kUndo);
      return true;
    default:
      // Any other key goes to the base window's handling.
      return TopWindowEx::HotKey(key);
  }
}

bool ImagePaint::Key(Upp::dword key, int count) {
  Layout();
  return TopWindowEx::Key(key, count);
}

void ImagePaint::MouseEnter(QPoint p, Upp::dword keyflags) {
  Layout();
  TopWindowEx::MouseEnter(p, keyflags);
}

void ImagePaint::MouseLeave() {
  Layout();
  TopWindowEx::MouseLeave();
}

}  // namespace ORV
