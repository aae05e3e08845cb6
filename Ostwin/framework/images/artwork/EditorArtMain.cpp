// orveditor_artwork: draws every image of the editor's icon list into a PNG
// at its listed size, <out>/EditorImg/<index>.png, for the build to embed.
// Usage: orveditor_artwork <out-folder>. Fails (exit 1) when an image has no
// painter or a file cannot be written, so a gap in the artwork stops the build.
#include <QGuiApplication>

#include <cstdio>
#include <iterator>

#include "../EditorImgManifest.h"
#include "IconKit.h"

namespace {

#define ORV_EDITOR_IMAGE_X(name, w, h) {#name, w, h},
const icons::ArtItem kItems[] = {ORV_EDITOR_IMAGES(ORV_EDITOR_IMAGE_X)};
#undef ORV_EDITOR_IMAGE_X

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orveditor_artwork <out-folder>\n");
    return 2;
  }
  // Type in the logos and letters needs the font database.
  QGuiApplication app(argc, argv);
  icons::ArtTable table;
  icons::AddItemIcons(table);
  icons::AddCommandIcons(table);
  icons::AddToolIcons(table);
  const QString folder = QString::fromLocal8Bit(argv[1]) + "/EditorImg";
  return icons::WriteArtwork(table, kItems, int(std::size(kItems)), folder, "orveditor_artwork") ? 0 : 1;
}
