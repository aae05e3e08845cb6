#pragma once
// The find tests' project: a few items on several pages whose names start
// alike, an object showing a frame of a sprite, and a GUI Creator entry with
// two screens.
#include <QImage>
#include <string>

#include "FindModel.h"
#include "savedformats/GuiCreator.h"

namespace ORV::testing {

inline QImage Solid(QColor c, int size = 8) {
  QImage img(size, size, QImage::Format_RGBA8888);
  img.fill(c);
  return img;
}

inline int AddItem(ProjectModel& p, ResourceKind kind, const std::string& name) {
  const int row = p.NewItem(kind, -1);
  p.SetItemName(kind, row, name);
  return row;
}

// Image: object1, wall; Sprite: Object1 (red and green frames); Font:
// obfont; Script: obscript; Object: xobject, ob (showing Object1's frame 1);
// screens: menu, obscreen.
inline ProjectModel Project() {
  ProjectModel p;
  AddItem(p, ResourceKind::Image, "object1");
  AddItem(p, ResourceKind::Image, "wall");
  const int sprite = AddItem(p, ResourceKind::Sprite, "Object1");
  p.At<ResourceKind::Sprite>(sprite).frames = {Solid(Qt::red), Solid(Qt::green)};
  AddItem(p, ResourceKind::Font, "obfont");
  AddItem(p, ResourceKind::Script, "obscript");
  AddItem(p, ResourceKind::Object, "xobject");
  const int object = AddItem(p, ResourceKind::Object, "ob");
  p.At<ResourceKind::Object>(object).spriteId = p.Sprites()[std::size_t(sprite)].id;
  p.At<ResourceKind::Object>(object).frame = 1;
  GuiCreatorData gui;
  gui.screens = {{"menu", 1, 640, 480, {{1, 2, 3, 4, 5, 6, 0, "Start"}}}, {"obscreen", 2, 320, 240, {}}};
  p.OtherEntry(kOtherGuiCreator) = WriteGuiCreator(gui);
  return p;
}

}  // namespace ORV::testing
