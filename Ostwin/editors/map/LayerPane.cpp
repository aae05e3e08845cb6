#include "LayerPane.h"

#include <QPainter>

#include <algorithm>
#include <unordered_map>

#include "DrawHelpers.h"
#include "EditorImg.h"
#include "Font.h"
#include "model/ImageHelpers.h"
#include "model/ProjectModel.h"
#include "model/RowsById.h"
#include "ShownText.h"

namespace ORV::LAYER {

namespace {

constexpr int kPictureColumn = 24;

// The picture in a cell of the picture column, one row high: shrunk to fit
// with its proportions kept (never enlarged), centred.
QImage RowPicture(const QImage& picture, int rowHeight) {
  const int box = rowHeight - 2;
  QImage cell(kPictureColumn, box, QImage::Format_ARGB32_Premultiplied);
  cell.fill(Qt::transparent);
  if (picture.isNull()) return cell;
  QImage fitted = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (fitted.width() > kPictureColumn || fitted.height() > box)
    fitted = fitted.scaled(kPictureColumn, box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QPainter p(&cell);
  p.drawImage((kPictureColumn - fitted.width()) / 2, (box - fitted.height()) / 2, fitted);
  return cell;
}

}  // namespace

std::vector<PaneRow> ObjectRows(const ProjectModel& project) {
  // Each object's sprite is found in a table of the sprites by id, not by a
  // search an object.
  const auto& sprites = project.Sprites();
  const RowsById spriteRows(sprites);
  std::vector<PaneRow> rows;
  rows.reserve(project.Objects().size());
  for (const ObjectRecord& o : project.Objects()) {
    const int sprite = spriteRows.Row(o.spriteId);
    const std::vector<QImage>* frames = sprite < 0 ? nullptr : &sprites[std::size_t(sprite)].frames;
    QImage picture = EditorImg::object_null();
    if (frames && !frames->empty()) picture = (*frames)[o.frame < frames->size() ? o.frame : 0];
    rows.push_back({GUI_EX::ShownText(o.name), picture});
  }
  return rows;
}

std::vector<PaneRow> ImageRows(const ProjectModel& project) {
  std::vector<PaneRow> rows;
  for (const ImageRecord& i : project.Images()) rows.push_back({GUI_EX::ShownText(i.name), i.picture});
  return rows;
}

bool PaneList::Key(Upp::dword key, int count) {
  const int before = cursor;
  const bool used = ListEx::Key(key, count);
  if (cursor != before) WhenCursor();
  return used;
}

LayerPane::LayerPane(const QString& title) {
  header.label.SetText(title);
  header.Height(kHeaderHeight);
  AddFrame(header);
  AddFrame(previewFrame.Top(preview, kPreviewHeight));
  list.SetLineCy(kRowHeight);
  list.SizePos();
  list.WhenLeftDown = [this] { CursorMoved(); };
  list.WhenCursor = [this] { CursorMoved(); };
}

LayerPane::~LayerPane() {
  // The frames are members: out of the frame chain before they die.
  RemoveFrame(previewFrame);
  RemoveFrame(header);
}

void LayerPane::SetRows(std::vector<PaneRow> rows) {
  rows_ = std::move(rows);
  list.Clear();
  // Rows of one picture (the objects of one sprite frame, the objects
  // without a sprite) share one cell picture.
  std::unordered_map<qint64, QImage> cells;
  for (const PaneRow& r : rows_) {
    auto [cell, made] = cells.try_emplace(r.picture.cacheKey());
    if (made) cell->second = RowPicture(r.picture, kRowHeight);
    list.Add(r.name, cell->second);
  }
  if (rows_.empty()) {
    if (list.GetParent()) RemoveChild(&list);
  } else if (!list.GetParent()) {
    Add(list);
  }
  SetCurrentRow(0);
  Refresh();
}

int LayerPane::CurrentRow() const {
  const int row = list.GetCursor();
  return row >= 0 && row < RowCount() ? row : -1;
}

void LayerPane::SetCurrentRow(int i) {
  list.SetCursor(rows_.empty() ? -1 : std::clamp(i, 0, RowCount() - 1));
  ShowPreview();
}

void LayerPane::ShowPreview() {
  const int row = CurrentRow();
  preview.SetImage(row < 0 ? QImage() : rows_[std::size_t(row)].picture);
}

void LayerPane::CursorMoved() {
  ShowPreview();
  WhenChange();
}

void LayerPane::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  w.DrawRect(0, 0, sz.width(), sz.height(), Qt::white);
  const QString empty = QStringLiteral("Empty");
  const QFont font = Upp::StdFont();
  w.DrawText((sz.width() - GUI_EX::GetTextWidth(font, empty)) / 2, 4, empty, font, Qt::black);
}

}  // namespace ORV::LAYER
