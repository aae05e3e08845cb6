// The sprite window as the shell opens it: registered in the factory,
// opened through the ItemOpener on a project's sprite, driven with real
// events, and what the project holds afterwards; the close protocol; and a
// rendered picture of the window with frames and the preview.
#include <gtest/gtest.h>

#include "EditorImg.h"
#include "ImageList.h"
#include "ItemOpener.h"
#include "PaintImg.h"
#include "seams/Questions.h"
#include "Scheduler.h"
#include "ShowMessage.h"
#include "SpriteEditor.h"
#include "SpriteTestSupport.h"
#include "QuestionBoxAnswers.h"

namespace ORV {
namespace {

using namespace ORV::testing;
using K = ResourceKind;

// The colours are opaque ARGB values for the frames built with Solid.
constexpr QRgb kEditorRed = 0xffff0000, kEditorGreen = 0xff00ff00, kEditorBlue = 0xff0000ff;

// A project with one sprite of two frames, the real registry and an opener.
struct Shell {
  // One sprite row with two 16x16 frames, red then green, at origin (3, -4): the values the first
  // test expects the window to show.
  Shell() {
    const int row = project.NewItem(K::Sprite, -1);
    SpriteRecord& s = project.At<K::Sprite>(row);
    s.frames = {Solid(16, 16, kEditorRed), Solid(16, 16, kEditorGreen)};
    s.originX = 3;
    s.originY = -4;
  }
  ProjectModel project;
  RegisteredEditors editors;
  std::vector<std::pair<K, int>> stored;
  // The opener's second callback records each (kind, row) the shell is asked to store; the tests
  // check it was called exactly once, or not at all.
  ItemOpener opener{
      project, editors.factory, {{}, [this](K k, int row) { stored.emplace_back(k, row); }, {}, {}}};
};

// Runs `user` inside the sprite window's modal run; the inner questions are
// answered by `answers`.
struct InWindow {
  // The driver runs `user` once the modal window is up; SyncLayout runs first so controls have
  // their geometry before anything is clicked.
  explicit InWindow(std::function<void(SpriteView&)> user)
      : driver([user](Upp::Ctrl& w) {
          // Throws std::bad_cast if the modal window is not a SpriteView.
          auto& view = dynamic_cast<SpriteView&>(w);
          view.SyncLayout();
          user(view);
        }) {}
  kittest::ScopedModalDriver driver;
};

// Duplicating frame 0 appends a red frame (red, green, red), and moving it one place left gives
// the red, red, green the test expects stored.
TEST(SpriteEditorTest, TheShellOpensTheSpriteAndStoresWhatWasSaved) {
  Shell shell;
  bool sawWindow = false;
  {
    InWindow run([&](SpriteView& view) {
      sawWindow = true;
      EXPECT_EQ(view.GetTitle().toStdString(), shell.project.List<K::Sprite>()[0].name);
      EXPECT_EQ(view.frames.Count(), 2);
      EXPECT_EQ(view.GetOrigin(), QPoint(3, -4));
      ClickOn(view, view.list);  // the list takes the keys
      view.list.SetCursor(0);
      QTest::keyClick(&view.list, Qt::Key_D, Qt::ControlModifier);
      QTest::keyClick(&view.list, Qt::Key_Left, Qt::ControlModifier);
      // The origin fields are on tab 3, so the test switches tabs and relays out before typing,
      // then returns to tab 0 where Save sits.
      view.ribbon.SetTab(3);
      view.SyncLayout();
      view.originY.Line().selectAll();
      QTest::keyClicks(&view.originY.Line(), "12");
      view.ribbon.SetTab(0);
      view.SyncLayout();
      ClickOn(view, view.save);
    });
    // Open runs the modal window and returns once Save has closed it; true means something was
    // stored.
    EXPECT_TRUE(shell.opener.Open(K::Sprite, 0));
  }
  EXPECT_TRUE(sawWindow);
  const SpriteRecord& s = shell.project.List<K::Sprite>()[0];
  ASSERT_EQ(s.frames.size(), 3u);
  EXPECT_EQ(Pixel(s.frames[0], 0, 0), "#ff0000");
  EXPECT_EQ(Pixel(s.frames[1], 0, 0), "#ff0000");
  EXPECT_EQ(Pixel(s.frames[2], 0, 0), "#00ff00");
  EXPECT_EQ(s.originX, 3);
  EXPECT_EQ(s.originY, 12);
  EXPECT_EQ(shell.stored, (std::vector<std::pair<K, int>>{{K::Sprite, 0}}));
}

// Each case edits or not, clicks Exit, and answers the close question; the stored frame count at
// the end shows whether the edit was kept.
TEST(SpriteEditorTest, ClosingAskedWhileModified) {
  struct Case {
    const char* name;
    bool edit;
    int answer;  // to the close question; 0: none asked
    bool stored;
    bool stillOpen;
  } cases[] = {
      {"unchanged Exit asks nothing", false, 0, false, false},
      {"modified, Yes stores", true, Upp::IDYES, true, false},
      {"modified, No drops", true, Upp::IDNO, false, false},
      {"modified, Cancel keeps the window open", true, Upp::IDCANCEL, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shell shell;
    std::vector<std::string> asked;
    bool open = false;
    {
      InWindow run([&](SpriteView& view) {
        if (c.edit) {
          view.list.SetCursor(1);
          // Deleting frame 1 marks the sprite modified and leaves one frame, the count a stored
          // result shows.
          view.OnAction(SpriteView::kDelete);
        }
        ClickOn(view, view.exit);
        open = view.isVisible();
        // After Cancel the window stays open, so the test breaks the modal loop itself to let Open
        // return.
        if (open) view.Break(Upp::IDCANCEL);
      });
      // An empty queue for the case where no question should be asked.
      QuestionBoxAnswers box(c.answer ? std::deque<int>{c.answer} : std::deque<int>{});
      EXPECT_EQ(shell.opener.Open(K::Sprite, 0), c.stored);
      for (const QuestionBoxAnswers::Asked& q : box.asked)
        asked.push_back(q.title.toStdString() + ": " + q.text.toStdString());
    }
    EXPECT_EQ(open, c.stillOpen);
    if (c.answer)
      EXPECT_EQ(asked, std::vector<std::string>{"Confirm: " + shell.project.List<K::Sprite>()[0].name +
                                                " has been changed. Save Changes?"});
    else
      EXPECT_TRUE(asked.empty());
    EXPECT_EQ(shell.project.List<K::Sprite>()[0].frames.size(), c.stored ? 1u : 2u);
  }
}

TEST(SpriteEditorTest, RendersWithFramesAndThePreview) {
  // The test scheduler drives the preview's timer, so Advance stands in for elapsed time.
  Upp::TestScheduler scheduler;
  ScriptedDialogs dialogs;
  ScriptedFiles files;
  RecordedMessages messages;
  SpriteView view(SpriteViewServices{dialogs, files, messages, nullptr});
  std::vector<QImage> frames;
  // Five 48x64 frames, each with a disk whose centre moves 6 pixels down per frame and whose hue
  // is 60 degrees further round.
  for (int i = 0; i < 5; ++i) {
    QImage img(48, 64, QImage::Format_RGBA8888);
    img.fill(Qt::transparent);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 48; ++x)
        if ((x - 24) * (x - 24) + (y - 20 - i * 6) * (y - 20 - i * 6) < 140)
          img.setPixelColor(x, y, QColor::fromHsv(i * 60, 200, 230));
    frames.push_back(img);
  }
  view.SetItemName("ball");
  view.LoadAsset(frames);
  view.resize(760, 420);
  view.show();
  view.SyncLayout();
  // Adds a blank frame, making six frames and marking the window modified, which the "ball*" title
  // reflects.
  view.OnAction(SpriteView::kAdd);
  view.list.SetCursor(2);
  view.OnAction(SpriteView::kStates);
  view.OnAction(SpriteView::kPreview);
  // 400 ms of ticks, so the preview has moved on from its first frame before the grab.
  scheduler.Advance(400);
  view.SyncLayout();
  const QImage shot = kittest::Grab(view);
  EXPECT_TRUE(kittest::SavePng(shot, "sprite_editor.png"));
  EXPECT_EQ(view.GetTitle(), "ball*");
  // The strip's grey shows left of the preview; the preview's panel on the right.
  const QPoint inList = view.list.mapTo(&view, QPoint(view.list.width() - 5, 150));
  EXPECT_EQ(kittest::PixelHex(shot, inList.x(), inList.y()), "#e6e6e6");
  EXPECT_EQ(view.preview.width(), 145);
  view.ribbon.SetTab(3);
  view.SyncLayout();
  EXPECT_TRUE(kittest::SavePng(kittest::Grab(view), "sprite_editor_setting.png"));
  view.ribbon.SetTab(1);
  view.SyncLayout();
  EXPECT_TRUE(kittest::SavePng(kittest::Grab(view), "sprite_editor_image.png"));
  view.ribbon.SetTab(2);
  view.SyncLayout();
  EXPECT_TRUE(kittest::SavePng(kittest::Grab(view), "sprite_editor_import.png"));

  SPRITE::InsertImage insert;
  insert.show();
  insert.SyncLayout();
  EXPECT_TRUE(kittest::SavePng(kittest::Grab(insert), "sprite_insert_image.png"));
}

// Each button shows its own picture, from the editor's list or the
// painter's (the test skin gives every picture of every list its own colour).
TEST(SpriteEditorTest, EveryRibbonButtonShowsItsPictureAndLabel) {
  // Under the test skin each picture has its own colour, so the image comparison below tells
  // pictures apart.
  GUI_EX::TestSkinScope skin;
  ScriptedDialogs dialogs;
  ScriptedFiles files;
  RecordedMessages messages;
  SpriteView view(SpriteViewServices{dialogs, files, messages, nullptr});
  struct B {
    GUI_EX::ButtonEx& button;
    QImage image;
    const char* label;
  };
  const B cases[] = {
      {view.save, EditorImg::SaveSprite(), "Save"},
      {view.exit, EditorImg::Cancel(), "Exit"},
      {view.paste, EditorImg::Paste(), "Paste"},
      {view.cut, EditorImg::Cut(), "Cut"},
      {view.copy, EditorImg::Copy(), "Copy"},
      {view.undo, EditorImg::Undo(), "Undo"},
      {view.redo, EditorImg::Redo(), "Redo"},
      {view.add, EditorImg::AddSpriteFrame(), "Add"},
      {view.edit, EditorImg::sprite_edit(), "Edit"},
      {view.duplicate, EditorImg::Duplicate(), "Duplicate"},
      {view.remove, EditorImg::Delete(), "Delete"},
      {view.clear, EditorImg::Clear(), "Clear"},
      {view.previewButton, EditorImg::sprite_preview(), "Preview"},
      {view.resizeCanvas, PaintImg::ResizeCanvas(), "Resize canvas"},
      {view.resizeImage, PaintImg::ResizeImage(), "Resize image"},
      {view.crop, PaintImg::ImageCrop(), "Crop"},
      {view.rotate, PaintImg::Rotate(), "Rotate"},
      {view.clockwise, PaintImg::Rotatec(), "Clockwise"},
      {view.antiClockwise, PaintImg::Rotateac(), "Anti clockwise"},
      {view.load, EditorImg::OpenSprite(), "Load"},
      {view.fromStrip, EditorImg::OpenSprite(), "From strip"},
      {view.saveStrip, EditorImg::ImageToFile(), "Save strip"},
      {view.left, EditorImg::moveleft(), "Left"},
      {view.right, EditorImg::moveright(), "Right"},
  };
  for (const B& c : cases) {
    SCOPED_TRACE(c.label);
    // The label's text and image must both match the table entry.
    EXPECT_EQ(c.button.label.text, c.label);
    EXPECT_FALSE(c.image.isNull());
    EXPECT_EQ(c.button.label.image, c.image);
  }
}

}  // namespace
}  // namespace ORV
