// bench_map: the map canvas with 10,000 instances and 10,000 tiles spread
// over a 4096 x 3072 map: one full repaint of a 1280 x 1024 view and one
// drag step; then, with 160,000 instances, the repaint again, one pick
// (Ctrl-press) beside the pick that puts every instance in drawing order
// first and walks it from the top (the peer; both must select the same
// instance), and the first repaint after a round of picks (the repaint a
// user waits for after clicking). Median of the runs, and the slowest run
// where it is held too. Targets: every repaint under 16 ms, the median and
// the slowest run alike; the pick under 1 ms.
#include <QApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchClock.h"
#include "BenchVerdict.h"
#include "MapView.h"
#include "model/ImageHelpers.h"
#include "model/ProjectModel.h"

namespace {

using namespace ORV;

constexpr int kElements = 10000;
constexpr int kPickInstances = 160000;

using BENCH::MsSince;

// Milliseconds of runs runs: the fastest, the median and the slowest.
BENCH::Spread Runs(const std::function<void()>& run, int runs = 10) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    ms.push_back(MsSince(t0));
  }
  return BENCH::SpreadOf(ms);
}

double Time(const std::function<void()>& run) { return Runs(run).median; }

// The topmost instance under p found by walking the whole drawing order
// down from the top, opaque pixels only.
int PickBySortingAll(const LAYER::MapModel& model, QPoint p, QPoint scroll) {
  const std::vector<int> order = model.DrawOrder();
  const float z = model.Zoom();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (!model.HitInstance(p, scroll, *it)) continue;
    const LAYER::MapInstance& in = model.Instances()[std::size_t(*it)];
    const QImage* picture = model.Picture(in);
    if (!picture || IsOpaqueAt(*picture, LAYER::Trunc(float(p.x() + scroll.x()) / z) - in.x,
                               LAYER::Trunc(float(p.y() + scroll.y()) / z) - in.y))
      return *it;
  }
  return -1;
}

QImage Solid(int w, int h, QColor c) {
  QImage img = TransparentImage(w, h);
  img.fill(c);
  return img;
}

ProjectModel MakeProject() {
  ProjectModel m;
  for (int i = 0; i < 8; ++i) {
    const QColor c = QColor::fromHsv(i * 45, 200, 220);
    auto& s = m.At<ResourceKind::Sprite>(m.NewItem(ResourceKind::Sprite, m.Count(ResourceKind::Sprite) - 1));
    s.frames = {Solid(32, 32, c)};
    auto& o = m.At<ResourceKind::Object>(m.NewItem(ResourceKind::Object, m.Count(ResourceKind::Object) - 1));
    o.spriteId = s.id;
    o.depth = std::uint16_t(i * 3 % 8);
    m.At<ResourceKind::Image>(m.NewItem(ResourceKind::Image, m.Count(ResourceKind::Image) - 1)).picture =
        Solid(48, 32, c.darker());
  }
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const ProjectModel project = MakeProject();
  LAYER::MapView view(project);
  view.SetRect(0, 0, 1280 + 16, 1024 + 16);
  view.show();
  view.SyncLayout();
  LAYER::MapModel& model = view.Model();
  model.SetMapSize(4096, 3072);
  model.SetSnapping(false);
  const QPoint origin(0, 0);
  for (int i = 0; i < kElements; ++i) {
    const QPoint p((i * 397) % 4060, (i * 151) % 3040);
    model.SetMode(LAYER::MapMode::Tiles);
    model.Press(p, origin, false, i % 8);
    model.SetMode(LAYER::MapMode::Objects);
    model.Press(p + QPoint(7, 5), origin, false, i % 8);
  }
  view.SetMapSize(4096, 3072);
  view.ScrollBars().Set(1400, 1000);
  // Each repaint draws the whole view into one kept image, as the window's
  // backing store is kept: a fresh image each time would time the system
  // handing out its pages, not the repaint.
  QImage screen(view.size(), QImage::Format_ARGB32_Premultiplied);
  const auto repaint = [&] { view.render(&screen); };
  repaint();  // the first paint fills the scaled-picture cache
  const double paint = Time(repaint);
  const QPoint at(600, 500);
  model.Press(at, view.Scroll(), true, 0);
  int step = 0;
  const double drag = Time([&] {
    ++step;
    model.Drag(at + QPoint(step, step));
  });

  model.SetMode(LAYER::MapMode::Objects);
  for (int i = kElements; i < kPickInstances; ++i)
    model.Press(QPoint((i * 397) % 4060, (i * 151) % 3040) + QPoint(7, 5), origin, false, i % 8);
  // A point where instances of several depths overlap.
  const QPoint under = QPoint(2000, 1500) - view.Scroll();
  int picked = -1;
  const double pick = Time([&] {
    model.Press(under, view.Scroll(), true, 0);
    picked = model.SelectedInstance();
  });
  int sortedPick = -2;
  const double sorting = Time([&] { sortedPick = PickBySortingAll(model, under, view.Scroll()); });
  if (picked != sortedPick || picked < 0) {
    std::printf("bench_map: the pick chose %d, the pick over the sorted list %d\n", picked, sortedPick);
    return 1;
  }

  // The repaint at 160,000, then the first repaint after each of ten
  // rounds of picks at points spread over the view (the last one leaves a
  // selection to outline).
  const BENCH::Spread paintMany = Runs(repaint, 20);
  std::vector<double> afterPicks;
  for (int round = 0; round < 10; ++round) {
    for (int k = 0; k < 8; ++k)
      model.Press(QPoint((round * 131 + k * 157) % 1280, (round * 97 + k * 113) % 1024), view.Scroll(), true,
                  0);
    const auto t0 = std::chrono::steady_clock::now();
    repaint();
    afterPicks.push_back(MsSince(t0));
  }
  const BENCH::Spread firstAfterPicks = BENCH::SpreadOf(afterPicks);

  BENCH::Verdicts verdicts("bench_map: view 1280 x 1024, median of 10 (20 for the repaint at 160,000)");
  verdicts.Limit("full repaint, 10,000 + 10,000", paint, 16);
  verdicts.Shown("drag step", drag);
  verdicts.Limit("pick at 160,000 instances", pick, 1, "sort all, then walk", sorting);
  verdicts.Limit("repaint at 160,000, median", paintMany.median, 16);
  verdicts.Limit("repaint at 160,000, slowest", paintMany.max, 16);
  verdicts.Limit("first repaint after picks, median", firstAfterPicks.median, 16);
  verdicts.Limit("first repaint after picks, slowest", firstAfterPicks.max, 16);
  verdicts.End();
  return 0;
}
