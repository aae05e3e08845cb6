// orvpaint_artwork: draws every image of the painter's list into a PNG at
// its listed size, <out>/PaintImg/<index>.png, for the build to embed. The
// pictures the painter shares with the editor's own list (the floppy, the
// cancel disc, the grid, the application icon) come from the editor's
// painters; the rest are the painter's own (PaintIcons.cpp).
// Usage: orvpaint_artwork <out-folder>. Fails (exit 1) when an image has no
// painter or a file cannot be written, so a gap in the artwork stops the build.
#include <QGuiApplication>

#include <cstdio>
#include <iterator>

#include "../PaintImgManifest.h"
#include "IconKit.h"
#include "PaintIcons.h"

namespace {

#define ORV_PAINT_IMAGE_X(name, w, h) {#name, w, h},
const icons::ArtItem kItems[] = {ORV_PAINT_IMAGES(ORV_PAINT_IMAGE_X)};
#undef ORV_PAINT_IMAGE_X

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orvpaint_artwork <out-folder>\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  icons::ArtTable editor;
  icons::AddItemIcons(editor);
  icons::AddCommandIcons(editor);
  icons::ArtTable table;
  for (const char* shared : {"Save", "Cancel", "Grid", "icon16x16"}) table[shared] = editor.at(shared);
  icons::AddPaintIcons(table);
  const QString folder = QString::fromLocal8Bit(argv[1]) + "/PaintImg";
  return icons::WriteArtwork(table, kItems, int(std::size(kItems)), folder, "orvpaint_artwork") ? 0 : 1;
}
