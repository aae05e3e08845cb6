// The plug-in page on the kit: its buttons, clicked, drive the model with the dialog
// replaced, every change reaches the host, and the page renders into
// settings_plugin_page.png in the build folder.
#include <gtest/gtest.h>

#include <optional>

#include "CountingHost.h"
#include "MouseInput.h"
#include "PixelProbe.h"
#include "PlugInView.h"

namespace ORV {
namespace {

TEST(PlugInPage, ButtonsDriveTheListsAndNotifyTheHost) {
  ORV::testing::CountingHost host;
  PlugInView page;
  page.host = &host;
  page.SetRect(0, 0, 640, 400);
  page.show();
  page.SyncLayout();
  // A real click in the middle of the button, where it shows on the page.
  auto click = [&page](int button) { kittest::ClickOn(page, page.Button(button)); };
  std::optional<FunctionDeclaration> answer = FunctionDeclaration{1, "abcd", {0, 1}};
  page.askDeclaration = [&](const FunctionDeclaration&) { return answer; };
  ASSERT_TRUE(page.LoadAsset(""));
  EXPECT_EQ(page.StoreAsset(), std::string(2, '\0'));
  EXPECT_EQ(host.modified, 0);
  EXPECT_FALSE(page.FunctionList().IsShown());

  click(2);  // Lib Add
  EXPECT_EQ(host.modified, 1);
  EXPECT_TRUE(page.FunctionList().IsShown());
  click(5);  // Function Add through the dialog
  EXPECT_EQ(page.FunctionList().rows.size(), 1u);
  answer.reset();
  click(5);  // Cancel adds nothing
  EXPECT_EQ(page.FunctionList().rows.size(), 1u);
  EXPECT_TRUE(page.Button(6).IsEnabled());
  host.modified = 0;
  click(6);  // Function Delete
  EXPECT_TRUE(page.FunctionList().rows.empty());
  EXPECT_EQ(host.modified, 1) << "a deletion marks the window modified";
  click(3);  // Lib Delete
  EXPECT_TRUE(page.PlugInList().rows.empty());
  EXPECT_FALSE(page.Button(3).IsEnabled());
  EXPECT_FALSE(page.Button(5).IsEnabled());
  click(0);
  click(1);
  EXPECT_EQ(host.saved, 1);
  EXPECT_EQ(host.closed, 1);
}

TEST(PlugInPage, RendersToPng) {
  PlugInView page;
  page.SetRect(0, 0, 640, 360);
  ASSERT_TRUE(page.LoadAsset(
      WritePlugIns({{"audio", {{0, "play", {1, 0}}, {1, "last_error", {}}}}, {"net", {{0, "send", {1}}}}})));
  page.show();
  page.SyncLayout();
  SettingsTable& list = page.PlugInList();
  kittest::ClickAt(page, list,
                   list.GetView().topLeft() + QPoint(5, SettingsTable::kRowHeight + 3));  // "audio"
  const QImage img = kittest::Grab(page);
  ASSERT_TRUE(kittest::SavePng(img, "settings_plugin_page.png"));
  EXPECT_EQ(page.FunctionList().rows.size(), 2u);

  PlugInView empty;
  empty.SetRect(0, 0, 640, 360);
  empty.show();
  const QImage grey = kittest::Grab(empty);
  EXPECT_EQ(kittest::PixelHex(grey, 630, 350), "#e7e7e7");
  ASSERT_TRUE(kittest::SavePng(grey, "settings_plugin_page_empty.png"));
}

}  // namespace
}  // namespace ORV
