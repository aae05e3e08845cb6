// Files dropped onto the main window, as one table: each case drops a list
// of files (built as QMimeData with file URLs) on a page and compares the
// host's log of what happened, in order. Also: the drop event returns before
// anything is done, images keep their pixels, and a drop is refused while
// another is being handled.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <map>
#include <string>
#include <vector>

#include "FileDrop.h"
#include "TestFiles.h"
#include "projectfile/ProjectFile.h"
#include "RecordedMessages.h"
#include "SavedProject.h"

namespace ORV {
namespace {

// Records every call in `log`; opens projects for real into its model.
struct FakeHost : DropHost {
  // The same model that OpenProject loads into, so added items and opened projects are both
  // visible to the tests.
  ProjectModel& Project() override { return model; }
  int CurrentPage() const override { return page; }
  int Cursor(ResourceKind) const override { return -1; }
  // The name is read back from the model, so the log shows the name the drop gave the item; for
  // example, "2 walls.png" is logged as "_2_walls".
  void ItemAdded(ResourceKind kind, int row) override {
    log.push_back("add " + Key(kind) + " " + std::to_string(row) + " " + Name(kind, row));
  }
  // The item's row out of the kind's count: the next file is not handled
  // yet while its editor is open.
  void OpenItem(ResourceKind kind, int row) override {
    // In the three-PNG case, "edit image 1 of 2" shows that the third PNG had not been added when
    // the second editor opened.
    log.push_back("edit " + Key(kind) + " " + std::to_string(row) + " of " +
                  std::to_string(model.Count(kind)));
  }
  // Answering false makes the cancel case end with "ask: cancel" and nothing after it.
  bool AskSaveQuestion() override {
    log.push_back(answer ? "ask: yes" : "ask: cancel");
    return answer;
  }
  // Runs the real project reader into `model`, so a good file replaces the whole model. A file the
  // reader rejects is logged with " failed"; its messages go to `sink`.
  bool OpenProject(const QString& path) override {
    NoProgress progress;
    const bool ok = ORV::OpenProject(path.toStdString(), model, progress, sink) == OpenResult::Ok;
    log.push_back("open " + QFileInfo(path).fileName().toStdString() + (ok ? "" : " failed"));
    return ok;
  }
  // After a successful open the drop logs "unmodified". The failing-project case expects no such
  // entry.
  void SetModified(bool m) override { log.push_back(m ? "modified" : "unmodified"); }

  // Looks up the kind's page in ResourceKindTable, giving "image" or "sprite" in the log.
  static std::string Key(ResourceKind k) { return std::string(ResourceKindTable[size_t(PageOf(k))].key); }
  // Only images and sprites are added in these tests, so every kind other than Image reads the
  // sprite list. at() throws on a row outside the list, which fails the test.
  std::string Name(ResourceKind k, int row) {
    return k == ResourceKind::Image ? model.Images().at(size_t(row)).name
                                    : model.Sprites().at(size_t(row)).name;
  }

  ProjectModel model;
  testing::RecordedMessages sink;
  // The Image page by default; the cases and tests set other pages.
  int page = PageOf(ResourceKind::Image);
  bool answer = true;
  std::vector<std::string> log;
};

// One colour over the whole picture: used both to encode the dropped files and as the expected
// pixels in ItemsHoldTheDecodedImages.
QImage Solid(int w, int h, QColor c) {
  QImage img(w, h, QImage::Format_RGBA8888);
  img.fill(c);
  return img;
}

// The dropped files, by name: three PNGs of different sizes and colours, a
// PCX, a project holding one script, a damaged project, a text file.
struct Files {
  Files() {
    Add("red.png", testing::Encode(Solid(3, 2, Qt::red), "png"));
    Add("2 walls.png", testing::Encode(Solid(4, 4, Qt::green), "png"));
    Add("blue.png", testing::Encode(Solid(2, 5, Qt::blue), "png"));
    Add("level.1.png", testing::Encode(Solid(1, 1, Qt::white), "png"));
    Add("pic.pcx", testing::EncodePcx(Solid(5, 3, QColor(10, 20, 30)), testing::PcxKind::Rgb));
    ProjectModel project;
    // game.orv is a saved project with one script named "hello", which
    // AnOpenedProjectReplacesTheWholeProject looks for after the open.
    project.NewItem(ResourceKind::Script, -1);
    project.SetItemName(ResourceKind::Script, 0, "hello");
    const std::string bytes = ORV::testing::SavedBytes(project);
    Add("game.orv", QByteArray(bytes.data(), qsizetype(bytes.size())));
    // The length is given explicitly because the literal holds a zero byte, where the plain char
    // pointer constructor would stop.
    Add("broken.orv", QByteArray("orv\x01\x00\x05junk", 10));
    Add("notes.txt", "just text\n");
  }
  // Keeps the written path under its plain name for Mime; path.at throws on a name never added.
  void Add(const char* name, const QByteArray& bytes) {
    path[name] = testing::WriteFile(dir, QString::fromUtf8(name), bytes);
  }
  // File URLs of the named files, in order.
  QMimeData* Mime(const std::vector<std::string>& names) {
    QList<QUrl> urls;
    for (const std::string& n : names) urls.push_back(QUrl::fromLocalFile(path.at(n)));
    // The caller owns the returned data; DropAndRun and the tests wrap it in a unique_ptr.
    auto* m = new QMimeData;
    m->setUrls(urls);
    return m;
  }
  QTemporaryDir dir;
  std::map<std::string, QString> path;
};

// Drops and lets the queued handling run.
std::vector<std::string> DropAndRun(FakeHost& host, QMimeData* mime) {
  // A new FileDrop for each call, so no busy state carries over from one case to the next.
  FileDrop drop(host);
  std::unique_ptr<QMimeData> owned(mime);
  EXPECT_TRUE(drop.Drop(mime));
  // An empty log right after Drop shows the drop event itself did nothing but queue the work.
  EXPECT_TRUE(host.log.empty()) << "the drop event did work itself";
  // One pass of the event loop is expected to run the queued handling through every file. IsBusy
  // being false afterwards confirms the drop finished.
  QCoreApplication::processEvents();
  EXPECT_FALSE(drop.IsBusy());
  return host.log;
}

TEST(FileDropTest, HandlesFilesInOrderByPageAndKind) {
  struct Case {
    const char* name;
    int page;
    std::vector<std::string> files;
    bool answer;
    std::vector<std::string> log;
  };
  const int image = PageOf(ResourceKind::Image), sprite = PageOf(ResourceKind::Sprite);
  const int font = PageOf(ResourceKind::Font);
  // Examples from the cases: "level.1.png" becomes "level_1"; a project after an image still
  // opens; a project first ends the drop before red.png; notes.txt is skipped by its content while
  // blue.png after it is still added as row 0.
  const Case cases[] = {
      {"three PNGs on the Image page",
       image,
       {"red.png", "2 walls.png", "blue.png"},
       true,
       {"add image 0 red", "edit image 0 of 1", "add image 1 _2_walls", "edit image 1 of 2",
        "add image 2 blue", "edit image 2 of 3"}},
      {"a PNG on the Sprite page",
       sprite,
       {"2 walls.png"},
       true,
       {"add sprite 0 _2_walls", "edit sprite 0 of 1"}},
      {"an image on the Font page", font, {"red.png"}, true, {}},
      {"a PCX file", image, {"pic.pcx"}, true, {"add image 0 pic", "edit image 0 of 1"}},
      {"a title with a dot", image, {"level.1.png"}, true, {"add image 0 level_1", "edit image 0 of 1"}},
      {"an image then a project",
       image,
       {"red.png", "game.orv"},
       true,
       {"add image 0 red", "edit image 0 of 1", "ask: yes", "open game.orv", "unmodified"}},
      {"a project then images",
       image,
       {"game.orv", "red.png", "blue.png"},
       true,
       {"ask: yes", "open game.orv", "unmodified"}},
      {"Cancel at the save question ends the drop", image, {"game.orv", "red.png"}, false, {"ask: cancel"}},
      {"a project that fails to open stays modified",
       image,
       {"broken.orv", "red.png"},
       true,
       {"ask: yes", "open broken.orv failed"}},
      {"a project on the Font page still opens",
       font,
       {"red.png", "game.orv"},
       true,
       {"ask: yes", "open game.orv", "unmodified"}},
      {"a text file", image, {"notes.txt", "blue.png"}, true, {"add image 0 blue", "edit image 0 of 1"}},
  };
  // One set of files shared by all cases. Each case gets a fresh FakeHost, so rows start at 0.
  Files files;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost host;
    host.page = c.page;
    host.answer = c.answer;
    EXPECT_EQ(DropAndRun(host, files.Mime(c.files)), c.log);
  }
}

// The sprite half checks that one dropped image becomes a sprite holding exactly one frame.
TEST(FileDropTest, ItemsHoldTheDecodedImages) {
  Files files;
  FakeHost host;
  DropAndRun(host, files.Mime({"red.png", "pic.pcx"}));
  ASSERT_EQ(host.model.Images().size(), 2u);
  EXPECT_EQ(host.model.Images()[0].picture, Solid(3, 2, Qt::red));
  EXPECT_EQ(host.model.Images()[1].picture, Solid(5, 3, QColor(10, 20, 30)));

  FakeHost sprites;
  sprites.page = PageOf(ResourceKind::Sprite);
  DropAndRun(sprites, files.Mime({"blue.png"}));
  ASSERT_EQ(sprites.model.Sprites().size(), 1u);
  EXPECT_EQ(sprites.model.Sprites()[0].frames, std::vector<QImage>{Solid(2, 5, Qt::blue)});
}

// The image is added first, then the project opens. The image is gone afterwards, so the open
// replaced the model rather than merging into it.
TEST(FileDropTest, AnOpenedProjectReplacesTheWholeProject) {
  Files files;
  FakeHost host;
  DropAndRun(host, files.Mime({"red.png", "game.orv"}));
  EXPECT_TRUE(host.model.Images().empty());
  ASSERT_EQ(host.model.Scripts().size(), 1u);
  EXPECT_EQ(host.model.Scripts()[0].name, "hello");
}

// Plain text, a remote URL and null data are all refused. Then a second drop is refused while the
// first is queued, and accepted again once the first has run.
TEST(FileDropTest, TakesOnlyLocalFilesAndOneDropAtATime) {
  Files files;
  FakeHost host;
  FileDrop drop(host);
  QMimeData text;
  text.setText(QStringLiteral("red.png"));
  EXPECT_FALSE(drop.CanAccept(&text));
  EXPECT_FALSE(drop.Drop(&text));
  QMimeData remote;
  remote.setUrls({QUrl(QStringLiteral("https://example.org/red.png"))});
  EXPECT_FALSE(drop.CanAccept(&remote));
  EXPECT_FALSE(drop.CanAccept(nullptr));

  std::unique_ptr<QMimeData> first(files.Mime({"red.png"})), second(files.Mime({"blue.png"}));
  EXPECT_TRUE(drop.CanAccept(first.get()));
  ASSERT_TRUE(drop.Drop(first.get()));
  // Handling still works after the drag data is destroyed, which shows the paths were copied
  // during the drop.
  first.reset();  // the drag data dies with the drop event
  EXPECT_FALSE(drop.CanAccept(second.get()));
  EXPECT_FALSE(drop.Drop(second.get()));
  QCoreApplication::processEvents();
  EXPECT_EQ(host.log, (std::vector<std::string>{"add image 0 red", "edit image 0 of 1"}));
  EXPECT_TRUE(drop.CanAccept(second.get()));
}

}  // namespace
}  // namespace ORV

// The application object provides the event loop that processEvents uses to run the queued
// handling.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
