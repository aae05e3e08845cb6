// The image file chooser as a person sees it: its title, the file types in
// its type box, and for each type (picked in the box with the Down key) the
// files it lists in a folder holding one picture of every common kind, each
// named by its kind. Every file a type lists loads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimer>

#include <ostream>
#include <utility>
#include <vector>

#include "ImageLoader.h"
#include "ShellProviders.h"
#include "TestFiles.h"

// Texts show as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace ORV {
namespace {

using namespace ORV::testing;

// The names the dialog's file list shows as choosable, sorted.
QStringList ListedFiles(QFileDialog& dialog) {
  QStringList names;
  auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
  if (!list || !list->model()) return names;
  const QAbstractItemModel& model = *list->model();
  for (int row = 0; row < model.rowCount(list->rootIndex()); ++row) {
    const QModelIndex item = model.index(row, 0, list->rootIndex());
    if (model.flags(item) & Qt::ItemIsEnabled) names += item.data().toString();
  }
  names.sort();
  return names;
}

struct ChooserSeen {
  QString title;
  QStringList types;
  std::vector<QStringList> listed;  // by type; a type the test did not expect lists nothing
};

// The chooser's dialog once it is open, or null.
QFileDialog* OpenDialog() { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }

// Runs the chooser on `initial`; while it runs, picks each type in turn and
// waits until it lists what `expected` says for it (the folder is read in
// the background: up to a minute, as long as a loaded machine may take,
// though the wait ends as soon as the list is there), then closes it with
// Escape.
ChooserSeen RunChooser(const std::string& initial, bool open, const std::vector<QStringList>& expected) {
  ChooserSeen shown;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QFileDialog* dialog = OpenDialog();
    if (!dialog) return;
    poll.stop();
    shown.title = dialog->windowTitle();
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (types) {
      for (int i = 0; i < types->count(); ++i) shown.types += types->itemText(i);
      for (std::size_t i = 0; i < expected.size() && int(i) < types->count(); ++i) {
        if (i > 0) QTest::keyClick(types, Qt::Key_Down);
        QDeadlineTimer deadline(60000);
        while (ListedFiles(*dialog) != expected[i] && !deadline.hasExpired()) QTest::qWait(10);
        shown.listed.push_back(ListedFiles(*dialog));
      }
    }
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  poll.start(10);
  QtFileChooser chooser;
  EXPECT_EQ(chooser.ChooseImageFile(initial, open, !open), "");
  return shown;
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

struct PictureFolder {
  PictureFolder() {
    QImage image(6, 4, QImage::Format_RGBA8888);
    image.fill(QColor(200, 40, 10));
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
        {"pic.svg",
         "<svg xmlns='http://www.w3.org/2000/svg' width='6' height='4'><rect width='6' height='4'/></svg>"},
        {"pic.tga", Tga()},
        {"pic.txt", "not a picture"},
    };
    for (const auto& [name, bytes] : files) WriteFile(dir, name, bytes);
  }
  std::string Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }
  QTemporaryDir dir;
};

TEST(ImageChooser, OpenShowsItsTypesAndEveryFileATypeListsLoads) {
  PictureFolder folder;
  const std::vector<QStringList> expected = {
      {"pic.bmp", "pic.gif", "pic.jpeg", "pic.jpg", "pic.png", "pic.svg", "pic.tif", "pic.tiff"},
      {"pic.png"},
      {"pic.bmp"},
      {"pic.gif"},
      {"pic.tif", "pic.tiff"},
      {"pic.jpeg", "pic.jpg"},
      {"pic.svg"},
  };
  const ChooserSeen shown = RunChooser(folder.Path("pic.png"), true, expected);
  EXPECT_EQ(shown.title, "Open..");
  EXPECT_EQ(shown.types, QStringList({"All Image File(*.bmp;*.png;*.tif;*.tiff;*.jpg;*.jpeg;*.gif)",
                                      "Portable Network Graphics(*.png)", "Bitmap", "GIF(*.gif)",
                                      "TIFF(*.tif;*.tiff)", "JPEG(*.jpg;*.jpeg)", "SVG(*.svg)"}));
  ASSERT_EQ(shown.listed.size(), expected.size()) << "the dialog never ran";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(shown.types.value(int(i)).toStdString());
    EXPECT_EQ(shown.listed[i], expected[i]);
    for (const QString& name : shown.listed[i]) {
      const LoadedImage loaded = LoadImageFile(folder.dir.filePath(name), QSize(6, 4));
      EXPECT_FALSE(loaded.image.isNull()) << name.toStdString();
      EXPECT_EQ(loaded.error.toStdString(), "") << name.toStdString();
    }
  }
}

TEST(ImageChooser, SaveAsOffersPngAlone) {
  PictureFolder folder;
  const ChooserSeen shown = RunChooser(folder.Path("walk_strip3.png"), false, {{"pic.png"}});
  EXPECT_EQ(shown.title, "Save as");
  EXPECT_EQ(shown.types, QStringList({"PNG(*.png)"}));
  EXPECT_EQ(shown.listed, std::vector<QStringList>({{"pic.png"}}));
}

// Runs the save chooser `choose` opens; while it runs, the person reads
// the first type in its type box (into `type`, when given), selects the
// whole name field, types `typed` and presses Enter. The chosen path.
template <typename Choose>
std::string SaveAs(const QString& typed, Choose choose, QString* type = nullptr) {
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QFileDialog* dialog = OpenDialog();
    if (!dialog) return;
    poll.stop();
    if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")); types && type)
      *type = types->itemText(0);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name) {
      ADD_FAILURE() << "the dialog has no name field";
      QTest::keyClick(dialog, Qt::Key_Escape);
      return;
    }
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, typed);
    QTest::keyClick(name, Qt::Key_Return);
  });
  poll.start(10);
  return choose();
}

std::string SaveImageAs(const std::string& initial, const QString& typed) {
  return SaveAs(typed, [&] { return QtFileChooser().ChooseImageFile(initial, false, true); });
}

// What the person typed is the file the picture is saved as: nothing is
// added to a name without an extension.
TEST(ImageChooser, SaveAsTakesTheNameAsTyped) {
  PictureFolder folder;
  for (const char* typed : {"shot", "shot.png", "level.one"}) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(SaveImageAs(folder.Path("walk_strip3.png"), QString::fromLatin1(typed)), folder.Path(typed));
  }
}

// The project chooser shows its one type by its own text and, like the
// picture's, keeps the name as typed.
TEST(ProjectChooser, ShowsItsTypeAndTakesTheNameAsTyped) {
  PictureFolder folder;
  for (const char* typed : {"game", "game.orv", "level.one"}) {
    SCOPED_TRACE(typed);
    QString type;
    const std::string chosen = SaveAs(
        QString::fromLatin1(typed),
        [&] { return QtFileChooser().ChooseProjectFile(folder.Path("game.orv"), false, true); }, &type);
    EXPECT_EQ(chosen, folder.Path(typed));
    EXPECT_EQ(type, "Orvane Project(*.orv)");
  }
}

}  // namespace
}  // namespace ORV
