// The image file chooser offers exactly the files the image loader reads:
// a folder with one picture of every common kind, each named by its kind,
// is looked at through the real chooser's filter; a file it offers loads,
// a file it hides does not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTimer>

#include "ImageLoader.h"
#include "ShellProviders.h"
#include "TestFiles.h"

namespace ORV {
namespace {

using namespace ORV::testing;

// The patterns of the filter the open dialog shows, read while it runs;
// the dialog is then cancelled, as a person would close it.
QStringList OfferedPatterns() {
  QStringList patterns;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    const QString filter = dialog->selectedNameFilter();
    const QString inside = filter.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
    patterns = inside.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    dialog->reject();
  });
  poll.start(10);
  QtFileChooser chooser;
  EXPECT_EQ(chooser.ChooseImageFile("", true, false), "");
  return patterns;
}

// An uncompressed 24-bit TGA of one white pixel.
QByteArray Tga() {
  QByteArray b(18, '\0');
  b[2] = 2;  // true colour
  b[12] = 1;
  b[14] = 1;
  b[16] = 24;
  return b + QByteArray(3, char(0xFF));
}

TEST(ImageChooser, OffersExactlyWhatTheLoaderReads) {
  QTemporaryDir dir;
  QImage image(6, 4, QImage::Format_RGBA8888);
  image.fill(QColor(200, 40, 10));
  const QByteArray svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='6' height='4'><rect width='6' height='4'/></svg>";
  const std::vector<std::pair<QString, QByteArray>> files = {
      {"pic.png", Encode(image, "png")},
      {"pic.bmp", Encode(image, "bmp")},
      {"pic.jpg", Encode(image, "jpeg")},
      {"pic.jpeg", Encode(image, "jpeg")},
      {"pic.gif",
       QByteArray::fromHex("47494638396101000100800000000000ffffff2c000000000100010000020144003b")},
      {"pic.ppm", Encode(image, "ppm")},
      {"pic.tif", Encode(image, "tiff")},
      {"pic.tiff", Encode(image, "tiff")},
      {"pic.pcx", EncodePcx(image, PcxKind::Rgb)},
      {"pic.svg", svg},
      {"pic.tga", Tga()},
      {"pic.txt", "not a picture"},
  };
  for (const auto& [name, bytes] : files) WriteFile(dir, name, bytes);

  const QStringList offered = OfferedPatterns();
  ASSERT_FALSE(offered.isEmpty()) << "the dialog never ran";
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name.toStdString());
    const bool listed = QDir::match(offered.join(QLatin1Char(' ')), name);
    const LoadedImage loaded = LoadImageFile(dir.filePath(name), QSize(6, 4));
    const bool loads = !loaded.image.isNull() && loaded.error.isEmpty();
    EXPECT_EQ(listed, loads) << (listed ? "offered, but the loader refuses it" : "loads, but is not offered");
  }
}

}  // namespace
}  // namespace ORV
