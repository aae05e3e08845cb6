// The main window's "config.cfg": what one window leaves at its close comes
// back in a freshly built one (splitter, ribbon state with the search text
// and the calculator toggle, recent list in order); only a close that ends
// the window writes it; a damaged file leaves a new window exactly as built.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "ConfigFraming.h"
#include "EditorConfig.h"
#include "EditorFixture.h"
#include "MainWindowClicks.h"
#include "projectfile/ProjectFile.h"
#include "runprojectbuilder.h"

namespace ORV {
namespace {

using namespace ORV::testing;

// What the configuration covers, as bytes, plus what follows from it.
struct State {
  std::string stored;  // EditorConfig's bytes for the window
  bool calculatorShown = false;
  std::vector<std::string> recentRows;
  bool operator==(const State&) const = default;
};

State StateOf(Editor& e) {
  std::vector<std::string> recent = e.session.Recent().Paths();
  State s{EditorConfig(e.leftFrame, e.ribbon, recent).Store(), e.IsCalculatorShown(), {}};
  for (const GUI_EX::LabelEx& row : e.recentList.items) s.recentRows.push_back(row.text.toStdString());
  return s;
}

std::string ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

void WriteAll(const QString& path, const std::string& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes.data(), qint64(bytes.size()));
}

class MainWindowConfig : public ::testing::Test {
 protected:
  QString ConfigPath() const { return dir.path() + QStringLiteral("/config/Orvane/config.cfg"); }
  std::string Project(const std::string& name) {
    const std::string path = (dir.path() + "/" + QString::fromStdString(name)).toStdString();
    ProjectModel m;
    AddScript(m, name);
    NoProgress progress;
    RecordedMessages messages;
    EXPECT_EQ(SaveProject(path, m, progress, messages), SaveResult::Ok);
    return path;
  }

  // A window whose every stored part differs from a new one's, closed.
  std::string CloseAChangedWindow() {
    const std::string first = Project("first.orv"), second = Project("second.orv");
    EditorFixture f(ConfigPath());
    Editor& e = *f.editor;
    ShowEditor(e);
    for (const std::string& path : {first, second}) {
      f.files.answers = {path};
      ChooseInAppMenu(e, kOpenRow);
    }
    e.leftFrame.size = 220;
    e.leftFrame.Hide();
    kittest::ClickOn(e, e.search);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("wall"));
    ClickTab(e, e.ribbon, 2);
    kittest::ClickOn(e, e.calcToggle);
    EXPECT_TRUE(e.calcToggle.pushed);
    EXPECT_TRUE(e.IsCalculatorShown());
    ClickInAppMenu(e, &GUI_EX::RibbonMenu::exit);
    EXPECT_FALSE(e.IsOpen());
    return ReadAll(ConfigPath());
  }

  QTemporaryDir dir;
};

TEST_F(MainWindowConfig, ANewWindowGetsBackWhatTheClosedOneLeft) {
  const std::string file = CloseAChangedWindow();
  ASSERT_EQ(file.substr(0, 5), std::string("data\x02"));

  EditorFixture f(ConfigPath());
  Editor& e = *f.editor;
  EXPECT_EQ(e.leftFrame.size, 220);
  EXPECT_FALSE(e.leftFrame.IsShown());
  EXPECT_EQ(e.search.GetText(), QStringLiteral("wall"));
  EXPECT_TRUE(e.calcToggle.pushed);
  EXPECT_TRUE(e.IsCalculatorShown()) << "the pressed toggle brings its console";
  EXPECT_EQ(StateOf(e).recentRows, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(e.session.Recent().Paths().back(), (dir.path() + "/second.orv").toStdString());
  EXPECT_TRUE(f.messages.shown.empty());

  // A recent row opens its project; the list keeps its order.
  ShowEditor(e);
  ChooseRecent(e, 0);
  EXPECT_EQ(e.GetTitle(), QStringLiteral("Orvane - [first]"));
  EXPECT_EQ(StateOf(e).recentRows, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MainWindowConfig, OnlyACloseThatEndsTheWindowWritesIt) {
  struct Case {
    const char* name;
    int answer;
    bool written;
  } cases[] = {{"Cancel", Upp::IDCANCEL, false}, {"No", Upp::IDNO, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(ConfigPath());
    EditorFixture f(ConfigPath());
    ShowEditor(*f.editor);
    ClickCreate(*f.editor, PageOf(ResourceKind::Script));
    f.answers = {c.answer};
    ClickInAppMenu(*f.editor, &GUI_EX::RibbonMenu::exit);
    EXPECT_EQ(QFile::exists(ConfigPath()), c.written);
    EXPECT_EQ(f.editor->IsOpen(), !c.written);
  }
}

TEST_F(MainWindowConfig, ADamagedFileChangesNothing) {
  const std::string good = CloseAChangedWindow();
  ASSERT_GT(good.size(), 16u);
  const std::string payload(*UnframeConfig(good));
  auto withByte = [](std::string s, std::size_t at, char c) {
    s[at] = c;
    return s;
  };
  std::string longer = good;
  longer[good.size() - 4] = char(longer[good.size() - 4] + 1);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"wrong start tag", withByte(good, 0, 'D')},
      {"wrong end tag", withByte(good, good.size() - 8, 'E')},
      {"cut short", good.substr(0, good.size() - 1)},
      {"wrong length", longer},
      {"version 3", withByte(good, 4, '\x03')},
      // Well framed, but the last recent path runs past the payload: the
      // splitter and the ribbon have taken their parts by then.
      {"recent list cut", FrameConfig(payload.substr(0, payload.size() - 1))},
      {"bytes after the recent list", FrameConfig(payload + "x")},
  };
  EditorFixture fresh;
  const State built = StateOf(*fresh.editor);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(ConfigPath(), c.bytes);
    EditorFixture f(ConfigPath());
    EXPECT_EQ(StateOf(*f.editor), built);
    EXPECT_TRUE(f.messages.shown.empty());
  }
}

}  // namespace
}  // namespace ORV
