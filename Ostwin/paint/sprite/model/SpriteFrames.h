#pragma once
// ORV::SPRITE::SpriteFrames: a sprite's frames and their common size, the
// sprite editor's data without widgets. Every operation that changes frames
// goes through here, so that one rule holds after each of them:
//
// Invariant: every frame is exactly `FrameSize()` (straight RGBA8888), and
// the frame size is one the project file's reader decodes (PictureAdmitted:
// 16-bit sides, at most one inflate's cap of pixels), so that every sprite
// made here saves and opens again. The list may be empty only before Load gives it
// frames; the window keeps at least one.
//
// Operations that get or would make an unusable size or image (one
// IsUsableFrameSize refuses, a null image) change nothing and answer false. The frames
// are owned here; QImage shares their pixels with whoever copies them.
#include <QImage>
#include <QRect>
#include <QSize>
#include <vector>

namespace ORV::SPRITE {

// How an image of another size than the frames is fitted ("Inserting image").
enum class InsertChoice {
  KeepSize = 0,  // the image is cut or padded to the frame size
  NewSize = 1,   // the frame size becomes the image's; every frame is fitted
  MaxSize = 2,   // the frame size becomes the larger of both per side
};

// A frame size the project file's reader decodes (PictureAdmitted).
bool IsUsableFrameSize(QSize size);

// `image` at the top left of a transparent canvas of `size`, cut where it is
// larger (straight RGBA8888).
QImage FitToCanvas(const QImage& image, QSize size);

class SpriteFrames {
 public:
  static constexpr QSize kDefaultSize{64, 64};

  // Takes the frames; the frame size becomes frame 0's (64 x 64 with no
  // frames), and any frame of another size is fitted to it.
  void Load(std::vector<QImage> frames);

  const std::vector<QImage>& Frames() const { return frames_; }
  int Count() const { return int(frames_.size()); }
  QSize FrameSize() const { return size_; }
  const QImage& At(int i) const { return frames_[std::size_t(i)]; }
  bool IsIndex(int i) const { return i >= 0 && i < Count(); }

  // A transparent frame of the frame size.
  QImage Blank() const;
  // Appends a blank frame; its index.
  int AddBlank();
  bool Duplicate(int i);
  // Drops frame i; a sprite left without frames gets one blank frame.
  bool Remove(int i);
  // All frames dropped, one blank frame left.
  void Clear();
  bool Swap(int a, int b);

  // The frame size once an image of the size is appended by the choice.
  QSize SizeAfterAppend(QSize image, InsertChoice choice) const;
  // Appends an image: as it is when it has the frame size, otherwise fitted
  // by the choice; false when the frame size would not be usable.
  bool Append(const QImage& image, InsertChoice choice);
  // Frame i becomes the image; when its size differs, the frame size follows
  // it and every other frame is fitted to it (as NewSize does).
  bool Replace(int i, const QImage& image);

  // Every frame at the top left of a transparent canvas of the size.
  bool ResizeCanvas(QSize size);
  // Every frame rescaled to the size.
  bool ResizeImage(QSize size);
  // Every frame cut to the part of the rectangle inside it.
  bool Crop(const QRect& rect);
  // Every frame turned by the angle: quarter turns are exact and swap the
  // frame size; other angles turn about the centre within the frame size.
  bool Rotate(int degrees);
  void TurnClockwise();
  void TurnAntiClockwise();

  // All frames replaced by `count` cells of the strip, each (strip width /
  // count) wide and as high as the strip; nothing changes unless 1 <= count
  // <= strip width.
  bool FromStrip(const QImage& strip, int count);
  // The frames side by side; a null image with no frames.
  QImage Strip() const;

 private:
  // Every frame fitted to a new frame size.
  void FitAll(QSize size);

  std::vector<QImage> frames_;
  QSize size_ = kDefaultSize;
};

}  // namespace ORV::SPRITE
