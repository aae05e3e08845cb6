// The info text page and the declaration cell on the kit: the page's command
// table with a recording host, its button states, and the rendered pages
// (settings_info_page.png, settings_declaration_cell.png in the build folder).
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <set>
#include <string>
#include <vector>

#include "ArgumentCtrl.h"
#include "InfoView.h"
#include "MouseInput.h"
#include "PixelProbe.h"

namespace ORV {
namespace {

struct RecordingHost : SettingsHost {
  std::vector<std::string> calls;
  void SaveAndExit() override { calls.push_back("save"); }
  void CloseWindow() override { calls.push_back("close"); }
  void SetModify(bool m) override { calls.push_back(m ? "modified" : "unmodified"); }
};

std::vector<bool> States(InfoView& v) {
  std::vector<bool> out;
  for (int c = InfoView::kCut; c < InfoView::kButtonCount; ++c) out.push_back(v.Button(c).IsEnabled());
  return out;  // cut, paste, copy, redo, undo, find, replace, select all
}

TEST(InfoPage, EmptyEntryDisablesEverythingButPaste) {
  QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
  InfoView v;
  v.SetRect(0, 0, 500, 300);
  v.SetText("");
  EXPECT_EQ(States(v), (std::vector<bool>{false, true, false, false, false, false, false, false}));
  QGuiApplication::clipboard()->clear();
  v.OnAction(InfoView::kRefresh);
  EXPECT_FALSE(v.Button(InfoView::kPaste).IsEnabled());
}

TEST(InfoPage, CommandTable) {
  struct Case {
    int command;
    std::string textAfter;
    std::vector<std::string> calls;
  } cases[] = {
      {InfoView::kSave, "line one\r\nline two", {"save"}},
      {InfoView::kExit, "line one\r\nline two", {"close"}},
      {InfoView::kCut, "line two", {"modified"}},
      {InfoView::kUndo, "line one\r\nline two", {}},  // the loaded text cannot be undone
      {InfoView::kFind, "line one\r\nline two", {}},
      {InfoView::kReplace, "line one\r\nline two", {}},
      {42, "line one\r\nline two", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    RecordingHost host;
    InfoView v;
    v.host = &host;
    v.SetRect(0, 0, 500, 300);
    v.SetText("line one\r\nline two");
    v.show();
    v.SyncLayout();
    EXPECT_TRUE(host.calls.empty()) << "loading is no modification";
    v.Editor().SetSelection(0, 9);  // the line break counts one
    if (c.command < InfoView::kButtonCount)
      kittest::ClickOn(v, v.Button(c.command));
    else
      v.OnAction(c.command);  // no button runs it
    EXPECT_EQ(v.StoreAsset(), c.textAfter);
    EXPECT_EQ(host.calls, c.calls);
  }
}

TEST(InfoPage, EditsFollowTheButtonsAndComeBackByteForByte) {
  RecordingHost host;
  InfoView v;
  v.host = &host;
  v.SetRect(0, 0, 500, 300);
  const std::string text = "Game by \xC3\xA9mile\n\ttabbed\r\nend";
  v.SetText(text);
  v.show();
  v.SyncLayout();
  EXPECT_EQ(v.StoreAsset(), text);
  kittest::ClickOn(v, v.Button(InfoView::kSelectAll));
  EXPECT_TRUE(v.Button(InfoView::kCopy).IsEnabled());
  kittest::ClickOn(v, v.Button(InfoView::kCopy));
  EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8().toStdString(), text);
  kittest::ClickOn(v, v.Button(InfoView::kCut));
  EXPECT_EQ(v.StoreAsset(), "");
  EXPECT_EQ(host.calls, std::vector<std::string>{"modified"});
  EXPECT_TRUE(v.Button(InfoView::kUndo).IsEnabled());
  EXPECT_FALSE(v.Button(InfoView::kSelectAll).IsEnabled());
  kittest::ClickOn(v, v.Button(InfoView::kUndo));
  EXPECT_EQ(v.StoreAsset(), text);
  EXPECT_TRUE(v.Button(InfoView::kRedo).IsEnabled());
  EXPECT_EQ(host.calls, (std::vector<std::string>{"modified", "modified"}));
  kittest::ClickOn(v, v.Button(InfoView::kPaste));
  // The pasted text replaces the selection; its line breaks take the text's
  // own line ending.
  EXPECT_EQ(v.StoreAsset(), "Game by \xC3\xA9mile\n\ttabbed\nend");
  EXPECT_EQ(host.calls.back(), "modified");
}

TEST(InfoPage, RendersToPng) {
  InfoView v;
  v.SetRect(0, 0, 640, 320);
  v.SetText("My first game\n\nUse the arrow keys to move.\nCollect every star before the time runs out.");
  v.show();
  const QImage img = kittest::Grab(v);
  ASSERT_TRUE(kittest::SavePng(img, "settings_info_page.png"));
  // The editor below the ribbon is white where no text is.
  EXPECT_EQ(kittest::PixelHex(img, 600, 300), "#ffffff");
}

TEST(DeclarationCell, PaintsTypesNameAndArgumentsInTheirColours) {
  ArgumentCtrl cell;
  cell.SetRect(0, 0, 240, 22);
  cell.decl = {kTypeString, "abcd", {kTypeReal, kTypeString}};
  cell.show();
  const QImage img = kittest::Grab(cell);
  ASSERT_TRUE(kittest::SavePng(img, "settings_declaration_cell.png"));
  // Text is smoothed: count the pixels leaning to each ink.
  int orange = 0, blue = 0, black = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      orange += c.red() > 200 && c.green() < 170 && c.blue() < 120;
      blue += c.blue() > 200 && c.red() < 120 && c.green() < 120;
      black += c.red() < 80 && c.green() < 80 && c.blue() < 80;
    }
  EXPECT_GT(orange, 20);  // the type words
  EXPECT_GT(blue, 20);    // the name
  EXPECT_GT(black, 5);    // the brackets and commas
  cell.decl.name.clear();
  const QImage blank = kittest::Grab(cell);
  EXPECT_EQ(blank.pixel(120, 11), blank.pixel(1, 1));
}

}  // namespace
}  // namespace ORV
