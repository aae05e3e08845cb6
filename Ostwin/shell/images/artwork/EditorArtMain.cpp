// orvshell_artwork: draws every image of the editor's icon list into a PNG
// at its listed size, <out>/EditorImg/<index>.png, for the build to embed.
// Usage: orvshell_artwork <out-folder>. Fails (exit 1) when an image has no
// painter or a file cannot be written, so a gap in the artwork stops the build.
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

#include "../EditorImgManifest.h"
#include "IconKit.h"

namespace {

struct Item {
  const char* name;
  int w, h;
};

#define ORV_EDITOR_IMAGE_X(name, w, h) {#name, w, h},
const Item kItems[] = {ORV_EDITOR_IMAGES(ORV_EDITOR_IMAGE_X)};
#undef ORV_EDITOR_IMAGE_X

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orvshell_artwork <out-folder>\n");
    return 2;
  }
  // Type in the logos and letters needs the font database.
  QGuiApplication app(argc, argv);
  icons::ArtTable table;
  icons::AddItemIcons(table);
  icons::AddCommandIcons(table);
  icons::AddToolIcons(table);
  const QString folder = QString::fromLocal8Bit(argv[1]) + "/EditorImg";
  if (!QDir().mkpath(folder)) return 1;
  int index = 0;
  for (const Item& item : kItems) {
    const auto painter = table.find(item.name);
    if (painter == table.end()) {
      std::fprintf(stderr, "orvshell_artwork: no painter for %s\n", item.name);
      return 1;
    }
    QImage img(item.w, item.h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
      QPainter p(&img);
      painter->second(p, item.w, item.h);
    }
    const QString path = QString("%1/%2.png").arg(folder).arg(index++, 3, 10, QChar('0'));
    if (!img.convertToFormat(QImage::Format_RGBA8888).save(path, "PNG")) {
      std::fprintf(stderr, "orvshell_artwork: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
