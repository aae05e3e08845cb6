/*
 * The window keeps `frames` and the list in step index for index: loading fills the frames first
 * and then rebuilds the list, single inserts append to both, and RefreshItem copies a frame's
 * label and thumbnail into its item. Every list callback ends in OnAction, and UpdateStates
 * recomputes which buttons are enabled from the list's count and cursor and the clipboard. loaded_
 * is false while a sprite is being filled in, so SetModify neither marks it modified nor stars the
 * title until loading ends; settingOrigin_ plays the same part for origins set by code.
 */
#include "SpriteView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include "ImageGeometry.h"
#include "ImageLoader.h"
#include "InsertImage.h"
#include "Rescale.h"
#include "ItemWindowFrame.h"

namespace ORV {

SpriteView::SpriteView(SpriteViewServices services) : services_(services) {
  FrameItemWindow(*this);
  setAcceptDrops(true);
  askInsert = [this] { return SPRITE::AskInsertImage(this); };

  BuildRibbon();

  list.SizePos();
  // Any selection change re-enables the buttons to fit the new cursor.
  list.WhenAction = [this] { OnAction(kStates); };
  list.WhenLeftClick = [this] { OnAction(kStates); };
  // A double click on a frame opens it in the painter.
  list.WhenLeftDouble = [this] { OnAction(kEdit); };
  list.WhenBar = [this](GUI_EX::BarEx& bar) { BuildMenu(bar); };
  Add(list);

  // The buttons start disabled to match the empty list.
  OnAction(kStates);

  splitter.Set(preview, kPreviewWidth, GUI_EX::SplitterFrameEx::RIGHT);
  // The splitter starts closed with no width; it joins the window's frames only when the preview
  // is first toggled.
  splitter.size = 0;
  splitter.open = false;
  // The preview asks for the frames each time it needs them, so it always sees the current ones.
  preview.SetSource([this]() -> const std::vector<QImage>& { return frames.Frames(); });
  // The pane starts closed: a preview nobody sees takes no ticks.
  preview.SetPaused(true);

  // The paste button follows what the clipboard offers.
  QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateStates(); });
}

SpriteView::~SpriteView() {
  // Members in the frame chain leave it before they die.
  if (splitterAttached_) RemoveFrame(splitter);
  RemoveFrame(ribbon);
}

void SpriteView::SetItemName(const QString& name) {
  name_ = name;
  SetTitle(name);
  AskBeforeClosing(*this, name);
}

void SpriteView::LoadAsset(std::vector<QImage> images) {
  loaded_ = false;
  frames.Load(std::move(images));
  RebuildList();
  // Fill leaves the cursor on the last item; a freshly loaded sprite starts on frame 0 at the
  // strip's start, or with nothing selected when empty.
  list.SetCursor(frames.Count() > 0 ? 0 : -1);
  list.ScrollTo(0);
  OnAction(kStates);
  loaded_ = true;
}

void SpriteView::SetOrigin(int x, int y) {
  // The flag lets the kOrigin handler tell origins set here from origins the user typed, so
  // loading does not mark the sprite modified.
  settingOrigin_ = true;
  originX.SetData(x);
  originY.SetData(y);
  settingOrigin_ = false;
}

QPoint SpriteView::GetOrigin() const {
  // A field left empty or unreadable keeps the last value it accepted.
  auto value = [](const GUI_EX::EditIntExt& f) {
    const int v = f.GetData();
    if (!Upp::IsNull(v)) return v;
    // An empty field whose last accepted value was 12 gives 12; with no accepted value either it
    // gives 0.
    return Upp::IsNull(f.GetAccepted()) ? 0 : f.GetAccepted();
  };
  return QPoint(value(originX), value(originY));
}

void SpriteView::SetModify(bool modified) {
  lastModified_ = modified;
  // The request is recorded in lastModified_ even during loading, but only a loaded sprite becomes
  // modified.
  if (loaded_) this->modified = modified;
  // A modified sprite named "Hero" is titled "Hero*".
  SetTitle(loaded_ && IsModified() ? name_ + "*" : name_);
}

QString SpriteView::FrameLabel(int i) { return QObject::tr("Frame ") + QString::number(i); }

void SpriteView::AppendItem() {
  list.Add();
  RefreshItem(list.GetCount() - 1);
}

void SpriteView::RefreshItem(int i) {
  // Skips indices with no frame or no list item yet.
  if (!frames.IsIndex(i) || i >= list.GetCount()) return;
  const SpriteListView::ITEM item = Item(i);
  list.SetLabel(i, item.label);
  list.SetThumbnail(i, item.thumbnail);
}

void SpriteView::RefreshAll() {
  for (int i = 0; i < frames.Count(); ++i) RefreshItem(i);
}

SpriteListView::ITEM SpriteView::Item(int i) const {
  // The thumbnail is fitted into a 93 × 93 square, inside the 96-pixel cell.
  return {FrameLabel(i), FitInto(frames.At(i), kThumbnail, kThumbnail), true};
}

void SpriteView::RebuildList() {
  // Filled at once: the window's states follow the list once, not once a
  // frame (they ask the clipboard, which may be another process).
  std::vector<SpriteListView::ITEM> items;
  items.reserve(std::size_t(frames.Count()));
  for (int i = 0; i < frames.Count(); ++i) items.push_back(Item(i));
  list.Fill(std::move(items));
}

void SpriteView::UpdateStates() {
  const int count = list.GetCount(), s = list.GetCursor();
  const bool selected = s >= 0;
  // The clipboard may offer no data at all, which leaves paste disabled.
  const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
  clear.Enable(count > 0);
  remove.Enable(count > 0 && selected);
  duplicate.Enable(count > 0 && selected);
  cut.Enable(selected);
  copy.Enable(selected);
  edit.Enable(selected);
  paste.Enable(clip && clip->hasImage());
  // Moving left needs a frame before the cursor; moving right needs one after it.
  left.Enable(count > 1 && s > 0);
  right.Enable(selected && s < count - 1);
}

void SpriteView::ShowInvalidInput() { services_.messages.Show(QObject::tr("Invalid input").toStdString()); }

void SpriteView::InsertFrame(const QImage& image) {
  // A null image, such as an empty clipboard's, is ignored without marking the sprite modified.
  if (image.isNull()) return;
  if (!SPRITE::IsUsableFrameSize(image.size())) {
    ShowInvalidInput();
    return;
  }
  // An image of the frame size is appended with no question asked.
  if (image.size() == frames.FrameSize()) {
    frames.Append(image, SPRITE::InsertChoice::KeepSize);
    AppendItem();
    Refresh();
    SetModify(true);
    return;
  }
  // Another size asks how to fit it; a cancelled question, or none set, gives no choice and
  // nothing is appended.
  const std::optional<SPRITE::InsertChoice> choice = askInsert ? askInsert() : std::nullopt;
  // The size the frames would grow to is checked before anything is appended.
  if (choice && !SPRITE::IsUsableFrameSize(frames.SizeAfterAppend(image.size(), *choice))) {
    const QSize size = frames.SizeAfterAppend(image.size(), *choice);
    services_.messages.Show(
        QObject::tr("The frames would be %1 x %2 pixels, larger than a project file holds.")
            .arg(size.width())
            .arg(size.height())
            .toStdString());
    return;
  }
  if (choice && frames.Append(image, *choice)) {
    list.Add();
    // Keeping the size changes only the new frame; any other choice can change every frame's size,
    // so all thumbnails are redrawn.
    if (*choice == SPRITE::InsertChoice::KeepSize)
      RefreshItem(frames.Count() - 1);
    else
      RefreshAll();
    Refresh();
  }
  SetModify(true);
}

bool SpriteView::HotKey(Upp::dword key) {
  using namespace Upp;
  // Both cases of P toggle the preview; the Ctrl letter keys are written with K_DELTA.
  static const std::pair<dword, int> kKeys[] = {
      {K_DELETE, kDelete},
      {'P', kPreview},
      {'p', kPreview},
      {K_CTRL | K_LEFT, kLeft},
      {K_CTRL | K_RIGHT, kRight},
      {K_CTRL | K_A, kAdd},
      {K_CTRL | (K_DELTA + 'C'), kCopy},
      {K_CTRL | (K_DELTA + 'D'), kDuplicate},
      {K_CTRL | (K_DELTA + 'V'), kPaste},
      {K_CTRL | (K_DELTA + 'X'), kCut},
  };
  for (const auto& [k, command] : kKeys)
    if (k == key) {
      OnAction(command);
      return true;
    }
  // Keys not in the table go on to the base window's hot keys.
  return TopWindowEx::HotKey(key);
}

void SpriteView::DragAndDrop(QPoint, Upp::PasteClip& d) {
  const QMimeData* data = d.Data();
  // Only drops that carry URLs are accepted; IsPaste tells the real drop from the drag passing
  // over.
  if (!data || !data->hasUrls()) return;
  d.Accept();
  if (!d.IsPaste()) return;
  // Each file in the order of the drop; what cannot be read is skipped.
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    const LoadedImage loaded = LoadRasterFile(url.toLocalFile());
    if (!loaded.image.isNull()) InsertFrame(loaded.image);
  }
}

void SpriteView::Paint(Upp::Draw& w) {
  w.DrawRect(0, 0, GetSize().width(), GetSize().height(), QColor(kBack));
}

}  // namespace ORV
