// The settings window opened by the shell: each entry's load, edit and store
// round trip through the registry's factory and the ItemOpener, with cell
// edits typed through real mouse and key events; the Game Setting entry
// reaching the game's main script; the GUI pages through their makers.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimer>

#include "SettingsWindowFixture.h"
#include "PlugInDeclarations.h"
#include "VersionInfo.h"
#include "projectfile/FileBytes.h"
#include "savedformats/GameSettings.h"
#include "playerhost.h"
#include "gameoutput/RunFiles.h"
#include "savedformats/StaticVariables.h"

namespace ORV {
namespace {

using testing::ClickOn;
using testing::EditCell;

// One entry's round trip: what the project held, what the user does, what
// the project holds afterwards.
struct RoundTrip {
  // The case's label, used by SCOPED_TRACE.
  const char* name;
  int entry;
  // The bytes written into the project entry before the window opens.
  std::string before;
  // Runs while the window is open. It must end by saving or closing, since Open returns only after
  // the window is gone.
  testing::Script user;
  // The exact bytes the project entry must hold afterwards.
  std::string after;
};

// For each case, the test seeds the entry, opens it through the fixture, and expects Open to
// report a store. It then compares the entry with the expected bytes.
TEST(SettingsWindow, EveryTableEntryRoundTripsThroughTheShell) {
  const RoundTrip cases[] = {
      {"Static: add a row, type its name and value", kOtherStatic, WriteStaticVariables({{"score", "0"}}),
       [](OtherView& w) {
         TablePage& page = w.Tables();
         ClickOn(w, page.KindButton(0));  // Add
         // The entry held one row, so Add's new row is row 1.
         EditCell(w, page.Table(), 1, 0, "lives");
         EditCell(w, page.Table(), 1, 1, "3");
         // Once the page reports a change, the title gains a trailing '*'.
         EXPECT_TRUE(w.GetTitle().endsWith('*'));
         ClickOn(w, page.SaveButton());
       },
       WriteStaticVariables({{"score", "0"}, {"lives", "3"}})},
      {"Static: move the second row up", kOtherStatic, WriteStaticVariables({{"b", "2"}, {"a", "1"}}),
       [](OtherView& w) {
         // Clicking row 1 makes it current. Move up stays disabled until there is a current row.
         kittest::MouseInput(w).Click(
             w.Tables().Table().mapTo(&w, w.Tables().Table().CellRect(1, 0).center()));
         ClickOn(w, w.Tables().KindButton(4));  // Move up
         ClickOn(w, w.Tables().SaveButton());
       },
       WriteStaticVariables({{"a", "1"}, {"b", "2"}})},
      {"Game Setting: title and a 320 x 240 window", kOtherGameSetting, WriteGameSettings({}),
       [](OtherView& w) {
         SettingsTable& t = w.Tables().Table();
         // The quotes are typed into the cell and stored unchanged. The frame rate stays at its
         // default of 30.
         EditCell(w, t, 0, 1, "Quest \"One\"");
         EditCell(w, t, 1, 1, "320");
         EditCell(w, t, 2, 1, "240");
         ClickOn(w, w.Tables().SaveButton());
       },
       WriteGameSettings({"Quest \"One\"", 320, 240, 30})},
      {"Game Setting: values beyond what the player takes are brought into range", kOtherGameSetting,
       WriteGameSettings({}),
       [](OtherView& w) {
         SettingsTable& t = w.Tables().Table();
         EditCell(w, t, 0, 1, "");  // an empty title is refused
         // Worked numbers: width 5000 is stored as 4048 and frame rate 0 as 1. The refused empty
         // title leaves "Orvane" in place, and the untouched height stays 480.
         EditCell(w, t, 1, 1, "5000");
         EditCell(w, t, 3, 1, "0");
         ClickOn(w, w.Tables().SaveButton());
       },
       WriteGameSettings({"Orvane", 4048, 480, 1})},
      {"Version: defaults, then a major number and a company", kOtherVersion, "",
       [](OtherView& w) {
         EXPECT_EQ(w.GetTitle(), "Version Information");
         EditCell(w, w.Tables().Table(), 0, 1, "2");
         // Row 0 holds the major number; row 4 is the first text, which the expected value places
         // in texts[0].
         EditCell(w, w.Tables().Table(), 4, 1, "Acme");
         ClickOn(w, w.Tables().SaveButton());
       },
       [] {
         VersionInfo v;
         v.major = 2;
         v.texts[0] = "Acme";
         // The lambda is invoked on the spot, so the case's expected bytes are built from a
         // VersionInfo that differs from the defaults only in the major number and the first text.
         return WriteVersionInfo(v);
       }()},
      {"Version: an empty entry saved unchanged is the 25 bytes of the defaults", kOtherVersion, "",
       [](OtherView& w) { ClickOn(w, w.Tables().SaveButton()); }, WriteVersionInfo({})},
      {"Static: a name of mebibytes, its cell opened and left as it was", kOtherStatic,
       WriteStaticVariables({{std::string(std::size_t{4} << 20, 'v'), "1"}}),
       [](OtherView& w) {
         SettingsTable& t = w.Tables().Table();
         // Return commits the cell unchanged, so the multi-mebibyte name must come back byte for
         // byte after opening the editor and saving.
         kittest::MouseInput(w).DoubleClick(t.mapTo(&w, t.CellRect(0, 0).center() + t.GetView().topLeft()));
         ASSERT_TRUE(t.TextEditor().IsShown()) << "the double-click opens the cell's editor";
         QTest::keyClick(&t.TextEditor().Line(), Qt::Key_Return);
         ClickOn(w, w.Tables().SaveButton());
       },
       WriteStaticVariables({{std::string(std::size_t{4} << 20, 'v'), "1"}})},
      {"Game Info: the text as typed, no length prefix", kOtherGameInfo, "Hello",
       [](OtherView& w) {
         // The typing lands before the existing text, which the expected "Say: Hello" shows.
         QTest::keyClicks(&w.Info().Editor(), "Say: ");
         ClickOn(w, w.Info().Button(InfoView::kSave));
       },
       "Say: Hello"},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    testing::Project p;
    p.project.OtherEntry(c.entry) = c.before;
    EXPECT_TRUE(p.Open(c.entry, c.user));
    EXPECT_EQ(p.project.Other()[std::size_t(c.entry)], c.after);
  }
}

// Unlike the other tests, no script is passed. A zero-delay timer fires once the window's own
// modal loop is running, finds the visible settings window among the top-level widgets, edits the
// width and saves.
TEST(SettingsWindow, TheRealModalLoopEndsOnSave) {
  testing::Project p;
  // No driver: the window runs its own event loop; a timer plays the user.
  QTimer::singleShot(0, [] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* w = dynamic_cast<OtherView*>(top); w && w->isVisible()) {
        w->SyncLayout();
        EditCell(*w, w->Tables().Table(), 1, 1, "800");
        ClickOn(*w, w->Tables().SaveButton());
      }
  });
  EXPECT_TRUE(p.opener.Open(ResourceKind::Other, kOtherGameSetting));
  EXPECT_EQ(ReadGameSettings(p.project.Other()[kOtherGameSetting])->width, 800);
}

TEST(SettingsWindow, ANewProjectsGameSettingOpensWithTheDefaults) {
  testing::Project p;
  // Clear leaves the Game Setting entry empty, so the page fills in the defaults. Exit with no
  // change asks nothing and stores nothing, hence Open returns false.
  p.project.Clear();
  EXPECT_FALSE(p.Open(kOtherGameSetting, [](OtherView& w) {
    const auto& rows = w.Tables().Table().rows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][1], "Orvane");
    EXPECT_EQ(rows[1][1], "640");
    EXPECT_EQ(rows[2][1], "480");
    EXPECT_EQ(rows[3][1], "30");
    ClickOn(w, w.Tables().ExitButton());
  }));
}

TEST(SettingsWindow, TheGameSettingReachesTheGamesMainScript) {
  testing::Project p;
  ASSERT_TRUE(p.Open(kOtherGameSetting, [](OtherView& w) {
    SettingsTable& t = w.Tables().Table();
    EditCell(w, t, 0, 1, "My \"Game\"");
    EditCell(w, t, 1, 1, "320");
    EditCell(w, t, 2, 1, "240");
    EditCell(w, t, 3, 1, "60");
    ClickOn(w, w.Tables().SaveButton());
  }));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  NoProgress progress;
  // WriteRunFiles writes the game's files, main.script among them, into the temporary folder from
  // the saved project.
  const RunFilesResult r = WriteRunFiles(dir.path().toStdString(), p.project, p.images, progress);
  ASSERT_EQ(r.status, RunFilesResult::Status::Ok) << r.message;
  // A missing file becomes an empty script. The compile check below then fails and prints it.
  const std::string script = ReadFileBytes(dir.filePath("main.script").toStdString()).value_or("");
  // What the player makes of it: its script host compiles the file and
  // reads the four globals it opens its window with.
  testing::PlayerHost player;
  ASSERT_EQ(player.Compile(script), 0) << script;
  EXPECT_EQ(player.String("title"), "My \"Game\"");
  // The player reads numbers as float, so the integers are compared as 320.0f and the rest
  // likewise.
  EXPECT_EQ(player.Number("width"), 320.0f);
  EXPECT_EQ(player.Number("height"), 240.0f);
  EXPECT_EQ(player.Number("max_fps"), 60.0f);
}

// Each full entry is cut at every length from 0 to its size and loaded. Loading must not mark a
// change, and every result of StoreAsset must read back with the entry's own reader. The uncut
// entry must store as the same bytes.
TEST(SettingsWindow, DamagedEntriesOpenCleanlyAndNeverStoreUnreadableBytes) {
  VersionInfo version;
  version.texts = {"Acme", "Quest", "(c) 2026", "A game", "Ann"};
  const std::pair<int, std::string> full[] = {
      {kOtherStatic, WriteStaticVariables({{"score", "0"}, {"name", "\"Ann\""}})},
      {kOtherGameSetting, WriteGameSettings({"Quest", 320, 240, 60})},
      {kOtherVersion, WriteVersionInfo(version)},
      {kOtherPlugIn, WritePlugIns({{"audio", {{1, "play", {0, 1}}}}, {"net", {}}})},
  };
  for (const auto& [entry, bytes] : full) {
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
      SCOPED_TRACE(std::to_string(entry) + " cut at " + std::to_string(n));
      OtherView w;
      w.SetKind(entry, std::string_view(bytes).substr(0, n));
      EXPECT_FALSE(w.modified) << "loading is no change";
      const std::string stored = w.StoreAsset();
      if (n == bytes.size()) {
        EXPECT_EQ(stored, bytes);
      }
      // Picks the reader for the entry. Any entry that is not Static, Game Setting or Version is
      // read as plug-ins.
      const bool readable = entry == kOtherStatic        ? ReadStaticVariables(stored).has_value()
                            : entry == kOtherGameSetting ? ReadGameSettings(stored).has_value()
                            : entry == kOtherVersion     ? ReadVersionInfo(stored).has_value()
                                                         : ReadPlugIns(stored).has_value();
      EXPECT_TRUE(readable);
    }
  }
}

// A damaged entry opens with what could be read of it, and "Save" stores
// that, not the defaults or an empty page. Each fixture is cut inside its
// last field.
TEST(SettingsWindow, ADamagedEntryKeepsWhatWasReadable) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    int entry;
    std::string damaged;
    std::string stored;
  };
  VersionInfo version;
  version.major = 2;
  version.minor = 3;
  const Case cases[] = {
      {"Static: the pair before the cut one", kOtherStatic,
       "\x02\0\0\0\x01"
       "a\x01"
       "1\x01"
       "b"s,
       WriteStaticVariables({{"a", "1"}})},
      {"Game Setting: the title and the width", kOtherGameSetting, "\x05Quest\x40\x01\0\0\xF0"s,
       WriteGameSettings({"Quest", 320, 480, 30})},
      {"Version: Major and Minor", kOtherVersion, "\x02\0\0\0\x03\0\0\0\x04"s, WriteVersionInfo(version)},
      {"Plug-In: both names, the second without its functions", kOtherPlugIn,
       "\x02\0\x05"
       "audio\0\0\x03net"s,
       WritePlugIns({{"audio", {}}, {"net", {}}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::Project p;
    p.project.OtherEntry(c.entry) = c.damaged;
    EXPECT_TRUE(p.Open(c.entry, [&](OtherView& w) {
      // The plug-in page saves through its button 0; the table pages use their Save button.
      ClickOn(w, c.entry == kOtherPlugIn ? w.PlugIns().Button(0) : w.Tables().SaveButton());
    }));
    EXPECT_EQ(p.project.Other()[std::size_t(c.entry)], c.stored);
  }
}

// The info page shows text; bytes of the entry that are not UTF-8 cannot be
// shown, yet a save with no edit keeps them byte for byte.
TEST(SettingsWindow, GameInfoBytesThatAreNotUtf8SurviveASaveWithoutAnEdit) {
  const std::string entry = "Caf\xE9 \xFF\r\nline two";
  testing::Project p;
  p.project.OtherEntry(kOtherGameInfo) = entry;
  // The save is clicked with no edit, so the entry must come back exactly as the bytes it was
  // loaded from.
  EXPECT_TRUE(p.Open(kOtherGameInfo, [](OtherView& w) { ClickOn(w, w.Info().Button(InfoView::kSave)); }));
  EXPECT_EQ(p.project.Other()[kOtherGameInfo], entry);
}

// A page for the GUI entries that records what the window does with it.
struct FakePage : HostedPage {
  // Keeps the host so the test can call SetModify and SaveAndExit the way a real page reports to
  // the window.
  explicit FakePage(SettingsHost& host) : owner(host) {}
  Upp::Ctrl& Control() override { return ctrl; }
  void Load(const std::string& entry) override { loaded = entry; }
  std::string Store() override { return loaded + "+stored"; }
  void SelectGUIManager(int row) override { managerRow = row; }
  SettingsHost& owner;
  Upp::Ctrl ctrl;
  std::string loaded;
  // -1 means SelectGUIManager was never called.
  int managerRow = -1;
};

TEST(SettingsWindow, GuiEntriesAreTheMakersPages) {
  for (int entry : {kOtherGuiCreator, kOtherGuiTheme}) {
    SCOPED_TRACE(entry);
    testing::Project p;
    FakePage* made = nullptr;
    // The window owns the page; made is only a borrowed pointer, read while the window is still
    // open.
    HostedPageMaker maker = [&](SettingsHost& host) {
      auto page = std::make_unique<FakePage>(host);
      made = page.get();
      return page;
    };
    (entry == kOtherGuiCreator ? p.services.guiDesigner : p.services.guiTheme) = maker;
    p.project.OtherEntry(entry) = "design";
    // Only the GUI Creator page is handed this row (checked below). After the window closes, the
    // opener's row reads 0.
    p.opener.SetManagerRow(3);
    EXPECT_TRUE(p.Open(entry, [&](OtherView& w) {
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(made->loaded, "design");
      EXPECT_EQ(made->managerRow, entry == kOtherGuiCreator ? 3 : -1);
      EXPECT_EQ(made->ctrl.GetParent(), &w);
      // The hosted control is parented to the window and sized to fill it.
      EXPECT_EQ(made->ctrl.GetRect().size(), w.GetSize());
      made->owner.SetModify(true);
      EXPECT_TRUE(w.GetTitle().endsWith('*'));
      made->owner.SaveAndExit();
    }));
    // The theme page's pictures are not part of the entry.
    EXPECT_EQ(p.project.Other()[std::size_t(entry)], entry == kOtherGuiCreator ? "design+stored" : "");
    EXPECT_EQ(p.opener.ManagerRow(), 0);
  }
}

// A window built without makers has no hosted page for the GUI Creator. StoreAsset still returns
// the loaded bytes instead of losing them.
TEST(SettingsWindow, AGuiCreatorEntryWithoutItsPageKeepsItsData) {
  testing::Project p;
  p.project.OtherEntry(kOtherGuiCreator) = "screens";
  OtherView w;
  w.SetKind(kOtherGuiCreator, "screens");
  EXPECT_EQ(w.StoreAsset(), "screens");
}

}  // namespace
}  // namespace ORV
