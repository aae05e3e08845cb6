// The script editor window driven as a user drives it: ribbon buttons and
// caption buttons clicked with the mouse, keys typed into the code editor,
// the file chooser, the message box and the close question replaced; the
// close protocol through the shell's factory and opener on a project.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <functional>

#include "EditorFactory.h"
#include "ItemOpener.h"
#include "MouseInput.h"
#include "PixelProbe.h"
#include "Popup.h"
#include "RecordedMessages.h"
#include "Scheduler.h"
#include "ScriptWindow.h"
#include "ShowMessage.h"
#include "childrun.h"
#include "projectfile/FileBytes.h"
#include "QuestionBoxAnswers.h"

namespace ORV {
namespace {

using testing::QuestionBoxAnswers;
using testing::Unexpected;

ScriptApiCatalogue Catalogue() {
  return {{"sprite", {{"draw", {"id", "x", "y"}}}}, {"game", {{"exit", {}}}}};
}

// Records each request as "name open" or "name save", with " ask" when overwrite is prompted, and
// returns `answer`. An empty answer stands for a cancelled dialog.
struct FakeFiles final : TextFileChooser {
  std::string ChooseTextFile(std::string_view initialName, bool open, bool overwritePrompt) override {
    asked.push_back(std::string(initialName) + (open ? " open" : " save") + (overwritePrompt ? " ask" : ""));
    return answer;
  }
  std::string answer;
  std::vector<std::string> asked;
};

// One window on the screen, named "tick", holding `text`.
struct Fixture {
  // `files` and `messages` are declared before `view`, so they exist when the view takes them. The
  // clipboard is emptied so the copy and paste cases start from nothing.
  explicit Fixture(const std::string& text = {}) : view(catalogue, &files, messages), mouse(view) {
    view.SetTitle("tick");
    view.SetScript(text);
    view.show();
    view.SyncLayout();
    QGuiApplication::clipboard()->clear();
  }
  // A ribbon control clicked where the user sees it: its tab first.
  void Click(int tab, Upp::Ctrl& c) {
    // The tab is switched and the layout synced first, so a control on another tab is laid out
    // before its visibility is asserted and its centre clicked.
    view.ribbon.SetTab(tab);
    view.SyncLayout();
    ASSERT_TRUE(c.isVisible());
    mouse.Click(c.mapTo(&view, c.rect().center()));
  }
  // Caption buttons sit outside the ribbon tabs, so no tab is switched.
  void ClickCaption(Upp::Ctrl& c) { mouse.Click(c.mapTo(&view, c.rect().center())); }
  void Type(const QString& s) {
    for (QChar ch : s) QTest::keyClick(&view.pane.editor, ch.toLatin1());
  }
  QString Text() const { return view.pane.editor.GetText(); }
  QString Selected() const { return view.pane.editor.Text().GetSelectedText(); }

  Upp::TestScheduler scheduler;
  ScriptApiCatalogue catalogue = Catalogue();
  FakeFiles files;
  ORV::testing::RecordedMessages messages;
  ScriptView view;
  kittest::MouseInput mouse;
};

TEST(ScriptView, RibbonCommandsActOnTheText) {
  struct Case {
    const char* name;
    const char* text;
    int anchor, cursor;  // the selection before
    std::function<void(Fixture&)> act;
    const char* expectText;
    const char* expectSelected;
  };
  const std::vector<Case> cases = {
      {"Paste", "ab", 1, 1,
       [](Fixture& f) {
         QGuiApplication::clipboard()->setText("XY");
         f.view.OnAction(ScriptView::kRefresh);
         f.Click(1, f.view.edit.paste);
       },
       "aXYb", ""},
      {"Cut", "hello world", 0, 5, [](Fixture& f) { f.Click(1, f.view.edit.cut); }, " world", ""},
      {"Copy keeps the text", "hello world", 6, 11,
       [](Fixture& f) {
         f.Click(1, f.view.edit.copy);
         EXPECT_EQ(QGuiApplication::clipboard()->text(), "world");
       },
       "hello world", "world"},
      {"Select All", "a\nb", 0, 0, [](Fixture& f) { f.Click(1, f.view.edit.selectAll); }, "a\nb", "a\nb"},
      {"Undo of a typed key", "ab", 2, 2,
       [](Fixture& f) {
         f.Type("c");
         f.Click(1, f.view.edit.undo);
       },
       "ab", ""},
      {"Redo after Undo", "ab", 2, 2,
       [](Fixture& f) {
         f.Type("c");
         f.Click(1, f.view.edit.undo);
         f.Click(1, f.view.edit.redo);
       },
       "abc", ""},
      {"caption Undo", "ab", 2, 2,
       [](Fixture& f) {
         f.Type("c");
         f.ClickCaption(f.view.edit.quickUndo);
       },
       "ab", ""},
      {"caption Redo", "ab", 2, 2,
       [](Fixture& f) {
         f.Type("c");
         f.ClickCaption(f.view.edit.quickUndo);
         f.ClickCaption(f.view.edit.quickRedo);
       },
       "abc", ""},
      {"Find does nothing of its own", "ab", 1, 1, [](Fixture& f) { f.Click(1, f.view.edit.find); }, "ab",
       ""},
      {"Block snippet", "", 0, 0, [](Fixture& f) { f.Click(2, f.view.snippets[0]); }, "{\n\t//code;\n}\n",
       "//code;"},
      {"if", "", 0, 0, [](Fixture& f) { f.Click(2, f.view.snippets[1]); }, "if(variable)\n{\n\t//code;\n}\n",
       "variable"},
      {"if - else", "", 0, 0, [](Fixture& f) { f.Click(2, f.view.snippets[2]); },
       "if(variable)\n{\n\t//code\n}\n else\n{\n\t//code\n}", "variable"},
      {"for", "", 0, 0, [](Fixture& f) { f.Click(2, f.view.snippets[3]); },
       "for(i=0; i<1; i++)\n{\n\t//code\n}", "//code"},
      {"while", "", 0, 0, [](Fixture& f) { f.Click(2, f.view.snippets[4]); },
       "while(variable)\n{\n\t//code\n}", "variable"},
      {"do - while", "", 0, 0, [](Fixture& f) { f.Click(2, f.view.snippets[5]); },
       "do\n{\n\t//code\n} while(variable)", "//code"},
      {"switch at the caret", "x;", 2, 2, [](Fixture& f) { f.Click(2, f.view.snippets[6]); },
       "x;switch(variable)\n{\n\tcase 0:\n\tbreak;\n\tcase 1:\n\tbreak;\n\t...\n\tdefault:\n}", "variable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f(c.text);
    // Sets anchor and cursor before the action, so the selection is part of each case's starting
    // state.
    f.view.pane.editor.SetSelection(c.anchor, c.cursor);
    c.act(f);
    EXPECT_EQ(f.Text(), c.expectText);
    EXPECT_EQ(f.Selected(), c.expectSelected);
  }
}

TEST(ScriptView, ButtonStatesFollowTheEditor) {
  Fixture f("ab");
  // Text set by SetScript leaves nothing to undo, and with no selection Cut is off.
  EXPECT_FALSE(f.view.edit.undo.IsEnabled());
  EXPECT_FALSE(f.view.edit.quickUndo.IsEnabled());
  EXPECT_FALSE(f.view.edit.cut.IsEnabled());
  f.view.pane.editor.PlaceCaret(2);
  f.Type("c");
  EXPECT_TRUE(f.view.edit.undo.IsEnabled());
  EXPECT_TRUE(f.view.edit.quickUndo.IsEnabled());
  EXPECT_FALSE(f.view.edit.redo.IsEnabled());
  f.ClickCaption(f.view.edit.quickUndo);
  EXPECT_TRUE(f.view.edit.redo.IsEnabled());
  EXPECT_TRUE(f.view.edit.quickRedo.IsEnabled());
  f.view.pane.editor.SetSelection(0, 1);
  EXPECT_TRUE(f.view.edit.cut.IsEnabled());
  EXPECT_TRUE(f.view.edit.copy.IsEnabled());

  // "Enabled" off greys out the editing commands; Copy, Find, Select All and
  // the caption's buttons stay as they were.
  f.Click(3, f.view.edit.enabled);
  EXPECT_FALSE(f.view.pane.editor.IsEnabled());
  for (GUI_EX::ButtonEx* b : std::initializer_list<GUI_EX::ButtonEx*>{
           &f.view.edit.paste, &f.view.edit.cut, &f.view.edit.undo, &f.view.edit.redo, &f.view.edit.replace,
           static_cast<GUI_EX::ButtonEx*>(&f.view.assist)})
    EXPECT_FALSE(b->IsEnabled());
  // Only the first seven of the ten snippet buttons are in use. Each one is greyed out with the
  // editor.
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(f.view.snippets[std::size_t(i)].IsEnabled());
  for (GUI_EX::ButtonEx* b : std::initializer_list<GUI_EX::ButtonEx*>{
           &f.view.edit.copy, &f.view.edit.find, &f.view.edit.selectAll, &f.view.edit.quickRedo})
    EXPECT_TRUE(b->IsEnabled());
  f.Click(3, f.view.edit.enabled);
  EXPECT_TRUE(f.view.pane.editor.IsEnabled());
  // Switching "Enabled" back on enables the editor and the snippet buttons again.
  EXPECT_TRUE(f.view.snippets[6].IsEnabled());
}

TEST(ScriptView, SettingsAndStatus) {
  Fixture f("a\nb\n\t\tx");
  f.view.pane.editor.PlaceCaret(6);  // behind the two tabs of line 3
  f.view.OnAction(ScriptView::kStatus);
  const int tab = f.view.pane.editor.GetTabSize();
  EXPECT_EQ(f.view.status.Label().text, QString("Line: 3, Column: %1 INS").arg(2 * tab));

  // Colour coding starts on, so the first click turns it off (0) and the second turns it on again
  // (1). Line numbers start on, so one click hides them.
  f.Click(3, f.view.edit.colorCoding);
  EXPECT_EQ(f.view.pane.editor.GetHighlight(), 0);
  f.Click(3, f.view.edit.colorCoding);
  EXPECT_EQ(f.view.pane.editor.GetHighlight(), 1);
  f.Click(3, f.view.edit.lineNumbers);
  EXPECT_FALSE(f.view.pane.editor.Bar().HasLineNumbers());

  // The side panel is compared with its own starting state, not a fixed value. Its toggling is
  // scheduled, so the scheduler runs first.
  const bool open = f.view.pane.sidePanel.IsOpen();
  f.Click(2, f.view.assist);
  f.scheduler.RunAll();
  EXPECT_NE(f.view.pane.sidePanel.IsOpen(), open);

  // The font's pixel size is the slider value plus 3, from 0 up to kTextSizeMax: 14 gives 17, 0
  // gives 3 and 50 gives 53.
  for (const auto& [slider, height] : std::vector<std::pair<int, int>>{{14, 17}, {0, 3}, {50, 53}}) {
    f.view.textSize.SetData(slider);
    f.view.textSize.Action();
    EXPECT_EQ(f.view.pane.editor.GetFont().pixelSize(), height);
  }
}

TEST(ScriptView, ImportAndExportGoThroughTheChooserAndReportFailures) {
  QTemporaryDir dir;
  const std::string in = dir.filePath("in.txt").toStdString(), out = dir.filePath("out.txt").toStdString();
  // The file has CRLF line ends. Import is compared with the carriage returns removed, and Export
  // must write the same bytes back.
  ASSERT_TRUE(WriteFileChecked(in, "a = 1;\r\nb = 2;\r\n"));
  {
    Fixture f("old");
    f.files.answer = in;
    f.Click(0, f.view.importButton);
    // The chooser is offered the item name plus ".txt", as an open with the overwrite flag set.
    EXPECT_EQ(f.files.asked, std::vector<std::string>{"tick.txt open ask"});
    EXPECT_EQ(f.Text().remove('\r'), "a = 1;\nb = 2;\n");
    // After Import the caret is at the end of the text, and the window counts as modified.
    EXPECT_EQ(f.view.pane.editor.GetCursor(), f.view.pane.editor.Text().GetLength());
    EXPECT_TRUE(f.view.modified);
    f.files.answer = out;
    f.Click(0, f.view.exportButton);
    EXPECT_EQ(ReadFileBytes(out), "a = 1;\r\nb = 2;\r\n") << "the file's own line ends are kept";
    EXPECT_TRUE(f.messages.shown.empty());
  }
  {
    Fixture f("kept");
    f.files.answer = dir.filePath("missing.txt").toStdString();
    f.Click(0, f.view.importButton);
    EXPECT_EQ(f.Text(), "kept");
    ASSERT_EQ(f.messages.shown.size(), 1u);
    // The second message comes from the export to a folder path. An empty answer then adds none
    // for either command.
    f.files.answer = dir.path().toStdString();  // a folder cannot be written as a file
    f.Click(0, f.view.exportButton);
    EXPECT_EQ(f.messages.shown.size(), 2u);
    f.files.answer.clear();  // cancelled: nothing at all
    f.Click(0, f.view.importButton);
    f.Click(0, f.view.exportButton);
    EXPECT_EQ(f.messages.shown.size(), 2u);
    EXPECT_EQ(f.Text(), "kept");
  }
}

// Export onto a file it cannot replace leaves that file byte for byte and
// says why in the system's words; Import of a pipe or a device without end
// is refused at once and the text stays. Each runs in a child process, which
// may make the fault and would be stopped if it hung.
TEST(ScriptView, FailedImportAndExportKeepTheFileAndTheTextAndSayWhy) {
  // The fixture text is 100 KiB, larger than the 64 KiB file system, so the export cannot fit
  // there.
  const std::string old = "old = 1;\n";
  struct Case {
    const char* name;
    bool import;
    std::function<bool(const std::string& folder, const std::string& file)> fault;
    const char* message;  // after the path
  };
  const Case cases[] = {
      {"export onto a write-protected file", false,
       [](const std::string&, const std::string& file) {
         // Privileges are dropped because a privileged process could still write a 0444 file.
         return ::chmod(file.c_str(), 0444) == 0 && testing::DropPrivileges();
       },
       ": Permission denied"},
      {"export onto a full file system", false,
       [&](const std::string& folder, const std::string& file) {
         return testing::MountSmallFileSystem(folder, 64 << 10) && WriteFileChecked(file, old);
       },
       ": No space left on device"},
      {"import of a pipe", true,
       [](const std::string&, const std::string& file) {
         // A FIFO replaces the file, and reading it would wait for a writer. The expected message
         // shows Import refuses it before reading.
         return ::unlink(file.c_str()) == 0 && ::mkfifo(file.c_str(), 0600) == 0;
       },
       ": Not a regular file"},
      {"import of a device without end", true,
       [](const std::string&, const std::string& file) {
         // A link to /dev/zero never ends. It must be refused as not regular, not read up to
         // kMaxImportBytes.
         return ::unlink(file.c_str()) == 0 && ::symlink("/dev/zero", file.c_str()) == 0;
       },
       ": Not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString(), file = folder + "/file.txt";
    ::chmod(folder.c_str(), 0777);  // writable by the unprivileged user too
    ASSERT_TRUE(WriteFileChecked(file, old));
    const std::string seen = testing::RunInChild([&] {
      ::alarm(20);
      if (!c.fault(folder, file)) return std::string("not permitted");
      Fixture f(std::string(100 << 10, 'x'));
      f.files.answer = file;
      f.Click(0, c.import ? f.view.importButton : f.view.exportButton);
      const bool textKept = f.view.GetScript() == std::string(100 << 10, 'x');
      // The file is compared only for Export. Import never writes it, but must keep the text.
      const bool fileKept = c.import || ReadFileBytes(file) == old;
      return (f.messages.shown.empty() ? std::string("no message") : f.messages.shown.back()) +
             (textKept ? "|text kept" : "|text lost") + (fileKept ? "|file kept" : "|file lost");
    });
    if (seen == "not permitted") {
      std::cout << "skipped: " << c.name << " cannot be made here\n";
      continue;
    }
    // The expected string is the message prefix, the path, the system's reason, and both kept
    // flags.
    EXPECT_EQ(seen, std::string(c.import ? "Cannot read the file " : "Cannot write the file ") + file +
                        c.message + "|text kept|file kept");
  }
}

TEST(ScriptView, TitleShowsTheChange) {
  Fixture f("ab");
  // The title is the item name alone until an edit, then gets "*" along with the modified flag.
  EXPECT_EQ(f.view.GetTitle(), "tick");
  EXPECT_FALSE(f.view.modified);
  f.Type("c");
  EXPECT_EQ(f.view.GetTitle(), "tick*");
  EXPECT_TRUE(f.view.modified);
}

// The close protocol through the shell: a project with one script, opened
// by the opener, the window driven inside its modal run.
struct Opening {
  int result = -1;
  std::string stored;
  bool openedAgain = false;
};

// Builds a project with one script "tick = 1;" and a factory whose ScriptWindow exposes its view.
// The driver runs `drive` inside the window's modal run, and `answer` replies to the close
// question. `result` is 1 exactly when the opener reported success, and `stored` is the project's
// text afterwards.
Opening OpenAndDrive(const std::function<void(ScriptView&, kittest::MouseInput&)>& drive, int answer,
                     int* questions = nullptr) {
  ProjectModel project;
  const int row = project.NewItem(ResourceKind::Script, -1);
  project.At<ResourceKind::Script>(row).text = "tick = 1;";
  const ScriptApiCatalogue catalogue = Catalogue();
  FakeFiles files;
  ORV::testing::RecordedMessages messages;
  EditorFactory factory;
  ScriptView* window = nullptr;
  factory.Register(ResourceKind::Script, [&](EditorHost&) {
    auto w = std::make_unique<ScriptWindow>(catalogue, &files, messages);
    window = &w->view;
    return w;
  });
  bool stored = false;
  // The opener's store callback marks that the record was written back, and the check below
  // requires it to agree with Open's result.
  ItemOpener opener(project, factory, {{}, [&](ResourceKind, int) { stored = true; }, {}, {}});
  Opening o;
  kittest::ScopedModalDriver driver([&](Upp::Ctrl&) {
    kittest::MouseInput mouse(*window);
    drive(*window, mouse);
    o.openedAgain = window->IsOpen();
    // The answer 42 is used only here, to end a run the drive left open; openedAgain has already
    // recorded that it was open.
    if (window->IsOpen()) window->Break(42);  // the test ends a run the user kept
  });
  QuestionBoxAnswers box({answer}, Unexpected::Allowed);
  const bool ok = opener.Open(ResourceKind::Script, row);
  // Each question asked must name the project's script and use the caption "Confirm".
  for (const QuestionBoxAnswers::Asked& q : box.asked)
    EXPECT_EQ(q, (QuestionBoxAnswers::Asked{
                     QString::fromStdString(project.Scripts()[0].name) + " has been changed. Save Changes?",
                     "Confirm"}));
  if (questions) *questions = int(box.asked.size());
  EXPECT_EQ(ok, stored);
  o.result = ok ? 1 : 0;
  o.stored = project.Scripts()[0].text;
  return o;
}

void TypeX(ScriptView& v, kittest::MouseInput&) {
  // The caret is placed at 0 so one key makes "xtick = 1;", which is the stored text when the edit
  // is saved.
  v.pane.editor.PlaceCaret(0);
  QTest::keyClick(&v.pane.editor, 'x');
}
void ClickExit(ScriptView& v, kittest::MouseInput& m) { m.Click(v.exit.mapTo(&v, v.exit.rect().center())); }

TEST(ScriptView, CloseProtocolStoresOnlyOnSaveOrYes) {
  struct Case {
    const char* name;
    std::function<void(ScriptView&, kittest::MouseInput&)> drive;
    int answer;
    bool stored;
    const char* text;
    int questions;
    bool keptOpen;
  };
  const std::vector<Case> cases = {
      {"Save and Exit",
       [](ScriptView& v, kittest::MouseInput& m) {
         TypeX(v, m);
         m.Click(v.save.mapTo(&v, v.save.rect().center()));
       },
       Upp::IDNO, true, "xtick = 1;", 0, false},
      {"Exit unchanged", ClickExit, Upp::IDYES, false, "tick = 1;", 0, false},
      {"changed, Exit, Yes",
       [](ScriptView& v, kittest::MouseInput& m) {
         TypeX(v, m);
         ClickExit(v, m);
       },
       Upp::IDYES, true, "xtick = 1;", 1, false},
      {"changed, Exit, No",
       [](ScriptView& v, kittest::MouseInput& m) {
         TypeX(v, m);
         ClickExit(v, m);
       },
       Upp::IDNO, false, "tick = 1;", 1, false},
      {"changed, Exit, Cancel keeps the window",
       [](ScriptView& v, kittest::MouseInput& m) {
         TypeX(v, m);
         ClickExit(v, m);
         EXPECT_EQ(v.GetScript(), "xtick = 1;");
       },
       Upp::IDCANCEL, false, "tick = 1;", 1, true},
      {"changed, Escape, Cancel keeps the window and its edits",
       [](ScriptView& v, kittest::MouseInput& m) {
         TypeX(v, m);
         QTest::keyClick(&v.pane.editor, Qt::Key_Escape);
         EXPECT_TRUE(v.modified);
         EXPECT_EQ(v.GetScript(), "xtick = 1;");
       },
       Upp::IDCANCEL, false, "tick = 1;", 1, true},
      {"changed, Escape, Yes",
       [](ScriptView& v, kittest::MouseInput& m) {
         TypeX(v, m);
         QTest::keyClick(&v.pane.editor, Qt::Key_Escape);
       },
       Upp::IDYES, true, "xtick = 1;", 1, false},
      {"changed, Escape, No",
       [](ScriptView& v, kittest::MouseInput& m) {
         TypeX(v, m);
         QTest::keyClick(&v.pane.editor, Qt::Key_Escape);
       },
       Upp::IDNO, false, "tick = 1;", 1, false},
      {"unchanged, Escape",
       [](ScriptView& v, kittest::MouseInput&) { QTest::keyClick(&v.pane.editor, Qt::Key_Escape); },
       Upp::IDYES, false, "tick = 1;", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int questions = 0;
    const Opening o = OpenAndDrive(c.drive, c.answer, &questions);
    EXPECT_EQ(o.result == 1, c.stored);
    EXPECT_EQ(o.stored, c.text);
    EXPECT_EQ(questions, c.questions);
    EXPECT_EQ(o.openedAgain, c.keptOpen);
  }
}

TEST(ScriptView, ExitResultsAsTheShellSeesThem) {
  const ScriptApiCatalogue catalogue = Catalogue();
  ORV::testing::RecordedMessages messages;
  const struct {
    const char* name;
    bool type;
    int answer;
    int result;
  } cases[] = {
      {"unchanged", false, Upp::IDYES, 9999}, {"No", true, Upp::IDNO, 7}, {"Yes", true, Upp::IDYES, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A null chooser leaves the import button disabled, which each case checks after the run.
    ScriptWindow w(catalogue, nullptr, messages);
    w.SetItemName("tick");
    // The record fields follow Load's order: text "a", name "tick", id 3. Only the text goes into
    // the view.
    w.Load(ScriptRecord{"a", "tick", 3});
    kittest::ScopedModalDriver driver([&](Upp::Ctrl&) {
      if (c.type) QTest::keyClick(&w.view.pane.editor, 'b');
      w.view.OnAction(ScriptView::kExit);
    });
    QuestionBoxAnswers box({c.answer}, Unexpected::Allowed);
    EXPECT_EQ(w.Execute(), c.result);
    EXPECT_FALSE(w.view.importButton.IsEnabled()) << "no chooser: no import";
  }
}

TEST(ScriptView, EscapeWithTheCompletionListOpenClosesOnlyTheList) {
  Upp::ScopedWorkArea work{QRect(0, 0, 1600, 1200)};
  Fixture f("sprite");
  f.view.pane.editor.PlaceCaret(6);
  // Two Cancels are queued, so a close question on either Escape is answered without closing.
  QuestionBoxAnswers box({Upp::IDCANCEL, Upp::IDCANCEL}, Unexpected::Allowed);
  f.Type(".");
  ASSERT_TRUE(f.view.pane.editor.IsCompletionOpen());
  QTest::keyClick(&f.view.pane.editor, Qt::Key_Escape);
  EXPECT_FALSE(f.view.pane.editor.IsCompletionOpen());
  EXPECT_TRUE(box.asked.empty());
  EXPECT_TRUE(f.view.IsOpen());
  // The typed "." left the window modified, so this Escape asks the close question, and Cancel
  // keeps the window and "sprite.".
  QTest::keyClick(&f.view.pane.editor, Qt::Key_Escape);
  EXPECT_EQ(box.asked.size(), 1u) << "the next Escape is the window's";
  EXPECT_TRUE(f.view.IsOpen());
  EXPECT_EQ(f.Text(), "sprite.");
}

TEST(ScriptView, Rendered) {
  Fixture f("// the script editor\nsprite_draw(0, 10, 20);\nif (x)\n{\n\tgame_exit();\n}\n");
  f.view.SetRect(0, 0, 760, 480);
  f.view.SyncLayout();
  // The status is updated before the grab so the status bar shows the caret's line and column.
  f.view.OnAction(ScriptView::kStatus);
  const QImage shot = kittest::Grab(f.view);
  EXPECT_TRUE(kittest::SavePng(shot, "ScriptView.png"));
}

}  // namespace
}  // namespace ORV
