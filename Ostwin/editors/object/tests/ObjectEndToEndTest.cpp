// From the editor's windows to the player: an object's Create, Run and Draw
// scripts and a script item are typed into their windows (opened by the
// framework's opener from a factory holding the two windows as main
// registers them), stored, written
// by the core into "main.script" and "data", and played by the real player
// headless: the last frame shows what Draw drew, the log what the script
// item printed.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <algorithm>

#include "EditorFactory.h"
#include "ItemOpener.h"
#include "MouseInput.h"
#include "ObjectView.h"
#include "ObjectWindow.h"
#include "ScriptView.h"
#include "ScriptWindow.h"
#include "playerrun.h"
#include "gameoutput/RunFiles.h"
#include "runprojectbuilder.h"
#include "RecordedMessages.h"

namespace ORV {
namespace {

using namespace ORV::testing;
using K = ResourceKind;

constexpr int kMaxFrames = 60;  // a safety net: the game ends itself

const std::string kCreate = "shout();";
const std::string kRun = "ticks = ticks + 1; if (ticks >= 3) game_exit();";
const std::string kDraw = "draw_color(16776960, 255); draw_rect(100, 100, 110, 110, 1);";
const std::string kShout = "image_load(\"printed by shout\");";

using kittest::ClickOn;

// What the user does in each window: types the texts, then "Save".
void Drive(Upp::Ctrl& window) {
  window.SyncLayout();
  if (auto* object = dynamic_cast<ObjectView*>(&window)) {
    kittest::MouseInput mouse(*object);
    const std::string* texts[] = {&kCreate, &kRun, &kDraw};
    for (int page = 0; page < 3; ++page) {
      const QPoint row(40, GUI_EX::OutLook::kRowHeight * page + 16);
      mouse.Click(object->outlook.mapTo(object, object->outlook.GetView().topLeft() + row));
      ASSERT_EQ(object->GetPage(), page);
      QTest::keyClicks(&object->Pane(page).editor, QString::fromStdString(*texts[page]));
    }
    ClickOn(*object, object->save);
  } else if (auto* script = dynamic_cast<ScriptView*>(&window)) {
    QTest::keyClicks(&script->pane.editor, QString::fromStdString(kShout));
    ClickOn(*script, script->save);
  } else {
    ADD_FAILURE() << "an unexpected window";
  }
}

QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }

TEST(ObjectEndToEnd, ScriptsTypedIntoTheWindowsPlayInThePlayer) {
  ProjectModel project;
  SetStatics(project, {{"ticks", "0"}});
  AddScript(project, "shout");
  AddObject(project, "painter");
  MapBlob level;
  level.nextInstanceId = 1;
  level.instances = {{0, std::uint16_t(project.ObjectIndexToId(0)), 0, 0, 0}};
  level.background = 0x00785A1Eu;
  AddLayer(project, "level", level);
  GameSettings game;
  game.title = "typed";
  game.width = 160;
  game.height = 120;
  game.maxFps = -1;
  SetGame(project, game);

  ORV::testing::RecordedMessages messages{ORV::testing::Unexpected::Fails};
  DefaultImages images;
  ASSERT_TRUE(ReadDefaultBin(WriteDefaultBin(BuiltinDefaultBinEntries()), images));
  const ScriptApiCatalogue catalogue = ManifestCatalogue();
  EditorFactory factory;
  factory.Register(K::Object,
                   [&](EditorHost& host) { return std::make_unique<ObjectWindow>(host, catalogue); });
  factory.Register(K::Script,
                   [&](EditorHost&) { return std::make_unique<ScriptWindow>(catalogue, nullptr, messages); });
  ItemOpener opener(project, factory, {});
  {
    kittest::ScopedModalDriver driver(Drive);
    ASSERT_TRUE(opener.Open(K::Object, 0));
    ASSERT_TRUE(opener.Open(K::Script, 0));
  }
  const auto blob = ReadObjectBlob(project.Objects()[0].blob);
  ASSERT_TRUE(blob);
  EXPECT_EQ(blob->events, (std::vector<std::string>{kCreate, kRun, kDraw, ""}));
  EXPECT_EQ(project.Scripts()[0].text, kShout);

  const RunFolder run(kMaxFrames);
  NoProgress none;
  const RunFilesResult written = WriteRunFiles(run.Path(), project, images, none);
  ASSERT_EQ(written.status, RunFilesResult::Status::Ok) << written.message;
  const std::string script = run.Read("main.script");
  for (const std::string& text : {kCreate, kRun, kDraw, kShout})
    EXPECT_NE(script.find(text), std::string::npos);

  ASSERT_EQ(run.Play(), 0) << run.Read("stderr.txt");

  const std::vector<std::string> log = run.Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Error: LoadImageFromFile - 1: printed by shout"), 1)
      << run.Read("log.log");

  const auto frames = run.Frames();
  ASSERT_FALSE(frames.empty());
  EXPECT_LT(frames.size(), std::size_t(kMaxFrames)) << "game_exit from Run ended the game";
  const QImage last =
      QImage(QString::fromStdString(frames.back().string())).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(last.size(), QSize(160, 120));
  EXPECT_EQ(Rgb(last, 105, 105), 0xFFFF00u) << "what Draw drew";
  EXPECT_EQ(Rgb(last, 50, 50), qRgb(30, 90, 120) & 0xFFFFFFu) << "the layer's background";
}

}  // namespace
}  // namespace ORV
