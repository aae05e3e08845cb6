/*
 * Body list operations over the project's sprites, plus the rotation and ruler helpers. Sprite and
 * frame indexes are checked before reading; body indexes given to BodyRect and BodyImage must
 * already be valid.
 */
#include "AnimationModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ORV::ANIMATION {

int DirectionDegrees(QPoint from, QPoint to) {
  const double a = std::atan2(double(to.y() - from.y()), double(to.x() - from.x()));
  // atan2 in screen coordinates (y down) gives a in (-pi, pi]; this is 360 minus a in degrees, mod
  // 360. Up (a = -pi/2) gives 450 % 360 = 90, and left (a = pi) gives 180.
  return int((1 - a / std::numbers::pi) * 180 + 180) % 360;
}

int TimeLineFrameAt(int x) {
  if (x < kTimeLineOrigin) return 0;
  // Adding half a step rounds to the nearest tick: x 18 gives 7 / 8 = 0, x 19 gives 8 / 8 = 1.
  return (x - kTimeLineOrigin + kTimeLineStep / 2) / kTimeLineStep;
}

std::string_view AnimationModel::SpriteName(int sprite) const {
  if (sprite < 0 || sprite >= SpriteCount()) return {};
  return sprites_[std::size_t(sprite)].name;
}

int AnimationModel::FrameCount(int sprite) const {
  if (sprite < 0 || sprite >= SpriteCount()) return 0;
  return int(sprites_[std::size_t(sprite)].frames.size());
}

QImage AnimationModel::FrameImage(int sprite, int frame) const {
  // FrameCount is 0 for a missing sprite, so this one check also rejects bad sprite indexes.
  if (frame < 0 || frame >= FrameCount(sprite)) return {};
  return sprites_[std::size_t(sprite)].frames[std::size_t(frame)];
}

QRect AnimationModel::BodyRect(int body) const {
  const AnimationBody& b = bodies[std::size_t(body)];
  return {b.x, b.y, b.width, b.height};
}

int AnimationModel::AddBody(int sprite, int frame, QPoint at) {
  const QImage picture = FrameImage(sprite, frame);
  if (picture.isNull()) return -1;
  bodies.push_back({sprite, frame, at.x(), at.y(), picture.width(), picture.height(), 0});
  selected = int(bodies.size()) - 1;
  return selected;
}

int AnimationModel::HitTest(QPoint p, bool collisionCheck) const {
  // Scanning from the last body down makes the topmost hit win; a pixel that is not fully opaque
  // falls through to the bodies below.
  for (int i = int(bodies.size()) - 1; i >= 0; --i) {
    const AnimationBody& b = bodies[std::size_t(i)];
    if (p.x() <= b.x || p.x() >= b.x + b.width || p.y() <= b.y || p.y() >= b.y + b.height) continue;
    if (!collisionCheck) return i;
    const QImage picture = BodyImage(i);
    const QPoint at = p - QPoint(b.x, b.y);
    if (picture.rect().contains(at) && picture.pixelColor(at).alpha() == 255) return i;
  }
  return -1;
}

void AnimationModel::DeleteSelected() {
  if (selected >= 0 && selected < int(bodies.size())) bodies.erase(bodies.begin() + selected);
  selected = -1;
}

void AnimationModel::Swap(int i, int j) {
  if (bodies.empty()) return;
  const int last = int(bodies.size()) - 1;
  std::swap(bodies[std::size_t(std::clamp(i, 0, last))], bodies[std::size_t(std::clamp(j, 0, last))]);
}

void AnimationModel::MoveUp() {
  if (selected < 0) return;
  Swap(selected, selected + 1);
  // On the top of three bodies, Swap(2, 3) clamps to Swap(2, 2) and min keeps selected at 2, so
  // nothing moves.
  selected = std::min(selected + 1, int(bodies.size()) - 1);
}

void AnimationModel::MoveDown() {
  if (selected < 0) return;
  Swap(selected, selected - 1);
  selected = std::max(selected - 1, 0);
}

void AnimationModel::MoveToFront() {
  if (selected < 0) return;
  // A swap, not a shift: in A B C with A selected the result is C B A.
  Swap(selected, int(bodies.size()) - 1);
  selected = int(bodies.size()) - 1;
}

void AnimationModel::MoveToBack() {
  if (selected < 0) return;
  Swap(selected, 0);
  selected = 0;
}

}  // namespace ORV::ANIMATION
