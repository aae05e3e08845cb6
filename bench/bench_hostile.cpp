// bench_hostile: time and peak memory of the editor's drawing paths on
// hostile sizes taken from stored values: the layer thumbnail of a 1 x 1 map
// holding one tile (the map fitted into 256 x 256 zooms it by 256), one
// paint of the collision page over a large frame at the stored zoom x8, and
// SVG imports of small files with wide strokes on huge coordinates or many
// <image> elements of one large picture in a small file; of project files
// crafted to cost more than they hold, and of ordinary ones
// (HostileProjects.cpp); and the calculator console on runaway lines (a
// built-in call that makes a huge string or array, an endless loop), where
// the console's reply, the time until it came and the peak memory of the
// evaluating process are shown (a case's own peak counts the processes it
// started and waited for). Each case runs in a child process of its own
// (this program started again with the case's name) under a 4 GiB
// address-space limit and a time limit, so that its peak memory is its own
// and a case that fails to allocate or runs away ends only itself
// (`bench_hostile WORD` runs the cases whose names hold WORD). A missed
// target is printed as MISSED and makes the exit status 1. Then the stages
// tables (HostileStages.h): every shape of project file through every stage
// a person takes it through; `bench_hostile --tables` prints them alone,
// `bench_hostile --before DIR` through an older tree's programs.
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
#include "HostileCase.h"
#include "HostileStages.h"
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

QByteArray Repeated(const QByteArray& element, int times) {
  QByteArray out;
  for (int i = 0; i < times; ++i) out += element;
  return out;
}

// Every case in the order they run: drawing, project files, calculator.
const std::vector<BENCH::HostileCase>& Cases() {
  static const std::vector<BENCH::HostileCase> cases = [] {
    std::vector<BENCH::HostileCase> all = {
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
    };
    for (BENCH::HostileCase& c : BENCH::ProjectCases()) all.push_back(std::move(c));
    for (BENCH::HostileCase& c : std::vector<BENCH::HostileCase>{
             {"calculator, JSON.stringify(new Array(3e7))",
              [] { Calculator("JSON.stringify(new Array(3e7))"); }},
             {"calculator, new Array(1e8).fill(1)", [] { Calculator("new Array(1e8).fill(1)"); }},
             {"calculator, for(;;){}", [] { Calculator("for(;;){}"); }},
             {"calculator, 'x'.repeat(1e9)", [] { Calculator("'x'.repeat(1e9)"); }},
         })
      all.push_back(std::move(c));
    return all;
  }();
  return cases;
}

int RunCase(const char* name) {
  for (const BENCH::HostileCase& c : Cases())
    if (c.name == name) {
      c.run();
      return 0;
    }
  return 2;
}

// Runs the case in a child process of its own: 1 when it missed a target.
int RunInChild(const char* self, const BENCH::HostileCase& c) {
  std::printf("  %s\n", c.name.c_str());
  std::fflush(stdout);
  // Prepared in a process of its own too: a child starts with the pages
  // resident in its parent, which must therefore never hold what a case
  // prepares.
  if (c.prepare) {
    const pid_t preparing = fork();
    if (preparing == 0) {
      c.prepare();
      std::fflush(stdout);
      _exit(0);
    }
    waitpid(preparing, nullptr, 0);
  }
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/proc/self/exe", self, "--case", c.name.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  const double peakMiB = usage.ru_maxrss / 1024.0;
  const bool peakMet = c.mostMiB == 0 || peakMiB <= c.mostMiB;
  const bool timeMet = c.mostSeconds == 0 || ms <= c.mostSeconds * 1000;
  char target[64] = "", time[64] = "";
  if (c.mostMiB > 0)
    std::snprintf(target, sizeof target, "  target <= %.0f MiB: %s", c.mostMiB, peakMet ? "met" : "MISSED");
  if (c.mostSeconds > 0)
    std::snprintf(time, sizeof time, "  target <= %.0f s: %s", c.mostSeconds, timeMet ? "met" : "MISSED");
  std::printf("    %10.1f ms, peak %8.1f MiB%s%s%s\n", ms, peakMiB, target, time,
              ok ? "" : "  FAILED (died, ran out of memory or came to the wrong end)");
  return (c.mostMiB > 0 || c.mostSeconds > 0) && (!peakMet || !timeMet || !ok);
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
  if (argc >= 2 && (std::strcmp(argv[1], "--stage") == 0 || std::strcmp(argv[1], "--write") == 0)) {
    QApplication app(argc, argv);
    return BENCH::RunStageProcess(argc, argv);
  }
  // bench_hostile [--cases | --tables | --window] [--before DIR] [WORD]: the
  // cases and the stages tables, or the cases alone, or the tables alone,
  // or the tables of the open and the windows alone, or the tables
  // through an older tree's programs in DIR; WORD: only the cases and
  // shapes whose names hold it.
  bool tablesOnly = false, casesOnly = false, windowOnly = false;
  std::string before, word;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--tables") == 0)
      tablesOnly = true;
    else if (std::strcmp(argv[i], "--cases") == 0)
      casesOnly = true;
    else if (std::strcmp(argv[i], "--window") == 0)
      windowOnly = tablesOnly = true;
    else if (std::strcmp(argv[i], "--before") == 0 && i + 1 < argc)
      before = argv[++i], tablesOnly = true;
    else
      word = argv[i];
  }
  int missed = 0;
  if (!tablesOnly) {
    std::printf("bench_hostile: each case in its own process, limited to %llu GiB and %u s\n",
                static_cast<unsigned long long>(kAddressLimit >> 30), kSecondsLimit);
    for (const BENCH::HostileCase& c : Cases())
      if (c.name.find(word) != std::string::npos) missed += RunInChild(argv[0], c);
  }
  if (!casesOnly) {
    // For the private X server the item windows are shown on.
    QCoreApplication app(argc, argv);
    missed += BENCH::StageTables(word, before, windowOnly);
  }
  return missed > 0 ? 1 : 0;
}
