// Files dropped onto the main window, as Qt delivers a drag from a file
// manager (enter, move, drop on the pane under the mouse): the drop is taken
// with the copy action and only queued; right after it, projects open (after
// the save question) and images become items of the Image or Sprite page,
// named after their files and opened in their editors in order.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <functional>

#include "DragInput.h"
#include "EditorFixture.h"
#include "projectfile/FileBytes.h"
#include "projectfile/ProjectFile.h"
#include "runprojectbuilder.h"

namespace ORV {
namespace {

using namespace ORV::testing;

// Builds a folder holding three blue 6x4 PNGs, a text file and a saved project "game.orv" with one
// script "kept", then opens the editor at 900x600 and lays it out, so the pane's list has a real
// size whose centre a drag can reach.
struct Dropping : EditorFixture {
  Dropping() {
    // "2 walls.png" starts with a digit and holds a space; the drop turns that file name into the
    // item name "_2_walls".
    for (const char* name : {"a.png", "2 walls.png", "c.png"}) {
      QImage image(6, 4, QImage::Format_RGBA8888);
      image.fill(Qt::blue);
      EXPECT_TRUE(image.save(QString::fromStdString(Path(name)), "PNG"));
    }
    std::ofstream(Path("notes.txt")) << "not a picture";
    ProjectModel m;
    AddScript(m, "kept");
    NoProgress none;
    RecordedMessages quiet;
    EXPECT_EQ(SaveProject(Path("game.orv"), m, none, quiet), SaveResult::Ok);
    editor->SetRect(0, 0, 900, 600);
    editor->Open();
    editor->SyncLayout();
  }
  // Moving the outlook cursor is followed by the kPageChange action, which switches the pane to
  // that page; the page shown decides which list, and so which kind, a drop lands on.
  void ShowPage(ResourceKind kind) {
    editor->look.SetCursor(PageOf(kind));
    editor->OnAction(Editor::kPageChange);
  }
  // Drops the files on the middle of the pane's list; the action taken.
  Qt::DropAction Drop(const std::vector<std::string>& names) {
    // Each name becomes a local file URL, as a file manager would send it; Hover delivers enter
    // and move and must be accepted before Drop is delivered at the same point.
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& name : names)
      urls.push_back(QUrl::fromLocalFile(QString::fromStdString(Path(name))));
    data.setUrls(urls);
    QWidget& list = editor->pane.List(editor->pane.GetPage());
    kittest::DragInput drag(list);
    const QPoint middle = list.rect().center();
    EXPECT_TRUE(drag.Hover(middle, data));
    return drag.Drop(middle, data);
  }
  // Names in the project's own order, so the comparisons also check the order of the dropped
  // files.
  std::vector<std::string> ImageNames() const {
    std::vector<std::string> names;
    for (const ImageRecord& image : project.Images()) names.push_back(image.name);
    return names;
  }
};

TEST(MainWindowDrop, TheDropOnlyQueuesItsFiles) {
  Dropping f;
  // During the drop event only the copy action comes back; the project and the openings stay empty
  // until queued events run.
  EXPECT_EQ(f.Drop({"a.png", "2 walls.png", "c.png"}), Qt::CopyAction);
  EXPECT_EQ(f.project.Count(ResourceKind::Image), 0) << "nothing happens inside the drop event";
  EXPECT_TRUE(f.openings.empty());
  QCoreApplication::processEvents();
  // Three images in drop order; with the last one added the pane's cursor sits on row 2 and the
  // title gains "*" for the unsaved change.
  EXPECT_EQ(f.ImageNames(), (std::vector<std::string>{"a", "_2_walls", "c"}));
  EXPECT_EQ(f.openings, (std::vector<std::string>{"Image a", "Image _2_walls", "Image c"}));
  EXPECT_EQ(f.editor->pane.GetCount(), 3);
  EXPECT_EQ(f.editor->pane.GetCursor(), 2);
  EXPECT_EQ(f.editor->GetTitle(), QStringLiteral("Orvane*"));
  EXPECT_TRUE(f.editor->deleteButton.IsEnabled()) << "the buttons follow the new rows";
}

TEST(MainWindowDrop, FilesAreHandledByPageAndKind) {
  // The text of one save question as Asked() records it; each case expects this string repeated
  // once per question.
  const std::string question = std::string(kSaveQuestionTitle) + ": " + kSaveQuestion;
  struct Case {
    const char* name;
    ResourceKind page;
    std::vector<std::string> files;
    bool modifiedBefore;
    std::deque<int> answers;
    std::vector<std::string> openings;
    int questions;
    const char* title;
    int images, sprites, scripts;
  } cases[] = {
      {"an image on the Sprite page",
       ResourceKind::Sprite,
       {"a.png"},
       false,
       {},
       {"Sprite a"},
       0,
       "Orvane*",
       0,
       1,
       0},
      {"an image on the Font page", ResourceKind::Font, {"a.png"}, false, {}, {}, 0, "Orvane", 0, 0, 0},
      {"a text file",
       ResourceKind::Image,
       {"notes.txt", "c.png"},
       false,
       {},
       {"Image c"},
       0,
       "Orvane*",
       1,
       0,
       0},
      {"an image, then a project",
       ResourceKind::Image,
       {"a.png", "game.orv"},
       false,
       {Upp::IDNO},
       {"Image a"},
       1,
       "Orvane - [game]",
       0,
       0,
       1},
      {"a project, then images",
       ResourceKind::Image,
       {"game.orv", "a.png", "c.png"},
       false,
       {},
       {},
       0,
       "Orvane - [game]",
       0,
       0,
       1},
      {"a project over changes: Cancel",
       ResourceKind::Image,
       {"game.orv", "a.png"},
       true,
       {Upp::IDCANCEL},
       {},
       1,
       "Orvane*",
       0,
       0,
       0},
  };
  // A fresh fixture per case, so one case's project, answers and openings never reach the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dropping f;
    f.ShowPage(c.page);
    // A modified project makes opening a dropped project ask the save question first; "a project
    // over changes: Cancel" then keeps the title "Orvane*" and adds no image.
    if (c.modifiedBefore) f.editor->SetModified(true);
    // In "an image, then a project" the added image marks the project modified, so one question
    // comes; answering No drops the image and opens game.orv with its one script. In "a project,
    // then images", game.orv opens first and the images dropped after it are not added.
    f.answers = c.answers;
    EXPECT_EQ(f.Drop(c.files), Qt::CopyAction);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.openings, c.openings);
    EXPECT_EQ(f.Asked(), std::vector<std::string>(std::size_t(c.questions), question));
    EXPECT_EQ(f.editor->GetTitle().toStdString(), c.title);
    EXPECT_EQ(f.project.Count(ResourceKind::Image), c.images);
    EXPECT_EQ(f.project.Count(ResourceKind::Sprite), c.sprites);
    EXPECT_EQ(f.project.Count(ResourceKind::Script), c.scripts);
    // The Script list of the pane must match the project's script count, not only the model.
    EXPECT_EQ(f.editor->pane.List(PageOf(ResourceKind::Script)).GetCount(), c.scripts);
    EXPECT_TRUE(f.messages.shown.empty());
  }
}

// A damaged or truncated project, chosen with Open or dropped on the
// window, says that it did not open and why, as a file that is no project
// does; the project that was open stays, with its title and rows.
TEST(MainWindowDrop, EveryOpenOrDropOfAProjectThatFailsSaysWhyAndKeepsTheOpenProject) {
  // Both ways must end in the same message and leave the same open project.
  enum class Way { CtrlO, Drop };
  const struct {
    const char* what;
    Way way;
    std::function<std::string(const std::string&)> spoil;
    const char* why;  // how the message's last line begins
  } cases[] = {
      {"truncated, opened with Ctrl+O", Way::CtrlO,
       [](const std::string& b) { return b.substr(0, b.size() / 2); },
       "This file is truncated: its header announces "},
      {"truncated, dropped", Way::Drop, [](const std::string& b) { return b.substr(0, b.size() / 2); },
       "This file is truncated: its header announces "},
      {"cut inside the version, opened", Way::CtrlO, [](const std::string& b) { return b.substr(0, 4); },
       "This file is truncated: it ends inside its header."},
      {"a damaged stream, dropped", Way::Drop,
       [](const std::string& b) {
         // Every third byte from offset 8 on is inverted, so the first eight bytes stay as written
         // and the failure is in the compressed stream, not the header.
         std::string d = b;
         for (std::size_t i = 8; i < d.size(); i += 3) d[i] = char(~d[i]);
         return d;
       },
       "This file is damaged: its compressed project is corrupt or cut short."},
      {"a later version, opened", Way::CtrlO,
       [](const std::string& b) {
         std::string d = b;
         // Byte 3 set to 2 gives the message about a version 2 project file.
         d[3] = 2;
         return d;
       },
       "This file was made by a newer version of Orvane: it is a version 2 project file"},
      {"not a project, opened", Way::CtrlO, [](const std::string&) { return std::string("notes"); },
       "This file is not an Orvane project file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Dropping f;
    ProjectModel other;
    AddScript(other, "lost");
    NoProgress none;
    // bad.orv starts as a valid project with the script "lost"; if any of it got loaded, the later
    // checks for "kept" would fail.
    ASSERT_EQ(SaveProject(f.Path("bad.orv"), other, none, f.messages), SaveResult::Ok);
    ASSERT_TRUE(WriteFileChecked(f.Path("bad.orv"), c.spoil(ReadFileBytes(f.Path("bad.orv")).value())));

    // game.orv is opened first through Ctrl+O with a queued chooser answer, so there is an open
    // project to keep.
    f.files.answers.push_back(f.Path("game.orv"));
    QTest::keyClick(f.editor.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(f.editor->GetTitle(), QStringLiteral("Orvane - [game]"));
    // On the Script page the pane's row count of 1 stands for the kept script.
    f.ShowPage(ResourceKind::Script);

    if (c.way == Way::CtrlO) {
      f.files.answers.push_back(f.Path("bad.orv"));
      QTest::keyClick(f.editor.get(), Qt::Key_O, Qt::ControlModifier);
    } else {
      EXPECT_EQ(f.Drop({"bad.orv"}), Qt::CopyAction);
      QCoreApplication::processEvents();
    }
    ASSERT_EQ(f.messages.shown.size(), 1u);
    // rfind with position 0 checks for a prefix: the path, "\n Error file\n", then the start of
    // the reason.
    EXPECT_EQ(f.messages.shown[0].rfind(f.Path("bad.orv") + "\n Error file\n" + c.why, 0), 0u)
        << f.messages.shown[0];
    EXPECT_EQ(f.editor->GetTitle(), QStringLiteral("Orvane - [game]"));
    ASSERT_EQ(f.project.Count(ResourceKind::Script), 1);
    EXPECT_EQ(f.project.Scripts().at(0).name, "kept");
    EXPECT_EQ(f.editor->pane.GetCount(), 1);
    // The session still points at game.orv, so a later save goes to the kept project's file.
    EXPECT_EQ(f.session.Path(), f.Path("game.orv"));
  }
}

TEST(MainWindowDrop, OnlyLocalFilesAreTaken) {
  Dropping f;
  QMimeData text;
  text.setText(QStringLiteral("hello"));
  kittest::DragInput drag(*f.editor);
  // Plain text is refused already while hovering, and a remote URL is dropped with IgnoreAction;
  // only local files are taken.
  EXPECT_FALSE(drag.Hover({100, 200}, text));
  QMimeData remote;
  remote.setUrls({QUrl(QStringLiteral("https://example.org/a.png"))});
  EXPECT_EQ(drag.Drop({100, 200}, remote), Qt::IgnoreAction);
}

}  // namespace
}  // namespace ORV
