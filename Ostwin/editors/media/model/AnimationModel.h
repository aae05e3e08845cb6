#pragma once
// ORV::ANIMATION::AnimationModel: what the animation window edits, without
// widgets: bodies (pictures of sprite frames) placed on a canvas in stacking
// order (the first at the bottom), the selected body, hit tests, the
// rotation a drag gives, and the stacking commands. Nothing of it is stored:
// the bodies live as long as the window.
//
// Ownership: refers to the project's sprite list, which outlives the window
// and does not change while it runs; owns its bodies.
//
// Invariants: `selected` is -1 or the index of a body; every body names a
// sprite and frame that exist (a body is added only for a picture there is),
// so no frame is ever looked up for an index of -1.
#include <QImage>
#include <QPoint>
#include <QRect>

#include <string>
#include <string_view>
#include <vector>

#include "model/Records.h"

namespace ORV::ANIMATION {

struct AnimationBody {
  int sprite = 0;  // index into the project's sprite list
  int frame = 0;   // index into that sprite's frames
  int x = 0, y = 0;
  int width = 0, height = 0;  // the frame's size when the body was added
  float angle = 0;            // degrees
};

// The direction from `from` to `to` in whole degrees: 0 to the right, 90
// straight up, 180 to the left, 270 straight down. A body rotated by a drag
// takes minus this as its angle.
int DirectionDegrees(QPoint from, QPoint to);

// The time line's frame under x: the nearest tick of a ruler with a tick
// every 8 pixels from x 15; 0 left of the first tick.
int TimeLineFrameAt(int x);
inline constexpr int kTimeLineOrigin = 15;
inline constexpr int kTimeLineStep = 8;

class AnimationModel {
 public:
  explicit AnimationModel(const std::vector<SpriteRecord>& sprites) : sprites_(sprites) {}

  int SpriteCount() const { return int(sprites_.size()); }
  // The sprite's name (valid while the project's sprites do not change); ""
  // when there is no such sprite.
  std::string_view SpriteName(int sprite) const;
  int FrameCount(int sprite) const;
  // The picture of a frame; a null image when the sprite or frame is not
  // there (negative indexes included).
  QImage FrameImage(int sprite, int frame) const;
  QImage BodyImage(int body) const {
    return FrameImage(bodies[std::size_t(body)].sprite, bodies[std::size_t(body)].frame);
  }
  QRect BodyRect(int body) const;

  // Appends a body of that frame with its top-left corner at `at`, selects
  // it and returns its index; -1 (and nothing added) when the frame is not
  // there.
  int AddBody(int sprite, int frame, QPoint at);
  // The topmost body under p: strictly inside its rectangle and, with the
  // collision check, on an opaque pixel of its picture (its rotation is not
  // taken into account); -1 for none.
  int HitTest(QPoint p, bool collisionCheck) const;
  // Removes the selected body; nothing is selected afterwards.
  void DeleteSelected();

  // The stacking commands, on the selected body (nothing without one); the
  // selection follows the body.
  void MoveUp();
  void MoveDown();
  void MoveToFront();
  void MoveToBack();

  std::vector<AnimationBody> bodies;
  int selected = -1;

 private:
  // Swaps two bodies, both indexes clamped into the list.
  void Swap(int i, int j);

  const std::vector<SpriteRecord>& sprites_;
};

}  // namespace ORV::ANIMATION
