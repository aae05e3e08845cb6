// bench_image: the painter's image operations on a 4096 x 4096 image beside
// a copy of the same bytes into a buffer already touched (the memory speed
// every per-pixel pass is bounded by; timed in turns with each operation,
// so that both meet the same machine) and beside Pillow (Debian python3-pil,
// run by bench/pillow_peer.py on the same pixels) where Pillow has the
// operation. Each side is timed by its thread's processor time. Targets,
// on one core: each per-pixel filter within 4 x the
// copy, and no slower than Pillow; Pillow's result must be byte for byte
// ours before its time is shown. The last column shows the same filter on
// all cores.
//
// `bench_image fill [shape]` runs only the last part: Flood Fill on the largest
// picture a project holds (11,585 x 11,585), in every shape that is hard on
// a fill, each held to one second of the thread's processor time after its
// result has been checked; a miss makes the exit code non-zero.
//
// Both sides run in memory already touched: fresh pages cost far more than
// the pass itself on some machines (a virtual machine's first touch of a
// page can take longer than a copy of it), and that cost is the system's,
// not the filter's. Our results come from the heap (malloc never maps
// them afresh), Pillow's from its own kept blocks.
#include <malloc.h>

#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QTemporaryDir>
#include <QThreadPool>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BenchClock.h"
#include "BenchVerdict.h"
#include "FillShapes.h"
#include "ImageAdjust.h"
#include "PaintTool.h"
#include "PixelFilters.h"
#include "Rescale.h"
#include "Rotate.h"
#include "Sharpen.h"

namespace {

using namespace ORV;

constexpr int kSide = 4096;
constexpr int kRuns = 5;

QImage Source() {
  QImage img(kSide, kSide, QImage::Format_RGBA8888);
  for (int y = 0; y < kSide; ++y) {
    uchar* p = img.scanLine(y);
    for (int x = 0; x < kSide; ++x, p += 4) {
      p[0] = static_cast<uchar>(x * 7 + y);
      p[1] = static_cast<uchar>(y * 3 + x / 5);
      p[2] = static_cast<uchar>((x ^ y) * 5);
      p[3] = static_cast<uchar>(255 - (x + y) % 97);
    }
  }
  return img;
}

// Milliseconds of one run: the thread's processor time on one core, wall
// time on several.
double TimeOnce(const std::function<void()>& run, bool oneCore) {
  const auto t0 = std::chrono::steady_clock::now();
  const double cpu0 = BENCH::ThreadMs();
  run();
  return oneCore ? BENCH::ThreadMs() - cpu0
                 : std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Milliseconds of each of kRuns runs, after one run to warm up.
std::vector<double> Runs(const std::function<void()>& run, bool oneCore = true) {
  run();
  std::vector<double> ms;
  for (int i = 0; i < kRuns; ++i) ms.push_back(TimeOnce(run, oneCore));
  return ms;
}

// The medians of kRuns runs of run and of its baseline taken in turns, one
// of each after the other, after one of each to warm up: a machine slower
// for a while slows both alike.
std::pair<double, double> InTurns(const std::function<void()>& run, const std::function<void()>& baseline) {
  run();
  baseline();
  std::vector<double> ours, base;
  for (int i = 0; i < kRuns; ++i) {
    ours.push_back(TimeOnce(run, true));
    base.push_back(TimeOnce(baseline, true));
  }
  return {BENCH::SpreadOf(ours).median, BENCH::SpreadOf(base).median};
}

std::string Sha256(const QImage& image) {
  return QCryptographicHash::hash(QByteArrayView(image.constBits(), image.sizeInBytes()),
                                  QCryptographicHash::Sha256)
      .toHex()
      .toStdString();
}

struct PeerResult {
  double ms = 0;  // median
  std::string sha256;
};

// Pillow's median time and result for each operation it has, by name;
// empty when Python or Pillow is missing.
std::map<std::string, PeerResult> RunPillow(const QImage& src) {
  std::map<std::string, PeerResult> results;
  QTemporaryDir dir;
  const QString raw = dir.filePath("source.rgba");
  if (FILE* f = std::fopen(raw.toLocal8Bit().constData(), "wb")) {
    std::fwrite(src.constBits(), 1, static_cast<size_t>(src.sizeInBytes()), f);
    std::fclose(f);
  }
  const std::string command = "PILLOW_BLOCKS_MAX=64 /usr/bin/python3 " ORV_BENCH_DIR "/pillow_peer.py '" +
                              raw.toStdString() + "' " + std::to_string(kSide) + " " + std::to_string(kRuns);
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return results;
  char line[512], name[128], sha[80];
  double best = 0, median = 0;
  while (std::fgets(line, sizeof line, pipe))
    if (std::sscanf(line, "%127[^\t]\t%lf\t%lf\t%79s", name, &best, &median, sha) == 4)
      results[name] = {median, sha};
  pclose(pipe);
  return results;
}

// What a fill of `ink` at `at` must have done to `before`, checked without
// filling: every changed pixel held the pressed colour and holds the ink, no
// pixel of the pressed colour is left beside a changed one, and the changed
// pixels are joined to `at` (walked breadth first, each walked pixel given
// back the pressed colour, so `after` is spoilt). Empty when it holds.
std::string CheckFill(const QImage& before, QImage& after, QPoint at, QRgb ink, long long& filled) {
  const int w = before.width(), h = before.height();
  const auto word = [](const QImage& img, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(img.constScanLine(y))[x];
  };
  const std::uint32_t region = word(before, at.x(), at.y()), fill = PAINTVIEW::fillshapes::StoredWord(ink);
  const auto changed = [&](int x, int y) { return word(after, x, y) != word(before, x, y); };
  filled = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (changed(x, y)) {
        if (word(before, x, y) != region || word(after, x, y) != fill)
          return "a pixel of another colour changed";
        ++filled;
      } else if (word(before, x, y) == region &&
                 ((x > 0 && changed(x - 1, y)) || (x + 1 < w && changed(x + 1, y)) ||
                  (y > 0 && changed(x, y - 1)) || (y + 1 < h && changed(x, y + 1)))) {
        return "a pixel of the pressed colour was left beside the fill";
      }
    }
  if (!changed(at.x(), at.y())) return "the pressed pixel was not filled";
  std::deque<QPoint> todo;
  auto* const bits = after.bits();
  const auto take = [&](int x, int y) {
    reinterpret_cast<std::uint32_t*>(bits + qsizetype(y) * after.bytesPerLine())[x] = region;
    todo.push_back({x, y});
  };
  long long walked = 0;
  take(at.x(), at.y());
  while (!todo.empty()) {
    const QPoint p = todo.front();
    todo.pop_front();
    ++walked;
    for (const QPoint n : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)})
      if (n.x() >= 0 && n.y() >= 0 && n.x() < w && n.y() < h && word(after, n.x(), n.y()) == fill &&
          word(before, n.x(), n.y()) == region)
        take(n.x(), n.y());
  }
  return walked == filled ? std::string() : "the filled pixels are not all joined to the pressed one";
}

std::uint64_t Checksum(const QImage& img) {
  std::uint64_t sum = 0;
  const auto* p = reinterpret_cast<const std::uint64_t*>(img.constBits());
  for (qsizetype i = 0, n = img.sizeInBytes() / 8; i < n; ++i) sum = (sum ^ p[i]) * 0x100000001b3ull;
  return sum;
}

// Each shape's fill from its first open pixel at or after the middle, timed
// on a fresh copy of the picture each run. False when a target is missed;
// exits at once when a result is wrong.
bool FillBench(const std::string& only) {
  constexpr int kFillSide = 11585, kFillRuns = 3;
  const QRgb open = qRgba(255, 255, 255, 255), wall = qRgba(0, 0, 0, 255), ink = qRgba(0, 90, 200, 255);
  BENCH::Verdicts verdicts(
      "bench_image: Flood Fill on 11585 x 11585 RGBA, median of 3, thread processor time, each result "
      "checked");
  QImage work(kFillSide, kFillSide, QImage::Format_RGBA8888);
  for (const auto& [shape, name] : PAINTVIEW::fillshapes::AllShapes()) {
    if (std::string(name).rfind(only, 0) != 0) continue;
    QImage picture = PAINTVIEW::fillshapes::Draw(shape, kFillSide, kFillSide, open, wall);
    QPoint at(kFillSide / 2, kFillSide / 2);
    while (picture.pixel(at) != open) at = at.x() + 1 < kFillSide ? at + QPoint(1, 0) : QPoint(0, at.y() + 1);
    std::vector<double> ms;
    std::uint64_t first = 0;
    long long filled = 0;
    for (int run = 0; run < kFillRuns; ++run) {
      std::memcpy(work.bits(), picture.constBits(), size_t(picture.sizeInBytes()));
      const double t0 = BENCH::ThreadMs();
      const bool done = PAINTVIEW::FloodFill(work, at, ink);
      ms.push_back(BENCH::ThreadMs() - t0);
      if (!done) {
        std::printf("bench_image: %s: the fill did nothing\n", name);
        std::exit(1);
      }
      if (run == 0) {
        first = Checksum(work);
        if (const std::string wrong = CheckFill(picture, work, at, ink, filled); !wrong.empty()) {
          std::printf("bench_image: %s: %s\n", name, wrong.c_str());
          std::exit(1);
        }
      } else if (Checksum(work) != first) {
        std::printf("bench_image: %s: a run filled other pixels than the first\n", name);
        std::exit(1);
      }
    }
    const std::string size =
        filled >= 1000000 ? std::to_string(filled / 1000000) + " M px" : std::to_string(filled) + " px";
    verdicts.Limit(std::string(name) + " (" + size + ")", BENCH::SpreadOf(ms).median, 1000);
  }
  verdicts.End();
  return verdicts.AllMet();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "fill") return FillBench(argc > 2 ? argv[2] : "") ? 0 : 1;
  // Freed results go back to the heap and are handed out again (see above).
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);

  const QImage src = Source();
  QImage target(kSide, kSide, QImage::Format_RGBA8888);
  const auto copy = [&] { std::memcpy(target.bits(), src.constBits(), size_t(src.sizeInBytes())); };
  const auto pillow = RunPillow(src);
  if (pillow.empty()) std::printf("bench_image: Pillow did not run (python3-pil missing?)\n");

  BENCH::Verdicts verdicts(
      "bench_image: 4096 x 4096 RGBA, one core, median of 5, thread processor time; the copy timed in turns "
      "with each filter");

  struct Op {
    const char* name;
    bool perPixel;  // held to the 4 x copy target
    std::function<QImage()> run;
  };
  const std::vector<Op> ops = {
      {"InvertColors", true, [&] { return InvertColors(src); }},
      {"FillRgbKeepAlpha", true, [&] { return FillRgbKeepAlpha(src, QColor(0, 0, 0)); }},
      {"RotateColor (BGR)", true, [&] { return RotateColor(src, 1); }},
      {"RotateColor (RED)", true, [&] { return RotateColor(src, 5); }},
      {"RotateColor (GRAY)", true, [&] { return RotateColor(src, 9); }},
      {"MinMaxRgb", true, [&] { return MinMaxRgb(src, 30, 200); }},
      {"MaxRgb", true, [&] { return MaxRgb(src, 1); }},
      {"ColorToAlpha", true, [&] { return ColorToAlpha(src, QColor(255, 255, 255)); }},
      {"Posterize", true, [&] { return Posterize(src, 4); }},
      {"Sepia", true, [&] { return Sepia(src, 30); }},
      {"ValueInvert", true, [&] { return ValueInvert(src); }},
      {"Contrast", true, [&] { return Contrast(src, 400); }},
      {"Equalight", true, [&] { return Equalight(src, 10); }},
      {"Colorize", true, [&] { return Colorize(src, QColor(0, 128, 255), 100); }},
      {"Sharpen", false, [&] { return Sharpen(src, 100); }},
      {"Rescale to 2048", false, [&] { return Rescale(src, kSide / 2, kSide / 2); }},
      {"Rescale to 5000", false, [&] { return Rescale(src, 5000, 5000); }},
      {"Rotate 30 degrees", false, [&] { return Rotate(src, 300); }},
  };
  const int cores = QThreadPool::globalInstance()->maxThreadCount();
  std::vector<std::pair<std::string, double>> allCores;
  for (const Op& op : ops) {
    QImage out;
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    const auto [ms, copyMs] = InTurns([&] { out = op.run(); }, copy);
    QThreadPool::globalInstance()->setMaxThreadCount(cores);
    if (out.isNull()) {
      std::printf("bench_image: %s gave no image\n", op.name);
      return 1;
    }
    if (op.perPixel)
      verdicts.Ratio(std::string(op.name) + " vs copy", ms, "copy", copyMs, 4.0);
    else
      verdicts.Shown(std::string(op.name) + " vs copy", ms, "copy", copyMs);
    if (const auto peer = pillow.find(op.name); peer != pillow.end()) {
      if (peer->second.sha256 != Sha256(out)) {
        std::printf("bench_image: %s: Pillow's result differs from ours\n", op.name);
        return 1;
      }
      verdicts.Ratio(std::string(op.name) + " vs Pillow", ms, "Pillow", peer->second.ms, 1.0);
    }
    allCores.emplace_back(op.name, BENCH::SpreadOf(Runs([&] { out = op.run(); }, false)).median);
  }
  verdicts.End();
  std::printf("  the same on %d threads, wall ms:", cores);
  for (const auto& [name, ms] : allCores) std::printf(" %s %.1f;", name.c_str(), ms);
  std::printf("\n\n");
  return FillBench("") ? 0 : 1;
}
