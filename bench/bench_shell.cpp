// bench_shell: saving and opening a project of 1,000 images of 256 x 256 and
// 200 sprites of 8 frames of 64 x 64 in the editor: Save writes the project
// file (through its temporary file), Open reads it back in the main window,
// shown at 1280 x 800, and the window paints (the project, the pane's rows,
// then the images of the rows in view: what a person waits for). The first save
// compresses every picture; a save after the open, as a user's Ctrl+S, only
// those changed since (none, then ten). Two sets of
// pictures: drawn ones (smooth gradients and flat shapes, as game art mostly
// is) and noisy ones (the low bits random, the worst case for zlib, which
// the project file applies to every picture). Best of two runs, with the
// processor time of all threads beside (the pictures are encoded and
// decoded on the thread pool, so on a busy machine the wall time depends on
// what the other programs leave).
// The peer of the first save is zlib itself: compress2 at the level the
// format uses on each picture's bytes, run on the same thread pool (the
// work divided over the cores, on the cores the bench is given, at the same
// time as ours), plus writing a file of the same size; its one-thread total
// divided by the number of threads is shown beside. Each of our picture
// strings must be byte for byte zlib's. Targets: the first save within
// 1.2 x the peer; the open under one second, and its processor time growing
// no faster than the project: a project three times as large is opened too,
// in turns with the first, each open after the same free memory was warmed
// (WarmFreeMemory says why); the median growth of the turns is held to it,
// the growth without warming is shown. "All cores" are the cores the bench
// is given (taskset): the thread pool has as many threads as the process
// may run on. The open is timed twice: with the file in the system's file
// cache (as just saved; held to the target) and with it dropped from the
// cache first (as after a restart; shown).
// Start-up: the editor as installed, from its process start to its first
// painted main window, beside a bare Qt Widgets main window of the same size
// started the same way (bench_shell_window), both on one private Xvfb and
// both ending at their first paint (FirstPaintExit.h); runs alternate, the
// fastest of each counts. Target: within 1.5 x.
// Scrolling: a page of 5,000 pictures of 512 x 512 scrolled from its top to
// its bottom with the wheel in the shown main window, each notch's repaint
// timed (the rows coming into view get their images then), at the default
// zoom in a 1280 x 800 window and at the smallest (the most rows a screen
// shows) in a 1920 x 1080 one. Target: the slowest notch within 50 ms; the
// first paint after the project came is shown (`bench_shell scroll` runs
// only these). A missed target makes the exit status 1.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BenchClock.h"
#include "ProcessTime.h"
#include "BenchEditorWindow.h"
#include "BenchVerdict.h"
#include "XvfbServer.h"
#include "model/ImageHelpers.h"

namespace {

using namespace ORV;

constexpr int kImages = 1000;
constexpr int kSprites = 200;
constexpr int kFrames = 8;

struct Timing {
  double wall = 1e9;  // ms, the fastest run
  double cpu = 1e9;   // ms of processor time, all threads, the least of the runs
  // Of the run with the least processor time: its time in the program
  // itself and in the system on its behalf (mostly providing fresh memory).
  double user = 0, system = 0;
};

using BENCH::MsSince;

// Processor time of all threads so far, ms: in the program, in the system.
std::pair<double, double> UserAndSystemMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
  return {ms(usage.ru_utime), ms(usage.ru_stime)};
}

// Folds run into best: the fastest wall time, and of the run with the least
// processor time its split.
void Keep(Timing& best, const Timing& run) {
  best.wall = std::min(best.wall, run.wall);
  if (run.cpu < best.cpu) {
    best.cpu = run.cpu;
    best.user = run.user;
    best.system = run.system;
  }
}

Timing TimeOnce(const std::function<void()>& run) {
  const auto t0 = std::chrono::steady_clock::now();
  const double c0 = ORV::testing::ProcessMs();
  const auto [user0, system0] = UserAndSystemMs();
  run();
  const auto [user1, system1] = UserAndSystemMs();
  return {MsSince(t0), ORV::testing::ProcessMs() - c0, user1 - user0, system1 - system0};
}

// The best of two runs.
Timing Time(const std::function<void()>& run) {
  Timing best;
  for (int i = 0; i < 2; ++i) Keep(best, TimeOnce(run));
  return best;
}

// Touches bytes of fresh memory and gives them back, so that the system
// has that much free memory at hand for what runs next. On a virtual
// machine such as the one this bench was tuned on, memory the guest freed
// goes back to the host once enough of it is free, and touching it again
// costs 20 to 30 times more (1 to 2 ms a MB against 0.06) than memory it
// freed just before; how much of each an open meets depends on what ran
// before it, not on the open. Warming the same amount before each open of
// either size holds both to the same system, as a machine of its own would.
void WarmFreeMemory(std::size_t bytes) {
  void* at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (at == MAP_FAILED) return;
  madvise(at, bytes, MADV_HUGEPAGE);  // as the pictures' memory
  const auto page = std::size_t(sysconf(_SC_PAGESIZE));
  for (std::size_t i = 0; i < bytes; i += page) static_cast<volatile char*>(at)[i] = 1;
  munmap(at, bytes);
}

// The share of the file's pages that are in the system's file cache.
double CachedShare(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 1;
  const auto size = std::size_t(std::filesystem::file_size(path));
  const auto page = std::size_t(sysconf(_SC_PAGESIZE));
  void* at = size > 0 ? mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
  ::close(fd);
  if (at == MAP_FAILED) return 1;
  std::vector<unsigned char> resident((size + page - 1) / page);
  const bool known = mincore(at, size, resident.data()) == 0;
  munmap(at, size);
  if (!known) return 1;
  return double(std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; })) /
         double(resident.size());
}

// Puts the file out of the system's file cache, as after a restart: its
// pages flushed to the disk, then dropped. The share still cached after.
double DropFromCache(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 1;
  fsync(fd);
  posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
  return CachedShare(path);
}

QImage Picture(int size, int seed, bool noisy) {
  QImage img = TransparentImage(size, size);
  unsigned noise = 2166136261u ^ unsigned(seed);
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(img.scanLine(y));
    for (int x = 0; x < size; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const unsigned n = noisy ? noise >> 29 : 0;
      const bool shape = !noisy && (x / 16 + y / 16 + seed) % 5 == 0;
      const unsigned r = shape ? 250 : (x + seed) & 0xFF, g = shape ? 200 : (y * 2 + seed) & 0xFF,
                     b = ((x + y) / 2 + n) & 0xFF;
      row[x] = r | g << 8 | b << 16 | 0xFFu << 24;  // RGBA8888 bytes in memory order
    }
  }
  return img;
}

// The bytes a picture string compresses: width and height in 16 bits, low
// byte first, then the RGBA rows.
std::string RawBytes(const QImage& picture) {
  const QImage img = ToEditorImage(picture);
  std::string bytes = {char(img.width() & 0xFF), char(img.width() >> 8), char(img.height() & 0xFF),
                       char(img.height() >> 8)};
  for (int y = 0; y < img.height(); ++y)
    bytes.append(reinterpret_cast<const char*>(img.constScanLine(y)), std::size_t(img.width()) * 4);
  return bytes;
}

std::string Zlib(const std::string& bytes) {
  uLongf size = compressBound(uLong(bytes.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
            uLong(bytes.size()), Z_DEFAULT_COMPRESSION);
  out.resize(size);
  return out;
}

// The peer of the first save, best of two: zlib over every picture on the
// thread pool, plus writing a file of fileBytes as a save writes it (beside,
// then renamed, flushed to the disk). oneThreadMs: zlib's total on one
// thread divided by the pool's threads, plus the same write. False when a
// picture string of ours is not zlib's.
bool ZlibPeer(const ProjectModel& project, const PictureStrings& strings, std::size_t fileBytes,
              const QString& folder, double* ms, double* oneThreadMs) {
  std::vector<const QImage*> pictures;
  for (const ImageRecord& image : project.Images()) pictures.push_back(&image.picture);
  for (const SpriteRecord& sprite : project.Sprites())
    for (const QImage& frame : sprite.frames) pictures.push_back(&frame);
  std::vector<std::string> raws, zs(pictures.size());
  for (const QImage* picture : pictures) raws.push_back(RawBytes(*picture));
  const int threads = std::max(1, QThreadPool::globalInstance()->maxThreadCount());
  const std::string bytes(fileBytes, 'x');
  bool ok = true;
  *ms = 1e9;
  for (int run = 0; run < 2; ++run) {
    const auto t0 = std::chrono::steady_clock::now();
    std::atomic<std::size_t> next{0};
    for (int t = 0; t < threads; ++t)
      QThreadPool::globalInstance()->start([&] {
        for (std::size_t i; (i = next++) < raws.size();) zs[i] = Zlib(raws[i]);
      });
    QThreadPool::globalInstance()->waitForDone();
    QSaveFile file(folder + QStringLiteral("/peer.bin"));
    ok = ok && file.open(QIODevice::WriteOnly) && file.write(bytes.data(), qint64(bytes.size())) &&
         file.commit();
    *ms = std::min(*ms, MsSince(t0));
  }
  for (std::size_t i = 0; i < pictures.size() && ok; ++i) {
    const std::optional<SharedBytes> ours = strings.Find(*pictures[i]);
    ok = ours && ours->bytes == zs[i];
  }
  double zlibMs = 0;
  for (const std::string& raw : raws) {
    const auto t0 = std::chrono::steady_clock::now();
    Zlib(raw);
    zlibMs += MsSince(t0);
  }
  const auto t0 = std::chrono::steady_clock::now();
  QSaveFile file(folder + QStringLiteral("/peer.bin"));
  ok = ok && file.open(QIODevice::WriteOnly) && file.write(bytes.data(), qint64(bytes.size())) &&
       file.commit();
  *oneThreadMs = zlibMs / threads + MsSince(t0);
  return ok;
}

ProjectModel MakeProject(bool noisy, int times) {
  ProjectModel project;
  for (int i = 0; i < kImages * times; ++i)
    project.At<ResourceKind::Image>(project.NewItem(ResourceKind::Image, i - 1)).picture =
        Picture(256, i, noisy);
  for (int i = 0; i < kSprites * times; ++i) {
    SpriteRecord& s = project.At<ResourceKind::Sprite>(project.NewItem(ResourceKind::Sprite, i - 1));
    s.frames.clear();
    for (int f = 0; f < kFrames; ++f) s.frames.push_back(Picture(64, i * kFrames + f, noisy));
  }
  return project;
}

using Window = BENCH::EditorWindow;

// The main window shown at 1280 x 800 (or the size given), as a person has
// it, and on the screen: a repaint paints at once.
void Show(Window& window, QSize size = {1280, 800}) {
  window.editor.SetRect(0, 0, size.width(), size.height());
  window.editor.Open();
  const auto t0 = std::chrono::steady_clock::now();
  while (!(window.editor.windowHandle() && window.editor.windowHandle()->isExposed()) && MsSince(t0) < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Opens the file in the shown window and paints it: what a person waits
// for before the rows are there. False when it did not open.
bool OpenAndPaint(Editor& editor, const std::string& path) {
  const bool opened = editor.OpenProjectFile(path);
  editor.repaint();
  return opened;
}

// The opens of the project three times as large as they fall, the best of
// two; then those of the project once and three times as large in turns,
// with the same free memory warmed before each: the best of each, and the
// growth of the processor time from one to the other in each turn.
struct GrowthTimes {
  Timing cold, warmOnce, warmThrice;
  std::vector<double> warmGrowth;
};

// What an open of a project times as large puts in fresh memory, about: the
// container, as large as the file, and the pictures.
std::size_t OpenBytes(std::size_t fileBytes, int times) {
  constexpr std::size_t kPictureBytes =
      std::size_t(kImages) * 256 * 256 * 4 + std::size_t(kSprites) * kFrames * 64 * 64 * 4;
  return std::size_t(times) * (fileBytes + kPictureBytes);
}

// Opens a project three times as large, as it falls, then in turns with
// openOnce (the project once over, in its own window) with warmBytes of
// free memory warmed before each: a machine slower for a moment slows both
// alike. Every timed open replaces a project of its own size. None when the
// larger project did not open whole.
std::optional<GrowthTimes> OpenTriple(bool noisy, const QString& folder,
                                      const std::function<void()>& openOnce, std::size_t warmBytes) {
  const std::string path = (folder + QStringLiteral("/big3.orv")).toStdString();
  {
    const ProjectModel project = MakeProject(noisy, 3);
    NoProgress progress;
    StderrMessages messages;
    if (SaveProject(path, project, progress, messages) != SaveResult::Ok) return std::nullopt;
  }
  ProjectModel project;
  ProjectSession session(project);
  Window window(session, folder);
  Show(window);
  bool ok = true;
  const auto openThrice = [&] { ok = ok && OpenAndPaint(window.editor, path); };
  GrowthTimes times;
  times.cold = Time(openThrice);
  for (int round = 0; round < 9; ++round) {
    WarmFreeMemory(warmBytes);
    const Timing once = TimeOnce(openOnce);
    WarmFreeMemory(warmBytes);
    const Timing thrice = TimeOnce(openThrice);
    Keep(times.warmOnce, once);
    Keep(times.warmThrice, thrice);
    times.warmGrowth.push_back(thrice.cpu / once.cpu);
  }
  std::filesystem::remove(path);
  if (!ok || window.editor.pane.GetCount() != 3 * kImages) return std::nullopt;
  return times;
}

// Saves and opens the project of one picture set in the window; false when
// it did not come back whole.
bool Measure(BENCH::Verdicts& verdicts, const char* what, bool noisy, const QString& folder) {
  const std::string path = (folder + QStringLiteral("/big.orv")).toStdString();
  ProjectModel project = MakeProject(noisy, 1);
  ProjectSession session(project);
  Window window(session, folder);
  Show(window);
  Editor& editor = window.editor;
  NoProgress& progress = window.progress;
  StderrMessages& messages = window.messages;

  bool ok = true;
  const auto saveNow = [&] {
    ok = ok && SaveProject(path, project, progress, messages, &session.Pictures()) == SaveResult::Ok;
  };
  const Timing first = Time([&] {
    session.Pictures().Clear();
    saveNow();
  });
  double peerMs = 0, oneThreadMs = 0;
  if (!ok || !ZlibPeer(project, session.Pictures(), std::filesystem::file_size(path), folder, &peerMs,
                       &oneThreadMs)) {
    std::fprintf(stderr, "bench_shell: the %s pictures' strings are not zlib's\n", what);
    return false;
  }
  // The open with the file in the system's cache, and from the disk: the
  // file dropped from the cache before (untimed; what share of it stayed is
  // shown), in turns, so that neither meets the memory the first open
  // leaves behind alone; the best of two of each.
  Timing open, fromDisk;
  double stayed = 0;
  for (int round = 0; round < 2; ++round) {
    stayed = std::max(stayed, DropFromCache(path));
    Keep(fromDisk, TimeOnce([&] { ok = ok && OpenAndPaint(editor, path); }));
    Keep(open, TimeOnce([&] { ok = ok && OpenAndPaint(editor, path); }));
  }
  const Timing again = Time(saveNow);
  int round = 0;
  const Timing changed = Time([&] {
    ++round;
    for (int i = 0; i < 10; ++i)
      project.At<ResourceKind::Image>(i * 97).picture.setPixel(round, i, 0xFF000000u);
    saveNow();
  });
  ProjectModel reread;
  ok = ok && OpenProject(path, reread, progress, messages) == OpenResult::Ok &&
       reread.Count(ResourceKind::Image) == kImages &&
       reread.Images()[97].picture == project.Images()[97].picture;
  if (!ok || editor.pane.GetCount() != kImages || project.Count(ResourceKind::Sprite) != kSprites) {
    std::fprintf(stderr, "bench_shell: the %s project did not round-trip\n", what);
    return false;
  }
  const std::size_t fileBytes = std::filesystem::file_size(path);
  // Half as much again as the larger open takes.
  const std::size_t warmBytes = OpenBytes(fileBytes, 3) * 3 / 2;
  const std::optional<GrowthTimes> triple = OpenTriple(
      noisy, folder, [&] { ok = ok && OpenAndPaint(editor, path); }, warmBytes);
  std::filesystem::remove(path);
  if (!ok || !triple) {
    std::fprintf(stderr, "bench_shell: the %s project three times over did not open whole\n", what);
    return false;
  }
  const std::string name = std::string(what) + " ";
  verdicts.Ratio(name + "first save", first.wall, "zlib on pool+write", peerMs, 1.2);
  verdicts.Shown(name + "first save", first.wall, "zlib 1 thr/cores+wr", oneThreadMs);
  verdicts.Shown(name + "first save, processor", first.cpu);
  verdicts.Limit(name + "open, file cached", open.wall, 1000);
  verdicts.Shown(name + "open, processor", open.cpu);
  verdicts.Shown(name + "open, file not cached", fromDisk.wall);
  std::printf("    (before each open from the disk at most %.0f %% of the file was still cached)\n",
              stayed * 100);
  // The growth of the processor time, split: in the program itself, and in
  // the system (mostly providing fresh memory, which on a virtual machine
  // means backing it with the host's). Held to the project's growth: the
  // median of the turns with the same free memory warmed before each open.
  // As they fall, shown.
  const auto split = [&](const Timing& once, const Timing& thrice) {
    verdicts.Shown(name + "  x3 processor, in the program", thrice.user, "x1", once.user);
    verdicts.Shown(name + "  x3 processor, in the system", thrice.system, "x1", once.system);
  };
  verdicts.Shown(name + "open growth x3/x1, as falls", triple->cold.cpu / open.cpu);
  split(open, triple->cold);
  const BENCH::Spread growth = BENCH::SpreadOf(triple->warmGrowth);
  verdicts.Ratio(name + "open growth x3/x1, memory warm", growth.median, "x3 project", 1, 3.0);
  split(triple->warmOnce, triple->warmThrice);
  std::printf("    (growth with memory warm over %zu turns, min/median/max: %.2f/%.2f/%.2f)\n",
              triple->warmGrowth.size(), growth.min, growth.median, growth.max);
  verdicts.Shown(name + "save after open", again.wall);
  verdicts.Shown(name + "save, 10 pictures changed", changed.wall);
  std::printf("    (%.1f MB file; %.0f MB warmed before the warm opens)\n", double(fileBytes) / 1e6,
              double(warmBytes) / 1e6);
  return true;
}

// A page of 5,000 pictures of 512 x 512 scrolled with the wheel from its
// top to its bottom in the shown main window at a zoom: each notch is a
// wheel event on the page and the repaint it asks for, timed together, the
// better of two runs; the first paint after the project came is timed too
// (what a jump of the scroll bar to another place costs as well). The pictures are 64 blocks
// of pixels (more than the processor's caches hold) taken in turn, each
// row an image of its own over its block, so that no two rows share a
// picture and reading them costs what 5,000 would.
constexpr int kScrollPictures = 5000;
constexpr int kScrollSide = 512;
constexpr int kScrollBlocks = 64;
// The slowest notch: a repaint a person sees as a stall.
constexpr double kScrollStepMs = 50;

bool MeasureScroll(BENCH::Verdicts& verdicts, const QString& folder, int zoom, QSize size) {
  std::vector<QImage> blocks;
  for (int b = 0; b < kScrollBlocks; ++b) blocks.push_back(Picture(kScrollSide, b, false));
  ProjectModel project;
  for (int i = 0; i < kScrollPictures; ++i) {
    const QImage& block = blocks[std::size_t(i % kScrollBlocks)];
    project.At<ResourceKind::Image>(project.NewItem(ResourceKind::Image, i - 1)).picture =
        QImage(block.constBits(), block.width(), block.height(), block.bytesPerLine(), block.format());
  }
  project.SetZoom(ResourceKind::Image, zoom);
  ProjectSession session(project);
  Window window(session, folder);
  Show(window, size);
  Editor& editor = window.editor;
  GUI_EX::ListView& list = editor.pane.List(PageOf(ResourceKind::Image));
  const QPointF centre = QRectF(list.rect()).center();
  // Two runs from the top, each after the project came anew; of each notch
  // the faster of the two counts, so that a moment when the machine was
  // busy elsewhere is not taken for a stall.
  Timing first;
  std::vector<double> steps;
  for (int run = 0; run < 2; ++run) {
    list.scroll.Set(0);
    Keep(first, TimeOnce([&] {
           editor.ProjectReplaced();
           editor.repaint();
         }));
    for (std::size_t notch = 0; list.scroll.Get() + list.scroll.GetPage() < list.scroll.GetTotal(); ++notch) {
      const int before = list.scroll.Get();
      const Timing step = TimeOnce([&] {
        QWheelEvent wheel(centre, list.mapToGlobal(centre), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&list, &wheel);
        list.repaint();
      });
      if (list.scroll.Get() == before) break;  // the wheel no longer moves the page
      if (notch < steps.size())
        steps[notch] = std::min(steps[notch], step.wall);
      else
        steps.push_back(step.wall);
    }
    // The last row lies where the last paint put it: in view.
    const bool atEnd = list.scroll.Get() + list.scroll.GetPage() >= list.scroll.GetTotal() &&
                       list.ItemRect(list.GetCount() - 1).bottom() < list.GetSize().height();
    if (!atEnd || steps.empty()) {
      std::fprintf(stderr, "bench_shell: the wheel did not scroll and paint the page to its end\n");
      return false;
    }
  }
  const BENCH::Spread spread = BENCH::SpreadOf(steps);
  char name[64];
  std::snprintf(name, sizeof name, "scroll %dx%d zoom %d", size.width(), size.height(), zoom);
  verdicts.Shown(std::string(name) + ", first paint", first.wall);
  verdicts.Limit(std::string(name) + ", slowest notch", spread.max, kScrollStepMs);
  std::printf("    (%zu notches of the wheel, median %.2f ms)\n", steps.size(), spread.median);
  return true;
}

// From the start of the program on the X server to the line "painted".
double StartToPaint(const QString& program, const QProcessEnvironment& env) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::SeparateChannels);
  QElapsedTimer clock;
  clock.start();
  process.start(program, {});
  double ms = -1;
  while (ms < 0 && process.waitForReadyRead(20000)) {
    if (process.readAllStandardOutput().contains("painted")) ms = double(clock.nsecsElapsed()) / 1e6;
  }
  if (!process.waitForFinished(20000)) process.kill();
  return ms;
}

// The editor's start-up beside the bare window's; false when either did
// not paint.
bool MeasureStartup(BENCH::Verdicts& verdicts, const QString& folder) {
  const kittest::XvfbServer xvfb;
  if (!xvfb.Installed()) {
    std::fprintf(stderr, "bench_shell: no Xvfb for the start-up (scripts/install-deps installs it)\n");
    return false;
  }
  if (xvfb.Display().isEmpty()) {
    std::fprintf(stderr, "bench_shell: Xvfb did not start for the start-up:\n%s", qPrintable(xvfb.Failure()));
    return false;
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), xvfb.Display());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("ORV_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
  // A user's start, but with the bench's own settings and file type.
  for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    env.insert(QString::fromLatin1(var), folder + QStringLiteral("/home"));
  std::vector<double> ours, peer;
  for (int run = 0; run < 7; ++run) {
    // The first run of each fills the system's file cache; it is not counted.
    const double o = StartToPaint(QStringLiteral(ORVANE_PATH), env);
    const double p = StartToPaint(QStringLiteral(ORV_PEER_WINDOW_PATH), env);
    if (o < 0 || p < 0) {
      std::fprintf(stderr, "bench_shell: a window did not paint under Xvfb\n");
      return false;
    }
    if (run == 0) continue;
    ours.push_back(o);
    peer.push_back(p);
  }
  const BENCH::Spread o = BENCH::SpreadOf(ours), p = BENCH::SpreadOf(peer);
  verdicts.Ratio("start-up to painted window", o.min, "bare QMainWindow", p.min, 1.5);
  std::printf("    (start-up ms over %zu runs, min/median/max: ours %.0f/%.0f/%.0f, peer %.0f/%.0f/%.0f)\n",
              ours.size(), o.min, o.median, o.max, p.min, p.median, p.max);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  BENCH::Verdicts verdicts(
      "bench_shell: start-up; 1,000 images 256x256 + 200 sprites x 8 frames 64x64, best of 2; "
      "scrolling 5,000 images 512x512");
  // `bench_shell scroll` measures only the scrolling.
  const bool scrollOnly = argc == 2 && std::string(argv[1]) == "scroll";
  const bool whole =
      (scrollOnly || (MeasureStartup(verdicts, dir.path()) && Measure(verdicts, "drawn", false, dir.path()) &&
                      Measure(verdicts, "noisy", true, dir.path()))) &&
      MeasureScroll(verdicts, dir.path(), kDefaultZoom, {1280, 800}) &&
      MeasureScroll(verdicts, dir.path(), kZoomMin, {1920, 1080});
  verdicts.End();
  return whole && verdicts.AllMet() ? 0 : 1;
}
