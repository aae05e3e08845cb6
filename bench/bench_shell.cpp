// bench_shell: saving and opening a project of 1,000 images of 256 x 256 and
// 200 sprites of 8 frames of 64 x 64 in the editor: Save writes the project
// file (through its temporary file), Open reads it back in the main window
// (the project, then every row and row image of the pane). The first save
// compresses every picture; a save after the open, as a user's Ctrl+S, only
// those changed since (none, then ten). Two sets of
// pictures: drawn ones (smooth gradients and flat shapes, as game art mostly
// is) and noisy ones (the low bits random, the worst case for zlib, which
// the project file applies to every picture). Best of two runs, with the
// processor time of all threads beside (the pictures are encoded and
// decoded on the thread pool, so on a busy machine the wall time depends on
// what the other programs leave).
// The peer of the first save is zlib itself: compress2 at the level the
// format uses on each picture's bytes, its one-thread total divided over the
// cores, plus writing a file of the same size; each of our picture strings
// must be byte for byte zlib's. Targets: the first save within 1.2 x the
// peer; the open under one second.
#include <zlib.h>

#include <QApplication>
#include <QImage>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BenchVerdict.h"
#include "Editor.h"
#include "imagehelpers.h"
#include "ShellProviders.h"

namespace {

using namespace ORV;

constexpr int kImages = 1000;
constexpr int kSprites = 200;
constexpr int kFrames = 8;

struct Timing {
  double wall = 1e9;  // ms
  double cpu = 0;     // ms of processor time, all threads
};

Timing Time(const std::function<void()>& run) {
  Timing best;
  for (int i = 0; i < 2; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    const std::clock_t c0 = std::clock();
    run();
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (wall < best.wall) best = {wall, double(std::clock() - c0) * 1000.0 / CLOCKS_PER_SEC};
  }
  return best;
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

struct NoFiles final : FileChooser {
  std::string ChooseProjectFile(std::string_view, bool, bool) override { return {}; }
  std::string ChooseImageFile(std::string_view, bool, bool) override { return {}; }
};

struct NoPlayer final : PlayerLauncher {
  bool RunAndWait(const std::filesystem::path&) override { return false; }
};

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

// zlib's time for every picture on one thread divided over the cores, plus
// writing a file of fileBytes as the save writes it (beside, then renamed);
// false when a picture string of ours is not zlib's.
bool ZlibPeer(const ProjectModel& project, const PictureStrings& strings, std::size_t fileBytes,
              const QString& folder, double* ms) {
  std::vector<const QImage*> pictures;
  for (const ImageRecord& image : project.Images()) pictures.push_back(&image.picture);
  for (const SpriteRecord& sprite : project.Sprites())
    for (const QImage& frame : sprite.frames) pictures.push_back(&frame);
  double zlibMs = 0;
  for (const QImage* picture : pictures) {
    const std::string raw = RawBytes(*picture);
    const auto t0 = std::chrono::steady_clock::now();
    const std::string z = Zlib(raw);
    zlibMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const std::optional<SharedBytes> ours = strings.Find(*picture);
    if (!ours || ours->bytes != z) return false;
  }
  const std::string bytes(fileBytes, 'x');
  const auto t0 = std::chrono::steady_clock::now();
  QSaveFile file(folder + QStringLiteral("/peer.bin"));
  const bool written =
      file.open(QIODevice::WriteOnly) && file.write(bytes.data(), qint64(bytes.size())) && file.commit();
  const double writeMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  *ms = zlibMs / std::max(1, QThreadPool::globalInstance()->maxThreadCount()) + writeMs;
  return written;
}

// Saves and opens the project of one picture set in the window; false when
// it did not come back whole.
bool Measure(BENCH::Verdicts& verdicts, const char* what, bool noisy, const QString& folder) {
  const std::string path = (folder + QStringLiteral("/big.orv")).toStdString();
  ProjectModel project;
  ProjectSession session(project);
  for (int i = 0; i < kImages; ++i)
    project.At<ResourceKind::Image>(project.NewItem(ResourceKind::Image, i - 1)).picture =
        Picture(256, i, noisy);
  for (int i = 0; i < kSprites; ++i) {
    SpriteRecord& s = project.At<ResourceKind::Sprite>(project.NewItem(ResourceKind::Sprite, i - 1));
    s.frames.clear();
    for (int f = 0; f < kFrames; ++f) s.frames.push_back(Picture(64, i * kFrames + f, noisy));
  }

  EditorFactory factory;
  NoFiles files;
  KitQuestions questions;
  StderrMessages messages;
  NoProgress progress;
  NoPlayer launcher;
  DefaultImages images;
  Editor editor(session, factory,
                {files, questions, messages, progress, launcher, images, {folder.toStdString(), {}}, {}});

  bool ok = true;
  const auto saveNow = [&] {
    ok = ok && SaveProject(path, project, progress, messages, &session.Pictures()) == SaveResult::Ok;
  };
  const Timing first = Time([&] {
    session.Pictures().Clear();
    saveNow();
  });
  double peerMs = 0;
  if (!ok || !ZlibPeer(project, session.Pictures(), std::filesystem::file_size(path), folder, &peerMs)) {
    std::fprintf(stderr, "bench_shell: the %s pictures' strings are not zlib's\n", what);
    return false;
  }
  const Timing open = Time([&] { ok = ok && editor.OpenProjectFile(path); });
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
  const std::string name = std::string(what) + " ";
  verdicts.Ratio(name + "first save", first.wall, "zlib / cores + write", peerMs, 1.2);
  verdicts.Limit(name + "open", open.wall, 1000);
  verdicts.Shown(name + "save after open", again.wall);
  verdicts.Shown(name + "save, 10 pictures changed", changed.wall);
  std::printf("    (%.1f MB file; processor ms: first save %.0f, open %.0f)\n",
              double(std::filesystem::file_size(path)) / 1e6, first.cpu, open.cpu);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  BENCH::Verdicts verdicts("bench_shell: 1,000 images 256x256 + 200 sprites x 8 frames 64x64; best of 2");
  const bool whole =
      Measure(verdicts, "drawn", false, dir.path()) && Measure(verdicts, "noisy", true, dir.path());
  verdicts.End();
  return whole ? 0 : 1;
}
