// bench_windows: what opening one large item in its window costs, each
// case in a process of its own. The item is built with the project's model
// and its stored forms, and opened through the shell's ItemOpener over the
// registry's windows, as the resource pane opens it; the window's modal run
// is replaced by a driver that waits for the window to be shown, lets it
// rest, and ends it with "Save and Exit" (1), after which the opener stores
// the window's copy back into the project.
//
// Prints, for the case: the item's size in its unit, the peak resident
// memory the opening adds to what the project held before (getrusage's
// high-water mark after a reset, /proc/self/clear_refs), the time until
// the window was shown and painted, the processor time (user and system,
// every thread) the process used while the shown window rested for two
// seconds, the time of the save, and the peak once stored.
//
// Arguments: a case name and a size (see Cases below); "list" prints the
// cases. The platform is offscreen unless QT_QPA_PLATFORM says otherwise.
#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <cmath>
#include <random>
#include <string>

#include "BenchClock.h"
#include "ProcessTime.h"
#include "Ctrl.h"
#include "EditorFactory.h"
#include "EditorRegistry.h"
#include "ItemOpener.h"
#include "PeakResident.h"
#include "Scheduler.h"
#include "ShellProviders.h"
#include "model/ProjectModel.h"
#include "resources/ScriptApi.h"
#include "savedformats/GameSettings.h"
#include "savedformats/GuiCreator.h"
#include "savedformats/MapBlob.h"
#include "savedformats/ObjectBlob.h"
#include "savedformats/StaticVariables.h"
#include "FontSettings.h"
#include "PlugInDeclarations.h"
#include "VersionInfo.h"

namespace {

using namespace ORV;
using K = ResourceKind;
using Clock = std::chrono::steady_clock;

// One mebibyte, 1,048,576 bytes; every case's size in MiB is multiplied by it, so a size of 8 asks
// for 8,388,608 bytes.
constexpr std::size_t kMiB = std::size_t{1} << 20;

using BENCH::MsSince;
using ORV::testing::ProcessMs;

// Script text of about `bytes`: lines of `lineLength` characters of
// statements alike but a number (the last line may be shorter).
std::string ScriptText(std::size_t bytes, std::size_t lineLength) {
  std::string s;
  s.reserve(bytes);
  std::string line;
  // Each pass builds one whole line; n numbers the lines, and its value modulo 1000 is the only
  // thing that differs between them.
  for (std::size_t n = 0; s.size() < bytes; ++n) {
    line.clear();
    while (line.size() < lineLength) line += "x = x + " + std::to_string(n % 1000) + "; ";
    line.resize(lineLength - 1);
    line += '\n';
    s += line;
  }
  // The loop stops only after passing `bytes`, so the last line is cut here and the text is
  // exactly `bytes` long.
  s.resize(bytes);
  return s;
}

// `unit` repeated to about `bytes`.
std::string Repeated(std::string_view unit, std::size_t bytes) {
  // Only whole copies of `unit` are appended, so the result can fall short of `bytes` by less than
  // one unit: "x\n" to 5 bytes gives 4.
  std::string s;
  s.reserve(bytes);
  while (s.size() + unit.size() <= bytes) s += unit;
  return s;
}

QImage Picture(int w, int h) {
  QImage image(w, h, QImage::Format_RGBA8888);
  if (image.isNull()) return image;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    // The alpha byte is always 0xFF and the lower bytes follow x and y, so neighbouring pixels
    // differ and the picture is not one flat colour.
    for (int x = 0; x < w; ++x) row[x] = 0xFF000000u | std::uint32_t(x * 7 + y * 13);
  }
  return image;
}

// One benchmark case: which item kind is opened, how it is described in the output, and how it is
// built into an empty project from the size given on the command line.
struct Case {
  K kind;
  // The row the opener opens within its kind; rows are counted per kind, so a layer case that
  // first adds thousands of objects or images still opens layer row 0. Other-entry cases put the
  // entry number here.
  int row = 0;
  // Printed after the size, saying what the size counts: MiB, instances, controls and so on.
  const char* unit;
  // Builds the case's item into the project; the second argument is the size from the command
  // line, read in the case's unit.
  std::function<void(ProjectModel&, std::size_t size)> make;
};

// Adds an item of the kind after its current last row, the same way bench_shell's loops pass i -
// 1, and returns the row, which the cases then pass to At.
int Add(ProjectModel& p, K kind) { return p.NewItem(kind, p.Count(kind) - 1); }

std::map<std::string, Case> Cases() {
  std::map<std::string, Case> c;
  // Script cases differ only in line length, so this returns a builder with the length bound in.
  const auto script = [](std::size_t lineLength) {
    return [lineLength](ProjectModel& p, std::size_t mib) {
      p.At<K::Script>(Add(p, K::Script)).text = ScriptText(mib * kMiB, lineLength);
    };
  };
  c["script"] = {K::Script, 0, "MiB of script, lines of 40", script(40)};
  c["script-long"] = {K::Script, 0, "MiB of script, lines of 1 MiB", script(kMiB)};
  c["script-many"] = {K::Script, 0, "MiB of script, lines of 2 (\"x\\n\")", script(2)};
  // Nothing but newlines: as many lines as bytes, each empty.
  c["script-breaks"] = {K::Script, 0, "MiB of script, empty lines", [](ProjectModel& p, std::size_t mib) {
                          p.At<K::Script>(Add(p, K::Script)).text = Repeated("\n", mib * kMiB);
                        }};
  // The size is split evenly over the blob's four event texts, so the whole item is about the size
  // asked for.
  c["object-breaks"] = {K::Object, 0, "MiB of event scripts (4 events), empty lines",
                        [](ProjectModel& p, std::size_t mib) {
                          ObjectBlob blob;
                          for (std::string& e : blob.events) e = Repeated("\n", mib * kMiB / 4);
                          p.At<K::Object>(Add(p, K::Object)).blob = WriteObjectBlob(blob);
                        }};
  c["object"] = {K::Object, 0, "MiB of event scripts (4 events)", [](ProjectModel& p, std::size_t mib) {
                   ObjectBlob blob;
                   for (std::string& e : blob.events) e = ScriptText(mib * kMiB / 4, 40);
                   p.At<K::Object>(Add(p, K::Object)).blob = WriteObjectBlob(blob);
                 }};
  c["layer-instances"] = {K::Layer, 0, "instances", [](ProjectModel& p, std::size_t n) {
                            const int object = p.At<K::Object>(Add(p, K::Object)).id;
                            MapBlob map;
                            map.instances.resize(n);
                            // Positions stay inside the 4000 x 3000 view set below: x = i * 37 %
                            // 4000 and y = i * 91 % 3000, so instance 100 sits at 3700, 100. The
                            // instance number is narrowed to 16 bits.
                            for (std::size_t i = 0; i < n; ++i)
                              map.instances[i] = {std::uint16_t(i), std::uint16_t(object), 0,
                                                  std::int16_t(i * 37 % 4000), std::int16_t(i * 91 % 3000)};
                            map.view.width = 4000;
                            map.view.height = 3000;
                            p.At<K::Layer>(Add(p, K::Layer)).mapBlob = WriteMapBlob(map);
                          }};
  // The instances spread over 10,000 objects (and so as many rows to find
  // each one's object in), and the tiles over 10,000 images.
  c["layer-objects"] = {K::Layer, 0, "instances of 10,000 objects", [](ProjectModel& p, std::size_t n) {
                          // The objects are added before the layer, so Objects()[k] is the k-th of
                          // them and each instance cycles through all 10,000 ids.
                          constexpr int kObjects = 10000;
                          for (int i = 0; i < kObjects; ++i) Add(p, K::Object);
                          MapBlob map;
                          map.instances.resize(n);
                          for (std::size_t i = 0; i < n; ++i)
                            map.instances[i] = {std::uint16_t(i), std::uint16_t(p.Objects()[i % kObjects].id),
                                                0, std::int16_t(i * 37 % 4000), std::int16_t(i * 91 % 3000)};
                          map.view.width = 4000;
                          map.view.height = 3000;
                          p.At<K::Layer>(Add(p, K::Layer)).mapBlob = WriteMapBlob(map);
                        }};
  c["layer-images"] = {K::Layer, 0, "tiles of 10,000 images", [](ProjectModel& p, std::size_t n) {
                         constexpr int kImages = 10000;
                         for (int i = 0; i < kImages; ++i)
                           p.At<K::Image>(Add(p, K::Image)).picture = Picture(16, 16);
                         MapBlob map;
                         map.tiles.resize(n);
                         // Every tile uses one of the 10,000 images in turn, with the same
                         // positions as the instances and a 16 x 16 source area.
                         for (std::size_t i = 0; i < n; ++i)
                           map.tiles[i] = {std::uint16_t(i),
                                           std::uint16_t(p.Images()[i % kImages].id),
                                           0,
                                           std::int16_t(i * 37 % 4000),
                                           std::int16_t(i * 91 % 3000),
                                           0,
                                           0,
                                           16,
                                           16};
                         map.view.width = 4000;
                         map.view.height = 3000;
                         p.At<K::Layer>(Add(p, K::Layer)).mapBlob = WriteMapBlob(map);
                       }};
  c["layer-tiles"] = {K::Layer, 0, "tiles", [](ProjectModel& p, std::size_t n) {
                        // A single 64 x 64 image serves every tile, so only the number of tiles
                        // grows.
                        const int row = Add(p, K::Image);
                        p.At<K::Image>(row).picture = Picture(64, 64);
                        const int image = p.At<K::Image>(row).id;
                        MapBlob map;
                        map.tiles.resize(n);
                        for (std::size_t i = 0; i < n; ++i)
                          map.tiles[i] = {std::uint16_t(i),
                                          std::uint16_t(image),
                                          0,
                                          std::int16_t(i * 37 % 4000),
                                          std::int16_t(i * 91 % 3000),
                                          0,
                                          0,
                                          16,
                                          16};
                        map.view.width = 4000;
                        map.view.height = 3000;
                        p.At<K::Layer>(Add(p, K::Layer)).mapBlob = WriteMapBlob(map);
                      }};
  c["sprite-frames"] = {K::Sprite, 0, "frames of 8 x 8", [](ProjectModel& p, std::size_t n) {
                          SpriteRecord& s = p.At<K::Sprite>(Add(p, K::Sprite));
                          s.frames.clear();  // a new sprite's blank frame would set the size
                          s.frames.reserve(n);
                          for (std::size_t i = 0; i < n; ++i) {
                            s.frames.push_back(Picture(8, 8));
                            // One pixel carries the frame's number, so the frames are not all
                            // alike.
                            s.frames.back().setPixel(0, 0, uint(i));
                          }
                        }};
  c["sprite-pixels"] = {K::Sprite, 0, "MiB of pixels, one square frame",
                        [](ProjectModel& p, std::size_t mib) {
                          // The side whose square holds the size in 4-byte pixels: 4 MiB gives
                          // 1,048,576 pixels and a side of 1024.
                          const int side = int(std::sqrt(double(mib * kMiB / 4)));
                          p.At<K::Sprite>(Add(p, K::Sprite)).frames = {Picture(side, side)};
                        }};
  c["image"] = {K::Image, 0, "MiB of pixels, square", [](ProjectModel& p, std::size_t mib) {
                  const int side = int(std::sqrt(double(mib * kMiB / 4)));
                  p.At<K::Image>(Add(p, K::Image)).picture = Picture(side, side);
                }};
  c["image-wide"] = {K::Image, 0, "MiB of pixels, 65,535 wide", [](ProjectModel& p, std::size_t mib) {
                       // The height is what 65,535 columns of 4-byte pixels leave: 16 MiB gives
                       // 4,194,304 pixels, so 64 rows.
                       p.At<K::Image>(Add(p, K::Image)).picture = Picture(65535, int(mib * kMiB / 4 / 65535));
                     }};
  // A small picture keeps the pixels out of the measure; only the settings string grows.
  c["image-settings"] = {K::Image, 0, "MiB of settings string", [](ProjectModel& p, std::size_t mib) {
                           ImageRecord& r = p.At<K::Image>(Add(p, K::Image));
                           r.picture = Picture(64, 64);
                           r.settings.assign(mib * kMiB, 'a');
                         }};
  c["font"] = {K::Font, 0, "MiB of other symbols (UTF-16)", [](ProjectModel& p, std::size_t mib) {
                 FONT::FontSettings s;
                 // Each symbol is one 2-byte UTF-16 unit, so half the size in units makes about
                 // the size in bytes; the values cycle over 0x100 to 0x40FF.
                 for (std::size_t i = 0; i < mib * kMiB / 2; ++i)
                   s.otherSymbols += char16_t(0x100 + i % 0x4000);
                 p.At<K::Font>(Add(p, K::Font)).settings = FONT::WriteFontSettings(s);
               }};
  const auto other = [](int entry, std::function<std::string(std::size_t)> text) {
    // The entry number is stored as the row, so the opener opens K::Other at that entry; the unit
    // is left empty and each case sets its own below.
    return Case{K::Other, entry, "",
                [entry, text](ProjectModel& p, std::size_t n) { p.OtherEntry(entry) = text(n); }};
  };
  c["static-many"] = other(kOtherStatic, [](std::size_t n) {
    std::vector<ScriptVariable> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = {"variable_" + std::to_string(i), std::to_string(i)};
    return WriteStaticVariables(v);
  });
  // Set after the fact, as other() leaves the unit empty.
  c["static-many"].unit = "variables";
  // Two variables whose values are each the full size, so the item is about twice the size given.
  c["static-long"] = other(kOtherStatic, [](std::size_t mib) {
    return WriteStaticVariables({{"a", std::string(mib * kMiB, '7')}, {"b", std::string(mib * kMiB, '8')}});
  });
  c["static-long"].unit = "MiB, two values";
  c["gameinfo"] = other(kOtherGameInfo, [](std::size_t mib) { return ScriptText(mib * kMiB, 60); });
  c["gameinfo"].unit = "MiB of text";
  c["gameinfo-breaks"] = other(kOtherGameInfo, [](std::size_t mib) { return Repeated("\n", mib * kMiB); });
  c["gameinfo-breaks"].unit = "MiB of empty lines";
  c["gameinfo-many"] = other(kOtherGameInfo, [](std::size_t mib) { return Repeated("x\n", mib * kMiB); });
  c["gameinfo-many"].unit = "MiB of lines of one character";
  c["gamesetting"] = other(kOtherGameSetting, [](std::size_t mib) {
    GameSettings s;
    s.title.assign(mib * kMiB, 'T');
    return WriteGameSettings(s);
  });
  c["gamesetting"].unit = "MiB of title";
  c["version"] = other(kOtherVersion, [](std::size_t mib) {
    VersionInfo v;
    for (std::string& t : v.texts) t.assign(mib * kMiB / 5, 'v');
    return WriteVersionInfo(v);
  });
  c["version"].unit = "MiB of texts";
  c["statistics"] = other(kOtherStatistics, [](std::size_t mib) { return std::string(mib * kMiB, 's'); });
  c["statistics"].unit = "MiB of entry";
  c["language"] = other(kOtherLanguage, [](std::size_t mib) { return std::string(mib * kMiB, 'l'); });
  c["language"].unit = "MiB of entry";
  c["guicreator"] = other(kOtherGuiCreator, [](std::size_t n) {
    GuiCreatorData d;
    d.screens.resize(1);
    // One 640 x 480 screen holds all the controls; their places and sizes come from i, and their
    // kind cycles over six values.
    d.screens[0] = {"screen", 1, 640, 480, {}};
    d.screens[0].controls.resize(n);
    for (std::size_t i = 0; i < n; ++i)
      d.screens[0].controls[i] = {int(i % 6),
                                  int(i + 2),
                                  std::int16_t(i * 7 % 600),
                                  std::int16_t(i * 3 % 440),
                                  std::int16_t(i * 7 % 600 + 40),
                                  std::int16_t(i * 3 % 440 + 20),
                                  0,
                                  "ctl"};
    d.tail = std::string("\x10\x00\x00\x00", 4);
    return WriteGuiCreator(d);
  });
  c["guicreator"].unit = "controls on one screen";
  c["guicreator-bare"] = other(kOtherGuiCreator, [](std::size_t n) {
    GuiCreatorData d;
    d.screens.resize(1);
    d.screens[0].controls.resize(n);
    d.tail = std::string("\x10\x00\x00\x00", 4);
    return WriteGuiCreator(d);
  });
  c["guicreator-bare"].unit = "controls of nothing on one screen";
  c["guicreator-screens"] = other(kOtherGuiCreator, [](std::size_t n) {
    GuiCreatorData d;
    d.screens.resize(n);
    d.tail = std::string("\x10\x00\x00\x00", 4);
    return WriteGuiCreator(d);
  });
  c["guicreator-screens"].unit = "screens of nothing";
  c["guicreator-text"] = other(kOtherGuiCreator, [](std::size_t mib) {
    GuiCreatorData d;
    d.screens.resize(1);
    d.screens[0] = {"screen", 1, 640, 480, {}};
    d.screens[0].controls.push_back({1, 2, 10, 10, 200, 40, 0, std::string(mib * kMiB, 'c')});
    d.tail = std::string("\x10\x00\x00\x00", 4);
    return WriteGuiCreator(d);
  });
  c["guicreator-text"].unit = "MiB of one control's text";
  c["guitheme"] = other(kOtherGuiTheme, [](std::size_t mib) { return std::string(mib * kMiB, 'g'); });
  c["guitheme"].unit = "MiB of entry";
  c["plugin"] = other(kOtherPlugIn, [](std::size_t n) {
    std::vector<PlugIn> plugIns(1);
    plugIns[0].name = "plug";
    // The functions are capped at kFunctionsMax, so any size above the cap builds the same item.
    for (std::size_t i = 0; i < n && i < kFunctionsMax; ++i)
      plugIns[0].functions.push_back({kTypeReal, "function_" + std::to_string(i), {kTypeReal, kTypeString}});
    return WritePlugIns(plugIns);
  });
  c["plugin"].unit = "functions";
  // Builds an item of raw bytes for a kind that stores them as data.
  const auto data = [](K kind) {
    return Case{kind, 0, "MiB of data", [kind](ProjectModel& p, std::size_t mib) {
                  std::string d(mib * kMiB, '\0');
                  // A fixed seed gives the same bytes on every run, and random bytes cannot be
                  // packed small.
                  std::mt19937 random(7);
                  for (char& ch : d) ch = char(random());
                  const int row = Add(p, kind);
                  // Only these three kinds receive the bytes; the row is added in any case.
                  if (kind == K::Sound) p.At<K::Sound>(row).data = std::move(d);
                  if (kind == K::Particle) p.At<K::Particle>(row).data = std::move(d);
                  if (kind == K::Animation) p.At<K::Animation>(row).data = std::move(d);
                }};
  };
  c["sound"] = data(K::Sound);
  c["particle"] = data(K::Particle);
  c["animation"] = data(K::Animation);
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  const std::map<std::string, Case> cases = Cases();
  // With fewer than two arguments the cases are listed; the exit status is 0 only when the
  // argument was "list", otherwise 2.
  if (argc < 3) {
    for (const auto& [name, c] : cases) std::printf("%s SIZE  (%s)\n", name.c_str(), c.unit);
    return argc == 2 && std::strcmp(argv[1], "list") == 0 ? 0 : 2;
  }
  const auto found = cases.find(argv[1]);
  if (found == cases.end()) {
    std::fprintf(stderr, "no case %s\n", argv[1]);
    return 2;
  }
  const Case& c = found->second;
  // A size that is not a number parses as 0.
  const std::size_t size = std::strtoull(argv[2], nullptr, 10);
  // The platform is chosen when QApplication is constructed, so it has to be set before that.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  ProjectModel project;
  c.make(project, size);
  StderrMessages messages;
  // Every file request returns an empty path, so no file dialog can hold up the run.
  struct NoFiles final : FileChooser {
    std::string ChooseProjectFile(std::string_view, bool, bool) override { return {}; }
    std::string ChooseImageFile(std::string_view, bool, bool) override { return {}; }
  } files;
  KitQuestions questions;
  DefaultImages images;
  const ScriptApiCatalogue catalogue = ManifestCatalogue();
  EditorWindowServices services{files, questions, messages, images, catalogue};
  EditorFactory factory;
  RegisterEditorWindows(factory, services);
  ItemOpener opener(project, factory, {});

  // Resident memory in kB (printed divided by 1024 as MiB), taken after the project was built; the
  // peak is reset just after, so both peaks printed count only what the opening adds.
  const std::size_t before = ORV::testing::StatusKb("VmRSS:");
  ORV::testing::ResetPeakResident();
  double shownMs = 0, restCpuMs = 0, saveStart = 0;
  int pendingAtRest = 0;
  std::size_t shownPeak = 0;
  Clock::time_point saveT0;
  const Clock::time_point t0 = Clock::now();
  // The opener's modal run calls this driver in place of its own event loop; everything timed for
  // the shown window happens inside it, and it is undone after Open returns.
  const Upp::Ctrl::ModalDriver previous = Upp::Ctrl::SetModalDriver([&](Upp::Ctrl& w) {
    while (!w.isVisible()) QApplication::processEvents();
    // Becoming visible is not yet painted; a few more rounds of events let the first paint happen
    // before the time is taken. The time is counted from before Open, so building the window is
    // included.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    shownMs = MsSince(t0);
    shownPeak = ORV::testing::PeakResidentGrowth();
    // For a screenshot taken while it rests.
    std::fputs("shown, resting\n", stderr);
    // At rest: nothing happens for two seconds.
    QEventLoop loop;
    // 300 ms to settle first, so the work of the first paint does not land in the two seconds
    // measured at rest.
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    // The processor time of every thread during two idle seconds; anything above zero is work the
    // window does while nothing happens.
    const double cpu0 = ProcessMs();
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    restCpuMs = ProcessMs() - cpu0;
    // The timers still pending on the scheduler at rest, printed as the number "timed".
    pendingAtRest = Upp::Scheduler::Current().PendingCount();
    saveStart = ProcessMs();
    saveT0 = Clock::now();
    // Ends the modal run with 1, "Save and Exit"; the opener then stores the window's copy into
    // the project before Open returns.
    w.Break(1);
  });
  // Blocks until the driver above has ended the window; true when the item was stored back.
  const bool stored = opener.Open(c.kind, c.row);
  // saveT0 was set just before Break, so this spans the store and the window's closing.
  const double saveMs = MsSince(saveT0);
  (void)saveStart;
  Upp::Ctrl::SetModalDriver(previous);
  // The peak measured after the store, again counted from the reset made before opening.
  const std::size_t peak = ORV::testing::PeakResidentGrowth();
  std::printf(
      "%-16s %10zu %-34s project %7.1f MiB  shown %8.1f ms  peak at shown %8.1f MiB  "
      "at rest %6.1f ms cpu/2 s (%d timed)  save %8.1f ms  peak %8.1f MiB  %s\n",
      argv[1], size, c.unit, double(before) / 1024, shownMs, double(shownPeak) / double(kMiB), restCpuMs,
      pendingAtRest, saveMs, double(peak) / double(kMiB), stored ? "stored" : "NOT STORED");
  return stored ? 0 : 1;
}
