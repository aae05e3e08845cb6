#include "projectcontainer.h"

#include <bytestream.h>

#include <algorithm>
#include <type_traits>

#include "imagehelpers.h"
#include "rawimagestring.h"

namespace ORV {

namespace {

using GUI_EX::ByteReader;
using GUI_EX::ByteWriter;
using K = ResourceKind;

// Other entries 1..9 are stored; entry 0 never is.
constexpr int kStoredOtherEntries = kOtherEntryCount - 1;

// The sections in file order; each is followed by its kind's counter.
template <K... Kinds>
struct Sections {};
using SectionOrder = Sections<K::Script, K::Object, K::Font, K::Particle, K::Animation, K::Layer, K::Image,
                              K::Sprite, K::Sound>;
constexpr int kImageSection = 6;
constexpr int kSpriteSection = 7;

// Frames that did not decode become transparent and a frame of another size
// is copied, as far as it overlaps, into a transparent frame of the first
// good frame's size (never scaled up), so every frame has one size. Each
// fitted frame is a whole frame in memory and is taken from the budget;
// false when it runs out.
bool FitFrames(std::vector<QImage>& frames, DecodeBudget* budget) {
  QSize size(1, 1);
  for (const QImage& f : frames) {
    if (!f.isNull()) {
      size = f.size();
      break;
    }
  }
  const std::size_t frameBytes = static_cast<std::size_t>(size.width()) * size.height() * 4;
  const QImage blank = TransparentImage(size.width(), size.height());
  for (QImage& f : frames) {
    if (!f.isNull() && f.size() == size) continue;
    if (budget && !budget->Take(frameBytes)) return false;
    if (f.isNull()) {
      f = blank;  // shared until someone paints on it
      continue;
    }
    QImage fitted = blank.copy();
    const QImage source = ToEditorImage(f);
    const int w = std::min(size.width(), source.width());
    for (int y = 0; y < std::min(size.height(), source.height()); ++y)
      std::copy_n(source.constScanLine(y), static_cast<std::size_t>(w) * 4, fitted.scanLine(y));
    f = std::move(fitted);
  }
  return true;
}

// The writing and the reading side of one field codec: Fields(io, record)
// below names each field once, so writer and reader cannot drift apart.
struct Out {
  ByteWriter& w;
  void Str(const std::string& s) { w.PutPackedString(s); }
  void I32(const int& v) { w.Put32(static_cast<std::uint32_t>(v)); }
  void U16(const std::uint16_t& v) { w.Put16(v); }
  void U8(const std::uint8_t& v) { w.Put8(v); }
  void Origin(const int& v) { w.Put16(static_cast<std::uint16_t>(v)); }
  void Image(const QImage& img) { w.PutPackedString(ImageToRawString(img)); }
  // A thumbnail never made is stored as "" rather than a 0 x 0 image.
  void Thumbnail(const QImage& img) {
    w.PutPackedString(img.width() == 0 && img.height() == 0 ? std::string{} : ImageToRawString(img));
  }
  void Frames(const std::vector<QImage>& frames) {
    w.Put32(static_cast<std::uint32_t>(frames.size()));
    for (const QImage& f : frames) Image(f);
  }
};

struct In {
  ByteReader& r;
  DecodeBudget* budget;
  void Str(std::string& s) { s = r.GetPackedString(); }
  void I32(int& v) { v = r.GetI32(); }
  void U16(std::uint16_t& v) { v = r.Get16(); }
  void U8(std::uint8_t& v) { v = r.Get8(); }
  void Origin(int& v) { v = r.GetI16(); }  // sign-extended: 0xFFFF is -1
  void Image(QImage& img) { img = RawStringToImage(r.GetPackedString(), budget); }
  void Thumbnail(QImage& img) {
    std::string raw = r.GetPackedString();
    img = raw.empty() ? QImage{} : RawStringToImage(raw, budget);
  }
  void Frames(std::vector<QImage>& frames) {
    std::uint32_t n = r.Get32();
    // A frame is one length byte in the file but an image in memory, so
    // the count is held to what a save writes (16 bits) before any is
    // made; and every frame takes at least its length byte.
    if (n > static_cast<std::uint32_t>(kMaxItemsPerKind) || n > r.Remaining()) r.Fail();
    if (!r.Ok()) return;
    frames.resize(n);
    for (QImage& f : frames) Image(f);
    if (!FitFrames(frames, budget)) r.Fail();
  }
};

template <class IO, class R>
void Fields(IO& io, R& rec) {
  using T = std::remove_const_t<R>;
  io.Str(rec.name);
  io.I32(rec.id);
  if constexpr (std::is_same_v<T, ScriptRecord>) {
    io.Str(rec.text);
  } else if constexpr (std::is_same_v<T, ObjectRecord>) {
    io.I32(rec.spriteId);
    io.U16(rec.frame);
    io.U16(rec.depth);
    io.U8(rec.visible);
    io.Str(rec.blob);
  } else if constexpr (std::is_same_v<T, FontRecord>) {
    io.Str(rec.settings);  // the glyph sheet is not stored
  } else if constexpr (std::is_same_v<T, LayerRecord>) {
    io.Str(rec.mapBlob);
    io.Thumbnail(rec.thumbnail);
  } else if constexpr (std::is_same_v<T, ImageRecord>) {
    io.Image(rec.picture);
    io.Str(rec.settings);
  } else if constexpr (std::is_same_v<T, SpriteRecord>) {
    io.Origin(rec.originX);
    io.Origin(rec.originY);
    io.Frames(rec.frames);
  } else {
    static_assert(std::is_same_v<T, DataRecord>);
    io.Str(rec.data);
  }
}

// Progress: saving steps after the scripts, the objects, the fonts with the
// particles, the animations and the layers; loading after each of these
// sections; both after every image and every sprite.
constexpr bool StepsPerItem(K k) { return k == K::Image || k == K::Sprite; }
constexpr bool StepsAfterOnSave(K k) {
  return k == K::Script || k == K::Object || k == K::Particle || k == K::Animation || k == K::Layer;
}
constexpr bool StepsAfterOnLoad(K k) { return StepsAfterOnSave(k) || k == K::Font; }

template <K Kind>
bool WriteSection(const ProjectModel& model, ByteWriter& w, Progress& progress) {
  Out out{w};
  for (const auto& rec : model.List<Kind>()) {
    Fields(out, rec);
    if (StepsPerItem(Kind) && !progress.Step()) return false;
  }
  out.I32(model.NextId(Kind));
  return !StepsAfterOnSave(Kind) || progress.Step();
}

template <K Kind>
ContainerResult ReadSection(ByteReader& r, int count, ProjectModel& model, Progress& progress,
                            DecodeBudget* budget) {
  In in{r, budget};
  for (int i = 0; i < count; ++i) {
    RecordOf<Kind> rec;
    Fields(in, rec);
    if (budget && budget->Exceeded()) return ContainerResult::TooLarge;
    if (!r.Ok()) return ContainerResult::Damaged;  // nothing past the first short read
    model.AppendStored<Kind>(std::move(rec));
    if (StepsPerItem(Kind) && !progress.Step()) return ContainerResult::Cancelled;
  }
  int counter = r.GetI32();
  if (!r.Ok()) return ContainerResult::Damaged;
  model.RestoreNextId(Kind, counter);
  if (StepsAfterOnLoad(Kind) && !progress.Step()) return ContainerResult::Cancelled;
  return ContainerResult::Ok;
}

template <K... Kinds>
bool WriteSections(Sections<Kinds...>, const ProjectModel& model, ByteWriter& w, Progress& progress) {
  (w.Put16(static_cast<std::uint16_t>(model.Count(Kinds))), ...);
  w.Put16(kStoredOtherEntries);
  return (WriteSection<Kinds>(model, w, progress) && ...);
}

template <K... Kinds>
ContainerResult ReadSections(Sections<Kinds...>, ByteReader& r, const int* counts, ProjectModel& model,
                             Progress& progress, DecodeBudget* budget) {
  ContainerResult res = ContainerResult::Ok;
  int s = 0;
  ((res = res == ContainerResult::Ok ? ReadSection<Kinds>(r, counts[s++], model, progress, budget) : res),
   ...);
  return res;
}

}  // namespace

ContainerResult WriteProjectContainer(const ProjectModel& model, Progress& progress, std::string& out) {
  progress.Start("Save...", model.Count(K::Image) + model.Count(K::Sprite) + kStoredOtherEntries);
  ByteWriter w;
  if (!WriteSections(SectionOrder{}, model, w, progress)) return ContainerResult::Cancelled;
  for (int page = 0; page < kListKindCount; ++page)
    w.Put32(static_cast<std::uint32_t>(model.Zoom(static_cast<K>(page))));
  for (int e = 1; e < kOtherEntryCount; ++e) {
    w.PutPackedString(model.Other()[static_cast<std::size_t>(e)]);
    if (!progress.Step()) return ContainerResult::Cancelled;
  }
  out = w.Take();
  return ContainerResult::Ok;
}

ContainerResult ReadProjectContainer(std::string_view bytes, ProjectModel& model, Progress& progress,
                                     DecodeBudget* budget) {
  ByteReader r(bytes);
  int counts[kListKindCount + 1];
  for (int& c : counts) c = r.Get16();
  if (!r.Ok()) return ContainerResult::Damaged;
  // At most nine entries fit the Other list besides the unstored Colors;
  // a file announcing more has the rest ignored.
  const int otherCount = std::min(counts[kListKindCount], kStoredOtherEntries);
  progress.Start("Loading...", otherCount + counts[kSpriteSection] + counts[kImageSection]);
  if (ContainerResult res = ReadSections(SectionOrder{}, r, counts, model, progress, budget);
      res != ContainerResult::Ok) {
    return res;
  }
  for (int page = 0; page < kListKindCount; ++page) {
    int zoom = r.GetI32();
    if (!r.Ok()) return ContainerResult::Damaged;
    model.SetZoom(static_cast<K>(page), zoom);  // clamped to the six icon sizes
  }
  for (int e = 1; e <= otherCount; ++e) {
    std::string entry = r.GetPackedString();
    if (!r.Ok()) return ContainerResult::Damaged;
    model.OtherEntry(e) = std::move(entry);
    if (!progress.Step()) return ContainerResult::Cancelled;
  }
  return ContainerResult::Ok;
}

}  // namespace ORV
