// The transform dialogs: the keep-proportions rule through typed values
// (rounded, clamped to the fields' range, never a division by 0), sizes of
// at least 1, the anchor pad and list kept in step, the crop rectangle, and
// the rotation preview; what a caller receives through ModalPaintDialogs.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "EffectDialog.h"
#include "ImageCrop.h"
#include "ImageGeometry.h"
#include "ImageRotate.h"
#include "ModalPaintDialogs.h"
#include "ResizeCanvas.h"
#include "ResizeImage.h"
#include "Rotate.h"

namespace ORV::PAINTVIEW {
namespace {

using testing::ClickOn;
using testing::Fixture;
using testing::RunScripted;
using testing::TypeInto;

TEST(ResizeImage, KeepsProportionsFromTheStartingSize) {
  struct Case {
    QSize start;
    bool keep;
    bool typeWidth;  // else the height
    QString typed;
    QSize shown;  // both fields afterwards
  } cases[] = {
      {{200, 100}, true, true, "50", {50, 25}},        {{200, 100}, true, false, "30", {60, 30}},
      {{200, 100}, true, true, "3", {3, 2}},            // 1.5 rounds to 2
      {{200, 100}, true, true, "1", {1, 1}},            // 0.5: never below 1
      {{200, 100}, true, true, "0", {0, 1}},            // 0 wide still gives a height of 1
      {{3, 10000}, true, true, "9", {9, 10000}},        // 30000: clamped to the range
      {{0, 100}, true, true, "50", {50, 100}},          // a side of 0: the rule is off
      {{200, 0}, true, false, "7", {200, 7}},           // likewise
      {{200, 100}, false, true, "50", {50, 100}},       // toggle off: independent
      {{200, 100}, true, true, "10001", {10001, 500}},  // out of range: the other stays at "1000"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString() + (c.typeWidth ? " as width" : " as height"));
    ResizeImage d(c.start.width(), c.start.height());
    testing::Show(d);
    EXPECT_FALSE(d.size.keep.pushed) << "off at construction";
    if (c.keep) ClickOn(d, d.size.keep);
    ASSERT_EQ(d.size.keep.pushed, c.keep);
    TypeInto(c.typeWidth ? d.size.width : d.size.height, c.typed);
    EXPECT_EQ(d.size.width.GetText(), QString::number(c.shown.width()));
    EXPECT_EQ(d.size.height.GetText(), QString::number(c.shown.height()));
  }
}

TEST(ResizeImage, ResultIsAtLeastOnePixelAndWithinRange) {
  struct Case {
    QString width, height;
    QSize result;
  } cases[] = {
      {"64", "32", {64, 32}},     {"0", "0", {1, 1}},
      {"", "5", {200, 5}},         // an emptied field gives its last accepted value
      {"12", "x", {12, 100}},      // so does an unreadable one
      {"20000", "7", {10000, 7}},  // a number out of range is clamped into it
  };
  for (const Case& c : cases) {
    ResizeImage d(200, 100);
    const int code = RunScripted(d, [&] {
      TypeInto(d.size.width, c.width);
      TypeInto(d.size.height, c.height);
      QTest::keyClick(&d, Qt::Key_Return);
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(QSize(d.width, d.height), c.result) << c.width.toStdString() << " x " << c.height.toStdString();
  }
}

// Exactly one toggle of the pad is on and shows "*": the list's choice.
void ExpectPadShows(const ResizeCanvas& d, int anchor) {
  EXPECT_EQ(d.anchorList.GetIndex(), anchor);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(d.pad[i].pushed, i == anchor) << "toggle " << i;
    EXPECT_EQ(d.pad[i].label.text, i == anchor ? "*" : "") << "toggle " << i;
  }
}

TEST(ResizeCanvas, PadAndListShowOneAnchor) {
  ResizeCanvas d(64, 48, 0);
  testing::Show(d);
  EXPECT_EQ(d.GetTitle(), "Resize Canvas");
  ASSERT_EQ(d.anchorList.GetCount(), 9);
  ExpectPadShows(d, 0);
  ClickOn(d, d.pad[4]);
  ExpectPadShows(d, 4);
  EXPECT_EQ(d.anchorList.GetText(), "Center");
  ClickOn(d, d.pad[4]);  // a push on the chosen toggle keeps it chosen
  ExpectPadShows(d, 4);
  kittest::MouseInput mouse(d);
  const QPoint onList = d.anchorList.mapTo(&d, d.anchorList.rect().center());
  for (int i = 0; i < 4; ++i) mouse.Wheel(onList, -120);
  ExpectPadShows(d, 8);
  EXPECT_EQ(d.anchorList.GetText(), "Down-Right");
}

TEST(ResizeCanvas, StartsAtTheGivenAnchor) {
  for (auto [given, shown] : {std::pair{5, 5}, {8, 8}, {9, 0}, {-1, 0}}) {
    ResizeCanvas d(10, 10, given);
    ExpectPadShows(d, shown);
  }
}

TEST(ImageCrop, OffersTheRectanglesSidesAndYieldsItsFarEdges) {
  ImageCrop d(QRect(0, 0, 64, 48));
  testing::Show(d);
  EXPECT_EQ(d.GetTitle(), "Crop Image");
  EXPECT_EQ(d.right.GetMax(), 64);
  EXPECT_EQ(d.bottom.GetMax(), 48);
  EXPECT_EQ(d.right.GetText(), "64");
  EXPECT_EQ(d.bottom.GetText(), "48");
  EXPECT_FALSE(d.left.isVisible());
  EXPECT_FALSE(d.top.isVisible());
  struct Case {
    QString right, bottom;
    QRect result;
  } cases[] = {
      {"32", "16", QRect(0, 0, 32, 16)},
      {"0", "48", QRect(0, 0, 1, 48)},  // never an empty picture
      {"65", "7", QRect(0, 0, 64, 7)},  // clamped into the range
  };
  for (const Case& c : cases) {
    ImageCrop crop(QRect(0, 0, 64, 48));
    EXPECT_EQ(RunScripted(crop,
                          [&] {
                            TypeInto(crop.right, c.right);
                            TypeInto(crop.bottom, c.bottom);
                            ClickOn(crop, crop.ok);
                          }),
              1);
    EXPECT_EQ(crop.result, c.result) << c.right.toStdString() << ", " << c.bottom.toStdString();
  }
}

TEST(ImageRotate, PreviewTurnsTheSourceByTheAngle) {
  const QImage src = Fixture();
  ImageRotate d(src);
  testing::Show(d);
  EXPECT_EQ(d.GetTitle(), "Rotate Image");
  EXPECT_EQ(d.Angle(), 0);
  EXPECT_EQ(d.GetAfter(), Rotate(src, 0));
  ClickOn(d, d.turn180);
  EXPECT_EQ(d.angleRow.slider.value, 180);
  EXPECT_EQ(d.GetAfter(), Rotate180(src)) << "upside down, exactly";
  ClickOn(d, d.turn90);
  EXPECT_EQ(d.GetAfter(), RotateClockwise(src));
  TypeInto(d.angleRow.edit, 45);
  EXPECT_EQ(d.Angle(), 45);
  EXPECT_EQ(d.GetAfter(), Rotate(src, 450)) << "from the source, not the previous preview";
  QTest::keyClick(&d.angleRow.slider, Qt::Key_Right);
  EXPECT_EQ(d.GetAfter(), Rotate(src, 460));
  EXPECT_EQ(d.GetBefore(), src);
}

// What the painter and the sprite editor receive: the dialog's values on
// "Ok", nothing otherwise.
TEST(ModalPaintDialogs, AnswerOnlyOnOk) {
  ModalPaintDialogs dialogs;
  auto script = [](std::function<void(PaintDialog&)> user) {
    return kittest::ScopedModalDriver([user](Upp::Ctrl& w) {
      auto& d = dynamic_cast<PaintDialog&>(w);
      d.SyncLayout();
      user(d);
    });
  };
  {
    auto driver = script([](PaintDialog& w) {
      auto& d = dynamic_cast<ResizeCanvas&>(w);
      ClickOn(d, d.pad[8]);
      TypeInto(d.size.width, 80);
      QTest::keyClick(&d, Qt::Key_Return);
    });
    const std::optional<CanvasChoice> c = dialogs.ResizeCanvas(QSize(64, 48), 0);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->size, QSize(80, 48));
    EXPECT_EQ(c->anchor, 8);
  }
  {
    auto driver = script([](PaintDialog& w) {
      auto& d = dynamic_cast<EffectDialog&>(w);
      TypeInto(d.SliderRow(0)->edit, 300);
      ClickOn(d, d.ok);
    });
    const std::optional<EffectChoice> c = dialogs.Effect(EffectKind::Contrast, Fixture());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->values, std::vector<int>{300});
  }
  {
    auto driver = script([](PaintDialog& w) {
      TypeInto(dynamic_cast<ResizeImage&>(w).size.width, 5);
      QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_FALSE(dialogs.ResizeImage(QSize(64, 48)));
  }
  {
    auto driver = script([](PaintDialog& w) {
      ClickOn(w, dynamic_cast<ImageRotate&>(w).turn270);
      QTest::keyClick(&w, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.RotateImage(Fixture()), 270);
  }
  {
    auto driver = script([](PaintDialog& w) { ClickOn(w, w.cancel); });
    EXPECT_FALSE(dialogs.CropImage(QRect(0, 0, 8, 8)));
    EXPECT_FALSE(dialogs.ConfirmEffect("Invert", Fixture(), Fixture()));
  }
}

}  // namespace
}  // namespace ORV::PAINTVIEW
