// kitlook_artwork: draws every image of the kit's two image lists into a PNG
// at its listed size, <out>/<list>/<index>.png, for the build to embed.
// Usage: kitlook_artwork <out-folder>. Fails (exit 1) when an image has no
// painter or a file cannot be written, so a gap in the artwork stops the build.
#include <QDir>
#include <QImage>
#include <cstdio>

#include "../SkinManifest.h"
#include "ArtKit.h"

namespace {

struct Item {
  const char* name;
  int w, h;
};

#define KITLOOK_X(name, w, h) {#name, w, h},
const Item skin[] = {KITLOOK_SKIN_IMAGES(KITLOOK_X)};
const Item def[] = {KITLOOK_DEF_IMAGES(KITLOOK_X)};
#undef KITLOOK_X

template <size_t N>
bool WriteList(const art::ArtTable& table, const QString& folder, const Item (&items)[N]) {
  if (!QDir().mkpath(folder)) return false;
  for (size_t i = 0; i < N; ++i) {
    auto it = table.find(items[i].name);
    if (it == table.end()) {
      std::fprintf(stderr, "kitlook_artwork: no painter for %s\n", items[i].name);
      return false;
    }
    QImage img(items[i].w, items[i].h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
      QPainter p(&img);
      it->second(p, items[i].w, items[i].h);
    }
    QString path = QString("%1/%2.png").arg(folder).arg(int(i), 3, 10, QChar('0'));
    if (!img.convertToFormat(QImage::Format_RGBA8888).save(path, "PNG")) {
      std::fprintf(stderr, "kitlook_artwork: cannot write %s\n", qPrintable(path));
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kitlook_artwork <out-folder>\n");
    return 2;
  }
  art::ArtTable table;
  art::AddChromeArt(table);
  art::AddButtonArt(table);
  art::AddListArt(table);
  art::AddRibbonArt(table);
  art::AddDefArt(table);
  QString out = QString::fromLocal8Bit(argv[1]);
  bool ok = WriteList(table, out + "/GUI_EX_O2010B", skin) && WriteList(table, out + "/DEF", def);
  return ok ? 0 : 1;
}
