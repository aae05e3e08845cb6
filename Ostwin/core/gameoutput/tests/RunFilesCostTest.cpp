// What writing a run's files costs: work and memory in proportion to what
// the project holds, on projects of the shapes that once made the writer
// search a list per item or copy a text per step. Counted, so that a
// loaded machine sees the same: the rows the model's searches by id look
// at, and under the sanitizers every byte allocated; memory as the peak
// the write adds to what was resident, or under the sanitizers (which keep
// freed memory resident a while) as the peak of bytes held.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <random>

#include "AllocationWatch.h"
#include "PeakResident.h"
#include "gameoutput/RunFiles.h"
#include "runprojectbuilder.h"

namespace ORV {
namespace {

using namespace ORV::testing;
using K = ResourceKind;
constexpr std::size_t kMiB = std::size_t{1} << 20;

ObjectRecord NamedObject(int id, std::string name) {
  ObjectRecord o;
  o.id = id;
  o.name = std::move(name);
  return o;
}

// n names of `length` bytes, each its own.
std::string NameOf(int i, std::size_t length) {
  std::string name = "n" + std::to_string(i);
  name.resize(length, 'x');
  return name;
}

struct CostCase {
  const char* what;
  std::function<void(ProjectModel&)> make;
  std::size_t most;       // bytes the write may add, held or resident
  std::size_t allocated;  // bytes the write may allocate in all
};

TEST(RunFilesCost, WorkAndMemoryFollowWhatTheProjectHolds) {
  const MapBlob wide = [] {
    MapBlob map;
    for (int i = 0; i < 2000; ++i) map.instances.push_back({std::uint16_t(i), 0, 0, std::int16_t(i), 0});
    return map;
  }();
  const CostCase cases[] = {
      // Each name goes into the file twice (the object's class and its
      // global) and once into the map of lines, at the longest the script
      // takes.
      {"16,384 objects with names of 253 bytes",
       [](ProjectModel& m) {
         for (int i = 0; i < 16384; ++i) m.AppendStored<K::Object>(NamedObject(i, NameOf(i, 253)));
       },
       2 * 16 * kMiB, 64 * kMiB},
      // What each object costs the script and its map of lines, a kibibyte
      // at most; the instances cost nothing.
      {"200,000 instances naming none of 65,535 objects",
       [](ProjectModel& m) {
         for (int i = 0; i < 65535; ++i) m.AppendStored<K::Object>(NamedObject(i, "o" + std::to_string(i)));
         MapBlob map;
         map.instances.assign(200000, {0, 65535, 0, 0, 0});
         AddLayer(m, "l", map);
       },
       64 * kMiB, 96 * kMiB},
      {"a script of 16 MiB", [](ProjectModel& m) { AddScript(m, "s", std::string(16 * kMiB, ';')); },
       4 * kMiB, 8 * kMiB},
      // Each quote becomes two bytes of the file; the title is read once.
      {"a title of 16 MiB of double quotes",
       [](ProjectModel& m) {
         SetGame(m, {std::string(16 * kMiB, '"'), 640, 480, 30});
       },
       4 * 16 * kMiB, 96 * kMiB},
      // 16 MiB of instances in the data file, which is written as it was made.
      {"1,024 layers of 2,000 instances",
       [&](ProjectModel& m) {
         AddObject(m, "o");
         const std::string blob = WriteMapBlob(wide);
         for (int i = 0; i < 1024; ++i) {
           LayerRecord l;
           l.id = i;
           l.name = "l" + std::to_string(i);
           l.mapBlob = blob;
           m.AppendStored<K::Layer>(std::move(l));
         }
       },
       24 * kMiB, 128 * kMiB},
      // Encoded from the frames, never made whole: its PNG (which noise
      // does not make smaller) and the encoder's working memory.
      {"16 frames of 256 x 256 noise",
       [](ProjectModel& m) {
         std::mt19937 random(1);
         std::vector<QImage> frames;
         for (int f = 0; f < 16; ++f) {
           QImage frame(256, 256, QImage::Format_RGBA8888);
           for (int y = 0; y < 256; ++y) {
             auto* row = reinterpret_cast<std::uint32_t*>(frame.scanLine(y));
             for (int x = 0; x < 256; ++x) row[x] = random();
           }
           frames.push_back(frame);
         }
         AddSprite(m, "noise", std::move(frames));
       },
       8 * kMiB, 16 * kMiB},
  };
  // A folder of this run's own: other runs of the suite may be going on beside it.
  const QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const std::filesystem::path folder = std::filesystem::path(tmp.path().toStdString()) / "orv_runfiles_cost";
  for (const CostCase& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectModel m;
    c.make(m);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    NoProgress none;
    ResetLargestAllocation();
    ResetPeakResident();
    const std::uint64_t searched = ProjectModel::RowsSearched();
    const RunFilesResult written = WriteRunFiles(folder, m, DefaultImages{}, none);
    // Ids are found in tables, never by a search per element or item.
    EXPECT_LT(ProjectModel::RowsSearched() - searched, 1024u);
    // Texts are referred to or copied once, never once a step.
    EXPECT_LT(AllocatedBytes(), c.allocated);

    // Under the sanitizers freed memory stays resident a while.
    if (kWatchesAllocations)
      EXPECT_LT(PeakHeldBytes(), c.most);
    else
      EXPECT_LT(PeakResidentGrowth(), c.most);
    EXPECT_EQ(written.status, RunFilesResult::Status::Ok) << written.message;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ORV
