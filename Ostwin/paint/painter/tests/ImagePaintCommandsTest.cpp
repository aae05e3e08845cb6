// The painter's ribbon commands as a table: each case clicks its button or
// its gallery entry with the mouse, with the dialogs, the file chooser and the
// clipboard scripted, and checks the image, the canvas size and whether the
// window is flagged as modified.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <functional>

#include "DropShadow.h"
#include "GalleryChoice.h"
#include "ImageGeometry.h"
#include "PainterFixture.h"
#include "PixelFilters.h"
#include "Rescale.h"
#include "Rotate.h"
#include "Sharpen.h"

namespace ORV::testing {
namespace {

using PAINTVIEW::EffectChoice;
using PAINTVIEW::EffectKind;

// Chooses an effect from the gallery with the mouse.
void Gallery(PainterRig& r, int command) {
  const auto& commands = ImagePaint::EffectCommands();
  const auto at = std::find(commands.begin(), commands.end(), command) - commands.begin();
  ChooseInGallery(r.painter, r.painter.gallery, int(at));
}

// A field's text replaced as a person does it: a click into the field,
// Ctrl+A over what it holds, Delete, then the new text key by key. The click
// goes through the window system, as the text line's focus on a click is the
// window system's.
void PainterCommandsTypeIn(GUI_EX::EditIntExt& field, const QString& text) {
  QTest::mouseClick(&field.Line(), Qt::LeftButton, {}, field.Line().rect().center());
  ASSERT_TRUE(field.Line().hasFocus()) << "the click puts the caret in the field";
  QTest::keyClick(&field.Line(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&field.Line(), Qt::Key_Delete);
  QTest::keyClicks(&field.Line(), text);
}

struct Case {
  const char* name;
  int tab;
  std::function<void(PainterRig&)> setup;
  std::function<void(PainterRig&)> act;
  std::function<QImage(const QImage&)> expect;  // the image it leaves, from the fixture
  bool modified;
};

QImage Same(const QImage& img) { return img; }

std::vector<Case> Cases() {
  auto none = [](PainterRig&) {};
  auto click = [](GUI_EX::RibbonButton ImagePaint::*button) {
    return [button](PainterRig& r) { r.Click(r.painter.*button); };
  };
  auto effect = [](int command) { return [command](PainterRig& r) { Gallery(r, command); }; };
  std::vector<Case> cases = {
      {"Cut does nothing", 0, none, click(&ImagePaint::cut), Same, false},
      {"Undo does nothing", 0, none, click(&ImagePaint::undo), Same, false},
      {"Redo does nothing", 0, none, click(&ImagePaint::redo), Same, false},
      {"Copy leaves the image", 0, none, click(&ImagePaint::copy), Same, false},
      {"Paste of an image", 0,
       [](PainterRig&) { QGuiApplication::clipboard()->setImage(Fixture(7, 9).mirrored()); },
       click(&ImagePaint::paste), [](const QImage&) { return Fixture(7, 9).mirrored(); }, true},
      {"Paste of an image wider than a project file holds", 0,
       [](PainterRig&) {
         QImage wide(65536, 1, QImage::Format_RGBA8888);
         wide.fill(Qt::red);
         QGuiApplication::clipboard()->setImage(wide);
       },
       [](PainterRig& r) {
         r.Click(r.painter.paste);
         EXPECT_EQ(r.messages.shown, std::vector<std::string>{"The picture would be 65536 x 1 pixels, larger "
                                                              "than a project file holds."});
       },
       Same, false},
      {"Paste with no image", 0, [](PainterRig&) { QGuiApplication::clipboard()->setText("text"); },
       [](PainterRig& r) {
         EXPECT_FALSE(r.painter.paste.IsEnabled());
         QTest::keyClick(&r.painter, Qt::Key_V, Qt::ControlModifier);  // the key still reaches it
       },
       Same, false},
      {"Resize Canvas", 1,
       [](PainterRig& r) {
         r.dialogs.canvas = PAINTVIEW::CanvasChoice{QSize(40, 10), 0};
       },
       click(&ImagePaint::resizeCanvas), [](const QImage& i) { return CanvasSize(i, 40, 10); }, true},
      {"Resize Canvas keeps the chosen anchor", 1,
       [](PainterRig& r) {
         r.dialogs.canvas = PAINTVIEW::CanvasChoice{QSize(40, 30), 8};
       },
       click(&ImagePaint::resizeCanvas), [](const QImage& i) { return CanvasSize(i, 40, 30, 8); }, true},
      {"Resize Canvas cancelled", 1, none, click(&ImagePaint::resizeCanvas), Same, false},
      {"Resize Image", 1, [](PainterRig& r) { r.dialogs.resize = QSize(15, 10); },
       click(&ImagePaint::resizeImage), [](const QImage& i) { return Rescale(i, 15, 10); }, true},
      {"Crop", 1, [](PainterRig& r) { r.dialogs.crop = QRect(0, 0, 10, 8); }, click(&ImagePaint::crop),
       [](const QImage& i) { return i.copy(0, 0, 10, 8); }, true},
      {"Crop to nothing changes nothing", 1, [](PainterRig& r) { r.dialogs.crop = QRect(0, 0, 0, 8); },
       click(&ImagePaint::crop), Same, false},
      {"Rotate", 1, [](PainterRig& r) { r.dialogs.angle = 30; }, click(&ImagePaint::rotate),
       [](const QImage& i) { return Rotate(i, 300); }, true},
      {"Clockwise", 1, none, click(&ImagePaint::clockwise), RotateClockwise, true},
      {"Anti Clockwise", 1, none, click(&ImagePaint::antiClockwise), RotateAntiClockwise, true},
      {"Contrast", 2,
       [](PainterRig& r) {
         r.dialogs.effect = EffectChoice{EffectKind::Contrast, {100}};
       },
       effect(16),
       [](const QImage& i) {
         return PAINTVIEW::ApplyEffect({EffectKind::Contrast, {100}}, i);
       },
       true},
      {"Contrast cancelled", 2, none, effect(16), Same, false},
      {"Blur with lever 3 sharpens nine times", 2,
       [](PainterRig& r) {
         r.dialogs.effect = EffectChoice{EffectKind::Sharpen, {40, 3}};
       },
       effect(18), [](const QImage& i) { return BlurPasses(i, 40, 9); }, true},
      {"Etched", 2, [](PainterRig& r) { r.dialogs.confirm = true; }, effect(17), Etched, true},
      {"Etched cancelled", 2, none, effect(17), Same, false},
      {"Invert", 2, [](PainterRig& r) { r.dialogs.confirm = true; }, effect(19), InvertColors, true},
      {"Shadow grows the image", 2, [](PainterRig& r) { r.dialogs.confirm = true; }, effect(21), DropShadow,
       true},
      {"Sepia", 2,
       [](PainterRig& r) {
         r.dialogs.effect = EffectChoice{EffectKind::Sepia, {30}};
       },
       effect(42), [](const QImage& i) { return Sepia(i, 30); }, true},
      {"Value Invert asks nothing", 2, none, effect(40), ValueInvert, true},
  };
  // The colour rotations, each confirmed.
  for (int kind = 0; kind < 10; ++kind)
    cases.push_back({"RGB->", 2, [](PainterRig& r) { r.dialogs.confirm = true; }, effect(27 + kind),
                     [kind](const QImage& i) { return RotateColor(i, kind); }, true});
  // The other effects with parameters, each through its own row.
  const std::pair<int, EffectChoice> chosen[] = {
      {20, {EffectKind::Equalight, {30}}},         {22, {EffectKind::Colorize, {200, 100, 50, 60}}},
      {37, {EffectKind::MinMaxColor, {40, 200}}},  {38, {EffectKind::MaxRgb, {1}}},
      {39, {EffectKind::ColorToAlpha, {0, 0, 0}}}, {41, {EffectKind::Posterize, {4}}},
  };
  for (const auto& [command, choice] : chosen)
    cases.push_back({"effect with parameters", 2, [choice](PainterRig& r) { r.dialogs.effect = choice; },
                     effect(command), [choice](const QImage& i) { return PAINTVIEW::ApplyEffect(choice, i); },
                     true});
  return cases;
}

TEST(ImagePaintCommands, EachCommandLeavesItsImageAndModifiedState) {
  const std::vector<Case> cases = Cases();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(::testing::Message() << c.name << " (case " << i << ")");
    PainterRig r;
    r.painter.SetImage(Fixture(), {});
    r.Show();
    ShowTab(r.painter, c.tab);
    c.setup(r);
    c.act(r);
    const QImage expected = Rgba(c.expect(Fixture()));
    EXPECT_EQ(Rgba(r.painter.GetImage()), expected);
    EXPECT_EQ(r.painter.canvas.canvasSize, expected.size());
    EXPECT_EQ(r.painter.modified, c.modified);
    EXPECT_EQ(r.painter.GetTitle(), c.modified ? QStringLiteral("image0*") : QStringLiteral("image0"));
  }
}

TEST(ImagePaintCommands, DialogsSeeTheCanvasAndA64PixelPreview) {
  PainterRig r;
  r.painter.SetImage(Fixture(200, 100), {});
  r.Show();
  ShowTab(r.painter, 1);
  r.Click(r.painter.resizeImage);
  EXPECT_EQ(r.dialogs.asked, QSize(200, 100));
  r.Click(r.painter.crop);
  EXPECT_EQ(r.dialogs.askedCrop, QRect(0, 0, 200, 100));
  r.Click(r.painter.rotate);
  EXPECT_EQ(r.dialogs.preview.size(), QSize(64, 32));
  r.dialogs.preview = QImage();
  ShowTab(r.painter, 2);
  Gallery(r, 16);  // "Contrast"
  EXPECT_EQ(r.dialogs.preview.size(), QSize(64, 32));
}

TEST(ImagePaintCommands, CopyPutsTheImageOnTheClipboardAndPasteIsEnabledByIt) {
  PainterRig r;
  r.painter.SetImage(Fixture(), {});
  QGuiApplication::clipboard()->setText("no image");
  r.Show();
  EXPECT_FALSE(r.painter.paste.IsEnabled());
  r.Click(r.painter.copy);
  EXPECT_EQ(Rgba(QGuiApplication::clipboard()->image()), Fixture());
  EXPECT_TRUE(r.painter.paste.IsEnabled());
  // A copy of text elsewhere leaves nothing to paste, without a new layout.
  QGuiApplication::clipboard()->setText("no image");
  EXPECT_FALSE(r.painter.paste.IsEnabled());
}

TEST(ImagePaintCommands, HotKeysAreConsumedAndOnlyCopyAndPasteAct) {
  PainterRig r;
  r.painter.SetImage(Fixture(), {});
  r.Show();
  QGuiApplication::clipboard()->setText("no image");
  for (Upp::dword key : {Upp::K_CTRL_('Z'), Upp::K_CTRL_('Y'), Upp::K_SHIFT | Upp::K_CTRL_('Z')}) {
    EXPECT_TRUE(r.painter.HotKey(key)) << key;
  }
  EXPECT_EQ(r.painter.GetImage(), Fixture());
  EXPECT_FALSE(r.painter.modified);
  QTest::keyClick(&r.painter, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Rgba(QGuiApplication::clipboard()->image()), Fixture());
  QGuiApplication::clipboard()->setImage(Fixture(5, 5));
  QTest::keyClick(&r.painter, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(r.painter.GetImage(), Fixture(5, 5));
  EXPECT_TRUE(r.painter.modified);
}

TEST(ImagePaintCommands, GridOptionsStepsAndZoomAreTheSettings) {
  PainterRig r;
  r.painter.SetImage(Fixture(), {});
  r.Show();
  r.painter.activateWindow();  // the window the person types into is the active one
  ASSERT_TRUE(QTest::qWaitForWindowActive(&r.painter, 1000));
  ShowTab(r.painter, 3);
  r.Click(r.painter.showGrid);
  EXPECT_TRUE(r.painter.canvas.showGrid);
  r.Click(r.painter.moveToGrid);
  PainterCommandsTypeIn(r.painter.snapX, QStringLiteral("16"));
  PainterCommandsTypeIn(r.painter.snapY, QStringLiteral("-5"));  // taken as 0, shown so
  EXPECT_EQ(r.painter.canvas.gridX, 16);
  EXPECT_EQ(r.painter.canvas.gridY, 0);
  EXPECT_EQ(r.painter.snapY.GetText(), QStringLiteral("0"));
  PainterCommandsTypeIn(r.painter.snapX, QString());  // an empty field keeps the step
  EXPECT_EQ(r.painter.canvas.gridX, 16);
  // The zoom slider on the status bar, stepped from 3 to 9 with its
  // zoom-in button.
  ASSERT_EQ(r.painter.zoom.value, 3);
  for (int i = 0; i < 6; ++i) r.Click(r.painter.zoom.zoomin);
  EXPECT_EQ(r.painter.zoom.value, 9);
  EXPECT_FLOAT_EQ(r.painter.rules.horz.zoom, 16.0f);
  EXPECT_EQ(r.painter.GetSettings(), PAINTVIEW::WritePainterSettings({true, false, 16, 0, 9}));
  // None of this is a change of the image.
  EXPECT_FALSE(r.painter.modified);
}

TEST(ImagePaintCommands, StoredSettingsApplyAtOnceWithoutModifying) {
  PainterRig r;
  r.painter.SetImage(Fixture(), PAINTVIEW::WritePainterSettings({true, false, 16, 12, 5}));
  EXPECT_TRUE(r.painter.showGrid.checked);
  EXPECT_FALSE(r.painter.moveToGrid.checked);
  EXPECT_TRUE(r.painter.canvas.showGrid);
  EXPECT_EQ(r.painter.canvas.gridX, 16);
  EXPECT_EQ(r.painter.canvas.gridY, 12);
  EXPECT_EQ(r.painter.snapX.GetText(), QStringLiteral("16"));
  EXPECT_EQ(r.painter.zoom.value, 5);
  EXPECT_FLOAT_EQ(r.painter.rules.horz.zoom, 2.0f);
  EXPECT_FALSE(r.painter.modified);

  // A damaged string keeps the defaults, and the window writes them whole.
  PainterRig d;
  d.painter.SetImage(Fixture(), std::string("\x01\x00\x02", 3));
  EXPECT_EQ(d.painter.GetSettings(), PAINTVIEW::WritePainterSettings({}));
}

TEST(ImagePaintCommands, RulesComeAndGoWithTheirOption) {
  PainterRig r;
  r.Show();
  ShowTab(r.painter, 3);
  const QSize before = r.painter.canvas.GetSize();
  r.Click(r.painter.showRules);
  EXPECT_GE(r.painter.FindFrame(r.painter.rules), 0);
  r.painter.SyncLayout();
  EXPECT_EQ(r.painter.canvas.GetSize(), before - QSize(20, 20));
  r.Click(r.painter.showRules);
  EXPECT_LT(r.painter.FindFrame(r.painter.rules), 0);
}

TEST(ImagePaintCommands, TheWheelScrollsAndAStrokeLandsUnderThePointer) {
  PainterRig r;
  QImage big(1000, 800, QImage::Format_RGBA8888);
  big.fill(Qt::white);
  r.painter.SetImage(big, {});
  r.Show();
  kittest::MouseInput mouse(r.painter);
  const QPoint at = r.At({30, 40});
  mouse.Wheel(at, -120);  // one notch: three lines of 16 pixels
  EXPECT_EQ(r.painter.scrollBars.y.Get(), 48);
  mouse.Wheel(at, -120, Qt::ShiftModifier);
  EXPECT_EQ(r.painter.scrollBars.x.Get(), 48);
  EXPECT_EQ(r.painter.canvas.scroll, QPoint(48, 48));
  r.Click(r.painter.toolView.buttons[PAINTVIEW::kPencil]);
  ASSERT_EQ(r.painter.canvas.tool, PAINTVIEW::kPencil);
  mouse.Move(at);
  mouse.Press(at);
  mouse.Release(at);
  EXPECT_EQ(r.painter.GetImage().pixelColor(78, 88), QColor(0, 0, 0, 255));
  EXPECT_EQ(r.painter.GetImage().pixelColor(30, 40), QColor(Qt::white));
  EXPECT_EQ(r.painter.status.Label().text, QStringLiteral("(1000, 800) [30, 40]"));
}

// A canvas handle dragged past what a project file holds is refused as a
// pasted or resized picture is, the image and the canvas left as they were;
// a drag within it resizes the image.
TEST(ImagePaintCommands, ACanvasHandleDraggedPastWhatAFileHoldsIsRefused) {
  PainterRig r;
  QImage wide(65500, 1, QImage::Format_RGBA8888);
  wide.fill(Qt::white);
  r.painter.SetImage(wide, {});
  r.Show();
  kittest::MouseInput mouse(r.painter);
  // A long spin of the wheel with Shift scrolls to the image's right end.
  mouse.Wheel(r.At({30, 30}), -120 * 2000, Qt::ShiftModifier);
  const PAINTVIEW::PaintCanvas& canvas = r.painter.canvas;
  ASSERT_GT(canvas.scroll.x(), 64000);
  const auto dragCorner = [&](QPoint by) {
    const QPoint from =
        PAINTVIEW::HandleRect(PAINTVIEW::CanvasHandle::Corner, canvas.canvasSize, canvas.scroll).center();
    mouse.Move(r.At(from));
    mouse.Press(r.At(from));
    mouse.Move(r.At(from + by));
    mouse.Release(r.At(from + by));
    return from + by + canvas.scroll;  // the size the drag asked for
  };
  const QPoint past = dragCorner({100, 10});
  ASSERT_GT(past.x(), 0xFFFF);
  EXPECT_EQ(r.messages.shown,
            std::vector<std::string>{QStringLiteral("The picture would be %1 x %2 pixels, larger than a "
                                                    "project file holds.")
                                         .arg(past.x())
                                         .arg(past.y())
                                         .toStdString()});
  EXPECT_EQ(r.painter.GetImage().size(), QSize(65500, 1));
  EXPECT_EQ(canvas.canvasSize, QSize(65500, 1));
  EXPECT_FALSE(r.painter.modified);
  // The view scrolls back as the canvas narrows under the pointer: the
  // size is not the pointer's, but the image follows the canvas.
  dragCorner({-20, 10});
  EXPECT_LT(r.painter.GetImage().width(), 65500);
  EXPECT_GT(r.painter.GetImage().height(), 1);
  EXPECT_EQ(canvas.canvasSize, r.painter.GetImage().size());
  EXPECT_TRUE(r.painter.modified);
  EXPECT_EQ(r.messages.shown.size(), 1u);
}

}  // namespace
}  // namespace ORV::testing
