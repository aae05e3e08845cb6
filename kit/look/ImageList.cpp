#include "ImageList.h"

#include <QImageReader>

#include <QString>
#include <QtGlobal>

namespace GUI_EX {

namespace {
bool testSkin = false;
}  // namespace

void UseTestSkin(bool on) { testSkin = on; }
bool UsingTestSkin() { return testSkin; }

ImageList::ImageList(const char* name, const Entry* entries, int count, int listId)
    : name_(name), entries_(entries), count_(count), listId_(listId) {}

const char* ImageList::NameOf(int index) const {
  return index >= 0 && index < count_ ? entries_[index].name : nullptr;
}

QSize ImageList::SizeOf(int index) const {
  return index >= 0 && index < count_ ? QSize(entries_[index].width, entries_[index].height) : QSize();
}

int ImageList::Find(std::string_view name) const {
  for (int i = 0; i < count_; ++i)
    if (name == entries_[i].name) return i;
  return -1;
}

// Red is the index, green the list, blue a fixed tag, so that a probe tells
// which image of which list was drawn and rarely mistakes anything else for one.
QRgb ImageList::TestColor(int index) const { return qRgb(index & 0xFF, listId_, 0xA5); }

int ImageList::TestIndexOf(QRgb color) const {
  if (qAlpha(color) != 255 || qGreen(color) != listId_ || qBlue(color) != 0xA5) return -1;
  return qRed(color) < count_ ? qRed(color) : -1;
}

QImage ImageList::Get(int index) const {
  if (index < 0 || index >= count_) return QImage();
  if (!testSkin) return Artwork(index);
  if (test_.empty()) {
    test_.resize(count_);
    for (int i = 0; i < count_; ++i) {
      test_[i] = QImage(SizeOf(i), QImage::Format_RGBA8888);
      test_[i].fill(QColor::fromRgba(TestColor(i)));
    }
  }
  return test_[index];
}

// The artwork is compiled in by the build, one PNG per image, named by index.
// Each is decoded when first asked for: a window uses few of a list's
// images, and decoding them all held up the editor's first paint.
// A missing or mis-sized one means a broken build, never a user's problem.
QImage ImageList::Artwork(int index) const {
  if (artwork_.empty()) artwork_.resize(count_);
  QImage& art = artwork_[index];
  if (art.isNull()) {
    QString path = QString(":/kitlook/%1/%2.png").arg(name_).arg(index, 3, 10, QChar('0'));
    // Read as PNG straight away: left to guess, the reader first asks
    // every installed image plugin, loading each and its libraries, which
    // held up the editor's first paint.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage img = reader.read();
    if (img.isNull() || img.size() != SizeOf(index))
      qFatal("kit artwork %s is missing or not %dx%d", qPrintable(path), entries_[index].width,
             entries_[index].height);
    art = img.convertToFormat(QImage::Format_RGBA8888);
  }
  return art;
}

}  // namespace GUI_EX
