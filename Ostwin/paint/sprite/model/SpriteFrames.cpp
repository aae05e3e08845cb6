/*
 * Holds a sprite's frames together with their one shared size, and changes both together. Each
 * operation that could produce a new size first checks it with IsUsableFrameSize and returns
 * false, changing nothing, when it fails. Size changes go through FitAll, which sets size_ and
 * then passes each frame through FitToCanvas. FitToCanvas converts to the editor format and
 * anchors the image at the top left, cutting or padding it on the right and bottom. Load is the
 * only entry that replaces the list wholesale; Remove and Clear each leave at least one blank
 * frame.
 */
#include "SpriteFrames.h"

#include <algorithm>

#include "ImageGeometry.h"
#include "ImageLoader.h"
#include "Rescale.h"
#include "Rotate.h"
#include "model/ImageHelpers.h"
#include "projectfile/ProjectLimits.h"

namespace ORV::SPRITE {

// Delegates to PictureAdmitted with the width and height.
bool IsUsableFrameSize(QSize size) { return PictureAdmitted(size.width(), size.height()); }

// The conversion comes first, so even an image already of the right size comes back in the
// editor's format.
QImage FitToCanvas(const QImage& image, QSize size) {
  const QImage src = ToEditorImage(image);
  if (src.size() == size) return src;
  // The canvas anchored at the top left: cut or padded on the right and bottom.
  return CanvasSize(src, size.width(), size.height(), 0);
}

// For example, frames of 32x32 and 16x48 give a frame size of 32x32; the second frame is padded to
// 32 wide and cut to 32 high.
void SpriteFrames::Load(std::vector<QImage> frames) {
  // Null images cannot stand for a frame; they are left out.
  frames.erase(std::remove_if(frames.begin(), frames.end(), [](const QImage& f) { return f.isNull(); }),
               frames.end());
  frames_ = std::move(frames);
  size_ =
      frames_.empty() || !IsUsableFrameSize(frames_.front().size()) ? kDefaultSize : frames_.front().size();
  FitAll(size_);
}

QImage SpriteFrames::Blank() const { return TransparentImage(size_.width(), size_.height()); }

// The new frame's index is the old count: with three frames it returns 3.
int SpriteFrames::AddBlank() {
  frames_.push_back(Blank());
  return Count() - 1;
}

// The copy goes to the end of the list, not next to frame i.
bool SpriteFrames::Duplicate(int i) {
  if (!IsIndex(i)) return false;
  frames_.push_back(At(i));
  return true;
}

bool SpriteFrames::Remove(int i) {
  if (!IsIndex(i)) return false;
  frames_.erase(frames_.begin() + i);
  // Dropping the last frame leaves one blank frame of the current size, so the list is never left
  // empty.
  if (frames_.empty()) AddBlank();
  return true;
}

void SpriteFrames::Clear() {
  frames_.clear();
  AddBlank();
}

bool SpriteFrames::Swap(int a, int b) {
  if (!IsIndex(a) || !IsIndex(b)) return false;
  std::swap(frames_[std::size_t(a)], frames_[std::size_t(b)]);
  return true;
}

// Any choice other than NewSize and MaxSize keeps the current size. With MaxSize, 64x64 frames and
// a 65535x1 image give 65535x64.
QSize SpriteFrames::SizeAfterAppend(QSize image, InsertChoice choice) const {
  if (choice == InsertChoice::NewSize) return image;
  if (choice == InsertChoice::MaxSize) return size_.expandedTo(image);
  return size_;
}

// The image's own size is checked first, then the size the choice would produce; only when both
// pass are the frames refitted and the new frame appended at the new size.
bool SpriteFrames::Append(const QImage& image, InsertChoice choice) {
  if (image.isNull() || !IsUsableFrameSize(image.size())) return false;
  const QSize size = SizeAfterAppend(image.size(), choice);
  if (!IsUsableFrameSize(size)) return false;
  FitAll(size);
  frames_.push_back(FitToCanvas(image, size_));
  return true;
}

bool SpriteFrames::Replace(int i, const QImage& image) {
  if (!IsIndex(i) || image.isNull() || !IsUsableFrameSize(image.size())) return false;
  // The frame size follows the new image even when it differs; FitAll refits every frame,
  // including frame i, before frame i is overwritten.
  FitAll(image.size());
  frames_[std::size_t(i)] = ToEditorImage(image);
  return true;
}

bool SpriteFrames::ResizeCanvas(QSize size) {
  if (!IsUsableFrameSize(size)) return false;
  FitAll(size);
  return true;
}

bool SpriteFrames::ResizeImage(QSize size) {
  if (!IsUsableFrameSize(size)) return false;
  // Unlike ResizeCanvas, every frame's pixels are scaled, not cut or padded.
  for (QImage& f : frames_) f = Rescale(f, size.width(), size.height());
  size_ = size;
  return true;
}

bool SpriteFrames::Crop(const QRect& rect) {
  // The rectangle is first clipped to the frame: with 64x64 frames, (50, 50, 30, 30) keeps (50,
  // 50, 14, 14), and the frames become 14x14. A rectangle wholly outside changes nothing.
  const QRect kept = rect.intersected(QRect(QPoint(0, 0), size_));
  if (kept.isEmpty()) return false;
  for (QImage& f : frames_) f = ORV::Crop(f, kept);
  size_ = kept.size();
  return true;
}

bool SpriteFrames::Rotate(int degrees) {
  // Brings any angle into 0 to 359, so -90 becomes 270 and takes the exact anticlockwise quarter
  // turn.
  const int turn = ((degrees % 360) + 360) % 360;
  if (turn == 90) return TurnClockwise(), true;
  if (turn == 270) return TurnAntiClockwise(), true;
  // Other angles keep the frame size; 0 still passes every frame through ORV::Rotate.
  for (QImage& f : frames_) f = ORV::Rotate(f, turn * 10);
  return true;
}

void SpriteFrames::TurnClockwise() {
  for (QImage& f : frames_) f = RotateClockwise(f);
  // A quarter turn swaps width and height, so the frame size is transposed with the frames.
  size_.transpose();
}

void SpriteFrames::TurnAntiClockwise() {
  for (QImage& f : frames_) f = RotateAntiClockwise(f);
  size_.transpose();
}

bool SpriteFrames::FromStrip(const QImage& strip, int count) {
  // The count must leave each cell at least one pixel wide, and the strip itself must have a
  // usable size.
  if (strip.isNull() || count < 1 || count > strip.width() || !IsUsableFrameSize(strip.size())) return false;
  // Integer division drops the remainder: a 130-wide strip with count 4 gives 32-wide cells, and
  // the last 2 columns are lost.
  const int cell = strip.width() / count;
  std::vector<QImage> cells;
  cells.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) cells.push_back(ORV::Crop(strip, QRect(i * cell, 0, cell, strip.height())));
  frames_ = std::move(cells);
  size_ = QSize(cell, strip.height());
  return true;
}

QImage SpriteFrames::Strip() const {
  // Each frame's width times the count must still be a storable image.
  if (frames_.empty() || qint64(size_.width()) * Count() > kMaxImageSide) return {};
  return PackFramesToStrip(frames_);
}

// size_ is set first because FitToCanvas reads it for every frame.
void SpriteFrames::FitAll(QSize size) {
  size_ = size;
  for (QImage& f : frames_) f = FitToCanvas(f, size_);
}

}  // namespace ORV::SPRITE
