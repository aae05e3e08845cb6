// The skins of the GUI controls: the eight images every game carries after
// its particle sheet, and the twelve quads the player cuts from them. The one
// definition for the player's data reader (which cuts the quads), the
// controls (which size themselves by them) and the editor (whose default
// images must have these sizes). Free of any library, so both sides read it.
#pragma once

// The quads, in the order they are cut: image by image, each image's cells
// from the top.
enum class Skin : int {
  ButtonNormal,
  ButtonPressed,
  OptionOff,
  OptionOn,
  ProgressFrame,
  ProgressFill,
  SliderTrack,
  SliderKnob,
  SwitchNormal,
  SwitchSelected,
  TabNormal,
  TabSelected,
};
constexpr int kSkinCount = 12;

// One GUI image: `cells` quads of width x cellHeight stacked from the top,
// the normal state above the pressed or selected one.
struct SkinImage {
  const char* name;  // its entry name in the editor's "default.bin"
  int width;
  int cellHeight;
  int cells;
  constexpr int Height() const { return cellHeight * cells; }
};

constexpr int kSkinImageCount = 8;
constexpr SkinImage kSkinImages[kSkinImageCount] = {
    {"button", 100, 22, 2},        {"option", 22, 22, 2},        {"progress_frame", 110, 22, 1},
    {"progress_fill", 110, 22, 1}, {"slider_track", 120, 22, 1}, {"slider_knob", 12, 22, 1},
    {"switch", 22, 22, 2},         {"tab", 75, 24, 2},
};

// Where a quad is cut: its image (0 .. 7) and its rectangle in the image.
struct SkinCell {
  int image;
  int x, y, width, height;
};
constexpr SkinCell SkinCellOf(Skin skin) {
  int first = 0;  // the first skin of image i
  for (int i = 0; i < kSkinImageCount; ++i) {
    const SkinImage& image = kSkinImages[i];
    const int cell = static_cast<int>(skin) - first;
    if (cell < image.cells) return {i, 0, cell * image.cellHeight, image.width, image.cellHeight};
    first += image.cells;
  }
  return {-1, 0, 0, 0, 0};
}
static_assert(SkinCellOf(Skin::TabSelected).image == kSkinImageCount - 1 &&
                  SkinCellOf(static_cast<Skin>(kSkinCount)).image == -1,
              "every skin is one cell of the images, and every cell a skin");
