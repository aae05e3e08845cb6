// bench_map: the map canvas with 10,000 instances and 10,000 tiles spread
// over a 4096 x 3072 map: one full repaint of a 1280 x 1024 view, one pick
// (Ctrl-press) and one drag step. Best of ten runs. Targets: the repaint
// under 16 ms, the pick under 1 ms.
#include <QApplication>
#include <QImage>

#include <chrono>
#include <cstdio>
#include <functional>

#include "MapView.h"
#include "imagehelpers.h"
#include "projectmodel.h"

namespace {

using namespace ORV;

constexpr int kElements = 10000;

// Milliseconds of the fastest of ten runs.
double Time(const std::function<void()>& run) {
  double best = 1e9;
  for (int i = 0; i < 10; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    run();
    best = std::min(best,
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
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
  view.grab();  // the first paint fills the scaled-picture cache
  const double paint = Time([&] { view.grab(); });
  const QPoint at(600, 500);
  const double pick = Time([&] { model.Press(at, view.Scroll(), true, 0); });
  int step = 0;
  const double drag = Time([&] { model.Drag(at + QPoint(++step, step)); });
  std::printf("bench_map: %d instances, %d tiles, view 1280 x 1024\n", kElements, kElements);
  std::printf("  full repaint %8.3f ms%s\n", paint, paint > 16 ? "  above 16 ms" : "");
  std::printf("  pick         %8.3f ms%s\n", pick, pick > 1 ? "  above 1 ms" : "");
  std::printf("  drag step    %8.3f ms\n", drag);
  return 0;
}
