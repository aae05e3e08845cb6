/*
 * Builds the fixed project the map tests share: four sprites, five objects referring to them by id
 * and two images, each appended in the row order the header's constants name. `Solid` makes the
 * one-colour pictures that all of them but `half` use.
 */
#include "MapTestProject.h"

#include "model/ImageHelpers.h"

namespace ORV::testing {

QImage Solid(int w, int h, QColor c) {
  QImage img = TransparentImage(w, h);
  img.fill(c);
  return img;
}

namespace {
// Appends a record of kind K after the current last row, names it and returns it, so successive
// calls on an empty project fill rows 0, 1, 2 and so on in call order.
template <ResourceKind K>
RecordOf<K>& Append(ProjectModel& m, const std::string& name) {
  auto& r = m.At<K>(m.NewItem(K, m.Count(K) - 1));
  r.name = name;
  return r;
}

ObjectRecord& AddObject(ProjectModel& m, const std::string& name, int spriteId, std::uint16_t depth) {
  auto& o = Append<ResourceKind::Object>(m, name);
  o.spriteId = spriteId;
  o.depth = depth;
  return o;
}
}  // namespace

ProjectModel MakeMapProject() {
  ProjectModel m;
  // The player's frame: opaque red for x below 16, fully transparent for x 16 to 31.
  QImage half = Solid(32, 32, QColor(204, 0, 0));
  for (int y = 0; y < 32; ++y)
    for (int x = 16; x < 32; ++x) half.setPixelColor(x, y, QColor(0, 0, 0, 0));
  const int player = Append<ResourceKind::Sprite>(m, "box").id;
  // Frames are set by row while objects take the sprite's id, so this relies on the sprites
  // sitting at rows 0 to 3 in the order appended.
  m.At<ResourceKind::Sprite>(0).frames = {half};
  const int ball = Append<ResourceKind::Sprite>(m, "ball").id;
  m.At<ResourceKind::Sprite>(1).frames = {Solid(16, 16, QColor(52, 101, 164))};
  const int empty = Append<ResourceKind::Sprite>(m, "empty").id;
  m.At<ResourceKind::Sprite>(2).frames.clear();
  const int gold = Append<ResourceKind::Sprite>(m, "gold").id;
  m.At<ResourceKind::Sprite>(3).frames = {Solid(16, 16, QColor(237, 212, 0))};

  AddObject(m, "player", player, 0);
  AddObject(m, "rock", ball, 5);
  // A sprite id of -1 gives an object with no sprite at all.
  AddObject(m, "ghost", -1, 0);
  AddObject(m, "hollow", empty, 0);
  AddObject(m, "deep", gold, 0xFFFF);

  Append<ResourceKind::Image>(m, "grass").picture = Solid(32, 32, QColor(115, 210, 22));
  Append<ResourceKind::Image>(m, "water").picture = Solid(64, 32, QColor(114, 159, 207));
  return m;
}

}  // namespace ORV::testing
