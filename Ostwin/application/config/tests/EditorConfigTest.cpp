// "config.cfg": the frame's and the payload's exact bytes, a round trip from
// a window into a freshly built one, and a table of damaged files that must
// leave a window exactly as it was, even when the damage lies past the parts
// that the controls have already taken.
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "ButtonOptionEx.h"
#include "ConfigFraming.h"
#include "EditString.h"
#include "EditorConfig.h"
#include "Ribbon.h"
#include "RibbonButton.h"
#include "RibbonButtonOption.h"
#include "RibbonGroupBox.h"
#include "SplitterFrameEx.h"

namespace ORV {
namespace {

using namespace std::string_literals;

// The parts of the main window that the configuration stores, built in the
// main window's order: a left splitter of 150 holding a panel, a ribbon with
// its application button, three tabs of group boxes with push buttons and
// the "Calculator" toggle, and the search field on the tab strip.
struct Window : Upp::Ctrl {
  Window() {
    SetRect(QRect(50, 50, 800, 500));
    AddFrame(ribbon);
    AddFrame(leftFrame);
    leftFrame.Left(panel, 150);
    ribbon.InitMenuButton();
    for (const char* tab : {"Home", "Create", "Tools"}) ribbon.AddTab(QString::fromLatin1(tab));
    for (int i = 0; i < 3; ++i) {
      auto& b = *boxes.emplace_back(std::make_unique<Box>());
      b.box.width = 120;
      b.push.SetRect(4, 4, 100, 20);
      b.box.Add(b.push);
      ribbon.Add(i, b.box);
    }
    calculator.SetRect(8, 4, 100, 20);
    boxes[2]->box.Add(calculator);
    ribbon.tabBar.Ctrl::Add(search);
    search.RightPos(30, 120).TopPos(2, 20);
    show();
    SyncLayout();
  }
  struct Box {
    GUI_EX::RibbonGroupBox box;
    GUI_EX::RibbonButton push;
  };
  GUI_EX::Ribbon ribbon;
  GUI_EX::SplitterFrameEx leftFrame;
  Upp::Ctrl panel;
  std::vector<std::unique_ptr<Box>> boxes;
  GUI_EX::RibbonButtonOption calculator;
  Upp::EditString search;
  std::vector<std::string> recent;
  EditorConfig config{leftFrame, ribbon, recent};
};

// A window whose every stored part differs from the constructed state.
void Change(Window& w) {
  w.leftFrame.size = 220;
  w.leftFrame.Hide();
  w.calculator.pushed = true;
  w.search.SetText(QStringLiteral("wall"));
  w.recent = {"/games/one.orv", "/games/two words.orv", "/old/three.orv"};
}

TEST(ConfigFramingTest, FramesAndUnframesExactBytes) {
  const std::string file = FrameConfig("xyz");
  EXPECT_EQ(file, "dataxyzend\0\x0B\0\0\0"s);
  ASSERT_TRUE(UnframeConfig(file));
  EXPECT_EQ(*UnframeConfig(file), "xyz");
  EXPECT_EQ(FrameConfig(""), "dataend\0\x08\0\0\0"s);
  EXPECT_EQ(*UnframeConfig(FrameConfig("")), "");
}

// The payload of a splitter and a small control tree, byte for byte.
TEST(EditorConfigTest, StoresGoldenBytes) {
  Upp::Ctrl host;
  GUI_EX::SplitterFrameEx splitter;
  Upp::Ctrl panel, tree;
  host.AddFrame(splitter);
  splitter.Left(panel, 150);
  Upp::EditString text;
  text.SetText(QStringLiteral("ab"));
  GUI_EX::ButtonOptionEx toggle;
  toggle.pushed = true;
  tree.Add(text);
  tree.Add(toggle);
  std::vector<std::string> recent{"a.orv", "/p/b.orv"};
  EditorConfig config(splitter, tree, recent);
  const std::string payload =
      "\x02"                // version
      "\x02\x96\0\0\0\x01"  // splitter: version, 150, shown
      "\x01"                // the tree's root: a void value
      "\x09\x02"
      "a\0b\0"  // the text field: a wide string
      "\x01"    // the toggle: pushed
      "\x02\0"
      "\x05"
      "a.orv"
      "\x08"
      "/p/b.orv"s;  // the recent list
  EXPECT_EQ(config.Store(), "data"s + payload + "end\0"s + char(8 + payload.size()) + "\0\0\0"s);
}

TEST(EditorConfigTest, RoundTripRestoresAFreshWindow) {
  Window a;
  Change(a);
  const std::string file = a.config.Store();

  Window b;
  ASSERT_TRUE(b.config.Load(file));
  EXPECT_EQ(b.leftFrame.GetDockedSize(), 220);
  EXPECT_FALSE(b.leftFrame.IsShown());
  EXPECT_TRUE(b.calculator.pushed);
  EXPECT_EQ(b.search.GetText(), QStringLiteral("wall"));
  EXPECT_EQ(b.recent, a.recent);
  // Everything else the window stores comes back as well.
  EXPECT_EQ(b.config.Store(), file);
}

TEST(EditorConfigTest, LoadedPathsFollowTheListsOwn) {
  Window a;
  Change(a);
  Window b;
  b.recent = {"/first.orv"};
  ASSERT_TRUE(b.config.Load(a.config.Store()));
  EXPECT_EQ(b.recent, (std::vector<std::string>{"/first.orv", "/games/one.orv", "/games/two words.orv",
                                                "/old/three.orv"}));
}

TEST(EditorConfigTest, DamagedFilesChangeNothing) {
  Window a;
  Change(a);
  const std::string good = a.config.Store();
  const std::string payload(*UnframeConfig(good));
  const std::size_t n = good.size();
  std::string badVersion = payload;
  badVersion[0] = 3;
  // The last path says it is longer than the bytes left.
  std::string longPath = payload;
  longPath[payload.size() - std::string("/old/three.orv").size() - 1] = 40;
  // The recent count: 3 becomes 4.
  const std::size_t countAt = payload.size() - 2 - (1 + 14) - (1 + 20) - (1 + 14);
  std::string moreCount = payload;
  moreCount[countAt] = 4;
  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"wrong start tag", "dAta" + good.substr(4)},
      {"wrong end tag", good.substr(0, n - 8) + "end!"s + good.substr(n - 4)},
      {"cut short by one byte", good.substr(0, n - 1)},
      {"cut short in the payload", good.substr(0, 20)},
      {"empty", ""},
      {"length one too large", good.substr(0, n - 4) + char(good[n - 4] + 1) + good.substr(n - 3)},
      {"length one too small", good.substr(0, n - 4) + char(good[n - 4] - 1) + good.substr(n - 3)},
      {"a byte after the length", good + "x"},
      {"version 3", FrameConfig(badVersion)},
      {"a path running past the end", FrameConfig(longPath)},
      {"one path more than stored", FrameConfig(moreCount)},
      {"a byte left over in the payload", FrameConfig(payload + "x")},
      {"payload of a window with one control less", FrameConfig(payload.substr(0, 8) + payload.substr(9))},
  };
  ASSERT_EQ(payload[countAt], 3) << "the recent count's place moved";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window b;
    b.recent = {"/kept.orv"};
    b.search.SetText(QStringLiteral("kept"));
    const std::string before = b.config.Store();
    EXPECT_FALSE(b.config.Load(c.file));
    EXPECT_EQ(b.config.Store(), before);
    EXPECT_EQ(b.leftFrame.GetDockedSize(), 150);
    EXPECT_TRUE(b.leftFrame.IsShown());
    EXPECT_EQ(b.recent, std::vector<std::string>{"/kept.orv"});
  }
}

// The count is 16 bits: a longer list keeps its newest paths, not a count
// that wrapped around.
TEST(EditorConfigTest, KeepsTheNewestPathsThatTheCountHolds) {
  Window a;
  for (int i = 0; i < 0x10001; ++i) a.recent.push_back("p" + std::to_string(i));
  Window b;
  ASSERT_TRUE(b.config.Load(a.config.Store()));
  ASSERT_EQ(b.recent.size(), 0xFFFFu);
  EXPECT_EQ(b.recent.front(), "p2");
  EXPECT_EQ(b.recent.back(), "p65536");
}

TEST(EditorConfigTest, WritesAndReadsTheFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("sub/folder/config.cfg"));
  Window a;
  Change(a);
  ASSERT_TRUE(a.config.Write(path));
  a.recent.push_back("/later.orv");
  ASSERT_TRUE(a.config.Write(path));  // replaces the file
  Window b;
  ASSERT_TRUE(b.config.Read(path));
  EXPECT_EQ(b.recent, a.recent);
  Window c;
  EXPECT_FALSE(c.config.Read(dir.filePath(QStringLiteral("missing.cfg"))));
  EXPECT_FALSE(c.config.Read(dir.path()));  // a folder
  EXPECT_TRUE(c.recent.empty());
}

TEST(EditorConfigTest, LivesInTheConfigurationFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray old = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
  const QString path = EditorConfig::DefaultPath();
  qputenv("XDG_CONFIG_HOME", old);
  EXPECT_TRUE(path.startsWith(dir.path() + QLatin1Char('/'))) << path.toStdString();
  EXPECT_TRUE(path.endsWith(QStringLiteral("/config.cfg")));
}

}  // namespace
}  // namespace ORV
