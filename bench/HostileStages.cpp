// The stages table (HostileStages.h): the parent's side (writing each
// shape, starting each stage and watching it, the table) and the stages
// that run in bench_hostile's own child processes.
#include "HostileStages.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchClock.h"
#include "ProcessTime.h"
#include "BenchEditorWindow.h"
#include "EditorRegistry.h"
#include "EditorResources.h"
#include "KindIcons.h"
#include "ModalImagePainting.h"
#include "MouseInput.h"
#include "OutlookClicks.h"
#include "ProjectSession.h"
#include "XvfbServer.h"
#include "gameoutput/RunFiles.h"
#include "model/ProjectModel.h"
#include "projectfile/FileBytes.h"
#include "projectfile/PictureStrings.h"
#include "projectfile/ProjectFile.h"
#include "resources/DefaultBin.h"

namespace BENCH {
namespace stages {
namespace {

namespace fs = std::filesystem;
using namespace ORV;

// The targets of any file up to kSmallFile: each stage within kMostSeconds
// on two cores at a peak under kMostBytes; a larger file at most three
// times its size more, in time that grows with its size. A stage is
// stopped once it passes them, so that none holds the machine longer or
// takes more of its memory than a target allows.
constexpr double kSmallFile = 10e6;
constexpr double kMostSeconds = 30;
constexpr double kMostBytes = 2.5e9;
// The window at rest on a page: what its processor time over kRestSeconds
// may be.
constexpr double kRestSeconds = 1;
constexpr double kRestMostMs = 50;
// An item's window has settled once its processor time over kQuietMs is at
// most kQuietShare of it.
constexpr int kQuietMs = 500;
constexpr double kQuietShare = 0.1;
// Where the file is written: no target, a backstop.
constexpr double kWriteSeconds = 900;
// Frames the player plays: a few seconds at the game's rate.
constexpr const char* kPlayerFrames = "150";

// This program, for its children: its own file even when a build has
// replaced it since it started.
constexpr const char* kSelf = "/proc/self/exe";
// Its folder, where the build puts the editor's default images.
fs::path SelfFolder() { return fs::read_symlink(kSelf).parent_path(); }

// Every shape, crafted first.
std::vector<ProjectShape> AllShapes() {
  std::vector<ProjectShape> all = PictureShapes();
  for (ProjectShape& s : KindShapes()) all.push_back(std::move(s));
  for (ProjectShape& s : ExistingOrdinaryShapes()) all.push_back(std::move(s));
  for (ProjectShape& s : RealSizedShapes()) all.push_back(std::move(s));
  return all;
}

// ---- The stages run in bench_hostile's own children. Each says what came
// of it in lines starting with '@': "@opened", "@refused WHY", "@saved",
// "@written", "@failed WHY", and "@note TEXT" beside.

// The message the editor would show, on one line.
struct OneLine final : MessageSink {
  void Show(std::string_view shown) override {
    // The file's path on the first line, then the message.
    std::string line(shown.substr(shown.find('\n') + 1));
    std::replace(line.begin(), line.end(), '\n', ' ');
    text += (text.empty() ? "" : " / ") + line;
  }
  std::string text;
};

bool Open(const std::string& path, ProjectModel& model, OneLine& messages,
          PictureStrings* strings = nullptr) {
  NoProgress none;
  return OpenProject(path, model, none, messages, strings) == OpenResult::Ok;
}

void StageOpen(const std::string& path) {
  ProjectModel model;
  PictureStrings strings;
  OneLine messages;
  NoProgress none;
  const OpenResult result = OpenProject(path, model, none, messages, &strings);
  if (result != OpenResult::Ok) return (void)std::printf("@refused %s\n", messages.text.c_str());
  int items = 0;
  for (int k = 0; k < kListKindCount; ++k) items += model.Count(static_cast<ResourceKind>(k));
  std::printf("@opened\n@note %d items\n", items);
}

// Opened in the editor's main window shown at 1920 x 1080, as Open opens
// it; every page shown once, as a person who looks at them sees it; then
// the window left at rest.
void StageEditor(const std::string& path) {
  ProjectModel project;
  ProjectSession session(project);
  EditorWindow window(session, QDir::tempPath());
  window.Show();
  if (!window.editor.OpenProjectFile(path)) return (void)std::printf("@refused (see its message)\n");
  for (int page = 0; page < kKindCount; ++page) {
    window.editor.look.SetCursor(page);
    window.editor.OnAction(Editor::kPageChange);
    window.editor.repaint();
    QApplication::processEvents();
  }
  std::printf("@opened\n");
  std::fflush(stdout);  // the parent takes the time the window was shown from here
  // At rest: what is queued settles first, then nothing is done.
  const auto idle = [](int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  };
  // Each page in turn left at rest, as a person leaves it to look at it:
  // the worst page counts.
  double worst = -1;
  int worstPage = 0;
  for (int page = 0; page < kKindCount; ++page) {
    window.editor.look.SetCursor(page);
    window.editor.OnAction(Editor::kPageChange);
    idle(500);
    const double before = ORV::testing::ProcessMs();
    idle(int(kRestSeconds * 1000));
    if (const double rest = ORV::testing::ProcessMs() - before; rest > worst) worst = rest, worstPage = page;
  }
  std::printf("@rest %.0f\n@note the worst on its %s page\n", worst, qPrintable(KindName(worstPage)));
}

// Waits for the window to be shown, then for a span of kQuietMs in which
// the process uses at most kQuietShare of it: the milliseconds from t0 to
// the start of that span.
double Settle(QWidget& window, std::chrono::steady_clock::time_point t0) {
  const auto idle = [](int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  };
  while (!window.isVisible() || !window.windowHandle() || !window.windowHandle()->isExposed()) idle(10);
  for (;;) {
    const double from = MsSince(t0), cpu = ORV::testing::ProcessMs();
    idle(kQuietMs);
    if (ORV::testing::ProcessMs() - cpu <= kQuietMs * kQuietShare) return from;
  }
}

// Opened in the editor's main window as StageEditor opens it, with every
// item window the editor has; then, page by page, each picked on the
// outlook bar, the first item of each kind and every settings entry that
// holds anything double-clicked on the pane, as a person opens them. Each
// window is let settle (Settle) and ended without storing. "@opening NAME"
// before a double-click, "@window MS NAME" once its window settled (MS -1:
// none opened), "@settled" after the last; a message over a window is
// noted and answered by its default.
void StageWindows(const std::string& path) {
  ProjectModel project;
  ProjectSession session(project);
  EditorWindow window(session, QDir::tempPath());
  ScriptApiCatalogue catalogue;
  LoadEditorResources(SelfFolder(), window.images, catalogue, window.messages);
  EditorWindowServices services{window.files, window.questions, window.messages, window.images, catalogue};
  ModalImagePainting painting(window.files, window.messages);
  services.painting = &painting;
  RegisterEditorWindows(window.factory, services);
  window.Show();
  Editor& editor = window.editor;
  if (!editor.OpenProjectFile(path)) return (void)std::printf("@refused (see its message)\n");
  auto t0 = std::chrono::steady_clock::now();
  double settledMs = -1;
  // The first window a double-click runs is the item's; any run while it
  // settles is a message over it.
  bool settling = false;
  const kittest::ScopedModalDriver driver([&](Upp::Ctrl& opened) {
    if (settling) {
      std::printf("@note \"%s\" shown\n", qPrintable(opened.windowTitle().left(80)));
      return;
    }
    settling = true;
    settledMs = Settle(opened, t0);
    settling = false;
  });
  for (int page = 0; page < kKindCount; ++page) {
    std::vector<int> rows;
    if (page < kListKindCount && project.Count(static_cast<ResourceKind>(page)) > 0) rows = {0};
    if (page == PageOf(ResourceKind::Other))
      for (int entry = 1; entry < kOtherEntryCount; ++entry)
        if (!project.Other()[std::size_t(entry)].empty()) rows.push_back(entry);
    if (rows.empty()) continue;
    ORV::testing::ClickOutlookRow(editor, editor.look, page);
    QApplication::processEvents();
    GUI_EX::ListView& list = editor.pane.List(page);
    for (const int row : rows) {
      const QString name =
          page < kListKindCount ? KindName(page) : QString::fromUtf8(kOtherRows[std::size_t(row)]);
      std::printf("@opening %s\n", qPrintable(name));
      std::fflush(stdout);
      const QRect item = list.ItemRect(row);
      const QPoint at =
          list.GetView().topLeft() + QPoint(item.x() + item.width() / 2, item.y() + item.width() / 2);
      settledMs = -1;
      t0 = std::chrono::steady_clock::now();
      kittest::MouseInput(editor).DoubleClick(list.mapTo(&editor, at));
      QApplication::processEvents();
      std::printf("@window %.0f %s\n", settledMs, qPrintable(name));
      std::fflush(stdout);
    }
  }
  std::printf("@settled\n");
}

// A checksum of each kind's records (every field the file stores) and of
// the settings entries: two projects with the same digest hold the same.
// Taken of a project before it goes, so that the one opened again is never
// held beside it.
struct Digest {
  std::array<std::uint32_t, kKindCount> kinds{};
  void Add(int kind, std::string_view bytes) {
    std::uint32_t& sum = kinds[std::size_t(kind)];
    sum = std::uint32_t(crc32(sum, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
    // The length too, so that where one field ends is part of it.
    const std::uint64_t n = bytes.size();
    sum = std::uint32_t(crc32(sum, reinterpret_cast<const Bytef*>(&n), sizeof n));
  }
  void Add(int kind, std::int64_t value) {
    Add(kind, std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
  }
  void Add(int kind, const QImage& picture) {
    Add(kind, std::int64_t(picture.width()) << 32 | std::int64_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y)
      Add(kind, std::string_view(reinterpret_cast<const char*>(picture.constScanLine(y)),
                                 std::size_t(picture.width()) * 4));
  }
};

Digest DigestOf(const ProjectModel& m) {
  Digest d;
  const auto named = [&d](ResourceKind kind, const auto& record) {
    d.Add(PageOf(kind), record.name);
    d.Add(PageOf(kind), std::int64_t(record.id));
  };
  for (int k = 0; k < kListKindCount; ++k) {
    d.Add(k, std::int64_t(m.Count(static_cast<ResourceKind>(k))));
    d.Add(k, std::int64_t(m.Zoom(static_cast<ResourceKind>(k))));
  }
  for (const ImageRecord& r : m.Images()) {
    named(ResourceKind::Image, r);
    d.Add(PageOf(ResourceKind::Image), r.picture);
    d.Add(PageOf(ResourceKind::Image), r.settings);
  }
  for (const SpriteRecord& r : m.Sprites()) {
    named(ResourceKind::Sprite, r);
    d.Add(PageOf(ResourceKind::Sprite), std::int64_t(r.originX) << 32 | std::uint32_t(r.originY));
    d.Add(PageOf(ResourceKind::Sprite), std::int64_t(r.frames.size()));
    // A frame the same as the one before is digested as such, as a run of
    // one picture is stored.
    for (std::size_t f = 0; f < r.frames.size(); ++f)
      if (f > 0 && r.frames[f] == r.frames[f - 1])
        d.Add(PageOf(ResourceKind::Sprite), std::int64_t(-1));
      else
        d.Add(PageOf(ResourceKind::Sprite), r.frames[f]);
  }
  const auto data = [&](ResourceKind kind, const std::vector<DataRecord>& list) {
    for (const DataRecord& r : list) {
      named(kind, r);
      d.Add(PageOf(kind), r.data);
    }
  };
  data(ResourceKind::Animation, m.Animations());
  data(ResourceKind::Particle, m.Particles());
  data(ResourceKind::Sound, m.Sounds());
  for (const FontRecord& r : m.Fonts()) {
    named(ResourceKind::Font, r);
    d.Add(PageOf(ResourceKind::Font), r.settings);
  }
  for (const ScriptRecord& r : m.Scripts()) {
    named(ResourceKind::Script, r);
    d.Add(PageOf(ResourceKind::Script), r.text);
  }
  for (const ObjectRecord& r : m.Objects()) {
    named(ResourceKind::Object, r);
    d.Add(PageOf(ResourceKind::Object), r.blob);
    d.Add(PageOf(ResourceKind::Object), std::int64_t(r.spriteId) << 32 | std::int64_t(r.depth) << 24 |
                                            std::int64_t(r.visible) << 16 | r.frame);
  }
  for (const LayerRecord& r : m.Layers()) {
    named(ResourceKind::Layer, r);
    d.Add(PageOf(ResourceKind::Layer), r.mapBlob);
    d.Add(PageOf(ResourceKind::Layer), r.thumbnail);
  }
  for (int e = 1; e < kOtherEntryCount; ++e) d.Add(PageOf(ResourceKind::Other), m.Other()[std::size_t(e)]);
  return d;
}

// Opened as the editor opens it (keeping the pictures' strings for the
// save), saved to a new file as Save saves, and that file opened again once
// the first is gone (a person never holds both) and compared with it.
void StageSave(const std::string& path) {
  const std::string saved = path + ".saved.orv";
  OneLine messages;
  Digest before;
  {
    ProjectModel model;
    PictureStrings strings;
    if (!Open(path, model, messages, &strings))
      return (void)std::printf("@refused %s\n", messages.text.c_str());
    NoProgress none;
    const auto t0 = std::chrono::steady_clock::now();
    if (SaveProject(saved, model, none, messages, &strings) != SaveResult::Ok)
      return (void)std::printf("@failed not saved: %s\n", messages.text.c_str());
    std::printf("@note the save alone %.1f s, a file of %.1f MiB\n", MsSince(t0) / 1000,
                double(fs::file_size(saved)) / (1 << 20));
    before = DigestOf(model);
  }
  ProjectModel again;
  const bool reopened = Open(saved, again, messages);
  fs::remove(saved);
  if (!reopened) return (void)std::printf("@failed not opened again: %s\n", messages.text.c_str());
  const Digest after = DigestOf(again);
  for (int k = 0; k < kKindCount; ++k)
    if (before.kinds[std::size_t(k)] != after.kinds[std::size_t(k)])
      return (void)std::printf(
          "@failed opened again, its %s differ\n",
          k == PageOf(ResourceKind::Other) ? "settings" : ("items of kind " + std::to_string(k)).c_str());
  std::printf("@saved\n");
}

// Opened, then the run files written into the folder, as Run writes them
// with the editor's default images.
void StageRun(const std::string& path, const std::string& folder) {
  ProjectModel model;
  OneLine messages;
  if (!Open(path, model, messages)) return (void)std::printf("@refused %s\n", messages.text.c_str());
  DefaultImages images;
  const fs::path defaults = SelfFolder() / "default.bin";
  if (!ReadDefaultBin(ReadFileBytes(defaults).value_or(""), images))
    return (void)std::printf("@failed %s cannot be read\n", defaults.c_str());
  NoProgress none;
  const RunFilesResult written = WriteRunFiles(folder, model, images, none);
  if (written.status != RunFilesResult::Status::Ok)
    return (void)std::printf("@refused %s\n", written.message.c_str());
  std::printf("@written\n@note main.script %.1f MiB, data %.1f MiB\n",
              double(fs::file_size(fs::path(folder) / "main.script")) / (1 << 20),
              double(fs::file_size(fs::path(folder) / "data")) / (1 << 20));
}

// ---- The parent's side.

// What came of a process: how it ended, its time and peak, its output.
struct Ran {
  bool exited = false;
  int code = 0;         // the exit status, or the signal that ended it
  std::string stopped;  // why it was stopped ("past 30 s"), empty when it ended itself
  double ms = 0;
  double peakMiB = 0;
  std::string output;  // its standard output and error, joined
};

// Where a process is stopped: past its seconds, or past mib resident (0:
// never for its memory).
struct Stop {
  double seconds = 0, mib = 0;
};

std::size_t ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6));
  return 0;
}

// The process's processor time so far, from /proc (utime + stime).
double ProcessorMs(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = all.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(all.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stod(field);
  return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Asked every few milliseconds while a process runs, with its id, its time
// so far and its output so far: why to stop it now, or nothing.
using Watch = std::function<std::string(pid_t, double ms, const std::string& output)>;

// Runs the program with the arguments in folder (empty: here), with env
// added to the environment, its output into a log; stopped where stop
// says, or where watch says.
Ran RunProcess(const std::vector<std::string>& args, const std::string& folder,
               const std::vector<std::string>& env, Stop stop, const Watch& watch = {}) {
  const std::string log =
      (fs::temp_directory_path() / ("bench_hostile_stage_" + std::to_string(getpid()) + ".log")).string();
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::fflush(stdout);
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = open("/dev/null", O_RDONLY);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  Ran ran;
  int status = 0;
  rusage usage{};
  char why[64];
  for (;;) {
    const pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    const double ms = MsSince(t0);
    if (ran.stopped.empty()) {
      if (ms > stop.seconds * 1000) {
        std::snprintf(why, sizeof why, "past %.0f s", stop.seconds);
        ran.stopped = why;
      } else if (stop.mib > 0 && double(ResidentKiB(pid)) / 1024 > stop.mib) {
        std::snprintf(why, sizeof why, "past %.0f MiB", stop.mib);
        ran.stopped = why;
      } else if (watch) {
        ran.stopped = watch(pid, ms, ReadAll(log));
      }
      if (!ran.stopped.empty()) kill(pid, SIGKILL);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ran.ms = MsSince(t0);
  ran.peakMiB = double(usage.ru_maxrss) / 1024;
  ran.exited = WIFEXITED(status);
  ran.code = ran.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  ran.output = ReadAll(log);
  fs::remove(log);
  return ran;
}

// One cell of the table.
struct Cell {
  std::string verdict;  // "opened", "refused", "saved", "written", "played", "failed", "stopped", "-"
  std::string detail;
  double ms = 0, peakMiB = 0;
  bool missed = false;
};

// The last lines of what a program printed, on one line.
std::string Tail(const std::string& output, std::size_t lines = 2) {
  std::vector<std::string> all;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '@') all.push_back(line);
  std::string tail;
  for (std::size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i)
    tail += (tail.empty() ? "" : " / ") + all[i];
  return tail.size() > 160 ? tail.substr(0, 157) + "..." : tail;
}

// A cell from a process of bench_hostile's own stages ("@" lines), or of
// another program (judged by its exit and its last lines).
Cell CellOf(const Ran& ran) {
  Cell cell;
  cell.ms = ran.ms;
  cell.peakMiB = ran.peakMiB;
  if (!ran.stopped.empty()) {
    cell.verdict = "stopped";
    cell.detail = ran.stopped;
    return cell;
  }
  std::istringstream in(ran.output);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("@note ", 0) == 0)
      cell.detail += (cell.detail.empty() ? "" : "; ") + line.substr(6);
    else if (line.rfind("@rest ", 0) == 0) {
      const double rest = std::stod(line.substr(6));
      char text[80];
      std::snprintf(text, sizeof text, "at rest %.0f ms in %.0f s", rest, kRestSeconds);
      cell.detail += (cell.detail.empty() ? "" : "; ") + std::string(text);
      cell.missed = cell.missed || rest > kRestMostMs;
    } else if (line.rfind("@opening ", 0) == 0 || line.rfind("@window ", 0) == 0) {
      continue;  // the item windows' own lines (WindowsCell)
    } else if (line.size() > 1 && line[0] == '@') {
      const std::size_t space = line.find(' ');
      cell.verdict = line.substr(1, space == std::string::npos ? std::string::npos : space - 1);
      if (space != std::string::npos)
        cell.detail = line.substr(space + 1) + (cell.detail.empty() ? "" : "; " + cell.detail);
    }
  }
  if (!ran.exited || ran.code != 0 || cell.verdict.empty()) {
    cell.verdict = "failed";
    char how[64];
    std::snprintf(how, sizeof how, ran.exited ? "exit %d" : "signal %d", ran.code);
    cell.detail = std::string(how) + (Tail(ran.output).empty() ? "" : ": " + Tail(ran.output));
  }
  return cell;
}

// The targets of each stage of a file of fileBytes, where it is stopped.
Stop TargetsOf(double fileBytes) {
  const double scale = std::max(1.0, fileBytes / kSmallFile);
  return {kMostSeconds * scale, (kMostBytes + (fileBytes > kSmallFile ? 3 * fileBytes : 0)) / (1 << 20)};
}

// Held to the targets.
void Judge(Cell& cell, const Stop& targets, bool ordinary) {
  if (cell.verdict == "-") return;
  cell.missed = cell.missed || cell.ms > targets.seconds * 1000 || cell.peakMiB > targets.mib ||
                cell.verdict == "failed" || cell.verdict == "stopped" ||
                (ordinary && cell.verdict == "refused");
}

std::string Text(const Cell& cell) {
  if (cell.verdict == "-") return "-";
  char figures[96];
  std::snprintf(figures, sizeof figures, "%.1f s, %.0f MiB", cell.ms / 1000, cell.peakMiB);
  // One line of one cell: a program's CR LF or a '|' in its words would
  // break the table's row.
  std::string detail = cell.detail;
  std::replace(detail.begin(), detail.end(), '|', '/');
  std::replace_if(
      detail.begin(), detail.end(), [](unsigned char c) { return c < ' '; }, ' ');
  if (detail.size() > 240) detail = detail.substr(0, 237) + "...";
  return (cell.missed ? "**MISSED** " : "") + cell.verdict + ", " + figures +
         (detail.empty() ? "" : ": " + detail);
}

constexpr const char* kStageNames[] = {"open", "main window", "item windows", "save", "run writer", "player"};
constexpr int kStages = 6;

struct Row {
  std::string shape;
  double fileBytes = 0;
  Cell cells[kStages];
};

// Where a program of the older tree's is: in its bin folder.
std::string Program(const std::string& bin, const char* name) { return (fs::path(bin) / name).string(); }

// The player on the folder Run's writer wrote: copied into it as Run
// copies it and started there, as a game without a window plays.
Cell PlayerStage(const std::string& player, const std::string& folder, const Stop& targets) {
  const fs::path program = fs::path(folder) / "run.exe";
  fs::copy_file(player, program, fs::copy_options::overwrite_existing);
  fs::remove(fs::path(folder) / "log.log");
  const Ran ran = RunProcess(
      {program.string()}, folder,
      {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", std::string("ORV_MAX_FRAMES=") + kPlayerFrames},
      targets);
  Cell cell = CellOf(ran);
  // A game whose script does not load ends as one that played, its log
  // saying why (as the editor reads it after a run).
  const std::string log = ReadAll((fs::path(folder) / "log.log").string());
  std::string why;
  std::istringstream lines(log);
  for (std::string line; why.empty() && std::getline(lines, line);)
    if (line.find("rror") != std::string::npos || line.find("Cannot") != std::string::npos) why = line;
  if (ran.exited && ran.code == 0) cell = {why.empty() ? "played" : "failed", "", ran.ms, ran.peakMiB};
  if (!why.empty() || !Tail(log, 1).empty())
    cell.detail += (cell.detail.empty() ? "log: " : "; log: ") + (why.empty() ? Tail(log, 1) : why);
  return cell;
}

// The older tree's main window: the time until its first paint and its
// peak (one run, ending at the first paint), then its processor time at
// rest (a second run, which closes itself a while after the first paint).
Cell BeforeEditorStage(const std::string& bin, const std::string& path, const Stop& targets) {
  // A screen of 1920 x 1080, which the window is maximised on.
  const fs::path config = fs::path(path).parent_path() / "screen.json";
  std::ofstream(config) << R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                           R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
  const std::vector<std::string> screen = {"QT_QPA_PLATFORM=offscreen:configfile=" + config.string(),
                                           "QT_ENABLE_HIGHDPI_SCALING=0"};
  std::vector<std::string> env = screen;
  env.push_back("ORV_EXIT_AFTER_FIRST_PAINT=1");
  double paintedMs = -1;
  const Ran first = RunProcess({Program(bin, "Orvane"), path}, "", env, targets,
                               [&](pid_t, double ms, const std::string& output) {
                                 if (paintedMs < 0 && output.find("painted") != std::string::npos)
                                   paintedMs = ms;
                                 return std::string();
                               });
  Cell cell = CellOf(first);
  if (!first.stopped.empty()) return cell;
  if (first.output.find("painted") == std::string::npos) {
    cell.verdict = "failed";
    if (cell.detail.empty()) cell.detail = "no paint";
    return cell;
  }
  cell.verdict = "opened";
  cell.detail = "";
  if (paintedMs > 0) cell.ms = paintedMs;
  // At rest: sampled from 1 s after the first run's paint, for the same
  // span as this tree's window.
  env = screen;
  env.push_back("ORV_QUIT_AFTER_START=" + std::to_string(int((kRestSeconds + 3) * 1000)));
  // It rests on the page it starts on.
  double from = -1, rest = -1;
  const double start = cell.ms + 1000, end = start + kRestSeconds * 1000;
  const Ran second =
      RunProcess({Program(bin, "Orvane"), path}, "", env, {targets.seconds + kRestSeconds + 10, targets.mib},
                 [&](pid_t pid, double ms, const std::string&) {
                   if (from < 0 && ms >= start) from = ProcessorMs(pid);
                   if (from >= 0 && rest < 0 && ms >= end) rest = ProcessorMs(pid) - from;
                   return std::string();
                 });
  cell.peakMiB = std::max(cell.peakMiB, second.peakMiB);
  char text[96];
  if (rest >= 0) {
    std::snprintf(text, sizeof text, "at rest %.0f ms in %.0f s", rest, kRestSeconds);
    cell.missed = rest > kRestMostMs;
  } else {
    std::snprintf(text, sizeof text, "at rest not measured (the second run ended after %.1f s)",
                  second.ms / 1000);
  }
  cell.detail = text;
  return cell;
}

// The older tree's open and Run's writer are its orv_write_game_files: an
// open alone is it with an editor folder that has no default images, which
// it reads only after the open.
Cell BeforeOpenOrRun(const std::string& bin, const std::string& path, const std::string& folder, bool run,
                     const Stop& targets) {
  const std::string editorFolder =
      run ? bin : (fs::temp_directory_path() / "bench_hostile_no_editor").string();
  fs::create_directories(editorFolder);
  const Ran ran =
      RunProcess({Program(bin, "orv_write_game_files"), path, editorFolder, folder}, "", {}, targets);
  Cell cell = CellOf(ran);
  if (cell.verdict == "stopped") return cell;
  const bool refused = ran.output.find("not an editor project") != std::string::npos;
  if (refused) {
    cell.verdict = "refused";
    cell.detail = Tail(ran.output.substr(0, ran.output.find("not an editor project")), 2);
  } else if (!run && ran.output.find("cannot be read") != std::string::npos) {
    cell.verdict = "opened";
    cell.detail = "";
  } else if (run && ran.exited && ran.code == 0) {
    cell.verdict = "written";
    cell.detail = "";
  } else if (run && ran.exited && ran.code == 1) {
    cell.verdict = "refused";
    cell.detail = Tail(ran.output, 2);
  }
  return cell;
}

// Of the item windows' output: how many windows it has begun to open and
// settled, and the name of the one it opened last.
struct WindowsSoFar {
  explicit WindowsSoFar(const std::string& output) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("@opening ", 0) == 0)
        ++opened, last = line.substr(9);
      else if (line.rfind("@window ", 0) == 0)
        ++settled;
  }
  // What is opening: the project, or a window that has not settled yet;
  // empty between windows.
  std::string Opening() const {
    return opened == 0 ? "the project" : opened > settled ? "the " + last + " window" : "";
  }
  int opened = 0, settled = 0;
  std::string last;
};

// The item windows (StageWindows) of the program given, on a private X
// server as a person's screen shows them: a window's title goes to the
// server, which ends a client whose request passes its largest. Stopped
// once the project or a window has taken longer than the targets' time.
Cell WindowsStage(const std::string& program, const std::string& path, const Stop& targets) {
  kittest::XvfbServer::Options screen;
  screen.screen = QStringLiteral("1920x1080x24");
  const kittest::XvfbServer server(screen);
  if (server.Display().isEmpty())
    return {"failed", server.Installed() ? "no X server started: " + server.Failure().toStdString()
                                         : "no X server (Xvfb) to show the windows on"};
  int steps = -1;    // windows opened and settled so far
  double since = 0;  // when the last of them began
  const Ran ran = RunProcess(
      {program, "--stage", "windows", path}, "",
      {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + server.Display().toStdString(), "QT_ENABLE_HIGHDPI_SCALING=0"},
      {kWriteSeconds, targets.mib}, [&](pid_t, double ms, const std::string& output) {
        const WindowsSoFar now(output);
        if (now.opened + now.settled != steps) steps = now.opened + now.settled, since = ms;
        if (ms - since <= targets.seconds * 1000) return std::string();
        const std::string opening = now.Opening();
        return "past " + std::to_string(int(targets.seconds)) + " s " +
               (opening.empty() ? "after a window closed" : "opening " + opening);
      });
  Cell cell = CellOf(ran);
  // "@window MS NAME": a window that settled MS after its double-click (-1:
  // none opened).
  std::string windows, worst;
  double worstMs = -1;
  std::istringstream lines(ran.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("@window ", 0) != 0) continue;
    const std::size_t space = line.find(' ', 8);
    const double ms = std::stod(line.substr(8, space - 8));
    const std::string name = line.substr(space + 1);
    char text[96];
    std::snprintf(text, sizeof text, ms < 0 ? "%s none" : "%s %.1f s", name.c_str(), ms / 1000);
    windows += (windows.empty() ? "" : ", ") + std::string(text);
    if (ms > worstMs) worstMs = ms, worst = name;
  }
  if (cell.verdict == "settled") {
    cell.ms = std::max(0.0, worstMs);
    cell.detail = worst.empty() ? "no item to open" : "the slowest " + worst + "; " + windows;
    return cell;
  }
  if (const std::string opening = WindowsSoFar(ran.output).Opening();
      cell.verdict == "failed" && !opening.empty())
    cell.detail = "opening " + opening + ": " + cell.detail;
  if (!windows.empty()) cell.detail += "; settled before: " + windows;
  return cell;
}

Row RunShape(const ProjectShape& shape, const std::string& beforeBin, bool windowOnly) {
  const fs::path dir = fs::temp_directory_path() / ("bench_hostile_shape_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "shape.orv").string(), folder = (dir / "run").string();
  fs::create_directories(folder);
  Row row;
  row.shape = shape.name;
  const Ran written = RunProcess({kSelf, "--write", shape.name, path}, "", {}, {kWriteSeconds, 0});
  if (!written.exited || written.code != 0 || !fs::exists(path)) {
    row.cells[0] = {"failed", "the file was not written: " + Tail(written.output)};
    fs::remove_all(dir);
    return row;
  }
  row.fileBytes = double(fs::file_size(path));
  const Stop targets = TargetsOf(row.fileBytes);
  const bool before = !beforeBin.empty();
  // The main window's time is until it has shown every page (its
  // "@opened"), not the rest after, which has a time of its own.
  const auto own = [&](const char* stage, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {kSelf, "--stage", stage, path};
    args.insert(args.end(), more.begin(), more.end());
    const bool editor = std::strcmp(stage, "editor") == 0;
    const double restSeconds = editor ? kKindCount * (kRestSeconds + 0.5) + 10 : 0;
    double shownMs = -1;
    Cell cell = CellOf(RunProcess(args, "", {"QT_QPA_PLATFORM=offscreen", "QT_ENABLE_HIGHDPI_SCALING=0"},
                                  {targets.seconds + restSeconds, targets.mib},
                                  [&](pid_t, double ms, const std::string& output) {
                                    if (shownMs < 0 && output.find("@opened") != std::string::npos)
                                      shownMs = ms;
                                    char why[64] = "";
                                    if (shownMs < 0 && ms > targets.seconds * 1000)
                                      std::snprintf(why, sizeof why, "past %.0f s", targets.seconds);
                                    return std::string(why);
                                  }));
    if (editor && shownMs >= 0) cell.ms = shownMs;
    return cell;
  };
  Cell& open = row.cells[0];
  open = before ? BeforeOpenOrRun(beforeBin, path, folder, false, targets) : own("open");
  std::printf("    open: %s\n", Text(open).c_str());
  if (open.verdict == "opened") {
    row.cells[1] = before ? BeforeEditorStage(beforeBin, path, targets) : own("editor");
    std::printf("    main window: %s\n", Text(row.cells[1]).c_str());
    row.cells[2] = WindowsStage(before ? Program(beforeBin, "bench_hostile") : kSelf, path, targets);
    std::printf("    item windows: %s\n", Text(row.cells[2]).c_str());
  }
  if (open.verdict == "opened" && !windowOnly) {
    row.cells[3] = before ? CellOf(RunProcess({Program(beforeBin, "orv_bench_save"), path}, "", {}, targets))
                          : own("save");
    std::printf("    save: %s\n", Text(row.cells[3]).c_str());
    row.cells[4] = before ? BeforeOpenOrRun(beforeBin, path, folder, true, targets) : own("run", {folder});
    std::printf("    run writer: %s\n", Text(row.cells[4]).c_str());
    if (row.cells[4].verdict == "written") {
      row.cells[5] = PlayerStage(before ? Program(beforeBin, "orvplayer") : ORVPLAYER_PATH, folder, targets);
      std::printf("    player: %s\n", Text(row.cells[5]).c_str());
    }
  }
  for (Cell& cell : row.cells) {
    if (cell.verdict.empty()) cell.verdict = "-";
    Judge(cell, targets, shape.ordinary);
  }
  if (Cell& windows = row.cells[2]; shape.windowSeconds > 0 && windows.verdict == "settled") {
    windows.missed = windows.missed || windows.ms > shape.windowSeconds * 1000;
    windows.detail += "; the target " + std::to_string(int(shape.windowSeconds)) + " s each";
  }
  // An ordinary project must go through every stage.
  if (shape.ordinary && !windowOnly)
    for (Cell& cell : row.cells) cell.missed = cell.missed || cell.verdict == "-";
  fs::remove_all(dir);
  return row;
}

std::string Size(double bytes) {
  char text[32];
  if (bytes >= 1 << 20)
    std::snprintf(text, sizeof text, "%.1f MiB", bytes / (1 << 20));
  else
    std::snprintf(text, sizeof text, "%.0f KiB", std::max(1.0, bytes / 1024));
  return text;
}

int Table(const char* title, const std::vector<ProjectShape>& shapes, const std::string& beforeBin,
          bool windowOnly) {
  if (shapes.empty()) return 0;
  std::printf("\n%s%s\n", title, beforeBin.empty() ? "" : (" through " + beforeBin).c_str());
  std::vector<Row> rows;
  for (const ProjectShape& shape : shapes) {
    std::printf("  %s\n", shape.name.c_str());
    rows.push_back(RunShape(shape, beforeBin, windowOnly));
  }
  int missed = 0;
  std::printf("\n| shape | file |");
  for (const char* stage : kStageNames) std::printf(" %s |", stage);
  std::printf("\n|---|---|");
  for (int i = 0; i < kStages; ++i) std::printf("---|");
  std::printf("\n");
  for (const Row& row : rows) {
    std::printf("| %s | %s |", row.shape.c_str(), Size(row.fileBytes).c_str());
    for (const Cell& cell : row.cells) {
      std::printf(" %s |", Text(cell).c_str());
      missed += cell.missed;
    }
    std::printf("\n");
  }
  std::fflush(stdout);
  return missed;
}

}  // namespace
}  // namespace stages

using namespace stages;

int RunStageProcess(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--write") == 0) {
    for (const ProjectShape& shape : AllShapes())
      if (shape.name == argv[2]) {
        shape.write(argv[3]);
        return 0;
      }
    return 2;
  }
  if (argc < 4 || std::strcmp(argv[1], "--stage") != 0) return -1;
  const std::string stage = argv[2], path = argv[3];
  if (stage == "open")
    StageOpen(path);
  else if (stage == "editor")
    StageEditor(path);
  else if (stage == "windows")
    StageWindows(path);
  else if (stage == "save")
    StageSave(path);
  else if (stage == "run" && argc == 5)
    StageRun(path, argv[4]);
  else
    return 2;
  std::fflush(stdout);
  return 0;
}

int StageTables(const std::string& word, const std::string& beforeBin, bool windowOnly) {
  std::vector<ProjectShape> crafted, ordinary;
  for (ProjectShape& shape : AllShapes())
    if (shape.name.find(word) != std::string::npos)
      (shape.ordinary ? ordinary : crafted).push_back(std::move(shape));
  std::printf(
      "\nstages: each in its own process, stopped once past its targets; targets for a file up to 10 MB: "
      "%.0f s and %.1f GB each (each item window settled within the time), the main window at rest under "
      "%.0f ms of processor time in %.0f s on each page\n",
      kMostSeconds, kMostBytes / 1e9, kRestMostMs, kRestSeconds);
  return Table("crafted shapes", crafted, beforeBin, windowOnly) +
         Table("ordinary projects", ordinary, beforeBin, windowOnly);
}

}  // namespace BENCH
