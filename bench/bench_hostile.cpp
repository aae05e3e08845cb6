// bench_hostile: time and peak memory of the editor's drawing paths on
// hostile sizes taken from stored values: the layer thumbnail of a 1 x 1 map
// holding one tile (the map fitted into 256 x 256 zooms it by 256), one
// paint of the collision page over a large frame at the stored zoom x8, and
// SVG imports of small files with wide strokes on huge coordinates or many
// <image> elements of one large picture in a small file; and the calculator
// console on runaway lines (a built-in call that makes a huge string or
// array, an endless loop), where the console's reply, the time until it
// came and the peak memory of the evaluating process are shown (a case's
// own peak counts the processes it started and waited for). Each case
// runs in a child process of its own (this program started again with the
// case's name) under a 4 GiB address-space limit and a time limit, so that
// its peak memory is its own and a case that fails to allocate or runs away
// ends only itself (`bench_hostile WORD` runs the cases whose names hold
// WORD). Project files of many sprites of many frames (frames
// that are empty strings, or 1 x 1 pictures) are written by the parent,
// streamed through zlib so that it never holds their containers, and each
// case opens one as the editor does.
//
// The decode budget's allowance (DecodeBudget::kAllowance, 1.5 GiB): small
// files of pictures that take up to just under it, with frames fitted to
// their sprite's size, with pictures the pane's rows shrink, and files that
// claim just over it, each opened in the editor's main window shown at
// 1920 x 1080 (the project, then the pane's rows), whose pages of pictures
// are then painted in turn; and a project of 1 GiB of pixels saved
// and opened again. Targets: a file the budget admits opens, one it does
// not is refused, and the open's peak stays under 2.5 GB (near the
// allowance) or near the window's own (a refusal: nothing that size is
// made). A missed target is printed as MISSED and makes the exit status 1.
#include <zlib.h>

#include <QApplication>
#include <QStringList>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bytestream.h>

#include "BenchEditorWindow.h"
#include "CalcConsole.h"
#include "ColideView.h"
#include "ImageLoader.h"
#include "MapRenderer.h"
#include "model/ImageHelpers.h"
#include "ProjectSession.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectLimits.h"
#include "model/ProjectModel.h"
#include "projectfile/RawImageString.h"

namespace {

using namespace ORV;

constexpr rlim_t kAddressLimit = rlim_t(4) << 30;
constexpr unsigned kSecondsLimit = 180;

QImage Solid(int w, int h, QColor c) {
  QImage img = TransparentImage(w, h);
  img.fill(c);
  return img;
}

// A 1 x 1 map with one side x side tile at its corner, as its thumbnail.
void Thumbnail(int side) {
  ProjectModel project;
  project.At<ResourceKind::Image>(project.NewItem(ResourceKind::Image, -1)).picture =
      Solid(side, side, QColor(115, 210, 22));
  LAYER::MapModel map(project);
  map.SetMapSize(1, 1);
  map.SetSnapping(false);
  map.SetMode(LAYER::MapMode::Tiles);
  map.Press({0, 0}, {0, 0}, false, 0);
  const QImage thumb = LAYER::RenderMapThumbnail(map);
  std::printf("    thumbnail %d x %d\n", thumb.width(), thumb.height());
}

// One paint of the collision canvas, 640 x 480, over a side x side frame at
// zoom x8.
void Collision(int side) {
  OBJECTVIEW::ColideView view;
  view.SetRect(0, 0, 640, 480);
  view.shape.zoom = 8.0f;
  view.shape.shape = OBJECTVIEW::kShapeSpriteMask;
  view.SetImage(Solid(side, side, Qt::red));
  view.show();
  view.grab();
}

// Writes the drawing (and a picture beside it) and imports it onto a
// 640 x 480 canvas.
void Svg(const QByteArray& body, bool withPicture) {
  QTemporaryDir dir;
  if (withPicture) {
    // A large picture in a small file: one colour with a stripe compresses
    // well.
    QImage picture = Solid(3000, 3000, QColor(52, 101, 164));
    QPainter(&picture).fillRect(0, 1400, 3000, 200, QColor(245, 121, 0));
    picture.save(dir.filePath("pic.png"));
    std::printf("    picture of %lld bytes\n",
                static_cast<long long>(QFileInfo(dir.filePath("pic.png")).size()));
  }
  const QByteArray svg =
      "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>" + body + "</svg>";
  QFile file(dir.filePath("d.svg"));
  file.open(QIODevice::WriteOnly);
  file.write(svg);
  file.close();
  const auto t0 = std::chrono::steady_clock::now();
  const LoadedImage loaded = LoadImageFile(file.fileName(), QSize(640, 480));
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("    %lld bytes of SVG: %s; the import alone %.1f ms\n", static_cast<long long>(svg.size()),
              loaded.error.isEmpty() ? "drawn" : qPrintable(loaded.error), ms);
}

// The line typed into a calculator console and Enter pressed, as in the
// editor: the evaluating process is the editor's own, beside this program.
void Calculator(const char* line) {
  GUI_EX::TextModel text;
  {
    CalcConsole console(text);
    text.Insert(0, QString::fromLatin1(line));
    const auto t0 = std::chrono::steady_clock::now();
    console.Execute(80);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    QStringList reply;
    for (int i = 1; i + 1 < text.GetLineCount(); ++i) reply << text.GetLine(i);
    std::printf("    the console said \"%s\" after %.1f ms\n", qPrintable(reply.join(u'|')), ms);
  }
  // The console is gone and its process with it, so the process counts.
  rusage evaluator{};
  getrusage(RUSAGE_CHILDREN, &evaluator);
  std::printf("    the evaluating process's peak %.1f MiB\n", evaluator.ru_maxrss / 1024.0);
}

// A project file of `sprites` sprites of `frames` frames, each frame the
// picture string `frame`, compressed as it is made.
std::string SpritesFile(int sprites, int frames, const std::string& frame) {
  z_stream zs{};
  deflateInit(&zs, Z_DEFAULT_COMPRESSION);
  std::string body, pending;
  const auto flush = [&](int mode) {
    zs.next_in = reinterpret_cast<Bytef*>(pending.data());
    zs.avail_in = static_cast<uInt>(pending.size());
    char out[1 << 16];
    do {
      zs.next_out = reinterpret_cast<Bytef*>(out);
      zs.avail_out = sizeof out;
      deflate(&zs, mode);
      body.append(out, sizeof out - zs.avail_out);
    } while (zs.avail_out == 0);
    pending.clear();
  };
  GUI_EX::ByteWriter w;
  for (int i = 0; i < 10; ++i) w.Put16(i == 7 ? sprites : (i == 9 ? 9 : 0));
  for (int i = 0; i < 7; ++i) w.Put32(0);
  for (int s = 0; s < sprites; ++s) {
    w.PutPackedString("s");
    w.Put32(static_cast<std::uint32_t>(s));
    w.Put32(0);  // the origin
    w.Put32(static_cast<std::uint32_t>(frames));
    pending += w.Take();
    for (int f = 0; f < frames; ++f) {
      w.PutPackedString(frame);
      if (f % 4096 == 4095) pending += w.Take();
    }
    pending += w.Take();
    flush(Z_NO_FLUSH);
  }
  for (int i = 0; i < 2; ++i) w.Put32(1);
  for (int i = 0; i < 9; ++i) w.Put32(3);
  for (int i = 0; i < 9; ++i) w.PutPackedString("");
  pending += w.Take();
  flush(Z_FINISH);
  deflateEnd(&zs);
  w.PutRaw("orv");
  w.Put16(1);
  w.PutPackedString(body);
  return w.Take();
}

// The project file of the case's sprites, written by the parent.
QString ProjectPath(int sprites, int frames, bool tiny) {
  return QDir::temp().filePath(
      QStringLiteral("bench_hostile_%1x%2%3.orv").arg(sprites).arg(frames).arg(tiny ? "t" : ""));
}

void WriteProject(int sprites, int frames, bool tiny) {
  const std::string bytes =
      SpritesFile(sprites, frames, tiny ? ImageToRawString(TransparentImage(1, 1)) : "");
  QFile file(ProjectPath(sprites, frames, tiny));
  file.open(QIODevice::WriteOnly);
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  std::printf("    a file of %zu bytes\n", bytes.size());
}

void OpenProjectCase(int sprites, int frames, bool tiny) {
  ProjectModel model;
  NoProgress none;
  struct : MessageSink {
    void Show(std::string_view text) override { said = std::string(text.substr(text.find('\n') + 1, 60)); }
    std::string said;
  } messages;
  const auto t0 = std::chrono::steady_clock::now();
  const OpenResult result =
      OpenProject(ProjectPath(sprites, frames, tiny).toStdString(), model, none, messages);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::size_t frameCount = 0;
  for (const SpriteRecord& s : model.Sprites()) frameCount += s.frames.size();
  std::printf("    %s, %zu frames, \"%s\"; the open alone %.1f ms\n",
              result == OpenResult::Ok ? "opened" : "refused", frameCount, messages.said.c_str(), ms);
  QFile::remove(ProjectPath(sprites, frames, tiny));
}

// A project file of images, sprites, objects (object i shows frame 0 of
// sprite i) and layers (thumbnails alone), each picture a RawImageString,
// the whole container deflated as one body; every page at the zoom given.
struct CraftedProject {
  std::vector<std::string> images{};
  std::vector<std::vector<std::string>> sprites{};
  int objects = 0;
  std::vector<std::string> thumbnails{};
  int zoom = 3;
};

std::string CraftedFile(const CraftedProject& p) {
  GUI_EX::ByteWriter w;
  const std::size_t counts[] = {
      0, std::size_t(p.objects), 0, 0, 0, p.thumbnails.size(), p.images.size(), p.sprites.size(), 0, 9};
  for (const std::size_t n : counts) w.Put16(static_cast<std::uint16_t>(n));
  w.Put32(0);  // the scripts' counter
  for (int i = 0; i < p.objects; ++i) {
    w.PutPackedString("o");
    w.Put32(static_cast<std::uint32_t>(i));
    w.Put32(static_cast<std::uint32_t>(i));  // the sprite
    w.Put16(0);                              // its frame
    w.Put16(0);                              // depth
    w.Put8(1);                               // visible
    w.PutPackedString("");
  }
  for (int counter = 0; counter < 4; ++counter) w.Put32(std::uint32_t(p.objects));  // objects .. animations
  for (std::size_t i = 0; i < p.thumbnails.size(); ++i) {
    w.PutPackedString("l");
    w.Put32(static_cast<std::uint32_t>(i));
    w.PutPackedString("");  // the map
    w.PutPackedString(p.thumbnails[i]);
  }
  w.Put32(static_cast<std::uint32_t>(p.thumbnails.size()));
  for (std::size_t i = 0; i < p.images.size(); ++i) {
    w.PutPackedString("i");
    w.Put32(static_cast<std::uint32_t>(i));
    w.PutPackedString(p.images[i]);
    w.PutPackedString("");
  }
  w.Put32(static_cast<std::uint32_t>(p.images.size()));
  for (std::size_t s = 0; s < p.sprites.size(); ++s) {
    w.PutPackedString("s");
    w.Put32(static_cast<std::uint32_t>(s));
    w.Put32(0);  // the origin
    w.Put32(static_cast<std::uint32_t>(p.sprites[s].size()));
    for (const std::string& frame : p.sprites[s]) w.PutPackedString(frame);
  }
  w.Put32(static_cast<std::uint32_t>(p.sprites.size()));
  w.Put32(0);  // the sounds' counter
  for (int i = 0; i < 9; ++i) w.Put32(static_cast<std::uint32_t>(p.zoom));
  for (int i = 0; i < 9; ++i) w.PutPackedString("");
  GUI_EX::ByteWriter file;
  file.PutRaw("orv");
  file.Put16(1);
  file.PutPackedString(ZCompress(w.Take()));
  return file.Take();
}

// The RawImageString of a side x side picture of one colour (transparent:
// blank), and of one a row shorter, so that the two may stand in turn
// and no picture is the same as the one before it (which it would share).
std::string SquareString(int side, QColor colour, bool rowShorter = false) {
  QImage img = TransparentImage(side, rowShorter ? side - 1 : side);
  img.fill(colour);
  return ImageToRawString(img);
}

// How many 4096 x 4096 pictures the allowance holds: a file of them and
// one more claims more than it.
int AllowedBigPictures() { return int(DecodeBudget::kAllowance / PictureBytes(4096, 4096)); }

QString CraftedPath(const char* name) {
  return QDir::temp().filePath(QStringLiteral("bench_hostile_%1.orv").arg(QLatin1String(name)));
}

void WriteCrafted(const char* name, const CraftedProject& project) {
  const std::string bytes = CraftedFile(project);
  QFile file(CraftedPath(name));
  file.open(QIODevice::WriteOnly);
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  std::printf("    a file of %zu bytes\n", bytes.size());
}

// n pictures of 4096 x 4096, blank or of one colour each, two sizes in turn.
std::vector<std::string> BigPictures(int n, bool coloured) {
  std::vector<std::string> pictures;
  for (int i = 0; i < n; ++i)
    pictures.push_back(SquareString(
        4096, coloured ? QColor::fromHsv(i * 15 % 360, 200, 220) : QColor(Qt::transparent), i % 2));
  return pictures;
}

// A 4096 x 4096 blank frame and `strays` 1 x 1 frames, each fitted to it.
std::vector<std::string> FramesToFit(int strays) {
  std::vector<std::string> frames = {SquareString(4096, Qt::transparent)};
  for (int i = 0; i < strays; ++i) frames.push_back(SquareString(1, Qt::red));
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

// Opens the file in the editor's main window, shown on a screen of
// 1920 x 1080, as Open does: the project, then the pane's rows; then the
// window paints each page of pictures in turn, as a person who looks at
// them sees it. Exits with 1 when it opened and should not have, or the
// other way round.
void OpenInEditor(const QString& path, bool opens) {
  ProjectModel project;
  ProjectSession session(project);
  BENCH::EditorWindow window(session, QDir::tempPath());
  window.editor.SetRect(0, 0, 1920, 1080);
  window.editor.Open();
  for (int i = 0; i < 100 && !(window.editor.windowHandle() && window.editor.windowHandle()->isExposed());
       ++i)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  const auto t0 = std::chrono::steady_clock::now();
  const bool opened = window.editor.OpenProjectFile(path.toStdString());
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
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
  if (opened != opens) {
    std::printf("    expected it %s\n", opens ? "to open" : "refused");
    std::fflush(stdout);
    std::_Exit(1);
  }
}

// A project of n 4096 x 4096 pictures of one colour each, made and saved
// as Save does.
void SaveBig(const QString& path, int n) {
  ProjectModel project;
  for (int i = 0; i < n; ++i) {
    QImage img = TransparentImage(4096, 4096);
    img.fill(QColor::fromHsv(i * 20 % 360, 200, 220));
    project.At<ResourceKind::Image>(project.NewItem(ResourceKind::Image, -1)).picture = img;
  }
  NoProgress none;
  StderrMessages messages;
  const auto t0 = std::chrono::steady_clock::now();
  const SaveResult saved = SaveProject(path.toStdString(), project, none, messages);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("    %s, a file of %lld bytes; the save alone %.1f ms\n",
              saved == SaveResult::Ok ? "saved" : "refused", static_cast<long long>(QFileInfo(path).size()),
              ms);
  if (saved != SaveResult::Ok) std::_Exit(1);
}

QByteArray Repeated(const QByteArray& element, int times) {
  QByteArray out;
  for (int i = 0; i < times; ++i) out += element;
  return out;
}

struct Case {
  const char* name;
  std::function<void()> run;
  std::function<void()> prepare = {};  // in the parent, before the case's process starts
  double mostMiB = 0;                  // the target for the case's peak; 0: none
};

// An open near the allowance: the editor's peak stays under 2.5 GB.
constexpr double kNearAllowanceMiB = 2.5e9 / (1 << 20);
// A refusal: little more than the window's own (about 120 MiB).
constexpr double kRefusalMiB = 250;

const Case kCases[] = {
    {"thumbnail, 1 x 1 map, 64 x 64 tile", [] { Thumbnail(64); }},
    {"thumbnail, 1 x 1 map, 100 x 100 tile", [] { Thumbnail(100); }},
    {"collision page, 2000 x 2000 frame at x8", [] { Collision(2000); }},
    {"SVG, wide strokes on huge coordinates",
     [] {
       Svg(Repeated("<ellipse cx='300000' cy='240' rx='300000' ry='2000000' style='stroke-width:90000'/>"
                    "<path d='M -3000000 10 C 0 9000000 9000000 -900000 3000000 470' "
                    "style='stroke-width:400000'/>",
                    20),
           false);
     }},
    {"SVG, 20 huge <image> elements of one 3000 x 3000 PNG",
     [] {
       Svg(Repeated(
               "<image x='-4000000' y='-4000000' width='9000000' height='9000000' xlink:href='pic.png'/>",
               20),
           true);
     }},
    {"project, 400 sprites of 65535 empty frames", [] { OpenProjectCase(400, 65535, false); },
     [] { WriteProject(400, 65535, false); }},
    {"project, 1500 sprites of 65535 empty frames", [] { OpenProjectCase(1500, 65535, false); },
     [] { WriteProject(1500, 65535, false); }},
    {"project, 7800 sprites of 65535 empty frames", [] { OpenProjectCase(7800, 65535, false); },
     [] { WriteProject(7800, 65535, false); }},
    {"project, a sprite of 65535 1 x 1 frames", [] { OpenProjectCase(1, 65535, true); },
     [] { WriteProject(1, 65535, true); }},
    {"project, 10 sprites of 65535 1 x 1 frames", [] { OpenProjectCase(10, 65535, true); },
     [] { WriteProject(10, 65535, true); }},
    {"project, 100 sprites of 65535 1 x 1 frames", [] { OpenProjectCase(100, 65535, true); },
     [] { WriteProject(100, 65535, true); }},
    {"allowance, blank 4096 x 4096 pictures just under it, in the editor",
     [] { OpenInEditor(CraftedPath("blank_under"), true); },
     [] { WriteCrafted("blank_under", {BigPictures(AllowedBigPictures(), false)}); }, kNearAllowanceMiB},
    {"allowance, blank 4096 x 4096 pictures just over it, in the editor",
     [] { OpenInEditor(CraftedPath("blank_over"), false); },
     [] { WriteCrafted("blank_over", {BigPictures(AllowedBigPictures() + 1, false)}); }, kRefusalMiB},
    {"allowance, coloured 4096 x 4096 pictures just under it, their rows shrunk, in the editor",
     [] { OpenInEditor(CraftedPath("coloured_under"), true); },
     [] { WriteCrafted("coloured_under", {BigPictures(AllowedBigPictures(), true)}); }, kNearAllowanceMiB},
    {"allowance, a 4096 x 4096 frame and 1 x 1 frames fitted to it, just under, in the editor",
     [] { OpenInEditor(CraftedPath("fitted_under"), true); },
     [] {
       WriteCrafted("fitted_under", {{}, {FramesToFit(AllowedBigPictures() - 1)}});
     },
     kNearAllowanceMiB},
    {"allowance, a 4096 x 4096 frame and 1 x 1 frames fitted to it, just over, in the editor",
     [] { OpenInEditor(CraftedPath("fitted_over"), false); },
     [] {
       WriteCrafted("fitted_over", {{}, {FramesToFit(AllowedBigPictures())}});
     },
     kRefusalMiB},
    {"allowance, 5,700 pictures of 257 x 257 on four pages of rows, in the editor",
     [] { OpenInEditor(CraftedPath("rows"), true); }, [] { WriteCrafted("rows", ShrunkRows(1900)); },
     kNearAllowanceMiB},
    // Shown: what a save holds beside the pictures grows with the threads.
    {"1 GiB of coloured 4096 x 4096 pictures, saved", [] { SaveBig(CraftedPath("saved"), 16); }},
    {"1 GiB of coloured 4096 x 4096 pictures, opened again in the editor",
     [] { OpenInEditor(CraftedPath("saved"), true); },
     {},
     kNearAllowanceMiB},
    {"calculator, JSON.stringify(new Array(3e7))", [] { Calculator("JSON.stringify(new Array(3e7))"); }},
    {"calculator, new Array(1e8).fill(1)", [] { Calculator("new Array(1e8).fill(1)"); }},
    {"calculator, for(;;){}", [] { Calculator("for(;;){}"); }},
    {"calculator, 'x'.repeat(1e9)", [] { Calculator("'x'.repeat(1e9)"); }},
};

int RunCase(const char* name) {
  for (const Case& c : kCases)
    if (std::strcmp(c.name, name) == 0) {
      c.run();
      return 0;
    }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 3 && std::strcmp(argv[1], "--case") == 0) {
    const rlimit limit{kAddressLimit, kAddressLimit};
    setrlimit(RLIMIT_AS, &limit);
    alarm(kSecondsLimit);
    QApplication app(argc, argv);
    return RunCase(argv[2]);
  }
  std::printf("bench_hostile: each case in its own process, limited to %llu GiB and %u s\n",
              static_cast<unsigned long long>(kAddressLimit >> 30), kSecondsLimit);
  // bench_hostile WORD runs only the cases whose names hold WORD.
  int missed = 0;
  for (const Case& c : kCases) {
    if (argc == 2 && !std::strstr(c.name, argv[1])) continue;
    std::printf("  %s\n", c.name);
    if (c.prepare) c.prepare();
    std::fflush(stdout);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      execl("/proc/self/exe", argv[0], "--case", c.name, static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const double peakMiB = usage.ru_maxrss / 1024.0;
    char target[64] = "";
    if (c.mostMiB > 0)
      std::snprintf(target, sizeof target, "  target <= %.0f MiB: %s", c.mostMiB,
                    peakMiB <= c.mostMiB ? "met" : "MISSED");
    std::printf("    %10.1f ms, peak %8.1f MiB%s%s\n", ms, peakMiB, target,
                ok ? "" : "  FAILED (died, ran out of memory or came to the wrong end)");
    missed += c.mostMiB > 0 && (peakMiB > c.mostMiB || !ok);
  }
  return missed > 0 ? 1 : 0;
}
