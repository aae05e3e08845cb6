// Every page of the settings window as the user sees it, written into
// settings_window_<entry>.png and settings_function_dialog.png in the build
// folder; probes that the ribbons show their icons and that the colour cells
// carry their colours.
#include <gtest/gtest.h>

#include "ArgumentView.h"
#include "EditorImg.h"
#include "PixelProbe.h"
#include "PlugInDeclarations.h"
#include "SettingsWindowFixture.h"
#include "VersionInfo.h"
#include "savedformats/GameSettings.h"
#include "savedformats/StaticVariables.h"

namespace ORV {
namespace {

// Gives each entry a sample of stored content to render. Only Static, Game Info, Game Setting and
// Plug-In get one; every other entry gets the empty string and opens with whatever its page shows
// for an empty entry.
std::string Entry(int entry) {
  switch (entry) {
    case kOtherStatic:
      return WriteStaticVariables({{"score", "0"}, {"player_name", "\"Ann\""}, {"lives", "3"}});
    case kOtherGameInfo:
      return "A small game.\r\nArrows move, Space jumps.";
    case kOtherGameSetting:
      return WriteGameSettings({"My Game", 320, 240, 60});
    case kOtherPlugIn:
      return WritePlugIns(
          {{"audio", {{0, "play", {1, 0}}, {1, "last_error", {}}}}, {"net", {{0, "send", {1}}}}});
    default:
      return {};
  }
}

TEST(SettingsWindowSheet, EveryPageRendersWithItsIcons) {
  // The GUI pages as the program hosts them.
  testing::Project p;
  // Walks every entry index from 0 up to kOtherEntryCount, so a page added to the registry is
  // pictured without touching the test.
  for (int entry = 0; entry < kOtherEntryCount; ++entry) {
    SCOPED_TRACE(entry);
    // Builds the window with the fixture's GUI designer and theme makers, so the GUI entries show
    // hosted pages as the program opens them rather than an empty window.
    OtherView w(p.services.guiDesigner, p.services.guiTheme);
    w.SetItemName(OtherEntryNames[std::size_t(entry)]);
    w.SetKind(entry, Entry(entry));
    // Presses one row height plus 3 pixels down, which lands in the first row under the header.
    // The plug-in picture therefore shows a selected plug-in.
    if (entry == kOtherPlugIn) w.PlugIns().PlugInList().LeftDown(QPoint(5, SettingsTable::kRowHeight + 3), 0);
    // Leaves the editor open on row 1's value, so the picture also shows how a cell looks while it
    // is being edited.
    if (entry == kOtherStatic) w.Tables().Table().StartEdit(1, 1);
    w.show();
    w.SyncLayout();
    const QImage img = kittest::Grab(w);
    ASSERT_TRUE(kittest::SavePng(img, "settings_window_" + std::to_string(entry) + ".png"));
    // 640 by 480 is the window's own size; nothing in this test resizes it.
    EXPECT_EQ(img.size(), QSize(640, 480));
    // No page leaves the window's client area as bare window ground.
    EXPECT_NE(kittest::PixelHex(img, 320, 300), kittest::PixelHex(img, 320, 2));
  }
}

// The windows are never shown here: the icon is set on each button's label when SetKind builds the
// page.
TEST(SettingsWindowSheet, RibbonButtonsCarryTheirIcons) {
  OtherView table, info, plugIns;
  table.SetKind(kOtherStatic, "");
  info.SetKind(kOtherGameInfo, "");
  plugIns.SetKind(kOtherPlugIn, "");
  struct Case {
    const char* name;
    // The case holds a reference, so the three windows declared above must outlive the array.
    GUI_EX::ButtonEx& button;
    QImage icon;
  } cases[] = {
      {"table Save", table.Tables().SaveButton(), EditorImg::SaveObject()},
      {"table Exit", table.Tables().ExitButton(), EditorImg::Cancel()},
      {"static Add", table.Tables().KindButton(0), EditorImg::plus()},
      {"static Delete", table.Tables().KindButton(1), EditorImg::minus()},
      {"info Paste", info.Info().Button(InfoView::kPaste), EditorImg::Paste()},
      {"info Select All", info.Info().Button(InfoView::kSelectAll), EditorImg::Select_all()},
      {"plug-in Save", plugIns.PlugIns().Button(0), EditorImg::SaveFont()},
      {"plug-in Delete", plugIns.PlugIns().Button(3), EditorImg::Delete()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this check, a missing resource would give two null images, and those compare equal,
    // so the check below would pass anyway.
    EXPECT_FALSE(c.icon.isNull());
    EXPECT_EQ(c.button.label.image, c.icon);
  }
}

TEST(SettingsWindowSheet, ColourCellsAreFilledWithTheirValue) {
  OtherView w;
  w.SetKind(kOtherColors, "");
  w.show();
  w.SyncLayout();
  const QImage img = kittest::Grab(w);
  SettingsTable& t = w.Tables().Table();
  // Row 3 is color.dark_blue, 0x1F497D.
  const QPoint p = t.mapTo(&w, t.CellRect(3, 3).center());
  EXPECT_EQ(kittest::PixelHex(img, p.x(), p.y()), "#1f497d");
}

TEST(SettingsWindowSheet, FunctionDialogRenders) {
  // The dialog is built from a declaration, and Declaration() must hand that same declaration back
  // before any user input.
  ArgumentView d({1, "abcd", {0, 1}});
  d.show();
  d.SyncLayout();
  EXPECT_EQ(d.Declaration(), (FunctionDeclaration{1, "abcd", {0, 1}}));
  ASSERT_TRUE(kittest::SavePng(kittest::Grab(d), "settings_function_dialog.png"));
  // A default-built dialog is pictured too, in its own file, so the layout with no name and no
  // arguments can be seen.
  ArgumentView empty;
  empty.show();
  empty.SyncLayout();
  ASSERT_TRUE(kittest::SavePng(kittest::Grab(empty), "settings_function_dialog_empty.png"));
}

}  // namespace
}  // namespace ORV
