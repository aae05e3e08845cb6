#pragma once
// The data of a GUI design: managers (screens) holding controls of seven
// kinds placed by rectangle. Plain values; the design (`GuiDesign`) owns them.
#include <cstdint>
#include <string>
#include <vector>

#include "GuiGeometry.h"

namespace ORV::GUIEDITOR {

enum class GuiKind : std::int32_t { Button = 0, Option, Switch, TabBar, Slider, Progress, Input };
constexpr int kGuiKindCount = 7;

// "Button", "Option", ... as shown; nullptr for a value outside the kinds.
const char* GuiKindName(int kind);
// Button, Option and Switch show their text; the others have none to edit.
bool GuiKindHasLabel(int kind);

// A control: its rectangle in page pixels (edges, possibly inverted, each in
// the 16-bit range), its caption and its lock (skipped by left-button hit
// tests). Copies made by duplicate and paste keep the id of their source.
struct GuiControlRecord {
  std::int32_t id = 0;
  std::int32_t kind = 0;
  bool lock = false;
  GuiEdges rect;
  std::string text;
  bool operator==(const GuiControlRecord&) const = default;
};

// A manager: a page of the given size whose controls are in drawing order
// (the first is drawn first, at the bottom). Width and height lie in
// 0..32767.
struct GuiManagerRecord {
  static constexpr int kDefaultWidth = 640;
  static constexpr int kDefaultHeight = 480;
  static constexpr int kMaxSize = 32767;
  std::int32_t id = 0;
  std::string name;
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  std::vector<GuiControlRecord> controls;
};

}  // namespace ORV::GUIEDITOR
