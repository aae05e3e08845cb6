// The project files of bench_hostile, each case in a process of its own.
//
// Crafted files, written by the parent (streamed through zlib where their
// containers are large, so that it never holds them) and opened by the
// core as the editor's Open opens them: many sprites of many frames (empty
// strings, one 1 x 1 picture, or two distinct 1 x 1 pictures in turn, which
// are each a picture of their own), picture streams that claim 1 x 1 or
// nothing and inflate to 511 MiB, bytes that back nothing (after the body,
// in an Other entry), and bodies of stored blocks, which are as large as
// their containers; a stored body just under the allowance opens, saves
// and opens again.
//
// The decode budget's allowance (DecodeBudget::kAllowance, 1.5 GiB): small
// files of pictures that take up to just under it, with frames fitted to
// their sprite's size, with pictures the pane's rows shrink, and files that
// claim just over it, each opened in the editor's main window shown at
// 1920 x 1080 (the project, then the pane's rows), whose pages of pictures
// are then painted in turn; and a project of 1 GiB of pixels saved and
// opened again.
//
// Ordinary projects, made and saved by the parent: opened by the core,
// compared with what was saved, saved again and opened again. The open's
// own peak (what it adds to what was resident before it) is held to the
// project's pixels and picture strings and a fifth more.
//
// Targets: a file opens or is refused as the budget has it (else the case
// fails), within 30 s, and the open's peak stays under 2.5 GB (near the
// allowance) or near the window's own (a refusal: nothing that size is
// made).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <unordered_set>

#include <bytestream.h>

#include "BenchClock.h"
#include "BenchEditorWindow.h"
#include "CraftedFiles.h"
#include "HostileCase.h"
#include "HostileStages.h"
#include "ProjectSession.h"
#include "model/ImageHelpers.h"
#include "model/ProjectModel.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectLimits.h"
#include "projectfile/RawImageString.h"

namespace BENCH {
namespace {

using namespace ORV;
using ORV::testing::Body;
using ORV::testing::CraftedProject;
using ORV::testing::InTurn;
using ORV::testing::ProjectFile;
using ORV::testing::RandomBytes;
using ORV::testing::SpritesFile;
using ORV::testing::ZeroPicture;

constexpr std::size_t kMiB = std::size_t{1} << 20;

QString CraftedPath(const char* name) {
  return QDir::temp().filePath(QStringLiteral("bench_hostile_%1.orv").arg(QLatin1String(name)));
}

void WriteFile(const char* name, const std::string& bytes) {
  QFile file(CraftedPath(name));
  file.open(QIODevice::WriteOnly);
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  std::printf("    a file of %zu bytes\n", bytes.size());
}

void WriteCrafted(const char* name, const CraftedProject& project, Body body = Body::Deflated,
                  std::string_view after = {}) {
  WriteFile(name, ProjectFile(CraftedContainer(project), body, after));
}

// The RawImageString of a w x h picture of one colour (transparent: blank).
std::string FlatString(int w, int h, QColor colour) {
  QImage img = TransparentImage(w, h);
  img.fill(colour);
  return ImageToRawString(img);
}

// How many 4096 x 4096 pictures the allowance holds: a file of them and
// one more claims more than it.
int AllowedBigPictures() { return int(DecodeBudget::kAllowance / PictureBytes(4096, 4096)); }

// n pictures of 4096 x 4096, blank or of one colour each, two sizes in turn.
std::vector<std::string> BigPictures(int n, bool coloured) {
  std::vector<std::string> pictures;
  for (int i = 0; i < n; ++i)
    pictures.push_back(FlatString(
        4096, 4096 - i % 2, coloured ? QColor::fromHsv(i * 15 % 360, 200, 220) : QColor(Qt::transparent)));
  return pictures;
}

// A 4096 x 4096 blank frame and `strays` 1 x 1 frames, each fitted to it.
std::vector<std::string> FramesToFit(int strays) {
  std::vector<std::string> frames = {FlatString(4096, 4096, Qt::transparent)};
  for (int i = 0; i < strays; ++i) frames.push_back(FlatString(1, 1, Qt::red));
  return frames;
}

// n images, n sprites of one frame (each shown by an object too) and n
// layers' thumbnails, every picture 257 x 257 with one pixel of its own,
// which the pane's rows shrink to 253 x 253 on pages at the largest zoom.
CraftedProject ShrunkRows(int n) {
  CraftedProject p;
  p.objects = n;
  p.zoom = 5;
  for (int i = 0; i < 3 * n; ++i) {
    QImage img = TransparentImage(257, 257);
    img.setPixelColor(i % 257, i / 257 % 257, Qt::red);
    std::string raw = ImageToRawString(img);
    if (i < n)
      p.images.push_back(std::move(raw));
    else if (i < 2 * n)
      p.sprites.push_back({std::move(raw)});
    else
      p.thumbnails.push_back(std::move(raw));
  }
  return p;
}

struct Said final : MessageSink {
  void Show(std::string_view text) override { said = std::string(text.substr(text.find('\n') + 1, 60)); }
  std::string said;
};

// What is resident now, and the peak since the last reset, in bytes.
std::size_t StatusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::stoul(line.substr(std::strlen(field))) << 10;
  return 0;
}
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Ends the case as failed, saying why.
[[noreturn]] void Fail(const char* why) {
  std::printf("    %s\n", why);
  std::fflush(stdout);
  std::_Exit(1);
}

std::size_t FrameCount(const ProjectModel& model) {
  std::size_t frames = 0;
  for (const SpriteRecord& s : model.Sprites()) frames += s.frames.size();
  return frames;
}

// Opens the file as the editor's Open does, without the window; fails the
// case when it opens and should not have, or the other way round.
void OpenCrafted(const char* name, bool opens) {
  ProjectModel model;
  NoProgress none;
  Said messages;
  const auto t0 = std::chrono::steady_clock::now();
  const OpenResult result = OpenProject(CraftedPath(name).toStdString(), model, none, messages);
  std::printf("    %s, %zu images, %zu frames, \"%s\"; the open alone %.1f ms\n",
              result == OpenResult::Ok ? "opened" : "refused", model.Images().size(), FrameCount(model),
              messages.said.c_str(), MsSince(t0));
  QFile::remove(CraftedPath(name));
  if ((result == OpenResult::Ok) != opens) Fail(opens ? "expected it to open" : "expected it refused");
}

// Opens the file in the editor's main window, shown on a screen of
// 1920 x 1080, as Open does: the project, then the pane's rows; then the
// window paints each page of pictures in turn, as a person who looks at
// them sees it.
void OpenInEditor(const QString& path, bool opens) {
  ProjectModel project;
  ProjectSession session(project);
  EditorWindow window(session, QDir::tempPath());
  window.Show();
  const auto t0 = std::chrono::steady_clock::now();
  const bool opened = window.editor.OpenProjectFile(path.toStdString());
  const double ms = MsSince(t0);
  for (const ResourceKind kind :
       {ResourceKind::Image, ResourceKind::Sprite, ResourceKind::Object, ResourceKind::Layer}) {
    window.editor.look.SetCursor(PageOf(kind));
    window.editor.OnAction(Editor::kPageChange);
    window.editor.repaint();
  }
  std::size_t pixels = 0;
  for (const ImageRecord& image : project.Images()) pixels += image.picture.sizeInBytes();
  for (const SpriteRecord& sprite : project.Sprites())
    for (const QImage& frame : sprite.frames) pixels += frame.sizeInBytes();
  for (const LayerRecord& layer : project.Layers()) pixels += layer.thumbnail.sizeInBytes();
  std::printf("    %s, %.1f MiB of pictures (frames of a run counted each); the open alone %.1f ms\n",
              opened ? "opened" : "refused", double(pixels) / (1 << 20), ms);
  QFile::remove(path);
  if (opened != opens) Fail(opens ? "expected it to open" : "expected it refused");
}

// Every picture of the project, images then frames then thumbnails.
std::vector<QImage> Pictures(const ProjectModel& project) {
  std::vector<QImage> pictures;
  for (const ImageRecord& image : project.Images()) pictures.push_back(image.picture);
  for (const SpriteRecord& sprite : project.Sprites())
    pictures.insert(pictures.end(), sprite.frames.begin(), sprite.frames.end());
  for (const LayerRecord& layer : project.Layers()) pictures.push_back(layer.thumbnail);
  return pictures;
}

bool SamePictures(const ProjectModel& a, const ProjectModel& b) {
  return a.Count(ResourceKind::Image) == b.Count(ResourceKind::Image) &&
         a.Count(ResourceKind::Sprite) == b.Count(ResourceKind::Sprite) && Pictures(a) == Pictures(b);
}

// What an open costs whatever the file holds: the first pages of the
// blocks its strings and pictures go to, the pool's threads the first time
// they run.
constexpr std::size_t kOpenItself = 2 * kMiB;

// Opens the file by the core, measuring what the open adds to what was
// resident, compares it with make()'s project, saves it again (with the
// pictures' strings the open kept, as the editor saves) and opens that and
// compares it again. Fails the case when anything differs, or when the
// open's peak passes the project's pixels and picture strings and a fifth
// (beyond what any open costs), or its time 30 s.
void OpenOrdinary(const QString& path, const std::function<ProjectModel()>& make) {
  const std::size_t fileBytes = std::size_t(QFileInfo(path).size());
  NoProgress none;
  StderrMessages messages;
  const QString again = path + QStringLiteral(".again.orv");
  {
    ProjectModel loaded;
    PictureStrings strings;
    const std::size_t before = StatusBytes("VmRSS:");
    ResetPeak();
    const auto t0 = std::chrono::steady_clock::now();
    if (OpenProject(path.toStdString(), loaded, none, messages, &strings) != OpenResult::Ok)
      Fail("not opened");
    const double ms = MsSince(t0);
    const std::size_t growth = StatusBytes("VmHWM:") - before;
    std::unordered_set<qint64> seen;
    std::size_t pixels = 0;
    for (const QImage& p : Pictures(loaded))
      if (seen.insert(p.cacheKey()).second) pixels += std::size_t(p.sizeInBytes());
    const std::size_t most = (pixels + fileBytes) * 6 / 5 + kOpenItself;
    std::printf(
        "    opened in %.1f ms (target <= %.0f s: %s), %.1f MiB of pixels, a file of %.1f MiB; the open's "
        "peak %.1f MiB, target <= %.1f MiB: %s\n",
        ms, kOpenSeconds, ms <= kOpenSeconds * 1000 ? "met" : "MISSED", double(pixels) / kMiB,
        double(fileBytes) / kMiB, double(growth) / kMiB, double(most) / kMiB,
        growth <= most ? "met" : "MISSED");
    if (ms > kOpenSeconds * 1000) Fail("the open took longer than its target");
    if (SaveProject(again.toStdString(), loaded, none, messages, &strings) != SaveResult::Ok)
      Fail("not saved again");
    strings.Clear();
    if (!SamePictures(loaded, make())) Fail("not what was saved");
    if (growth > most) Fail("the open's peak is past its target");
  }
  ProjectModel reopened;
  if (OpenProject(again.toStdString(), reopened, none, messages) != OpenResult::Ok) Fail("not opened again");
  if (!SamePictures(reopened, make())) Fail("not the same when opened again");
  std::printf("    saved, reopened, equal\n");
  QFile::remove(path);
  QFile::remove(again);
}

// Makes the project and saves it as Save does.
void SaveOrdinary(const QString& path, const std::function<ProjectModel()>& make) {
  const ProjectModel project = make();
  NoProgress none;
  StderrMessages messages;
  const auto t0 = std::chrono::steady_clock::now();
  const SaveResult saved = SaveProject(path.toStdString(), project, none, messages);
  std::printf("    %s, a file of %lld bytes; the save alone %.1f ms\n",
              saved == SaveResult::Ok ? "saved" : "refused", static_cast<long long>(QFileInfo(path).size()),
              MsSince(t0));
  if (saved != SaveResult::Ok) std::_Exit(1);
}

// The ordinary projects, each made the same way every time.
ProjectModel SpriteOf(int frames, const std::function<QImage(int)>& frame) {
  ProjectModel project;
  SpriteRecord& sprite = project.At<ResourceKind::Sprite>(project.NewItem(ResourceKind::Sprite, -1));
  sprite.frames.clear();
  for (int f = 0; f < frames; ++f) sprite.frames.push_back(frame(f));
  return project;
}

ProjectModel ImagesOf(int n, const std::function<QImage(int)>& picture) {
  ProjectModel project;
  for (int i = 0; i < n; ++i)
    project.At<ResourceKind::Image>(project.NewItem(ResourceKind::Image, -1)).picture = picture(i);
  return project;
}

QImage Flat(int w, int h, QColor colour) {
  QImage img = TransparentImage(w, h);
  img.fill(colour);
  return img;
}

QImage NoisePicture(int side, unsigned seed) {
  QImage img = TransparentImage(side, side);
  std::mt19937 random(seed);
  for (int y = 0; y < side; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(img.scanLine(y));
    for (int x = 0; x < side; ++x) row[x] = std::uint32_t(random());
  }
  return img;
}

// A small frame of its own: its number in its first pixels over a colour.
QImage NumberedFrame(int side, int f) {
  QImage img = Flat(side, side, QColor::fromHsv(f % 360, 180, 200));
  img.setPixel(0, 0, qRgba(f & 0xFF, f >> 8 & 0xFF, 0, 255));
  return img;
}

struct Ordinary {
  const char* name;
  std::function<ProjectModel()> make;
};

const Ordinary kOrdinary[] = {
    {"ordinary, a sprite of 34 blank 500 x 500 frames",
     [] { return SpriteOf(34, [](int) { return TransparentImage(500, 500); }); }},
    {"ordinary, a sprite of 128 blank 256 x 256 frames",
     [] { return SpriteOf(128, [](int) { return TransparentImage(256, 256); }); }},
    {"ordinary, 40 images of 500 x 500, one colour each",
     [] { return ImagesOf(40, [](int i) { return Flat(500, 500, QColor::fromHsv(i * 9, 200, 220)); }); }},
    {"ordinary, 2,100 new images",
     [] {
       ProjectModel project;
       for (int i = 0; i < 2100; ++i) project.NewItem(ResourceKind::Image, -1);
       return project;
     }},
    {"ordinary, a blank 2,900 x 2,900 image",
     [] { return ImagesOf(1, [](int) { return TransparentImage(2900, 2900); }); }},
    {"ordinary, a blank 4,096 x 4,096 image",
     [] { return ImagesOf(1, [](int) { return TransparentImage(4096, 4096); }); }},
    {"ordinary, a sprite of 65,535 frames of 32 x 32, each its own",
     [] { return SpriteOf(65535, [](int f) { return NumberedFrame(32, f); }); }},
    {"ordinary, 1 GiB of noise in 64 images of 2048 x 2048",
     [] { return ImagesOf(64, [](int i) { return NoisePicture(2048, unsigned(i)); }); }},
    {"ordinary, 1 GiB of one colour in 16 images of 4096 x 4096",
     [] {
       return ImagesOf(16, [](int i) { return Flat(4096, 4096, QColor::fromHsv(i * 20 % 360, 200, 220)); });
     }},
};

// Frame f of sprites of two 1 x 1 pictures in turn, each a picture of its
// own.
std::string TinyInTurn(std::size_t f) {
  static const std::string a = FlatString(1, 1, Qt::transparent), b = FlatString(1, 1, Qt::red);
  return f % 2 == 0 ? a : b;
}

// A stream claiming 1 x 1 (or 1 x 2, or nothing) and inflating to 511 MiB.
const std::string& Liar(int kind) {
  static const std::string liars[] = {ZeroPicture(1, 1, 511 * kMiB), ZeroPicture(1, 2, 511 * kMiB),
                                      ZeroPicture(0, 0, 511 * kMiB)};
  return liars[kind];
}

// Twelve distinct blank 8192 x 8192 pictures: 3 GiB of pixels.
std::vector<std::string> TwelveHuge() {
  return InTurn(12, FlatString(8192, 8192, Qt::transparent), FlatString(8192, 8191, Qt::transparent));
}

// Blank 500 x 500 and 500 x 499 in turn.
std::vector<std::string> Blank500(int n) {
  return InTurn(n, FlatString(500, 500, Qt::transparent), FlatString(500, 499, Qt::transparent));
}

// Opens the file of n blank pictures (Blank500) by the core, saves it
// again with the strings the open kept, as the editor saves, and opens
// that: what opens saves again, and every picture is the blank it was.
void OpenSaveAndOpenAgain(const char* name, int n) {
  const QString path = CraftedPath(name), again = path + QStringLiteral(".again.orv");
  NoProgress none;
  Said messages;
  {
    ProjectModel loaded;
    PictureStrings strings;
    const auto t0 = std::chrono::steady_clock::now();
    if (OpenProject(path.toStdString(), loaded, none, messages, &strings) != OpenResult::Ok)
      Fail("not opened");
    std::printf("    opened %d images; the open alone %.1f ms\n", loaded.Count(ResourceKind::Image),
                MsSince(t0));
    if (SaveProject(again.toStdString(), loaded, none, messages, &strings) != SaveResult::Ok)
      Fail(("not saved again: " + messages.said).c_str());
  }
  ProjectModel reopened;
  if (OpenProject(again.toStdString(), reopened, none, messages) != OpenResult::Ok) Fail("not opened again");
  if (reopened.Count(ResourceKind::Image) != n) Fail("not the same when opened again");
  for (int i = 0; i < n; ++i)
    if (reopened.Images()[std::size_t(i)].picture != TransparentImage(500, 500 - i % 2))
      Fail("not the same when opened again");
  std::printf("    saved, reopened, equal\n");
  QFile::remove(path);
  QFile::remove(again);
}

// A crafted file: its case's name, the file's name in the temporary
// folder, whether it opens, what writes it there, and how its case opens
// it.
struct CraftedFileCase {
  enum class How { ByCore, SavedAgain, InEditor };
  std::string name;
  const char* file;
  bool opens;
  std::function<void()> write;
  How how = How::ByCore;
};

// Every crafted file of the cases, in the order they run.
std::vector<CraftedFileCase> CraftedFileCases() {
  std::vector<CraftedFileCase> cases;
  // A crafted file opened by the core: it must open, or be refused, as
  // said, within the time and under the peak of any open.
  const auto crafted = [&cases](std::string name, const char* file, bool opens, std::function<void()> write) {
    cases.push_back({std::move(name), file, opens, std::move(write)});
  };
  // Sprites of many frames: empty, one 1 x 1 picture, two in turn (each a
  // picture of its own).
  // Whether n sprites of 65535 frames, each frame costing `each` in the
  // open's account, fit its allowance: every frame is an entry, and a
  // picture of its own is kept beside it.
  const auto fit = [](int n, std::size_t each) {
    return std::size_t(n) * 65535 * each < DecodeBudget::kAllowance;
  };
  for (const int sprites : {80, 400, 1500, 7800})
    crafted("project, " + std::to_string(sprites) + " sprites of 65535 empty frames", "empty",
            fit(sprites, kFrameEntryBytes),
            [sprites] { WriteFile("empty", SpritesFile(sprites, 65535, [](std::size_t) { return ""; })); });
  for (const int sprites : {1, 10, 100})
    crafted("project, " + std::to_string(sprites) + " sprites of 65535 frames of one 1 x 1 picture", "one",
            fit(sprites, kFrameEntryBytes), [sprites] {
              WriteFile("one", SpritesFile(sprites, 65535, [](std::size_t) { return TinyInTurn(0); }));
            });
  for (const int sprites : {1, 20, 40, 64, 150, 340})
    crafted("project, " + std::to_string(sprites) + " sprites of 65535 frames, two 1 x 1 pictures in turn",
            "turn", fit(sprites, kFrameEntryBytes + kPictureRecordBytes),
            [sprites] { WriteFile("turn", SpritesFile(sprites, 65535, TinyInTurn)); });
  // Streams that claim 1 x 1 (or 1 x 2, or nothing) and inflate to 511 MiB:
  // never inflated past their claim.
  crafted("past the claim, 200 images claiming 1 x 1 and 1 x 2 in turn, each inflating to 511 MiB", "liars",
          true, [] { WriteCrafted("liars", {InTurn(200, Liar(0), Liar(1))}); });
  crafted("past the claim, 1000 images of one string claiming 1 x 1, inflating to 511 MiB", "liars", true,
          [] { WriteCrafted("liars", {std::vector<std::string>(1000, Liar(0))}); });
  crafted("past the claim, 200 images claiming nothing, inflating to 511 MiB", "liars", true,
          [] { WriteCrafted("liars", {std::vector<std::string>(200, Liar(2))}); });
  crafted("past the claim, 300 layer thumbnails claiming 1 x 1, inflating to 511 MiB", "liars", true, [] {
    CraftedProject p;
    p.thumbnails.assign(300, Liar(0));
    WriteCrafted("liars", p);
  });
  crafted("past the claim, a sprite of 1000 frames claiming 1 x 1 and 1 x 2 in turn, inflating to 511 MiB",
          "liars", true, [] {
            WriteCrafted("liars", {{}, {InTurn(1000, Liar(0), Liar(1))}});
          });
  // Bytes that back nothing.
  crafted("backing nothing, 12 distinct blank 8192 x 8192 and 2 MiB after the body", "backing", false,
          [] { WriteCrafted("backing", {TwelveHuge()}, Body::Deflated, RandomBytes(2 * kMiB, 1)); });
  crafted("backing nothing, 12 distinct blank 8192 x 8192 and 2 MiB in an Other entry", "backing", false, [] {
    CraftedProject p{TwelveHuge()};
    p.others = {RandomBytes(2 * kMiB, 2)};
    WriteCrafted("backing", p);
  });
  crafted("backing nothing, 2500 sprites of 65535 empty frames and 3 MiB after the body", "backing", false,
          [] {
            WriteFile("backing", SpritesFile(
                                     2500, 65535, [](std::size_t) { return ""; }, RandomBytes(3 * kMiB, 3)));
          });
  // A body of stored blocks is as large as its container; its pictures back
  // no more for that.
  crafted("stored body, 1700 blank 500 x 500 and 500 x 499 images in turn", "stored", false,
          [] { WriteCrafted("stored", {Blank500(1700)}, Body::Stored); });
  cases.push_back({"stored body, 1300 blank 500 x 500 and 500 x 499 images in turn, saved again", "stored",
                   true, [] { WriteCrafted("stored", {Blank500(1300)}, Body::Stored); },
                   CraftedFileCase::How::SavedAgain});

  // Near the allowance, in the editor's main window.
  const auto inEditor = [&cases](std::string name, const char* file, bool opens,
                                 std::function<void()> write) {
    cases.push_back({std::move(name), file, opens, std::move(write), CraftedFileCase::How::InEditor});
  };
  inEditor("allowance, blank 4096 x 4096 pictures just under it, in the editor", "blank_under", true,
           [] { WriteCrafted("blank_under", {BigPictures(AllowedBigPictures(), false)}); });
  inEditor("allowance, blank 4096 x 4096 pictures just over it, in the editor", "blank_over", false,
           [] { WriteCrafted("blank_over", {BigPictures(AllowedBigPictures() + 1, false)}); });
  inEditor("allowance, coloured 4096 x 4096 pictures just under it, their rows shrunk, in the editor",
           "coloured_under", true,
           [] { WriteCrafted("coloured_under", {BigPictures(AllowedBigPictures(), true)}); });
  inEditor("allowance, a 4096 x 4096 frame and 1 x 1 frames fitted to it, just under, in the editor",
           "fitted_under", true, [] {
             WriteCrafted("fitted_under", {{}, {FramesToFit(AllowedBigPictures() - 1)}});
           });
  inEditor("allowance, a 4096 x 4096 frame and 1 x 1 frames fitted to it, just over, in the editor",
           "fitted_over", false, [] {
             WriteCrafted("fitted_over", {{}, {FramesToFit(AllowedBigPictures())}});
           });
  inEditor("allowance, 5,700 pictures of 257 x 257 on four pages of rows, in the editor", "rows", true,
           [] { WriteCrafted("rows", ShrunkRows(1900)); });

  return cases;
}

}  // namespace

std::vector<HostileCase> ProjectCases() {
  std::vector<HostileCase> cases;
  for (CraftedFileCase& c : CraftedFileCases()) {
    std::function<void()> run;
    switch (c.how) {
      case CraftedFileCase::How::ByCore:
        run = [file = c.file, opens = c.opens] { OpenCrafted(file, opens); };
        break;
      case CraftedFileCase::How::SavedAgain:
        run = [file = c.file] { OpenSaveAndOpenAgain(file, 1300); };
        break;
      case CraftedFileCase::How::InEditor:
        run = [file = c.file, opens = c.opens] { OpenInEditor(CraftedPath(file), opens); };
        break;
    }
    const double mostMiB =
        c.how == CraftedFileCase::How::InEditor && !c.opens ? kRefusalMiB : kNearAllowanceMiB;
    cases.push_back({std::move(c.name), std::move(run), std::move(c.write), mostMiB, kOpenSeconds});
  }
  // Ordinary projects: saved, opened by the core, saved and opened again.
  for (const Ordinary& o : kOrdinary) {
    const QString path = CraftedPath("ordinary");
    cases.push_back({o.name, [path, make = o.make] { OpenOrdinary(path, make); },
                     [path, make = o.make] { SaveOrdinary(path, make); }, kNearAllowanceMiB});
  }
  // The last one again, in the editor's window.
  cases.push_back({"ordinary, 1 GiB of one colour in 16 images of 4096 x 4096, in the editor",
                   [] { OpenInEditor(CraftedPath("ordinary"), true); },
                   [] { SaveOrdinary(CraftedPath("ordinary"), std::prev(std::end(kOrdinary))->make); },
                   kNearAllowanceMiB, kOpenSeconds});
  return cases;
}

std::vector<ProjectShape> PictureShapes() {
  std::vector<ProjectShape> shapes;
  for (CraftedFileCase& c : CraftedFileCases())
    shapes.push_back(
        {std::move(c.name), [file = c.file, write = std::move(c.write)](const std::string& path) {
           write();
           std::rename(CraftedPath(file).toStdString().c_str(), path.c_str());
         }});
  return shapes;
}

std::vector<ProjectShape> ExistingOrdinaryShapes() {
  std::vector<ProjectShape> shapes;
  for (const Ordinary& o : kOrdinary)
    shapes.push_back(
        {o.name,
         [make = o.make](const std::string& path) { SaveOrdinary(QString::fromStdString(path), make); },
         true});
  return shapes;
}

}  // namespace BENCH
