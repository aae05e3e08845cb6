#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>

#include <functional>
#include <memory>
#include <random>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <bytestream.h>

#include "AllocationWatch.h"
#include "CraftedFiles.h"
#include "model/ImageHelpers.h"
#include "savedformats/GameSettings.h"
#include "savedformats/GuiCreator.h"
#include "savedformats/MapBlob.h"
#include "savedformats/ObjectBlob.h"
#include "projectfile/OrderedJobs.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/RawImageString.h"
#include "savedformats/StaticVariables.h"
#include "projectfile/ZCodec.h"
#include "RecordedMessages.h"
#include "SavedProject.h"

namespace {

using namespace ORV;
using K = ResourceKind;

// Records the progress calls and answers Cancel at step cancelAt (1-based).
struct RecordProgress : Progress {
  std::string text;
  int total = -1;
  int steps = 0;
  int cancelAt = 0;
  void Start(std::string_view t, int n) override {
    text = t;
    total = n;
  }
  bool Step() override { return ++steps != cancelAt; }
};

std::string ProjectBytes(std::initializer_list<unsigned> list) {
  std::string s;
  for (unsigned b : list) s.push_back(static_cast<char>(b));
  return s;
}

std::string FileOf(std::string_view container, unsigned version = 1) {
  GUI_EX::ByteWriter w;
  w.PutRaw("orv");
  w.Put16(static_cast<std::uint16_t>(version));
  w.PutPackedString(ZCompress(container));
  return w.Take();
}

// The container a save writes, joined; with strings, the pictures' strings
// taken from there where they still hold the pictures.
std::string ContainerOf(const ProjectModel& m, PictureStrings* strings = nullptr,
                        Progress* progress = nullptr) {
  NoProgress none;
  std::vector<ContainerPiece> pieces;
  DecodeBudget budget;
  EXPECT_EQ(WriteProjectContainer(m, progress ? *progress : none, pieces, strings, budget),
            ContainerResult::Ok);
  std::string joined;
  for (const ContainerPiece& p : pieces) joined += p.bytes.bytes;
  return joined;
}

QImage Gradient(int w, int h, int seed) {
  QImage img(w, h, QImage::Format_RGBA8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgba(seed + x * 40, y * 60, seed, (x * 90 + y) % 256));
  return img;
}

// One item of every kind with awkward values: a negative origin, an empty
// thumbnail, names outside ASCII, a long script, ids that are not positions.
ProjectModel RichProject() {
  ProjectModel m;
  m.NewItem(K::Image, -1);
  m.NewItem(K::Image, -1);
  m.RemoveRecords(K::Image, {0});
  ImageRecord& img = m.At<K::Image>(0);
  img.picture = Gradient(3, 2, 7);
  img.settings = ProjectBytes({1, 0, 0xFF, 2});
  img.name = "bild_\xC3\xA4";

  m.NewItem(K::Sprite, -1);
  SpriteRecord& spr = m.At<K::Sprite>(0);
  spr.frames = {Gradient(4, 3, 1), Gradient(4, 3, 2)};
  spr.originX = -5;
  spr.originY = 3;

  for (K k : {K::Animation, K::Particle, K::Sound}) m.NewItem(k, -1);
  m.At<K::Animation>(0).data = "anim";
  m.At<K::Sound>(0).data = std::string(300, 's');

  m.NewItem(K::Font, -1);
  m.At<K::Font>(0).settings = "font settings";
  m.At<K::Font>(0).glyphSheet = Gradient(8, 8, 3);  // never stored

  m.NewItem(K::Script, -1);
  m.At<K::Script>(0).text = "local a = 1;\r\n" + std::string(200, '-') + "\n";
  m.At<K::Script>(0).name = "\xE6\x97\xA5\xE6\x9C\xAC";

  m.NewItem(K::Object, -1);
  ObjectBlob blob;
  blob.events = {"create", "run", "", "end"};
  ObjectRecord& obj = m.At<K::Object>(0);
  obj.blob = WriteObjectBlob(blob);
  obj.spriteId = 0;
  obj.depth = 65535;
  obj.visible = 0;
  obj.frame = 1;

  m.NewItem(K::Layer, -1);
  MapBlob map;
  map.nextInstanceId = 1;
  map.instances = {{0, 0, 0, -20, 40}};
  map.background = 0x00336699;
  m.At<K::Layer>(0).mapBlob = WriteMapBlob(map);

  m.OtherEntry(kOtherStatic) = WriteStaticVariables({{"lives", "3"}});
  m.OtherEntry(kOtherGameSetting) = WriteGameSettings({"Spi\xC3\xA9l", 800, 600, 60});
  m.OtherEntry(kOtherGuiCreator) = WriteGuiCreator({{{"menu", 0, 320, 200, {}}}, ""});
  m.OtherEntry(kOtherPlugIn) = "plug";
  m.SetZoom(K::Image, 0);
  m.SetZoom(K::Layer, 5);
  return m;
}

class ProjectFileTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return QDir(dir.path()).filePath(name).toStdString(); }
  std::string Write(const char* name, std::string_view bytes) const {
    std::string path = Path(name);
    QFile f(QString::fromStdString(path));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }
  std::string Read(const std::string& path) const {
    QFile f(QString::fromStdString(path));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll().toStdString();
  }
  OpenResult Open(const std::string& path, ProjectModel& m, PictureStrings* strings = nullptr) {
    NoProgress none;
    return OpenProject(path, m, none, messages, strings);
  }

  QTemporaryDir dir;
  ORV::testing::RecordedMessages messages;
};

TEST_F(ProjectFileTest, EmptyProjectContainerGoldenBytes) {
  GUI_EX::ByteWriter w;
  for (int i = 0; i < 9; ++i) w.Put16(0);
  w.Put16(9);
  for (int i = 0; i < 9; ++i) w.Put32(0);  // counters
  for (int i = 0; i < 9; ++i) w.Put32(3);  // zoom values
  std::string settings =
      ProjectBytes({6}) + "Orvane" + ProjectBytes({0x80, 2, 0, 0, 0xE0, 1, 0, 0, 30, 0, 0, 0});
  for (int e = 1; e <= 9; ++e) w.PutPackedString(e == kOtherGameSetting ? settings : "");
  ASSERT_EQ(w.Bytes().size(), 120u);

  ProjectModel empty;
  EXPECT_EQ(ContainerOf(empty), w.Bytes());

  std::string path = Path("empty.orv");
  NoProgress none;
  ASSERT_EQ(SaveProject(path, empty, none, messages), SaveResult::Ok);
  std::string file = Read(path);
  EXPECT_EQ(file.substr(0, 5), ProjectBytes({'o', 'r', 'v', 1, 0}));
  GUI_EX::ByteReader r(std::string_view(file).substr(5));
  EXPECT_EQ(ZInflate(r.GetPackedString()), w.Bytes());
  EXPECT_TRUE(r.AtEnd());  // nothing follows the string
  EXPECT_TRUE(IsProjectFile(file));
}

TEST_F(ProjectFileTest, OneItemOfEveryKindInFileFieldOrder) {
  // Writer and reader share one codec, so the round trip cannot show a
  // field out of place; these bytes are laid out by hand.
  ProjectModel m;
  for (int page = 0; page < kListKindCount; ++page) m.NewItem(static_cast<K>(page), -1);
  m.At<K::Script>(0) = {"t", "s", 0};
  m.At<K::Object>(0) = {"b", "o", 7, 3, 0, 2, 0};
  m.At<K::Font>(0) = {"f", "fs", Gradient(2, 2, 1), 0};
  m.At<K::Particle>(0) = {"pd", "p", 0};
  m.At<K::Animation>(0) = {"ad", "a", 0};
  m.At<K::Layer>(0) = {"m", "l", QImage(), 0};
  m.At<K::Image>(0) = {Gradient(2, 1, 4), "is", "i", 0};
  m.At<K::Sprite>(0) = {{Gradient(1, 2, 5)}, "sp", -5, 3, 0};
  m.At<K::Sound>(0) = {"sd", "so", 0};

  GUI_EX::ByteWriter w;
  for (int i = 0; i < 9; ++i) w.Put16(1);
  w.Put16(9);
  auto head = [&](const char* name) {
    w.PutPackedString(name);
    w.Put32(0);  // id
  };
  auto counter = [&] { w.Put32(1); };
  head("s");
  w.PutPackedString("t");
  counter();
  head("o");
  w.Put32(7);
  w.Put16(2);
  w.Put16(3);
  w.Put8(0);
  w.PutPackedString("b");
  counter();
  head("f");
  w.PutPackedString("fs");
  counter();
  head("p");
  w.PutPackedString("pd");
  counter();
  head("a");
  w.PutPackedString("ad");
  counter();
  head("l");
  w.PutPackedString("m");
  w.PutPackedString("");
  counter();
  head("i");
  w.PutPackedString(ImageToRawString(Gradient(2, 1, 4)));
  w.PutPackedString("is");
  counter();
  head("sp");
  w.Put16(0xFFFB);
  w.Put16(3);
  w.Put32(1);
  w.PutPackedString(ImageToRawString(Gradient(1, 2, 5)));
  counter();
  head("so");
  w.PutPackedString("sd");
  counter();
  for (int i = 0; i < 9; ++i) w.Put32(3);
  for (int e = 1; e <= 9; ++e) w.PutPackedString(m.Other()[static_cast<std::size_t>(e)]);
  EXPECT_EQ(ContainerOf(m), w.Bytes());
}

TEST_F(ProjectFileTest, RichProjectRoundTripsToIdenticalBytes) {
  ProjectModel original = RichProject();
  std::string first = ContainerOf(original);
  std::string path = Path("rich.orv");
  NoProgress none;
  ASSERT_EQ(SaveProject(path, original, none, messages), SaveResult::Ok);
  std::string file = Read(path);

  ProjectModel loaded;
  ASSERT_EQ(Open(path, loaded), OpenResult::Ok);
  EXPECT_EQ(ContainerOf(loaded), first);
  EXPECT_EQ(ORV::testing::SavedBytes(loaded), file);

  EXPECT_EQ(loaded.Sprites()[0].originX, -5);
  EXPECT_EQ(loaded.Sprites()[0].originY, 3);
  EXPECT_EQ(loaded.Sprites()[0].frames[1], original.Sprites()[0].frames[1]);
  EXPECT_EQ(loaded.Images()[0].picture, original.Images()[0].picture);
  EXPECT_EQ(loaded.Images()[0].name, "bild_\xC3\xA4");
  EXPECT_EQ(loaded.Images()[0].id, 1);
  EXPECT_TRUE(loaded.Layers()[0].thumbnail.isNull());
  EXPECT_TRUE(loaded.Fonts()[0].glyphSheet.isNull());
  EXPECT_EQ(loaded.Objects()[0].depth, 65535);
  EXPECT_EQ(loaded.Objects()[0].visible, 0);
  EXPECT_EQ(loaded.Zoom(K::Layer), 5);
  EXPECT_EQ(loaded.NextId(K::Image), 2);
  EXPECT_EQ(loaded.Other(), original.Other());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProjectFileTest, ThumbnailsAreStoredOnlyWhenMade) {
  ProjectModel m;
  m.NewItem(K::Layer, -1);
  m.NewItem(K::Layer, -1);
  m.At<K::Layer>(1).thumbnail = Gradient(5, 4, 9);
  ProjectModel loaded;
  ASSERT_EQ(Open(Write("thumbnails.orv", FileOf(ContainerOf(m))), loaded), OpenResult::Ok);
  EXPECT_TRUE(loaded.Layers()[0].thumbnail.isNull());
  EXPECT_EQ(loaded.Layers()[1].thumbnail, m.Layers()[1].thumbnail);
}

// Many pictures of many sizes, so that the thread pool encodes and decodes
// them out of order: the bytes are those of one picture after the other,
// the same on every save, and every picture comes back in its place.
TEST_F(ProjectFileTest, ManyPicturesKeepTheirOrderAndBytes) {
  ProjectModel m;
  for (int i = 0; i < 60; ++i)
    m.At<K::Image>(m.NewItem(K::Image, -1)).picture = Gradient(1 + (i * 37) % 90, 1 + (i * 11) % 40, i);
  for (int s = 0; s < 6; ++s) {
    SpriteRecord& sprite = m.At<K::Sprite>(m.NewItem(K::Sprite, -1));
    sprite.frames.clear();
    for (int f = 0; f < 15; ++f) sprite.frames.push_back(Gradient(24, 20, s * 15 + f));
  }
  m.At<K::Layer>(m.NewItem(K::Layer, -1)).thumbnail = Gradient(64, 48, 3);
  const std::string container = ContainerOf(m);
  EXPECT_EQ(ContainerOf(m), container);

  // Every picture's string where one thread writing in order puts it.
  std::size_t found = 0;
  for (const ImageRecord& img : m.Images()) {
    const std::string raw = ImageToRawString(img.picture);
    const std::size_t at = container.find(raw);
    ASSERT_NE(at, std::string::npos) << img.name;
    EXPECT_GT(at, found) << img.name;
    found = at;
  }

  ProjectModel loaded;
  ASSERT_EQ(Open(Write("many.orv", ORV::testing::SavedBytes(m)), loaded), OpenResult::Ok);
  ASSERT_EQ(loaded.Count(K::Image), 60);
  for (int i = 0; i < 60; ++i) EXPECT_EQ(loaded.Images()[i].picture, m.Images()[i].picture) << i;
  for (int s = 0; s < 6; ++s) EXPECT_EQ(loaded.Sprites()[s].frames, m.Sprites()[s].frames) << s;
  EXPECT_EQ(loaded.Layers()[0].thumbnail, m.Layers()[0].thumbnail);
  EXPECT_EQ(ContainerOf(loaded), container);
}

// The body of a file is one zlib stream of the container, the pictures in
// it kept as they are; a file whose body deflates everything, as earlier
// saves did, opens to the same project.
TEST_F(ProjectFileTest, BodyIsTheContainerAndWhollyDeflatedFilesOpen) {
  ProjectModel m = RichProject();
  for (int i = 0; i < 4; ++i) m.At<K::Image>(m.NewItem(K::Image, -1)).picture = Gradient(80, 60, i);
  const std::string file = ORV::testing::SavedBytes(m);
  GUI_EX::ByteReader r(file);
  EXPECT_EQ(r.GetRaw(5), ProjectBytes({'o', 'r', 'v', 1, 0}));
  const std::string container = ContainerOf(m);
  EXPECT_EQ(ZInflate(r.GetPackedString()), container);
  EXPECT_TRUE(r.AtEnd());

  for (const std::string& bytes : {file, FileOf(container)}) {
    ProjectModel loaded;
    ASSERT_EQ(Open(Write("either.orv", bytes), loaded), OpenResult::Ok);
    EXPECT_EQ(ContainerOf(loaded), container);
  }
}

// A picture whose string is damaged loads as far as its stream holds it
// wherever it lies among good ones (a damaged checksum: the whole picture),
// the others in their places, on every open alike; its string is not kept
// for the next save, which writes the picture afresh.
TEST_F(ProjectFileTest, DamagedPicturesAmongGoodOnesLoadAsFarAsTheyHold) {
  ProjectModel m;
  for (int i = 0; i < 40; ++i) m.At<K::Image>(m.NewItem(K::Image, -1)).picture = Gradient(30 + i, 20, i);
  std::string container = ContainerOf(m);
  // Damage the last byte of the checksums of pictures 5 and 23.
  for (int i : {5, 23}) {
    const std::string raw = ImageToRawString(m.Images()[i].picture);
    const std::size_t at = container.find(raw);
    ASSERT_NE(at, std::string::npos);
    container[at + raw.size() - 1] ^= 0x5A;
  }
  const std::string path = Write("damaged.orv", FileOf(container));
  for (int round = 0; round < 3; ++round) {
    ProjectModel loaded;
    PictureStrings strings;
    ASSERT_EQ(Open(path, loaded, &strings), OpenResult::Ok);
    for (int i = 0; i < 40; ++i) {
      EXPECT_EQ(loaded.Images()[i].picture, m.Images()[i].picture) << i;
      EXPECT_EQ(strings.Find(loaded.Images()[i].picture).has_value(), i != 5 && i != 23) << i;
    }
  }
}

TEST_F(ProjectFileTest, ProgressStepsAndCancel) {
  ProjectModel m = RichProject();  // one image, one sprite
  RecordProgress save;
  const std::string out = ContainerOf(m, nullptr, &save);
  EXPECT_EQ(save.text, "Save...");
  EXPECT_EQ(save.total, 1 + 1 + 9);
  EXPECT_EQ(save.steps, 5 + 1 + 1 + 9);

  RecordProgress load;
  ProjectModel loaded;
  ASSERT_EQ(OpenProject(Write("steps.orv", FileOf(out)), loaded, load, messages), OpenResult::Ok);
  EXPECT_EQ(load.text, "Loading...");
  EXPECT_EQ(load.total, 9 + 1 + 1);
  EXPECT_EQ(load.steps, 6 + 1 + 1 + 9);

  // Cancelling at any step: the save leaves the previous file byte for byte,
  // the open leaves the open project as it was.
  std::string path = Path("keep.orv");
  NoProgress none;
  ASSERT_EQ(SaveProject(path, ProjectModel{}, none, messages), SaveResult::Ok);
  const std::string before = Read(path);
  for (int at = 1; at <= save.steps; ++at) {
    RecordProgress cancel;
    cancel.cancelAt = at;
    EXPECT_EQ(SaveProject(path, m, cancel, messages), SaveResult::Cancelled) << at;
    EXPECT_EQ(Read(path), before) << at;
  }
  std::string richPath = Path("rich.orv");
  ASSERT_EQ(SaveProject(richPath, m, none, messages), SaveResult::Ok);
  for (int at = 1; at <= load.steps; ++at) {
    ProjectModel open = RichProject();
    open.NewItem(K::Script, -1);
    RecordProgress cancel;
    cancel.cancelAt = at;
    EXPECT_EQ(OpenProject(richPath, open, cancel, messages), OpenResult::Cancelled) << at;
    EXPECT_EQ(open.Count(K::Script), 2) << at;
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProjectFileTest, SaveIsAtomicAndReportsFailures) {
  std::string path = Path("game.orv");
  NoProgress none;
  ASSERT_EQ(SaveProject(path, RichProject(), none, messages), SaveResult::Ok);
  const std::string before = Read(path);
  ASSERT_EQ(SaveProject(path, ProjectModel{}, none, messages), SaveResult::Ok);
  EXPECT_NE(Read(path), before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"game.orv"});

  const std::string now = Read(path);
  ProjectModel tooMany;
  tooMany.NewItem(K::Sprite, -1);
  tooMany.At<K::Sprite>(0).frames.resize(70000);
  EXPECT_EQ(SaveProject(path, tooMany, none, messages), SaveResult::Refused);
  EXPECT_EQ(Read(path), now);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].find("frames"), std::string::npos);

  EXPECT_EQ(SaveProject(Path("missing/dir/x.orv"), ProjectModel{}, none, messages), SaveResult::Failed);
  EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(ProjectFileTest, OpenSwapsOnlyOnSuccess) {
  ProjectModel open = RichProject();
  const std::string expect = ContainerOf(open);

  // Each failure says why, after the path and " Error file".
  EXPECT_EQ(Open(Write("bad.orv", "xyz\x01\x00"), open), OpenResult::BadSignature);
  EXPECT_EQ(Open(Path("nope.orv"), open), OpenResult::BadSignature);
  EXPECT_EQ(Open(Write("v2.orv", FileOf(ContainerOf(ProjectModel{}), 2)), open), OpenResult::BadVersion);
  std::string damaged = ContainerOf(ProjectModel{});
  damaged.pop_back();
  EXPECT_EQ(Open(Write("cut.orv", FileOf(damaged)), open), OpenResult::Damaged);
  const auto error = [this](const char* name, const std::string& why) {
    return Path(name) + "\n Error file\n" + why;
  };
  EXPECT_EQ(
      messages.shown,
      std::vector<std::string>({
          error("bad.orv", "This file is not an Orvane project file."),
          error("nope.orv", "This file cannot be read: No such file or directory."),
          error("v2.orv",
                "This file was made by a newer version of Orvane: it is a version 2 project file, and this "
                "editor opens up to version 1."),
          error("cut.orv", "This file is damaged: a length or count in it claims more than the file holds."),
      }));
  EXPECT_EQ(ContainerOf(open), expect);

  EXPECT_EQ(Open("", open), OpenResult::Ok);  // an empty path changes nothing
  EXPECT_EQ(ContainerOf(open), expect);
  EXPECT_EQ(Open(Write("v0.orv", FileOf(ContainerOf(ProjectModel{}), 0)), open), OpenResult::Ok);
  EXPECT_EQ(open.Count(K::Sprite), 0);

  EXPECT_FALSE(IsProjectFile("or"));
  EXPECT_FALSE(IsProjectFile(ProjectBytes({'o', 'r', 'v', 2, 0})));
  EXPECT_TRUE(IsProjectFile(ProjectBytes({'o', 'r', 'v', 0, 0})));
}

// Hostile project files: each must load or fail cleanly.
struct Hostile {
  const char* what;
  std::string file;
  bool loads;
};

std::string WithZoom(std::string container, std::uint32_t zoom) {
  // Zoom of page 0 follows the ten counts and the nine counters.
  const std::size_t at = 20 + 36;
  for (int i = 0; i < 4; ++i)
    container[at + static_cast<std::size_t>(i)] = static_cast<char>(zoom >> (8 * i));
  return container;
}

std::string TwelveOtherEntries() {
  std::string c = ContainerOf(ProjectModel{});
  c[18] = 12;
  return c + ProjectBytes({1, 'x', 1, 'y', 1, 'z'});
}

// Counts naming one sprite, every section before it empty, then a sprite
// head whose frame count is frames and nothing after it.
std::string SpriteWithFrameCount(std::uint32_t frames) {
  GUI_EX::ByteWriter w;
  for (int i = 0; i < 10; ++i) w.Put16(i == 7 ? 1 : 0);
  for (int i = 0; i < 7; ++i) w.Put32(0);
  w.PutPackedString("s");
  w.Put32(0);
  w.Put16(0);
  w.Put16(0);
  w.Put32(frames);
  return w.Take();
}

std::string ImageWithPicture(const std::string& raw) {
  GUI_EX::ByteWriter w;
  for (int i = 0; i < 10; ++i) w.Put16(i == 6 ? 1 : (i == 9 ? 9 : 0));
  for (int i = 0; i < 6; ++i) w.Put32(0);
  w.PutPackedString("img");
  w.Put32(0);
  w.PutPackedString(raw);
  w.PutPackedString("");
  for (int i = 0; i < 3; ++i) w.Put32(1);  // image, sprite and sound counters
  for (int i = 0; i < 9; ++i) w.Put32(3);
  for (int i = 0; i < 9; ++i) w.PutPackedString("");
  return w.Take();
}

TEST_F(ProjectFileTest, HostileFilesLoadOrFailCleanly) {
  const std::string empty = ContainerOf(ProjectModel{});
  GUI_EX::ByteWriter hugeHeader;
  hugeHeader.Put16(0xFFFF);
  hugeHeader.Put16(0xFFFF);
  GUI_EX::ByteWriter hugeString;  // one script whose name claims 2 GiB
  for (int i = 0; i < 10; ++i) hugeString.Put16(i == 0 ? 1 : 0);
  hugeString.PutRaw(ProjectBytes({0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}));
  // A picture string that fills the first block of the load's strings
  // exactly (2 MiB), so that the empty one after it finds room for nothing
  // at the block's very end.
  std::string fillsABlock = ORV::testing::ZeroPicture(1, 1);
  fillsABlock.resize(std::size_t{2} << 20, '\0');
  const Hostile cases[] = {
      {"version 0", FileOf(empty, 0), true},
      {"version 1", FileOf(ContainerOf(RichProject()), 1), true},
      {"version 2", FileOf(empty, 2), false},
      {"counts 0xFFFF with no body", FileOf(std::string(20, '\xFF')), false},
      {"frame count 2^31", FileOf(SpriteWithFrameCount(0x80000000u)), false},
      {"frame count 2^32-1", FileOf(SpriteWithFrameCount(0xFFFFFFFFu)), false},
      // Each frame is one byte in the file but a whole image in memory.
      {"a million empty frames", FileOf(SpriteWithFrameCount(1000000) + std::string(1000000, '\0')), false},
      {"65535 empty frames, then the rest",
       FileOf(SpriteWithFrameCount(65535) + std::string(65535 + 2 * 4 + 9 * 4, '\0')), true},
      {"zoom 9", FileOf(WithZoom(empty, 9)), true},
      {"zoom -1", FileOf(WithZoom(empty, 0xFFFFFFFFu)), true},
      {"twelve Other entries", FileOf(TwelveOtherEntries()), true},
      {"65535x65535 raw image header, no pixels", FileOf(ImageWithPicture(ZCompress(hugeHeader.Bytes()))),
       true},
      {"picture that is no zlib", FileOf(ImageWithPicture("garbage")), true},
      {"name claiming 2 GiB", FileOf(hugeString.Bytes()), false},
      {"empty container", FileOf(""), false},
      {"container that is no zlib", ProjectBytes({'o', 'r', 'v', 1, 0, 3, 'a', 'b', 'c'}), false},
      {"trailing bytes after the Other entries", FileOf(empty + "junk"), true},
      {"trailing bytes after the file's string", FileOf(empty) + "junk", true},
      {"a picture string of 2 MiB, then an empty one",
       FileOf(ORV::testing::CraftedContainer({.images = {fillsABlock, ""}})), true},
      {"a picture string of 2 MiB, then a sprite whose first frame is empty",
       FileOf(ORV::testing::CraftedContainer({.images = {fillsABlock}, .sprites = {{""}}})), true},
  };
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectModel m = RichProject();
    const std::string before = ContainerOf(m);
    const std::string path = Write("hostile.orv", c.file);
    ResetLargestAllocation();
    messages.shown.clear();
    OpenResult res = Open(path, m);
    EXPECT_LT(LargestAllocation(), std::size_t{16} << 20);
    EXPECT_EQ(res == OpenResult::Ok, c.loads);
    EXPECT_EQ(messages.shown.size(), c.loads ? 0u : 1u) << "a file that does not open says why";
    if (!c.loads) {
      EXPECT_EQ(ContainerOf(m), before);
    } else {
      for (int page = 0; page < kListKindCount; ++page) {
        EXPECT_GE(m.Zoom(static_cast<K>(page)), 0);
        EXPECT_LE(m.Zoom(static_cast<K>(page)), 5);
      }
    }
  }
  if (kWatchesAllocations) {  // the watch itself sees a large allocation
    ResetLargestAllocation();
    auto probe = std::make_unique<char[]>(std::size_t{32} << 20);
    EXPECT_GE(LargestAllocation(), std::size_t{32} << 20);
  }
  ProjectModel m;
  messages.shown.clear();
  ASSERT_EQ(Open(Write("z.orv", FileOf(WithZoom(empty, 9))), m), OpenResult::Ok);
  EXPECT_EQ(m.Zoom(K::Image), 5);
  ASSERT_EQ(Open(Write("o.orv", FileOf(TwelveOtherEntries())), m), OpenResult::Ok);
  EXPECT_EQ(m.Other()[kOtherPlugIn], "");
  ASSERT_EQ(Open(Write("i.orv", FileOf(ImageWithPicture(ZCompress(hugeHeader.Bytes())))), m), OpenResult::Ok);
  EXPECT_TRUE(m.Images()[0].picture.isNull());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProjectFileTest, TruncatedAtEveryOffsetFailsCleanly) {
  const std::string container = ContainerOf(RichProject());
  for (std::size_t n = 0; n < container.size(); ++n) {
    ProjectModel m;
    ASSERT_NE(Open(Write("short.orv", FileOf(container.substr(0, n))), m), OpenResult::Ok) << n;
  }
  const std::string file = FileOf(container);
  for (std::size_t n = 0; n < file.size(); ++n) {
    ProjectModel m = RichProject();
    ASSERT_NE(Open(Write("cut.orv", file.substr(0, n)), m), OpenResult::Ok) << n;
    ASSERT_EQ(m.Count(K::Sprite), 1) << n;
  }
}

TEST_F(ProjectFileTest, CorruptedBytesLoadOrFailCleanly) {
  // Every byte of a rich container overwritten in turn with values that
  // make lengths and counts extreme: no crash, no huge allocation.
  const std::string container = ContainerOf(RichProject());
  for (std::size_t at = 0; at < container.size(); ++at) {
    for (unsigned value : {0x00u, 0x7Fu, 0x80u, 0xFEu, 0xFFu}) {
      std::string bad = container;
      bad[at] = static_cast<char>(value);
      const std::string path = Write("bad.orv", FileOf(bad));
      ProjectModel m;
      ResetLargestAllocation();
      Open(path, m);
      ASSERT_LT(LargestAllocation(), std::size_t{16} << 20) << at << " " << value;
    }
  }
}

// The frames of a run share one picture, which a save encodes once: a
// sprite of 65,535 frames of one picture costs a save the jobs of the
// thread pool that a sprite of one frame costs, not a job a frame, and it
// opens again as it was.
TEST_F(ProjectFileTest, ASaveEncodesTheFramesOfARunOnce) {
  const auto saveJobs = [&](const ProjectModel& m, const char* name) {
    NoProgress none;
    const std::uint64_t before = g_orderedJobsStarted;
    EXPECT_EQ(SaveProject(Path(name), m, none, messages), SaveResult::Ok);
    return g_orderedJobsStarted - before;
  };
  ProjectModel one, run;
  one.At<K::Sprite>(one.NewItem(K::Sprite, -1)).frames.assign(1, Gradient(1, 1, 7));
  run.At<K::Sprite>(run.NewItem(K::Sprite, -1)).frames.assign(65535, Gradient(1, 1, 7));
  const std::uint64_t jobs = saveJobs(one, "one.orv");
  EXPECT_GE(jobs, 1u);
  EXPECT_EQ(saveJobs(run, "run.orv"), jobs);
  ProjectModel loaded;
  ASSERT_EQ(Open(Path("run.orv"), loaded), OpenResult::Ok);
  ASSERT_EQ(loaded.Sprites()[0].frames.size(), 65535u);
  EXPECT_EQ(loaded.Sprites()[0].frames[65534], Gradient(1, 1, 7));
}

// A save reuses the strings of the pictures the last open or save handled,
// verbatim: here the image's string is a valid but unusual stream (stored
// blocks), which a fresh compression would never make.
TEST_F(ProjectFileTest, SavesReuseTheStringsOfUnchangedPictures) {
  ProjectModel m = RichProject();
  m.At<K::Layer>(0).thumbnail = Gradient(5, 4, 9);
  const QImage& picture = m.Images()[0].picture;
  std::string unusual;
  const std::string bytes = *ZInflate(ImageToRawString(picture));
  const ZPiecesStream stream({{bytes, true}});
  for (const std::string_view slice : stream.Slices()) unusual += slice;
  PictureStrings strings;
  strings.Add(picture.cacheKey(), SharedBytes::Own(unusual));
  NoProgress none;
  const std::string first = Path("first.orv");
  ASSERT_EQ(SaveProject(first, m, none, messages, &strings), SaveResult::Ok);
  const std::string file = Read(first);
  GUI_EX::ByteReader r(file);
  r.GetRaw(5);
  EXPECT_NE(ZInflate(r.GetPackedView())->find(unusual), std::string::npos);
  // Listed for the next save: the image, two frames, the thumbnail.
  const auto pictures = [](const ProjectModel& p) {
    return std::vector<QImage>{p.Images()[0].picture, p.Sprites()[0].frames[0], p.Sprites()[0].frames[1],
                               p.Layers()[0].thumbnail};
  };
  for (const QImage& p : pictures(m)) EXPECT_TRUE(strings.Find(p).has_value());

  ProjectModel loaded;
  PictureStrings loadedStrings;
  ASSERT_EQ(OpenProject(first, loaded, none, messages, &loadedStrings), OpenResult::Ok);
  for (const QImage& p : pictures(loaded)) EXPECT_TRUE(loadedStrings.Find(p).has_value());
  const std::string again = Path("again.orv"), fresh = Path("fresh.orv");
  ASSERT_EQ(SaveProject(again, loaded, none, messages, &loadedStrings), SaveResult::Ok);
  ASSERT_EQ(SaveProject(fresh, loaded, none, messages), SaveResult::Ok);
  EXPECT_EQ(Read(again), file);
  EXPECT_NE(Read(fresh), file);
  EXPECT_EQ(ContainerOf(loaded), ContainerOf(m));
}

// Whatever way a picture changes between two saves, the second save writes
// it as it is now, even when it was written through a pointer taken before
// the first save (which leaves Qt's cacheKey as it was).
TEST_F(ProjectFileTest, ASaveNeverWritesAPictureAsItWasBeforeAChange) {
  using Change = std::function<void()>;
  struct Case {
    const char* what;
    std::function<Change(ProjectModel&)> prepare;  // runs before the first save
  } cases[] = {
      {"pixel set",
       [](ProjectModel& m) -> Change {
         return [&m] { m.At<K::Image>(0).picture.setPixel(0, 0, qRgba(1, 2, 3, 4)); };
       }},
      {"row written",
       [](ProjectModel& m) -> Change { return [&m] { m.At<K::Image>(0).picture.scanLine(1)[2] ^= 0xFF; }; }},
      {"picture replaced",
       [](ProjectModel& m) -> Change { return [&m] { m.At<K::Image>(0).picture = Gradient(3, 2, 8); }; }},
      {"sprite frame",
       [](ProjectModel& m) -> Change { return [&m] { m.At<K::Sprite>(0).frames[1].setPixel(3, 2, 0); }; }},
      {"thumbnail",
       [](ProjectModel& m) -> Change { return [&m] { m.At<K::Layer>(0).thumbnail.setPixel(0, 0, 0); }; }},
      {"pointer taken before the save",
       [](ProjectModel& m) -> Change {
         uchar* pixels = m.At<K::Image>(0).picture.bits();
         return [pixels] { pixels[5] ^= 0xFF; };
       }},
  };
  NoProgress none;
  const std::string path = Path("changed.orv");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectModel m = RichProject();
    m.At<K::Layer>(0).thumbnail = Gradient(5, 4, 9);
    PictureStrings strings;
    const Change change = c.prepare(m);
    ASSERT_EQ(SaveProject(path, m, none, messages, &strings), SaveResult::Ok);
    change();
    ASSERT_EQ(SaveProject(path, m, none, messages, &strings), SaveResult::Ok);
    ProjectModel loaded;
    ASSERT_EQ(Open(path, loaded), OpenResult::Ok);
    EXPECT_EQ(ContainerOf(loaded), ContainerOf(m));
  }
}

TEST_F(ProjectFileTest, StrayFrameSizesAreFittedToTheFirstFrame) {
  ProjectModel m;
  m.NewItem(K::Sprite, -1);
  m.At<K::Sprite>(0).frames = {Gradient(4, 4, 1), Gradient(9, 2, 2), QImage()};
  ProjectModel loaded;
  ASSERT_EQ(Open(Write("stray.orv", FileOf(ContainerOf(m))), loaded), OpenResult::Ok);
  const auto& frames = loaded.Sprites()[0].frames;
  ASSERT_EQ(frames.size(), 3u);
  for (const QImage& f : frames) EXPECT_EQ(f.size(), QSize(4, 4));
  EXPECT_EQ(frames[0], m.Sprites()[0].frames[0]);
  EXPECT_EQ(qAlpha(frames[2].pixel(1, 1)), 0);  // an empty frame becomes transparent
}

// Projects whose pictures deflate about a thousand times (blank, or of one
// colour) and so make files of a few kilobytes that hold tens of megabytes
// of pixels, beside pictures of noise.
class ProjectContentTest : public ProjectFileTest {
 protected:
  // Saved as the Save command saves, and opened as a project is opened; and
  // the same container written as one deflated body, each picture its own
  // zlib stream inside it, opened: both equal what was saved, picture for
  // picture and byte for byte in all else.
  void ExpectSavesAndReopens(const ProjectModel& m) {
    NoProgress none;
    PictureStrings strings;
    messages.shown.clear();
    ASSERT_EQ(SaveProject(Path("saved.orv"), m, none, messages, &strings), SaveResult::Ok)
        << (messages.shown.empty() ? "" : messages.shown[0]);
    // The pictures' strings as the save made them, not compressed again.
    const std::string container = ContainerOf(m, &strings);
    for (const std::string& path : {Path("saved.orv"), Write("deflated.orv", FileOf(container))}) {
      SCOPED_TRACE(path);
      ProjectModel loaded;
      PictureStrings loadedStrings;
      ASSERT_EQ(OpenProject(path, loaded, none, messages, &loadedStrings), OpenResult::Ok)
          << (messages.shown.empty() ? "" : messages.shown[0]);
      ASSERT_EQ(loaded.Count(K::Image), m.Count(K::Image));
      ASSERT_EQ(loaded.Count(K::Sprite), m.Count(K::Sprite));
      for (int i = 0; i < m.Count(K::Image); ++i)
        ASSERT_EQ(loaded.Images()[std::size_t(i)].picture, m.Images()[std::size_t(i)].picture) << i;
      for (int i = 0; i < m.Count(K::Sprite); ++i)
        ASSERT_EQ(loaded.Sprites()[std::size_t(i)].frames, m.Sprites()[std::size_t(i)].frames) << i;
      EXPECT_EQ(ContainerOf(loaded, &loadedStrings), container);
    }
  }
};

SpriteRecord& NewSprite(ProjectModel& m) {
  SpriteRecord& sprite = m.At<K::Sprite>(m.NewItem(K::Sprite, -1));
  sprite.frames.clear();
  return sprite;
}

TEST_F(ProjectContentTest, ProjectsOfBlankAndFlatPicturesSaveAndReopen) {
  const struct {
    const char* what;
    std::function<void(ProjectModel&)> make;
  } cases[] = {
      {"a sprite of 34 blank 500 x 500 frames",
       [](ProjectModel& m) {
         SpriteRecord& sprite = NewSprite(m);
         for (int f = 0; f < 34; ++f) sprite.frames.push_back(TransparentImage(500, 500));
       }},
      {"a sprite of 128 blank 256 x 256 frames",
       [](ProjectModel& m) {
         SpriteRecord& sprite = NewSprite(m);
         for (int f = 0; f < 128; ++f) sprite.frames.push_back(TransparentImage(256, 256));
       }},
      {"40 images of 500 x 500, each of one colour",
       [](ProjectModel& m) {
         for (int i = 0; i < 40; ++i) {
           QImage flat(500, 500, QImage::Format_RGBA8888);
           flat.fill(QColor::fromHsv(i * 9, 200, 220));
           m.At<K::Image>(m.NewItem(K::Image, -1)).picture = flat;
         }
       }},
      {"2,100 new images",
       [](ProjectModel& m) {
         for (int i = 0; i < 2100; ++i) m.NewItem(K::Image, -1);
       }},
      {"a blank 2,900 x 2,900 image",
       [](ProjectModel& m) {
         m.At<K::Image>(m.NewItem(K::Image, -1)).picture = TransparentImage(2900, 2900);
       }},
      {"a blank 4,096 x 4,096 image",
       [](ProjectModel& m) {
         m.At<K::Image>(m.NewItem(K::Image, -1)).picture = TransparentImage(4096, 4096);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectModel m;
    c.make(m);
    ExpectSavesAndReopens(m);
  }
}

// A project from a seed: images and sprites of random sizes, each picture
// blank, of one colour or noise, noise in a share the seed picks (none in a
// quarter of the projects); up to 64 MiB of pixels.
ProjectModel RandomProject(unsigned seed) {
  std::mt19937 random(seed);
  const auto below = [&random](int n) { return int(random() % unsigned(n)); };
  const int noisePercent = below(4) * 10;
  const auto picture = [&](int w, int h) {
    QImage img = TransparentImage(w, h);
    if (below(100) < noisePercent) {
      for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(img.scanLine(y));
        std::generate_n(row, w, [&random] { return std::uint32_t(random()); });
      }
    } else if (below(2) == 0) {
      img.fill(QColor(below(256), below(256), below(256), below(256)));
    }
    return img;
  };
  ProjectModel m;
  std::size_t pixels = 0;
  for (int items = 1 + below(40); items > 0; --items) {
    const int w = 1 + below(600), h = 1 + below(600);
    const int frames = below(2) == 0 ? 0 : 1 + below(12);
    pixels += std::size_t(w) * std::size_t(h) * 4 * std::size_t(std::max(frames, 1));
    if (pixels > std::size_t{64} << 20) break;
    if (frames == 0) {
      m.At<K::Image>(m.NewItem(K::Image, -1)).picture = picture(w, h);
      continue;
    }
    SpriteRecord& sprite = NewSprite(m);
    for (int f = 0; f < frames; ++f) sprite.frames.push_back(picture(w, h));
  }
  return m;
}

TEST_F(ProjectContentTest, RandomProjectsSaveAndReopen) {
  // Among them (88, 100, 118, 140) projects whose pixels are more than
  // 32 MiB and thousands of times their file.
  for (const unsigned seed : {1u, 2u, 88u, 100u, 118u, 140u}) {
    SCOPED_TRACE(seed);
    ExpectSavesAndReopens(RandomProject(seed));
  }
}

}  // namespace

namespace {

// Large files for the limits below, written once per test and removed.
class ProjectFileSizeTest : public ProjectFileTest {
 protected:
  // A picture of noise, which zlib cannot make smaller: 16 MiB by default.
  static QImage Noise(int side = 2048) {
    QImage img(side, side, QImage::Format_RGBA8888);
    std::uint64_t x = 88172645463325252ull;
    for (int y = 0; y < img.height(); ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(img.scanLine(y));
      for (int i = 0; i < img.width(); ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        row[i] = std::uint32_t(x);
      }
    }
    return img;
  }
};

// A project whose file is larger than one inflate's cap (512 MiB) saves and
// opens again: the pictures are stored in the body as they are, and the
// body is read as it inflates, never whole. One picture is compressed once
// and stored 34 times.
TEST_F(ProjectFileSizeTest, AProjectLargerThanOneInflatesCapSavesAndOpensAgain) {
  const QImage picture = Noise();
  ProjectModel m;
  m.At<K::Image>(m.NewItem(K::Image, -1)).picture = picture;
  NoProgress none;
  PictureStrings strings;
  ASSERT_EQ(SaveProject(Path("one.orv"), m, none, messages, &strings), SaveResult::Ok);
  for (int i = 1; i < 34; ++i) m.At<K::Image>(m.NewItem(K::Image, -1)).picture = picture;
  ASSERT_EQ(SaveProject(Path("big.orv"), m, none, messages, &strings), SaveResult::Ok);
  ASSERT_GT(QFileInfo(QString::fromStdString(Path("big.orv"))).size(), qint64(kInflateCap));
  ProjectModel loaded;
  ASSERT_EQ(Open(Path("big.orv"), loaded), OpenResult::Ok);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
  ASSERT_EQ(loaded.Count(K::Image), 34);
  EXPECT_EQ(loaded.Images()[33].picture, picture);
}

// A save that the file system refuses part way (here a file-size limit)
// says what the system says, and the old file stays. The limit is set in
// this process, not a forked one: the save encodes on the thread pool,
// whose threads a forked child would not have.
TEST_F(ProjectFileSizeTest, ASaveTheFileSystemRefusesSaysWhyAndKeepsTheOldFile) {
  ProjectModel m;
  m.At<K::Image>(m.NewItem(K::Image, -1)).picture = Noise(256);  // 256 KiB
  const std::string path = Write("game.orv", "the old file");
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{64 << 10, before.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  NoProgress none;
  const SaveResult result = SaveProject(path, m, none, messages);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_EQ(result, SaveResult::Failed);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Cannot save " + path + ": File too large"});
  EXPECT_EQ(Read(path), "the old file");
}

// What is not a picture is kept too: a project whose script takes more
// than what reading may keep beside its pictures is refused before anything
// is written, with a message, and the old file stays. Here the pictures are
// frames that did not decode (a 1024 x 1024 frame and hundreds without
// pixels), each fitted to the first frame's size when the file is read.
TEST_F(ProjectFileSizeTest, ASaveTheReaderWouldRefuseIsRefusedBeforeWriting) {
  constexpr std::size_t kFrame = std::size_t{4} << 20;
  ProjectModel m;
  auto& frames = m.At<K::Sprite>(m.NewItem(K::Sprite, -1)).frames;
  frames.resize((DecodeBudget::kAllowance - (std::size_t{64} << 20)) / kFrame);
  frames[0] = Noise(1024);
  const std::string path = Write("old.orv", "the old file");
  NoProgress none;
  ASSERT_EQ(SaveProject(path, m, none, messages), SaveResult::Ok);
  const std::string saved = Read(path);
  m.At<K::Script>(m.NewItem(K::Script, -1)).text.assign(std::size_t{128} << 20, 'a');
  EXPECT_EQ(SaveProject(path, m, none, messages), SaveResult::Refused);
  EXPECT_EQ(Read(path), saved);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0],
            "Cannot save " + path + ": the project holds more script text than a project file can hold.");
}

}  // namespace
