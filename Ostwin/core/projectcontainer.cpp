#include "projectcontainer.h"

#include <bytestream.h>

#include <algorithm>
#include <deque>
#include <type_traits>

#include "imagehelpers.h"
#include "orderedjobs.h"
#include "projectlimits.h"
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

// The size every frame of a sprite gets on reading: the first whole
// frame's, 1 x 1 when none is whole.
QSize FittedFrameSize(const std::vector<QImage>& frames) {
  for (const QImage& f : frames)
    if (!f.isNull()) return f.size();
  return {1, 1};
}

// Frames that did not decode become transparent and a frame of another size
// is copied, as far as it overlaps, into a transparent frame of the first
// good frame's size (never scaled up), so every frame has one size. Each
// fitted frame is a whole frame in memory and is taken from the budget,
// all of them before any is made; false when it runs out.
bool FitFrames(std::vector<QImage>& frames, DecodeBudget* budget) {
  const std::size_t fitting = FittingBytes(frames);
  if (fitting == 0) return true;
  if (budget && !budget->Take(fitting)) return false;
  const QSize size = FittedFrameSize(frames);
  const QImage blank = TransparentImage(size.width(), size.height());
  for (QImage& f : frames) {
    if (!f.isNull() && f.size() == size) continue;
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

// A thumbnail never made is stored as "" rather than a 0 x 0 image.
bool StoresThumbnail(const QImage& img) { return img.width() != 0 || img.height() != 0; }

// Picture strings shorter than this are deflated again with the rest of the
// container: storing them apart would cost more than it saves.
constexpr std::size_t kStoreApartFrom = 1024;

// Encodes the pictures on the thread pool, a few ahead of the writer, and
// hands their RawImageStrings back in the writer's order, each with the
// cacheKey of the picture it holds. A picture whose string is known and
// still matches is not compressed again. The pictures and the known strings
// must stay unchanged until the encoder is gone.
class PictureEncoder {
 public:
  struct Encoded {
    qint64 key;
    SharedBytes raw;
    std::uint32_t checksum;  // ZChecksum of raw's bytes, for the outer stream
  };
  PictureEncoder(std::vector<const QImage*> pictures, const PictureStrings* known)
      : pictures_(std::move(pictures)), known_(known) {}
  Encoded Next() {
    while (next_ < pictures_.size() && jobs_.Pending() < OrderedJobs<Encoded>::Ahead()) {
      // A shallow copy: should the picture change while the job runs, the
      // change detaches it and the job still reads the picture as it was.
      QImage picture = *pictures_[next_++];
      jobs_.Push([picture, known = known_] {
        std::optional<SharedBytes> raw;
        if (known) raw = known->Find(picture);
        if (!raw) raw = SharedBytes::Own(ImageToRawString(picture));
        return Encoded{picture.cacheKey(), *raw, ZChecksum(kZChecksumStart, raw->bytes)};
      });
    }
    return jobs_.Pop();
  }

 private:
  std::vector<const QImage*> pictures_;
  const PictureStrings* known_;
  std::size_t next_ = 0;
  OrderedJobs<Encoded> jobs_;  // last: waits for its jobs before the pictures' list goes
};

// The writing and the reading side of one field codec: Fields(io, record)
// below names each field once, so writer and reader cannot drift apart.
// A third side lists the pictures that the writer will encode, in its order.
struct PictureList {
  std::vector<const QImage*>& pictures;
  void Str(const std::string&) {}
  void I32(const int&) {}
  void U16(const std::uint16_t&) {}
  void U8(const std::uint8_t&) {}
  void Origin(const int&) {}
  void Image(const QImage& img) { pictures.push_back(&img); }
  void Thumbnail(const QImage& img) {
    if (StoresThumbnail(img)) Image(img);
  }
  void Frames(const std::vector<QImage>& frames) {
    for (const QImage& f : frames) Image(f);
  }
};

// Writes the container as pieces: the larger pictures' strings each in a
// piece of its own, moved there from the encoder, and the bytes between
// them, so that no picture is copied on the way to the file.
struct Out {
  ByteWriter w;  // the bytes since the last piece
  PictureEncoder& encoder;
  std::vector<ContainerPiece>& pieces;
  PictureStrings& written;
  void Str(const std::string& s) { w.PutPackedString(s); }
  void I32(const int& v) { w.Put32(static_cast<std::uint32_t>(v)); }
  void U16(const std::uint16_t& v) { w.Put16(v); }
  void U8(const std::uint8_t& v) { w.Put8(v); }
  void Origin(const int& v) { w.Put16(static_cast<std::uint16_t>(v)); }
  void Image(const QImage&) {
    PictureEncoder::Encoded e = encoder.Next();
    written.Add(e.key, e.raw);
    if (e.raw.bytes.size() < kStoreApartFrom) return w.PutPackedString(e.raw.bytes);
    w.PutPackedLength(e.raw.bytes.size());
    pieces.push_back({SharedBytes::Own(w.Take()), false});
    pieces.push_back({std::move(e.raw), true, e.checksum});
    w = ByteWriter{};
  }
  void Thumbnail(const QImage& img) {
    if (StoresThumbnail(img))
      Image(img);
    else
      w.PutPackedString({});
  }
  void Frames(const std::vector<QImage>& frames) {
    w.Put32(static_cast<std::uint32_t>(frames.size()));
    for (const QImage& f : frames) Image(f);
  }
};

// Reads every field but the pictures, whose strings it gathers, per record
// in field order, for decoding once the whole container has been read.
struct In {
  ByteReader& r;
  std::vector<std::string_view>& pictures;
  DecodeBudget* budget;
  bool overBudget = false;
  void Str(std::string& s) { s = r.GetPackedString(); }
  void I32(int& v) { v = r.GetI32(); }
  void U16(std::uint16_t& v) { v = r.Get16(); }
  void U8(std::uint8_t& v) { v = r.Get8(); }
  void Origin(int& v) { v = r.GetI16(); }  // sign-extended: 0xFFFF is -1
  void Image(QImage&) { pictures.push_back(r.GetPackedView()); }
  void Thumbnail(QImage&) {
    if (std::string_view raw = r.GetPackedView(); !raw.empty()) pictures.push_back(raw);
  }
  void Frames(std::vector<QImage>& frames) {
    std::uint32_t n = r.Get32();
    // A frame is one length byte in the file but an image in memory, so
    // the count is held to what a save writes (16 bits) before any is
    // made; and every frame takes at least its length byte.
    if (n > static_cast<std::uint32_t>(kMaxItemsPerKind) || n > r.Remaining()) r.Fail();
    if (!r.Ok()) return;
    // What the frames cost before their pictures, taken before any is made.
    if (budget && !budget->Take(n * kFrameSlotBytes)) {
      overBudget = true;
      return;
    }
    frames.resize(n);
    for (QImage& f : frames) Image(f);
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
bool WriteSection(const ProjectModel& model, Out& out, Progress& progress) {
  for (const auto& rec : model.List<Kind>()) {
    Fields(out, rec);
    if (StepsPerItem(Kind) && !progress.Step()) return false;
  }
  out.I32(model.NextId(Kind));
  return !StepsAfterOnSave(Kind) || progress.Step();
}

// The pictures of one record: their strings are pictures[first, first + count).
struct PictureRecord {
  K kind;
  int record;
  std::size_t first, count;
};
struct GatheredPictures {
  std::vector<std::string_view> pictures;
  std::vector<PictureRecord> records;  // layers with a thumbnail, images, sprites; in file order
};

template <K Kind>
ContainerResult ReadSection(ByteReader& r, int count, ProjectModel& model, Progress& progress,
                            GatheredPictures& gathered, DecodeBudget* budget) {
  In in{r, gathered.pictures, budget};
  for (int i = 0; i < count; ++i) {
    RecordOf<Kind> rec;
    const std::size_t first = gathered.pictures.size();
    Fields(in, rec);
    if (in.overBudget) return ContainerResult::TooLarge;
    if (!r.Ok()) {  // nothing past the first short read
      gathered.pictures.resize(first);
      return ContainerResult::Damaged;
    }
    if (gathered.pictures.size() > first || StepsPerItem(Kind))
      gathered.records.push_back({Kind, model.Count(Kind), first, gathered.pictures.size() - first});
    model.AppendStored<Kind>(std::move(rec));
  }
  int counter = r.GetI32();
  if (!r.Ok()) return ContainerResult::Damaged;
  model.RestoreNextId(Kind, counter);
  if (StepsAfterOnLoad(Kind) && !progress.Step()) return ContainerResult::Cancelled;
  return ContainerResult::Ok;
}

template <K... Kinds>
bool WriteSections(Sections<Kinds...>, const ProjectModel& model, Out& out, Progress& progress) {
  (out.w.Put16(static_cast<std::uint16_t>(model.Count(Kinds))), ...);
  out.w.Put16(kStoredOtherEntries);
  return (WriteSection<Kinds>(model, out, progress) && ...);
}

template <K... Kinds>
std::vector<const QImage*> PicturesToWrite(Sections<Kinds...>, const ProjectModel& model) {
  std::vector<const QImage*> pictures;
  PictureList list{pictures};
  (
      [&] {
        for (const auto& rec : model.List<Kinds>()) Fields(list, rec);
      }(),
      ...);
  return pictures;
}

template <K... Kinds>
ContainerResult ReadSections(Sections<Kinds...>, ByteReader& r, const int* counts, ProjectModel& model,
                             Progress& progress, GatheredPictures& gathered, DecodeBudget* budget) {
  ContainerResult res = ContainerResult::Ok;
  int s = 0;
  ((res = res == ContainerResult::Ok ? ReadSection<Kinds>(r, counts[s++], model, progress, gathered, budget)
                                     : res),
   ...);
  return res;
}

QImage& PictureOf(ProjectModel& model, const PictureRecord& rec, std::size_t i) {
  switch (rec.kind) {
    case K::Layer:
      return model.At<K::Layer>(rec.record).thumbnail;
    case K::Image:
      return model.At<K::Image>(rec.record).picture;
    default:
      return model.At<K::Sprite>(rec.record).frames[i];
  }
}

// Decodes the gathered pictures on the thread pool, a few ahead of the
// records that take them, in file order. Each picture's bytes are taken
// from the budget before it is decoded and given back when it turns out
// not whole, so what is decoded at any time stays within the budget and the
// outcome does not depend on the threads' timing. In a damaged file near
// the budget, a later picture may be judged while an earlier one's share is
// still set aside, and the file is refused rather than opened; so that this
// gives the same answer on every machine, as many pictures are decoded
// ahead whatever the number of threads. Whole files are never affected.
// Steps once per image and per sprite.
class PictureDecoder {
 public:
  // Enough to keep the threads of a common machine busy.
  static constexpr std::size_t kAhead = 16;

  PictureDecoder(const std::vector<std::string_view>& pictures, DecodeBudget* budget)
      : pictures_(pictures), budget_(budget) {}

  // The next picture; a null image when it is not whole. Check
  // Exceeded() after every call.
  struct Decoded {
    QImage image;
    std::string_view raw;
  };
  Decoded Next() {
    while (next_ < pictures_.size() && jobs_.Pending() < kAhead) Start(pictures_[next_++]);
    const std::string_view raw = pictures_[taken_++];
    const InFlight job = inFlight_.front();
    inFlight_.pop_front();
    QImage img = jobs_.Pop();
    if (job.repeat) img = previous_;
    if (img.isNull() && job.reserved > 0) {
      // Not whole after all: what was set aside returns, and the string is
      // judged again against the budget as a whole, in file order.
      budget_->GiveBack(job.reserved);
      img = RawStringToImage(raw, budget_, &memory_);
    }
    previous_ = img;
    return {std::move(img), raw};
  }
  bool Exceeded() const { return budget_ && budget_->Exceeded(); }

 private:
  void Start(std::string_view raw) {
    // A string the same as the one before it (a sprite's repeated frame) is
    // that picture again: it shares its pixels instead of being decoded
    // afresh, though it is taken from the budget as any picture is.
    const bool repeat = next_ > 1 && raw == pictures_[next_ - 2];
    const std::size_t bytes = repeat ? startedBytes_ : raw.empty() ? 0 : RawImageBytes(raw);
    startedBytes_ = bytes;
    if (raw.empty() || (repeat && bytes == 0)) {
      // Nothing, or what was judged never whole just before: none again.
      inFlight_.push_back({0, false});
      jobs_.PushReady({});
      return;
    }
    if (bytes == 0 || bytes > kInflateCap || (budget_ && (Exceeded() || bytes > budget_->Left()))) {
      // Never whole, or more than may be decoded: judged here, in order.
      inFlight_.push_back({0, false});
      jobs_.PushReady(Exceeded() ? QImage{} : RawStringToImage(raw, budget_, &memory_));
      return;
    }
    if (budget_) budget_->Take(bytes);
    inFlight_.push_back({budget_ ? bytes : 0, repeat});
    if (repeat)
      jobs_.PushReady({});
    else
      jobs_.Push([raw, memory = &memory_] { return RawStringToImage(raw, nullptr, memory); });
  }

  struct InFlight {
    std::size_t reserved;  // what it took from the budget
    bool repeat;           // the same string as the picture before: that picture again
  };
  const std::vector<std::string_view>& pictures_;
  DecodeBudget* budget_;
  std::size_t next_ = 0, taken_ = 0;
  std::size_t startedBytes_ = 0;   // RawImageBytes of the string started last
  std::deque<InFlight> inFlight_;  // per job in flight
  QImage previous_;                // the picture handed out last
  PictureMemory memory_;           // the pictures' pixels; they may outlive it
  OrderedJobs<QImage> jobs_;       // last: waits for its jobs before anything they read goes
};

// With kept, each picture that decoded whole is listed there with its
// string, which lies within owner.
struct KeptStrings {
  PictureStrings& strings;
  const std::shared_ptr<const void>& owner;
};

ContainerResult DecodePictures(const GatheredPictures& gathered, ProjectModel& model, Progress& progress,
                               DecodeBudget* budget, KeptStrings* kept) {
  PictureDecoder decoder(gathered.pictures, budget);
  for (const PictureRecord& rec : gathered.records) {
    for (std::size_t i = 0; i < rec.count; ++i) {
      PictureDecoder::Decoded d = decoder.Next();
      if (decoder.Exceeded()) return ContainerResult::TooLarge;
      if (kept && !d.image.isNull()) kept->strings.Add(d.image.cacheKey(), {kept->owner, d.raw});
      PictureOf(model, rec, i) = std::move(d.image);
    }
    if (rec.kind == K::Sprite && !FitFrames(model.At<K::Sprite>(rec.record).frames, budget))
      return ContainerResult::TooLarge;
    if (StepsPerItem(rec.kind) && !progress.Step()) return ContainerResult::Cancelled;
  }
  return ContainerResult::Ok;
}

}  // namespace

ContainerResult WriteProjectContainer(const ProjectModel& model, Progress& progress,
                                      std::vector<ContainerPiece>& pieces, PictureStrings* strings) {
  progress.Start("Save...", model.Count(K::Image) + model.Count(K::Sprite) + kStoredOtherEntries);
  pieces.clear();
  PictureStrings written;
  PictureEncoder encoder(PicturesToWrite(SectionOrder{}, model), strings);
  Out o{{}, encoder, pieces, written};
  if (!WriteSections(SectionOrder{}, model, o, progress)) return ContainerResult::Cancelled;
  for (int page = 0; page < kListKindCount; ++page)
    o.w.Put32(static_cast<std::uint32_t>(model.Zoom(static_cast<K>(page))));
  for (int e = 1; e < kOtherEntryCount; ++e) {
    o.w.PutPackedString(model.Other()[static_cast<std::size_t>(e)]);
    if (!progress.Step()) return ContainerResult::Cancelled;
  }
  pieces.push_back({SharedBytes::Own(o.w.Take()), false});
  if (strings) *strings = std::move(written);
  return ContainerResult::Ok;
}

std::size_t FittingBytes(const std::vector<QImage>& frames) {
  const QSize size = FittedFrameSize(frames);
  const auto fitted = std::count_if(frames.begin(), frames.end(),
                                    [&](const QImage& f) { return f.isNull() || f.size() != size; });
  return static_cast<std::size_t>(fitted) * (PictureBytes(size.width(), size.height()) - kRawHeaderBytes);
}

std::size_t DecodedBytes(const ProjectModel& model) {
  std::size_t bytes = 0;
  for (const QImage* p : PicturesToWrite(SectionOrder{}, model))
    if (!p->isNull()) bytes += PictureBytes(p->width(), p->height());
  for (const SpriteRecord& s : model.Sprites())
    bytes += s.frames.size() * kFrameSlotBytes + FittingBytes(s.frames);
  return bytes;
}

ContainerResult WriteProjectContainer(const ProjectModel& model, Progress& progress, std::string& out) {
  std::vector<ContainerPiece> pieces;
  const ContainerResult res = WriteProjectContainer(model, progress, pieces);
  if (res != ContainerResult::Ok) return res;
  std::size_t size = 0;
  for (const ContainerPiece& p : pieces) size += p.bytes.bytes.size();
  out.clear();
  out.reserve(size);
  for (const ContainerPiece& p : pieces) out += p.bytes.bytes;
  return ContainerResult::Ok;
}

namespace {

ContainerResult ReadContainer(std::string_view bytes, ProjectModel& model, Progress& progress,
                              DecodeBudget* budget, KeptStrings* kept) {
  ByteReader r(bytes);
  int counts[kListKindCount + 1];
  for (int& c : counts) c = r.Get16();
  if (!r.Ok()) return ContainerResult::Damaged;
  // At most nine entries fit the Other list besides the unstored Colors;
  // a file announcing more has the rest ignored.
  const int otherCount = std::min(counts[kListKindCount], kStoredOtherEntries);
  progress.Start("Loading...", otherCount + counts[kSpriteSection] + counts[kImageSection]);
  // Everything but the pictures is read first; the pictures of the records
  // read whole are then decoded, whatever came after them.
  GatheredPictures gathered;
  ContainerResult read = ReadSections(SectionOrder{}, r, counts, model, progress, gathered, budget);
  if (read == ContainerResult::Cancelled || read == ContainerResult::TooLarge) return read;
  for (int page = 0; page < kListKindCount && read == ContainerResult::Ok; ++page) {
    int zoom = r.GetI32();
    if (!r.Ok()) read = ContainerResult::Damaged;
    model.SetZoom(static_cast<K>(page), zoom);  // clamped to the six icon sizes
  }
  int othersRead = 0;
  for (; othersRead < otherCount && read == ContainerResult::Ok; ++othersRead) {
    std::string entry = r.GetPackedString();
    if (!r.Ok()) read = ContainerResult::Damaged;
    model.OtherEntry(othersRead + 1) = std::move(entry);
  }
  if (ContainerResult decoded = DecodePictures(gathered, model, progress, budget, kept);
      decoded != ContainerResult::Ok) {
    return decoded;
  }
  if (read != ContainerResult::Ok) return read;
  for (int e = 0; e < otherCount; ++e)
    if (!progress.Step()) return ContainerResult::Cancelled;
  return ContainerResult::Ok;
}

}  // namespace

ContainerResult ReadProjectContainer(std::string_view bytes, ProjectModel& model, Progress& progress,
                                     DecodeBudget* budget) {
  return ReadContainer(bytes, model, progress, budget, nullptr);
}

ContainerResult ReadProjectContainer(const SharedBytes& bytes, ProjectModel& model, Progress& progress,
                                     DecodeBudget* budget, PictureStrings& strings) {
  PictureStrings loaded;
  KeptStrings kept{loaded, bytes.owner};
  const ContainerResult res = ReadContainer(bytes.bytes, model, progress, budget, &kept);
  if (res == ContainerResult::Ok) strings = std::move(loaded);
  return res;
}

}  // namespace ORV
