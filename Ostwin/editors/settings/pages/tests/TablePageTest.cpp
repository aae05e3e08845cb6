// The table pages on the kit: the Static page's commands through its
// buttons with a recording host, the Game Setting page's "Default", the
// Colors swatches, and every table page rendered into
// settings_table_pages.png in the build folder.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <string>
#include <vector>

#include "FixedRows.h"
#include "CountingHost.h"
#include "MouseInput.h"
#include "PeakResident.h"
#include "PixelProbe.h"
#include "TablePage.h"
#include "savedformats/StaticVariables.h"

namespace ORV {
namespace {

// A click on the table's row 1 (below the header), at its left end.
void ClickTableRowOne(TablePage& page) {
  SettingsTable& table = page.Table();
  kittest::ClickAt(page, table, table.GetView().topLeft() + QPoint(5, 2 * SettingsTable::kRowHeight + 3));
}

TEST(TablePage, StaticButtonsDriveTheModelAndNotifyTheHost) {
  ORV::testing::CountingHost host;
  TablePage page;
  page.host = &host;
  page.SetRect(0, 0, 640, 400);
  page.SetKind(kOtherStatic, WriteStaticVariables({{"b", "2"}, {"a", "1"}}));
  page.show();
  page.SyncLayout();
  EXPECT_EQ(host.modified, 0);
  EXPECT_EQ(page.Table().rows.size(), 2u);
  // Delete, Clear, Sort, Move up, Move down, without and with a current row.
  auto enabled = [&] {
    std::vector<bool> out;
    for (int i = 1; i < 6; ++i) out.push_back(page.KindButton(i).IsEnabled());
    return out;
  };
  EXPECT_EQ(enabled(), (std::vector<bool>{false, true, true, false, false}));
  ClickTableRowOne(page);
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, false}));
  kittest::ClickOn(page, page.KindButton(4));  // Move up
  EXPECT_EQ(page.Table().rows[0][0], "a");
  EXPECT_EQ(page.Table().current, 0);
  EXPECT_EQ(host.modified, 1);
  kittest::ClickOn(page, page.KindButton(0));  // Add
  EXPECT_EQ(page.Table().rows.size(), 3u);
  EXPECT_EQ(page.StoreAsset(), WriteStaticVariables({{"a", "1"}, {"b", "2"}, {"", ""}}));
  kittest::ClickOn(page, page.SaveButton());
  EXPECT_EQ(host.saved, 1);
}

// A value of millions of characters is painted for the part the view
// shows: the paint holds nothing near the value's size.
TEST(TablePage, AVeryLongValueCostsThePaintWhatShows) {
  TablePage page;
  page.SetRect(0, 0, 640, 400);
  page.SetKind(kOtherStatic, WriteStaticVariables({{"a", std::string(std::size_t{4} << 20, '7')}}));
  page.show();
  page.SyncLayout();
  ORV::testing::ResetPeakResident();
  const QImage shown = kittest::Grab(page);
  EXPECT_LT(ORV::testing::PeakResidentGrowth(), std::size_t{16} << 20);
  EXPECT_FALSE(shown.isNull());
}

// The Language page's Delete and Clear, like the Static page's, follow the
// list: nothing to delete without a current row, nothing to clear when empty.
TEST(TablePage, LanguageDeleteAndClearFollowTheList) {
  ORV::testing::CountingHost host;
  TablePage page;
  page.host = &host;
  page.SetRect(0, 0, 640, 400);
  page.SetKind(kOtherLanguage, "");
  page.show();
  page.SyncLayout();
  auto enabled = [&] {
    return std::vector<bool>{page.KindButton(1).IsEnabled(), page.KindButton(2).IsEnabled()};
  };
  EXPECT_EQ(enabled(), (std::vector<bool>{false, false}));
  kittest::ClickOn(page, page.KindButton(0));  // Add
  kittest::ClickOn(page, page.KindButton(0));
  ASSERT_EQ(page.Table().rows.size(), 2u);
  EXPECT_EQ(enabled(), (std::vector<bool>{false, true}));
  ClickTableRowOne(page);
  EXPECT_EQ(page.Table().current, 1);
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true}));
  kittest::ClickOn(page, page.KindButton(1));  // Delete
  EXPECT_EQ(page.Table().rows.size(), 1u);
  EXPECT_EQ(enabled(), (std::vector<bool>{false, true}));
  kittest::ClickOn(page, page.KindButton(2));  // Clear
  EXPECT_TRUE(page.Table().rows.empty());
  EXPECT_EQ(enabled(), (std::vector<bool>{false, false}));
}

TEST(TablePage, GameSettingDefaultIsNoModificationAndColorsShowTheirValue) {
  ORV::testing::CountingHost host;
  TablePage game;
  game.host = &host;
  game.SetRect(0, 0, 640, 400);
  game.SetKind(kOtherGameSetting, WriteGameSettings({"Mine", 800, 600, 60}));
  game.show();
  game.SyncLayout();
  kittest::ClickOn(game, game.KindButton(0));  // Default
  EXPECT_EQ(game.StoreAsset(), WriteGameSettings({}));
  EXPECT_EQ(host.modified, 0);

  TablePage colors;
  colors.SetRect(0, 0, 400, 400);
  colors.SetKind(kOtherColors, "garbage is not read");
  EXPECT_EQ(colors.StoreAsset(), "");
  colors.show();
  const QImage img = kittest::Grab(colors);
  // Row 3 (0x1F497D) in the last column, below the ribbon and the header.
  const int y = GUI_EX::Ribbon::FullHeight() + SettingsTable::kRowHeight * 4 + 10;
  EXPECT_EQ(kittest::PixelHex(img, 350, y), "#1f497d");
}

TEST(TablePage, RowsThatDoNotFitScrollUnderTheHeader) {
  std::vector<ScriptVariable> vars;
  for (int i = 0; i < 40; ++i) vars.push_back({"v" + std::to_string(i), std::to_string(i)});
  TablePage page;
  page.SetRect(0, 0, 400, 300);
  page.SetKind(kOtherStatic, WriteStaticVariables(vars));
  page.show();
  page.SyncLayout();
  SettingsTable& t = page.Table();
  EXPECT_TRUE(t.ScrollBar().IsShown());
  kittest::MouseInput in(page);
  const auto inPage = [&](QPoint p) { return t.mapTo(&page, p); };
  in.Wheel(inPage(QPoint(5, 50)), -120);  // one notch: three rows
  EXPECT_EQ(t.ScrollPos(), 3 * SettingsTable::kRowHeight);
  // The first row under the header is now row 3, picked and edited there.
  in.Click(inPage(QPoint(5, SettingsTable::kRowHeight + 3)));
  EXPECT_EQ(t.current, 3);
  EXPECT_EQ(t.CellAt(QPoint(5, 3)).first, -1) << "the header is not a row";
  in.DoubleClick(inPage(t.CellRect(3, 1).center()));
  ASSERT_TRUE(t.TextEditor().IsShown()) << "a double click on a value edits it";
  EXPECT_EQ(t.TextEditor().GetRect().top(), SettingsTable::kRowHeight);
  QTest::keyClick(&t.TextEditor().Line(), Qt::Key_Escape);
  EXPECT_FALSE(t.TextEditor().IsShown()) << "Escape ends the edit";
  // Down at the last row shown scrolls it into view.
  for (int i = 0; i < 20; ++i) QTest::keyClick(&t, Qt::Key_Down);
  EXPECT_EQ(t.current, 23);
  EXPECT_GE(t.CellRect(23, 0).top(), SettingsTable::kRowHeight);
  EXPECT_LE(t.CellRect(23, 0).bottom(), t.GetSize().height());

  TablePage few;
  few.SetRect(0, 0, 400, 300);
  few.SetKind(kOtherGameSetting, WriteGameSettings({}));
  few.show();
  few.SyncLayout();
  EXPECT_FALSE(few.Table().ScrollBar().IsShown());
}

TEST(TablePage, EveryTablePageRendersToPng) {
  const std::vector<std::pair<int, std::string>> kinds{
      {kOtherColors, ""},
      {kOtherStatic, WriteStaticVariables({{"score", "0"}, {"player_name", "\"Ann\""}, {"lives", "3"}})},
      {kOtherGameSetting, WriteGameSettings({})},
      {kOtherVersion, ""},
      {kOtherStatistics, ""},
      {kOtherLanguage, ""}};
  const QSize size(560, 420);
  QImage sheet(size.width() * 2, size.height() * 3, QImage::Format_ARGB32);
  sheet.fill(Qt::gray);
  QPainter p(&sheet);
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    TablePage page;
    page.SetRect(QRect(QPoint(0, 0), size));
    page.SetKind(kinds[i].first, kinds[i].second);
    if (kinds[i].first == kOtherStatic)
      page.Table().LeftDown(QPoint(5, 2 * SettingsTable::kRowHeight + 3), 0);
    page.show();
    const QImage img = kittest::Grab(page);
    EXPECT_NE(kittest::PixelHex(img, size.width() - 5, size.height() - 5), "#000000");
    p.drawImage(int(i % 2) * size.width(), int(i / 2) * size.height(), img);
  }
  p.end();
  ASSERT_TRUE(kittest::SavePng(sheet, "settings_table_pages.png"));
}

}  // namespace
}  // namespace ORV
