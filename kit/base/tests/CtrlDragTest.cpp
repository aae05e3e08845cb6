// Drag and drop of the control base: Qt's drag events as DragAndDrop calls
// (view coordinates, hover or drop, the proposed action, the control's
// answer going back to the drag), DragRepeat while a drag hovers, DragLeave,
// the drag's source, and the edge scroll step.
#include <gtest/gtest.h>

#include <QMimeData>
#include <string>
#include <vector>

#include "Ctrl.h"
#include "DragInput.h"
#include "Scheduler.h"

namespace {

using namespace Upp;
using kittest::DragInput;

// A control that takes text and says so; it may turn the action around.
class DropCtrl : public Ctrl {
 public:
  DropCtrl() {
    setAcceptDrops(true);
    SetRect(0, 0, 120, 120);
  }
  std::vector<std::string> log;
  dword answer = DND_NONE;  // the action the drop is turned into; none keeps it
  void DragAndDrop(QPoint p, PasteClip& d) override {
    const bool drop = AcceptText(d);
    log.push_back(std::string(drop ? "drop" : "hover") + " " + std::to_string(p.x()) + "," +
                  std::to_string(p.y()) + (d.GetAction() == DND_COPY ? " copy" : " move") +
                  (d.IsDragAndDropSource() ? " self" : ""));
    if (drop && answer != DND_NONE) d.SetAction(answer);
  }
  void DragRepeat(QPoint p) override { log.push_back("repeat " + std::to_string(p.y())); }
  void DragLeave() override { log.push_back("leave"); }
};

QMimeData* Text(const char* s) {
  auto* d = new QMimeData;
  d->setText(QString::fromUtf8(s));
  return d;
}

TEST(CtrlDrag, HoversAndDropsReachDragAndDropWithTheirActions) {
  DropCtrl c;
  std::unique_ptr<QMimeData> text(Text("abc"));
  DragInput in(c);
  EXPECT_TRUE(in.Hover(QPoint(10, 20), *text));
  EXPECT_TRUE(in.Hover(QPoint(11, 21), *text, Qt::CopyAction));
  EXPECT_EQ(in.Drop(QPoint(12, 22), *text), Qt::MoveAction);
  c.answer = DND_COPY;
  EXPECT_EQ(in.Drop(QPoint(5, 5), *text), Qt::CopyAction) << "the control's answer goes back to the drag";
  EXPECT_EQ(c.log, (std::vector<std::string>{"hover 10,20 move", "hover 10,20 move", "hover 11,21 copy",
                                             "drop 12,22 move", "leave", "hover 5,5 move", "hover 5,5 move",
                                             "drop 5,5 move", "leave"}));
}

TEST(CtrlDrag, DataTheControlRefusesIsNotDropped) {
  DropCtrl c;
  QMimeData image;
  image.setData(QStringLiteral("image/png"), QByteArray("x"));
  DragInput in(c);
  EXPECT_FALSE(in.Hover(QPoint(10, 10), image));
  EXPECT_EQ(in.Drop(QPoint(10, 10), image), Qt::IgnoreAction);
}

TEST(CtrlDrag, RepeatsWhileAnAcceptedDragHoversUntilItLeaves) {
  TestScheduler clock;
  DropCtrl c;
  std::unique_ptr<QMimeData> text(Text("abc"));
  DragInput in(c);
  in.Hover(QPoint(10, 115), *text);
  c.log.clear();
  clock.Advance(2 * Ctrl::kDragRepeatMs);
  EXPECT_EQ(c.log, (std::vector<std::string>{"repeat 115", "repeat 115"}));
  in.Leave();
  clock.Advance(2 * Ctrl::kDragRepeatMs);
  EXPECT_EQ(c.log.back(), "leave");
  EXPECT_EQ(c.log.size(), 3u);
}

TEST(CtrlDrag, TheDragsSourceKnowsADropOnItself) {
  DropCtrl source, other;
  kittest::ScopedDragDriver driver([&](Ctrl&, QMimeData& data, dword actions) {
    EXPECT_EQ(actions, DND_COPY | DND_MOVE);
    DragInput(other).Drop(QPoint(1, 1), data);
    return kittest::DropActionCode(DragInput(source).Drop(QPoint(2, 2), data, Qt::CopyAction));
  });
  EXPECT_EQ(source.DoDragAndDrop(Text("abc"), QImage(), DND_COPY | DND_MOVE), DND_COPY);
  EXPECT_EQ(other.log.end()[-2], "drop 1,1 move");
  EXPECT_EQ(source.log.end()[-2], "drop 2,2 copy self");
  source.log.clear();
  DragInput(source).Drop(QPoint(2, 2), *std::unique_ptr<QMimeData>(Text("abc")));
  EXPECT_EQ(source.log.end()[-2], "drop 2,2 move") << "after the drag, a drop is no longer its own";
}

TEST(CtrlDrag, ScrollStepGrowsTowardsTheEdges) {
  DropCtrl c;  // 120 x 120: a band of 16 pixels at each edge
  const struct {
    QPoint p;
    int max;
    QPoint step;
  } cases[] = {
      {{60, 60}, 16, {0, 0}},  {{60, 16}, 16, {0, 0}},  {{60, 15}, 16, {0, -1}},
      {{60, 0}, 16, {0, -4}},  {{60, 104}, 16, {0, 1}}, {{60, 119}, 16, {0, 4}},
      {{0, 119}, 16, {-4, 4}}, {{60, 0}, 2, {0, -2}},   {{60, 200}, 16, {0, 0}},
  };
  for (const auto& k : cases)
    EXPECT_EQ(GetDragScroll(c, k.p, k.max), k.step) << k.p.x() << "," << k.p.y() << " max " << k.max;
}

}  // namespace
