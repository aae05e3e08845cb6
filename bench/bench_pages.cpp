// bench_pages: what the main window costs per record and per byte of name.
//
//   bench_pages make FILE RECORDS NAMELENGTH
//     makes a project of RECORDS records of each of the nine list kinds,
//     each named with NAMELENGTH bytes (letters, digits, '_'; 0 keeps the
//     model's own short names), with the model and saves it with the
//     project's own Save;
//   bench_pages open FILE
//     opens the file with the core alone, no window: its time, what stays
//     resident and the peak, which the window's figures are read against;
//   bench_pages visit FILE [WIDTH HEIGHT]
//     shows the main window (1600 x 1000 unless given) on the display Qt is
//     given, opens the file in it, then at the smallest and the largest zoom
//     picks every page on the outlook bar as a person does, scrolls it to
//     its end with the End key and lets the event loop idle on it.
//
// visit prints one line of key=value pairs: the milliseconds from the open
// to the window shown with the rows (shown_ms), the milliseconds of the
// visit of every page at each zoom, the most processor time any page took
// while its event loop idled for two seconds (rest_cpu_ms, the page and
// zoom named), and the peak resident memory of the process (peak_mb), what
// it had before the open (base_mb) and what stays resident once the window
// is shown and at the end (shown_rss_mb, rss_mb). Run it pinned to two
// cores.
#include <QApplication>
#include <QGuiApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <sys/resource.h>

#include <malloc.h>

#include <chrono>
#include <fstream>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchClock.h"
#include "ProcessTime.h"
#include "BenchEditorWindow.h"
#include "ProjectSession.h"
#include "model/ProjectModel.h"
#include "projectfile/ProjectFile.h"

namespace {

using namespace ORV;
using Clock = std::chrono::steady_clock;

using BENCH::MsSince;
using ORV::testing::ProcessMs;

double PeakMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

// What is resident now, in MB.
double ResidentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// A name of `length` bytes that starts with the record's number.
std::string Name(int kind, int row, int length) {
  std::string name = "k" + std::to_string(kind) + "_" + std::to_string(row) + "_";
  name.resize(std::size_t(length), 'x');
  return name;
}

int Make(const std::string& path, int records, int nameLength) {
  ProjectModel project;
  // One pixel each, shared: the pictures' own cost stays out of the
  // figures (and the project within what a file may hold).
  QImage pixel(1, 1, QImage::Format_RGBA8888);
  pixel.fill(Qt::darkCyan);
  for (int k = 0; k < kListKindCount; ++k) {
    const auto kind = static_cast<ResourceKind>(k);
    for (int i = 0; i < records; ++i) {
      const int row = project.NewItem(kind, i - 1);
      if (row < 0) {
        std::fprintf(stderr, "bench_pages: the model takes no more than %d records of a kind\n", i);
        return 1;
      }
      if (kind == ResourceKind::Image) project.At<ResourceKind::Image>(row).picture = pixel;
      if (kind == ResourceKind::Sprite) project.At<ResourceKind::Sprite>(row).frames = {pixel};
      if (nameLength > 0) project.SetItemName(kind, row, Name(k, row, nameLength));
    }
  }
  NoProgress progress;
  StderrMessages messages;
  if (SaveProject(path, project, progress, messages) != SaveResult::Ok) return 1;
  std::printf("made %s\n", path.c_str());
  return 0;
}

void Idle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The core's open alone, without a window: what the main window's figures
// are read against.
int OpenOnly(const std::string& path) {
  const double base = ResidentMb();
  ProjectModel project;
  NoProgress progress;
  StderrMessages messages;
  const auto t0 = Clock::now();
  if (OpenProject(path, project, progress, messages) != OpenResult::Ok) return 1;
  const double ms = MsSince(t0);
  malloc_trim(0);
  std::printf("open_ms=%.0f base_mb=%.0f rss_mb=%.0f peak_mb=%.0f\n", ms, base, ResidentMb(), PeakMb());
  return 0;
}

int Visit(const std::string& path, QSize size) {
  ProjectModel project;
  ProjectSession session(project);
  const QString folder = QDir::temp().filePath(QStringLiteral("bench_pages_run"));
  QDir().mkpath(folder);
  BENCH::EditorWindow window(session, folder);
  Editor& editor = window.editor;
  editor.SetRect(0, 0, size.width(), size.height());
  editor.Open();
  const auto shown0 = Clock::now();
  while (!(editor.windowHandle() && editor.windowHandle()->isExposed()) && MsSince(shown0) < 10000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  Settle();
  const double base = PeakMb();

  const auto t0 = Clock::now();
  if (!editor.OpenProjectFile(path)) return 1;
  editor.repaint();
  const double shown = MsSince(t0);
  malloc_trim(0);
  std::printf("shown_ms=%.0f rows=%d shown_rss_mb=%.0f", shown, editor.pane.GetCount(), ResidentMb());
  std::fflush(stdout);

  double worstRest = 0;
  int worstPage = -1, worstZoom = -1;
  for (const int zoom : {kZoomMin, kZoomMax}) {
    const auto v0 = Clock::now();
    for (int page = 0; page < kKindCount; ++page) {
      QWidget& look = editor.look;
      QTest::mouseClick(
          &look, Qt::LeftButton, {},
          editor.look.GetView().topLeft() + QPoint(40, GUI_EX::OutLook::kRowHeight * page + 16));
      editor.pane.SetPageZoom(page, zoom);
      GUI_EX::ListView& list = editor.pane.List(page);
      list.repaint();
      QTest::keyClick(&list, Qt::Key_End);
      list.repaint();
      Settle();
    }
    std::printf(" visit_ms_zoom%d=%.0f", zoom, MsSince(v0));
    std::fflush(stdout);
    for (int page = 0; page < kKindCount; ++page) {
      QTest::mouseClick(
          &editor.look, Qt::LeftButton, {},
          editor.look.GetView().topLeft() + QPoint(40, GUI_EX::OutLook::kRowHeight * page + 16));
      QTest::keyClick(&editor.pane.List(page), Qt::Key_End);
      Settle();
      Idle(300);
      const double c0 = ProcessMs();
      Idle(2000);
      const double rest = ProcessMs() - c0;
      if (rest > worstRest) {
        worstRest = rest;
        worstPage = page;
        worstZoom = zoom;
      }
    }
  }
  malloc_trim(0);
  std::printf(" rest_cpu_ms=%.0f (page %d zoom %d) base_mb=%.0f rss_mb=%.0f peak_mb=%.0f\n", worstRest,
              worstPage, worstZoom, base, ResidentMb(), PeakMb());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "make" && argc == 5) return Make(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  if (mode == "open" && argc == 3) {
    QGuiApplication app(argc, argv);
    return OpenOnly(argv[2]);
  }
  if (mode == "visit" && (argc == 3 || argc == 5)) {
    QApplication app(argc, argv);
    const QSize size = argc == 5 ? QSize(std::atoi(argv[3]), std::atoi(argv[4])) : QSize(1600, 1000);
    return Visit(argv[2], size);
  }
  std::fprintf(stderr,
               "usage: bench_pages make FILE RECORDS NAMELENGTH | open FILE | visit FILE [WIDTH HEIGHT]\n");
  return 2;
}
