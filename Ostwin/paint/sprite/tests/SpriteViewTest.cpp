// The sprite editor's commands as a user gives them (ribbon clicks, keys,
// the frame list's menu), each from a few frames and with the questions
// answered in the real dialogs: frame count, labels, frame size, selection,
// modified flag, enabled buttons and pixels afterwards.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "Scheduler.h"
#include "SpriteTestSupport.h"

namespace ORV {
namespace {

using namespace ORV::testing;
using A = testing::ModalAnswers;

// QRgb values as 0xAARRGGBB; kViewHalf's alpha of 0x80 lets the probes show a translucent pixel
// kept as it was pasted.
constexpr QRgb kViewRed = 0xffff0000, kViewGreen = 0xff00ff00, kViewBlue = 0xff0000ff, kViewHalf = 0x80102030;
// The probe text of a fully transparent pixel. A new frame reads as this, and so does the
// uncovered part of a kept-size or enlarged frame.
constexpr const char* kClear = "#00000000";

// One pixel to check after the command: the frame's index, its coordinates and the expected colour
// text from Pixel.
struct Probe {
  int frame, x, y;
  std::string hex;
};

// One row of the command table: the frames loaded, the command and its scripted answers, and
// everything expected afterwards.
struct Case {
  const char* name;
  std::vector<QImage> frames;
  int select;  // clicked before the command; -1: as loaded
  std::function<void(ViewFixture&)> act;
  // Queued for the modal dialogs in the order they open; the test fails if any answer is left
  // over.
  std::vector<A::Answer> answers;
  int count;
  QSize size;
  // The list cursor expected afterwards, -1 for no selection.
  int selected;
  bool modified;
  // The buttons enabled afterwards, of Clear Delete Duplicate Cut Copy Edit Paste Left Right.
  std::string enabled;
  std::vector<Probe> probes;
  // Titles of the modal dialogs asked, in order; empty when the command must ask nothing.
  std::vector<std::string> asked = {};
};

// Lets gtest print a row by its name rather than as the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Names the enabled buttons in a fixed order, separated by spaces, so a row compares one string.
// With only Clear and Paste enabled it gives "Clear Paste".
std::string Enabled(SpriteView& v) {
  const std::pair<const char*, GUI_EX::ButtonEx*> buttons[] = {
      {"Clear", &v.clear}, {"Delete", &v.remove}, {"Duplicate", &v.duplicate},
      {"Cut", &v.cut},     {"Copy", &v.copy},     {"Edit", &v.edit},
      {"Paste", &v.paste}, {"Left", &v.left},     {"Right", &v.right},
  };
  std::string out;
  for (const auto& [name, b] : buttons)
    if (b->IsEnabled()) out += out.empty() ? name : std::string(" ") + name;
  return out;
}

// Turns a ribbon button, given as a pointer to member, into a command that presses it on the row's
// fixture.
auto Button(GUI_EX::RibbonButton SpriteView::*b) {
  return [b](ViewFixture& f) { f.Press(f.view.*b); };
}
auto Key(Qt::Key k, Qt::KeyboardModifiers m = {}) {
  return [k, m](ViewFixture& f) { f.Key(k, m); };
}
// Puts an image on the clipboard, then pastes it with Ctrl+V.
auto PasteKey(QImage img) {
  // The image is captured by value, so it outlives the table that built the lambda.
  return [img](ViewFixture& f) {
    QGuiApplication::clipboard()->setImage(img);
    f.Key(Qt::Key_V, Qt::ControlModifier);
  };
}
// A right click on the frame list's cell (or its empty space), then the
// menu item with the text.
auto Menu(int cell, const char* item) {
  return [cell, item](ViewFixture& f) {
    SpriteListView& list = f.view.list;
    // A negative cell aims 20 pixels in from the list's right edge and 60 down, a point taken as
    // the list's empty space.
    const QPoint p = cell >= 0 ? list.CellRect(cell).center() : QPoint(list.width() - 20, 60);
    // The point is mapped into the view's coordinates because the mouse input goes to the view.
    kittest::MouseInput(f.view).Click(list.mapTo(&f.view, p), Qt::RightButton);
    // ASSERT and FAIL inside a lambda only leave the lambda, but they still mark the test failed.
    ASSERT_TRUE(list.menu.IsMenuOpen());
    for (auto& entry : list.menu.items.items)
      if (entry.label.text == item) {
        ASSERT_TRUE(entry.label.enabled) << item;
        // The action is moved out and the menu closed before the action runs, so the command runs
        // with the menu shut, as after a real pick.
        auto action = std::move(entry.action);
        list.menu.Close();
        action();
        return;
      }
    FAIL() << "no menu item " << item;
  };
}

// The buttons enabled with a frame selected and the clipboard empty. Paste follows the clipboard.
// Left or Right is added when the selected frame has a neighbour on that side, as the rows show
// for the first, middle and last of three.
const std::string kAllSelected = "Clear Delete Duplicate Cut Copy Edit";

std::vector<Case> Cases() {
  // 32 x 32 against 64 x 64 frames, so pasting it asks "Inserting image". Answer 0 keeps 64 x 64
  // and leaves the rest clear; 1 turns every frame to 32 x 32; 2 takes the larger of each side, so
  // 32 x 64 into 64 x 32 gives 64 x 64.
  const QImage small = Solid(32, 32, kViewHalf);
  return {
      {"a new sprite",
       {Solid(64, 64, 0)},
       -1,
       [](ViewFixture&) {},
       {},
       1,
       {64, 64},
       0,
       false,
       kAllSelected,
       {{0, 0, 0, kClear}}},
      {"Delete on the only frame",
       {Solid(64, 64, kViewRed)},
       0,
       Button(&SpriteView::remove),
       {},
       1,
       {64, 64},
       0,
       true,
       kAllSelected,
       {{0, 5, 5, kClear}}},
      {"Delete key on the middle of three",
       Three(),
       1,
       Key(Qt::Key_Delete),
       {},
       2,
       {64, 64},
       1,
       true,
       kAllSelected + " Left",
       {{0, 1, 1, "#ff0000"}, {1, 1, 1, "#0000ff"}}},
      {"Ctrl+X on the middle of three",
       Three(),
       1,
       Key(Qt::Key_X, Qt::ControlModifier),
       {},
       2,
       {64, 64},
       1,
       true,
       kAllSelected + " Paste Left",
       {{0, 1, 1, "#ff0000"}, {1, 1, 1, "#0000ff"}}},
      {"menu Delete on the last of three",
       Three(),
       -1,
       Menu(2, "Delete"),
       {},
       2,
       {64, 64},
       1,
       true,
       kAllSelected + " Left",
       {{1, 1, 1, "#00ff00"}}},
      {"Ctrl+Left on the first frame",
       Three(),
       0,
       Key(Qt::Key_Left, Qt::ControlModifier),
       {},
       3,
       {64, 64},
       0,
       true,
       kAllSelected + " Right",
       {{0, 1, 1, "#ff0000"}}},
      {"Ctrl+Right on the last frame",
       Three(),
       2,
       Key(Qt::Key_Right, Qt::ControlModifier),
       {},
       3,
       {64, 64},
       2,
       true,
       kAllSelected + " Left",
       {{2, 1, 1, "#0000ff"}}},
      {"Left on the last frame",
       Three(),
       2,
       Button(&SpriteView::left),
       {},
       3,
       {64, 64},
       1,
       true,
       kAllSelected + " Left Right",
       {{1, 1, 1, "#0000ff"}, {2, 1, 1, "#00ff00"}}},
      {"Ctrl+Right on the first frame",
       Three(),
       0,
       Key(Qt::Key_Right, Qt::ControlModifier),
       {},
       3,
       {64, 64},
       1,
       true,
       kAllSelected + " Left Right",
       {{0, 1, 1, "#00ff00"}, {1, 1, 1, "#ff0000"}}},
      {"Undo", Three(), 0, Button(&SpriteView::undo), {}, 3, {64, 64}, 0, true, kAllSelected + " Right", {}},
      {"Redo", Three(), 0, Button(&SpriteView::redo), {}, 3, {64, 64}, 0, true, kAllSelected + " Right", {}},
      {"Ctrl+A",
       Three(),
       0,
       Key(Qt::Key_A, Qt::ControlModifier),
       {},
       4,
       {64, 64},
       3,
       true,
       kAllSelected + " Left",
       {{3, 1, 1, kClear}}},
      {"menu Add on empty space",
       Three(),
       0,
       Menu(-1, "Add "),
       {},
       4,
       {64, 64},
       3,
       true,
       kAllSelected + " Left",
       {{3, 1, 1, kClear}}},
      {"Ctrl+D on the first frame",
       Three(),
       0,
       Key(Qt::Key_D, Qt::ControlModifier),
       {},
       4,
       {64, 64},
       3,
       true,
       kAllSelected + " Left",
       {{3, 1, 1, "#ff0000"}}},
      {"Ctrl+C",
       Three(),
       1,
       Key(Qt::Key_C, Qt::ControlModifier),
       {},
       3,
       {64, 64},
       1,
       false,
       kAllSelected + " Paste Left Right",
       {}},
      {"paste of the frame size asks nothing",
       Three(),
       0,
       PasteKey(Solid(64, 64, kViewHalf)),
       {},
       4,
       {64, 64},
       3,
       true,
       kAllSelected + " Paste Left",
       {{3, 63, 63, "#80102030"}}},
      {"paste 32 x 32, keep orginal size",
       Three(),
       0,
       PasteKey(small),
       {A::Insert(0)},
       4,
       {64, 64},
       3,
       true,
       kAllSelected + " Paste Left",
       {{3, 31, 31, "#80102030"}, {3, 32, 32, kClear}, {0, 63, 63, "#ff0000"}},
       {"Inserting image"}},
      {"paste 32 x 32, use new size",
       Three(),
       0,
       PasteKey(small),
       {A::Insert(1)},
       4,
       {32, 32},
       3,
       true,
       kAllSelected + " Paste Left",
       {{3, 31, 31, "#80102030"}, {0, 31, 31, "#ff0000"}},
       {"Inserting image"}},
      {"paste 32 x 32, use maximal size",
       Three(),
       0,
       PasteKey(small),
       {A::Insert(2)},
       4,
       {64, 64},
       3,
       true,
       kAllSelected + " Paste Left",
       {{3, 31, 31, "#80102030"}, {3, 40, 40, kClear}},
       {"Inserting image"}},
      {"paste 32 x 32, cancelled",
       Three(),
       0,
       PasteKey(small),
       {A::InsertCancel()},
       3,
       {64, 64},
       0,
       true,
       kAllSelected + " Paste Right",
       {},
       {"Inserting image"}},
      {"paste 32 x 32, Escape",
       Three(),
       0,
       PasteKey(small),
       {A::Escape()},
       3,
       {64, 64},
       0,
       true,
       kAllSelected + " Paste Right",
       {},
       {"Inserting image"}},
      {"paste 32 x 64 into 64 x 32, use maximal size",
       {Solid(64, 32, kViewRed)},
       0,
       PasteKey(Solid(32, 64, kViewBlue)),
       {A::Insert(2)},
       2,
       {64, 64},
       1,
       true,
       kAllSelected + " Paste Left",
       {{0, 63, 31, "#ff0000"}, {0, 63, 32, kClear}, {1, 31, 63, "#0000ff"}, {1, 32, 0, kClear}},
       {"Inserting image"}},
      {"Clear answered Yes",
       Three(),
       1,
       Button(&SpriteView::clear),
       {A::Prompt(true)},
       1,
       {64, 64},
       0,
       true,
       kAllSelected,
       {{0, 1, 1, kClear}},
       {"Warming"}},
      {"Clear answered No",
       Three(),
       1,
       Button(&SpriteView::clear),
       {A::Prompt(false)},
       3,
       {64, 64},
       1,
       false,
       kAllSelected + " Left Right",
       {{1, 1, 1, "#00ff00"}},
       {"Warming"}},
      {"menu Delete all answered Yes",
       Three(),
       1,
       Menu(1, "Delete all"),
       {A::Prompt(true)},
       1,
       {64, 64},
       0,
       true,
       kAllSelected,
       {{0, 1, 1, kClear}},
       {"Warming"}},
      {"Clockwise on 48 x 32",
       {Solid(48, 32, kViewRed), Solid(48, 32, kViewGreen)},
       0,
       Button(&SpriteView::clockwise),
       {},
       2,
       {32, 48},
       0,
       true,
       kAllSelected + " Right",
       {{0, 31, 47, "#ff0000"}, {1, 0, 0, "#00ff00"}}},
      {"Anti clockwise on 48 x 32",
       {Solid(48, 32, kViewRed)},
       0,
       Button(&SpriteView::antiClockwise),
       {},
       1,
       {32, 48},
       0,
       true,
       kAllSelected,
       {{0, 31, 47, "#ff0000"}}},
      {"Load with nothing chosen",
       Three(),
       0,
       Button(&SpriteView::load),
       {},
       3,
       {64, 64},
       0,
       false,
       kAllSelected + " Right",
       {}},
      {"Save strip with nothing chosen",
       Three(),
       0,
       Button(&SpriteView::saveStrip),
       {},
       3,
       {64, 64},
       0,
       false,
       kAllSelected + " Right",
       {}},
  };
}

class SpriteViewCommands : public ::testing::TestWithParam<Case> {};

TEST_P(SpriteViewCommands, LeaveTheSpriteAsTheUserExpects) {
  const Case& c = GetParam();
  // The clipboard is shared by the whole process, so an image left by an earlier row would enable
  // Paste or feed a paste here.
  QGuiApplication::clipboard()->clear();
  ViewFixture f(c.frames);
  // -1 keeps the selection that loading made.
  if (c.select >= 0) f.Select(c.select);
  // Loading must not count as an edit, or every modified expectation below would mean nothing.
  ASSERT_FALSE(f.view.modified);
  // Created before the command, so that each modal dialog the command opens takes the next queued
  // answer and records its title in asked.
  ModalAnswers answers;
  for (const auto& a : c.answers) answers.answers.push_back(a);
  c.act(f);

  EXPECT_TRUE(Consistent(f.view));
  EXPECT_EQ(f.view.frames.Count(), c.count);
  EXPECT_EQ(f.view.frames.FrameSize(), c.size);
  EXPECT_EQ(f.view.list.GetCursor(), c.selected);
  EXPECT_EQ(f.view.modified, c.modified);
  // The title carries a trailing star exactly when the sprite is modified; walk is the name the
  // fixture loads.
  EXPECT_EQ(f.view.GetTitle(), c.modified ? "walk*" : "walk");
  EXPECT_EQ(Enabled(f.view), c.enabled);
  EXPECT_EQ(answers.asked, c.asked);
  EXPECT_TRUE(answers.answers.empty()) << "every scripted answer was asked for";
  // Probes read a copy of the frames, and each index is asserted to be in range before it is used.
  const std::vector<QImage> frames = f.view.GetFrames();
  for (const Probe& p : c.probes) {
    ASSERT_LT(p.frame, int(frames.size()));
    EXPECT_EQ(Pixel(frames[std::size_t(p.frame)], p.x, p.y), p.hex)
        << "frame " << p.frame << " at " << p.x << ", " << p.y;
  }
}

// gtest accepts only letters, digits and underscores in parameter names, so every other character
// becomes '_': "Ctrl+A" gives "Ctrl_A".
INSTANTIATE_TEST_SUITE_P(Table, SpriteViewCommands, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string n;
                           for (const char* p = info.param.name; *p; ++p)
                             n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return n;
                         });

// Selection-dependent commands do nothing after a click on empty space.
TEST(SpriteViewTest, CommandsNeedingASelectionDoNothingWithoutOne) {
  // Each command runs on a fresh fixture, so none sees what another did.
  for (auto act : std::vector<std::function<void(ViewFixture&)>>{
           Key(Qt::Key_Delete), Key(Qt::Key_D, Qt::ControlModifier), Key(Qt::Key_X, Qt::ControlModifier),
           Key(Qt::Key_C, Qt::ControlModifier), [](ViewFixture& f) { f.view.OnAction(SpriteView::kEdit); }}) {
    QGuiApplication::clipboard()->clear();
    ViewFixture f(Three());
    // The 20-pixel gap between two cells is empty space.
    kittest::MouseInput(f.view).Click(f.view.list.mapTo(&f.view, QPoint(10 + 96 + 10, 50)));
    // The click on empty space leaves no cell selected.
    ASSERT_EQ(f.view.list.GetCursor(), -1);
    // Without a selection only Clear stays on. The clipboard is empty, so Paste is off, and Left
    // and Right need a selected frame.
    EXPECT_EQ(Enabled(f.view), "Clear");
    act(f);
    EXPECT_EQ(f.view.frames.Count(), 3);
    EXPECT_FALSE(f.view.modified);
    // The painter must not be called when kEdit has no frame to give it.
    EXPECT_EQ(f.painter.calls, 0);
  }
}

// Paste follows clipboard changes made while the view is open: an image enables it, and text
// replacing the image turns it off again.
TEST(SpriteViewTest, PasteIsEnabledWhileTheClipboardHoldsAnImage) {
  ViewFixture f;
  QGuiApplication::clipboard()->clear();
  EXPECT_FALSE(f.view.paste.IsEnabled());
  QGuiApplication::clipboard()->setImage(Solid(4, 4, kViewRed));
  EXPECT_TRUE(f.view.paste.IsEnabled());
  QGuiApplication::clipboard()->setText("text");
  EXPECT_FALSE(f.view.paste.IsEnabled());
}

TEST(SpriteViewTest, ImagesPastTheStoredSizeAreRefused) {
  ViewFixture f;
  // 65536 is one past 65535, the largest side that can be stored.
  QGuiApplication::clipboard()->setImage(Solid(65536, 1, kViewRed));
  // No answers are queued, so asked stays empty only if the refusal comes before any size
  // question.
  ModalAnswers answers;
  f.Key(Qt::Key_V, Qt::ControlModifier);
  // The refusal is shown through the message sink as "Invalid input", and no frame is added.
  EXPECT_EQ(f.messages.shown, std::vector<std::string>{"Invalid input"});
  EXPECT_TRUE(answers.asked.empty());
  EXPECT_EQ(f.view.frames.Count(), 1);
}

// A picture on the clipboard that counts how often it is asked whether it
// is one (the clipboard may be another program's, each ask a round trip).
class CountedPicture : public QMimeData {
 public:
  // The image is set once here; only the format queries are counted.
  explicit CountedPicture(const QImage& picture) { setImageData(picture); }
  // Counts each format query; the counter is mutable because hasFormat is const.
  bool hasFormat(const QString& type) const override {
    ++asked;
    return QMimeData::hasFormat(type);
  }
  mutable int asked = 0;
};

// A sprite of as many frames as a project stores opens in its window at
// once: the list is filled in one go and the window's states, which ask the
// clipboard, follow it once rather than once a frame.
TEST(SpriteViewTest, ASpriteOfTheMostFramesOpensAtOnce) {
  // setMimeData hands the object to the clipboard, which takes ownership. The test keeps only a
  // raw pointer to read the count.
  auto* picture = new CountedPicture(Solid(4, 4, kViewRed));
  QGuiApplication::clipboard()->setMimeData(picture);  // the clipboard's now
  // 65535 frames of 1 x 1, the most a project stores, keep the images small while the list gets
  // its largest count.
  const std::vector<QImage> frames(65535, Solid(1, 1, kViewRed));
  ViewFixture f(frames);
  // A bound of 16 allows a few queries but fails if the clipboard were asked once per frame, 65535
  // times.
  EXPECT_LT(picture->asked, 16);
  EXPECT_TRUE(Consistent(f.view));
  EXPECT_EQ(f.view.list.GetCursor(), 0);
  // The picture still on the clipboard keeps Paste enabled.
  EXPECT_TRUE(f.view.paste.IsEnabled());
}

TEST(SpriteViewTest, OriginFieldsAreHandedBackAndAnEditMarksTheSprite) {
  ViewFixture f;
  // The shell sets the origin directly. Values such as -12 and 2048 come back unchanged and do not
  // mark the sprite.
  f.view.SetOrigin(-12, 2048);
  EXPECT_EQ(f.view.GetOrigin(), QPoint(-12, 2048));
  EXPECT_FALSE(f.view.modified) << "setting the origin from the shell is no edit";
  // The fields are reached on tab 3, and the layout is synced before typing into them.
  f.view.ribbon.SetTab(3);
  f.view.SyncLayout();
  // Selecting all makes the typed 17 replace -12 instead of joining it.
  f.view.originX.Line().selectAll();
  QTest::keyClicks(&f.view.originX.Line(), "17");
  EXPECT_EQ(f.view.GetOrigin(), QPoint(17, 2048));
  EXPECT_TRUE(f.view.modified);
  QTest::keyClicks(&f.view.originX.Line(), "x");  // unreadable: the last accepted value stays
  EXPECT_EQ(f.view.GetOrigin(), QPoint(17, 2048));
}

TEST(SpriteViewTest, PreviewKeyShowsAndHidesThePaneOnTheRight) {
  // The test scheduler runs the view's scheduled work only when RunAll is called, so each toggle
  // is followed by a RunAll before the checks.
  Upp::TestScheduler scheduler;
  ViewFixture f;
  f.Key(Qt::Key_P);
  scheduler.RunAll(5000);
  f.view.SyncLayout();
  EXPECT_TRUE(f.view.IsPreviewShown());
  EXPECT_TRUE(f.view.previewButton.pushed);
  // The open pane is 150 wide, and the preview widget gets that width less the splitter grip.
  EXPECT_EQ(f.view.splitter.GetVisibleSize(), 150);
  EXPECT_EQ(f.view.preview.width(), 150 - GUI_EX::SplitterFrameEx::kGrip);
  f.Key(Qt::Key_P);
  scheduler.RunAll(5000);
  EXPECT_FALSE(f.view.IsPreviewShown());
  // Closed, the pane is checked to be under 10 pixels rather than exactly 0.
  EXPECT_LT(f.view.splitter.GetVisibleSize(), 10);
}

// The preview animates only while its pane is open: a sprite window at rest,
// the pane closed, has no timer of the preview pending.
TEST(SpriteViewTest, ThePreviewTicksOnlyWhileItsPaneIsOpen) {
  Upp::TestScheduler scheduler;
  ViewFixture f;
  // The preview counts as ticking while a time callback with its timer id is pending.
  const auto ticking = [&] { return f.view.preview.ExistsTimeCallback(SPRITE::Preview::kTimerId); };
  EXPECT_FALSE(ticking()) << "the pane starts closed";
  f.Key(Qt::Key_P);
  scheduler.RunAll(500);
  ASSERT_TRUE(f.view.IsPreviewShown());
  // With the pane open, its animation timer is pending. Closing the pane must remove the timer,
  // not only hide the pane.
  EXPECT_TRUE(ticking());
  f.Key(Qt::Key_P);
  scheduler.RunAll(5000);
  ASSERT_FALSE(f.view.IsPreviewShown());
  EXPECT_FALSE(ticking());
}

}  // namespace
}  // namespace ORV
