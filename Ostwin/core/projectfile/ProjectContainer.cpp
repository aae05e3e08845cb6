#include "projectfile/ProjectContainer.h"

#include <bytestream.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <new>
#include <type_traits>

#include "model/ImageHelpers.h"
#include "projectfile/OrderedJobs.h"
#include "projectfile/ProjectLimits.h"
#include "projectfile/RawImageString.h"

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

// A PackedString of fewer bytes stores its length in one byte.
constexpr std::size_t kShortString = 127;

// Consecutive frames of one sprite stored as the same string: one picture,
// kept and decoded once, that every frame of the run shares.
struct PictureRun {
  std::string_view raw;  // within the load's StringArena
  std::size_t count;
};
// The pictures of one record: their runs are pictures[first, first + count).
struct PictureRecord {
  K kind;
  int record;
  std::size_t first, count;
};
struct GatheredPictures {
  std::vector<PictureRun> pictures;
  std::vector<PictureRecord> records;  // layers with a thumbnail, images, sprites; in file order
};

// What the reader takes from the load's budget for what it keeps, beyond
// the pictures' pixels: each string it keeps and, per sprite, each frame's
// image in the list. The writer counts the same as it writes (Out).
constexpr std::size_t KeptPictureBytes(std::size_t stringBytes) { return stringBytes + sizeof(PictureRun); }
constexpr std::size_t FrameListBytes(std::size_t frames) { return frames * sizeof(QImage); }

// Writes the container as pieces: the larger pictures' strings each in a
// piece of its own, moved there from the encoder, and the bytes between
// them, so that no picture is copied on the way to the file. Counts what
// the reader will take from its budget for it (In, PictureDecoder and
// FitFrames), from the same strings.
struct Out {
  ByteWriter w;  // the bytes since the last piece
  PictureEncoder& encoder;
  std::vector<ContainerPiece>& pieces;
  PictureStrings& written;
  std::size_t reading = 0;
  void Str(const std::string& s) {
    reading += s.size();
    w.PutPackedString(s);
  }
  void I32(const int& v) { w.Put32(static_cast<std::uint32_t>(v)); }
  void U16(const std::uint16_t& v) { w.Put16(v); }
  void U8(const std::uint8_t& v) { w.Put8(v); }
  void Origin(const int& v) { w.Put16(static_cast<std::uint16_t>(v)); }
  void Image(const QImage& img) { Picture(img, nullptr); }
  // Writes the picture's string; before: the string of the frame before it
  // in the same sprite, whose run it joins when it is the same. Gives the
  // string written.
  SharedBytes Picture(const QImage& img, const SharedBytes* before) {
    PictureEncoder::Encoded e = encoder.Next();
    written.Add(e.key, e.raw);
    if (!before || before->bytes != e.raw.bytes) reading += KeptPictureBytes(e.raw.bytes.size());
    if (!img.isNull()) reading += PictureBytes(img.width(), img.height());
    SharedBytes raw = e.raw;
    if (e.raw.bytes.size() < kStoreApartFrom) {
      w.PutPackedString(e.raw.bytes);
      return raw;
    }
    w.PutPackedLength(e.raw.bytes.size());
    pieces.push_back({SharedBytes::Own(w.Take()), false});
    pieces.push_back({std::move(e.raw), true, e.checksum});
    w = ByteWriter{};
    return raw;
  }
  void Thumbnail(const QImage& img) {
    if (StoresThumbnail(img))
      Image(img);
    else
      w.PutPackedString({});
  }
  void Frames(const std::vector<QImage>& frames) {
    w.Put32(static_cast<std::uint32_t>(frames.size()));
    reading += FrameListBytes(frames.size()) + FittingBytes(frames);
    std::optional<SharedBytes> before;
    for (const QImage& f : frames) before = Picture(f, before ? &*before : nullptr);
  }
};

// The container's bytes as they arrive from a source, field by field: a
// small window over the source for the fields, and longer strings read
// straight from the source into where they are kept, so that the container
// is never in memory whole. As ByteReader, the first read past the end
// fails it for good, and that read and every later one yield zeros.
class ContainerStream {
 public:
  explicit ContainerStream(const ZSource& source) : source_(source) {}
  std::uint8_t Get8() { return Need(1) ? static_cast<std::uint8_t>(window_[at_++]) : 0; }
  std::uint16_t Get16() {
    if (!Need(2)) return 0;
    const std::uint16_t lo = Get8();
    return static_cast<std::uint16_t>(lo | Get8() << 8);
  }
  std::uint32_t Get32() {
    if (!Need(4)) return 0;
    const std::uint32_t lo = Get16();
    return lo | static_cast<std::uint32_t>(Get16()) << 16;
  }
  int GetI32() { return static_cast<std::int32_t>(Get32()); }
  int GetI16() { return static_cast<std::int16_t>(Get16()); }
  // A PackedString's length, read leniently as ByteReader does: after 0xFF
  // a 32-bit length whose top bit, which writers of the long form may set,
  // is dropped.
  std::size_t GetPackedLength() {
    const std::uint32_t first = Get8();
    return first == 0xFF ? Get32() & 0x7FFFFFFFu : first;
  }
  // The next n bytes into to; false, and failed, when the source ends first.
  bool Read(char* to, std::size_t n) {
    if (!ok_) return false;
    const std::size_t early = std::min(n, end_ - at_);
    std::copy_n(window_.get() + at_, early, to);
    at_ += early;
    if (early == n) return true;
    // What is short of a window goes through the window, in fewer calls.
    if (n - early < kWindow / 2) return Need(n - early) && Read(to + early, n - early);
    for (std::size_t got = early; got < n;) {
      const std::size_t more = source_(to + got, n - got);
      if (more == 0) return Fail(), false;
      got += more;
    }
    return true;
  }
  // How many copies of pattern (at most half a window) follow, up to most;
  // they are read.
  std::size_t SkipCopies(std::string_view pattern, std::size_t most) {
    const std::size_t p = pattern.size();
    std::size_t copies = 0, stride = 1;
    while (copies < most && Has(p) && std::equal(pattern.begin(), pattern.end(), window_.get() + at_)) {
      // The copies after this one in a single comparison: bytes that
      // repeat themselves one pattern further on. The stride doubles while
      // it holds, so that a long run takes few comparisons and a short one
      // no long comparison.
      std::size_t k = std::min({stride, most - copies, (end_ - at_) / p});
      while (k > 1 && std::memcmp(window_.get() + at_ + p, window_.get() + at_, (k - 1) * p) != 0) k /= 2;
      stride = k == stride ? stride * 2 : 1;
      at_ += k * p;
      copies += k;
    }
    return copies;
  }
  bool Ok() const { return ok_; }
  void Fail() { ok_ = false; }

 private:
  static constexpr std::size_t kWindow = std::size_t{64} << 10;
  // True when at least n bytes are in the window, refilled as far as the
  // source goes; never fails the stream.
  bool Has(std::size_t n) {
    if (end_ - at_ >= n) return true;
    if (!ok_) return false;
    std::copy(window_.get() + at_, window_.get() + end_, window_.get());
    end_ -= at_;
    at_ = 0;
    while (end_ < n) {
      const std::size_t more = source_(window_.get() + end_, kWindow - end_);
      if (more == 0) return false;
      end_ += more;
    }
    return true;
  }
  // At least n (at most half a window) bytes in the window.
  bool Need(std::size_t n) {
    if (ok_ && Has(n)) return true;
    return Fail(), false;
  }

  const ZSource& source_;
  std::unique_ptr<char[]> window_ = std::make_unique_for_overwrite<char[]>(kWindow);
  std::size_t at_ = 0, end_ = 0;
  bool ok_ = true;
};

// The picture strings a load keeps, written one after another into blocks
// that never move, so that every kept string stays where it was written;
// the blocks live as long as the arena, which the loaded pictures' strings
// share (see PictureStrings). A block is address space that the system
// backs as it is written, by huge pages where it offers them: a large
// project's strings then take a few page faults instead of one per small
// page, which on a virtual machine cost more than the reading itself.
class StringArena {
 public:
  static constexpr std::size_t kBlock = std::size_t{32} << 20;
  // Strings up to this size lie in the blocks; longer ones apart.
  static constexpr std::size_t kInBlock = kBlock / 4;

  StringArena() = default;
  StringArena(const StringArena&) = delete;
  StringArena& operator=(const StringArena&) = delete;
  ~StringArena() {
    for (char* block : blocks_) munmap(block, kBlock);
  }

  // Room for n bytes (at most kInBlock) that the caller fills; it stays
  // where it is. Throws std::bad_alloc when no block can be had.
  char* Room(std::size_t n) {
    if (n > left_) {
      void* at = mmap(nullptr, kBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (at == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
      madvise(at, kBlock, MADV_HUGEPAGE);  // only advice: refused, the pages are the small ones
#endif
      next_ = blocks_.emplace_back(static_cast<char*>(at));
      left_ = kBlock;
    }
    char* at = next_;
    next_ += n;
    left_ -= n;
    return at;
  }
  // Keeps s, copied into a block when it is short.
  std::string_view Keep(std::string&& s) {
    if (s.size() > kInBlock) return own_.emplace_back(std::move(s));
    char* at = Room(s.size());
    std::copy(s.begin(), s.end(), at);
    return {at, s.size()};
  }

 private:
  std::vector<char*> blocks_;    // each kBlock bytes, mapped
  std::deque<std::string> own_;  // a deque: the strings kept already stay where they are
  char* next_ = nullptr;
  std::size_t left_ = 0;
};

// Reads every field but the pictures, whose strings it keeps, per record in
// field order, for decoding once the whole container has been read. Every
// string kept is taken from the budget before it is read.
struct In {
  ContainerStream& r;
  GatheredPictures& gathered;
  StringArena& arena;
  DecodeBudget& budget;
  std::size_t recordFirst = 0;  // the current record's first run
  std::string candidate{};      // a frame that may repeat the run before it
  bool overBudget = false;

  bool Charge(std::size_t bytes) {
    if (budget.Take(bytes)) return true;
    overBudget = true;
    r.Fail();
    return false;
  }
  void Str(std::string& s) {
    const std::size_t n = r.GetPackedLength();
    if (r.Ok()) ReadKept(s, n);
  }
  // A string of n bytes that is kept, taken from the budget. It is made as
  // its bytes arrive, in pieces that double, each taken before it is read:
  // a string that claims more than the file holds is damaged rather than
  // too large, and never more is made than twice what the file holds.
  bool ReadKept(std::string& s, std::size_t n) {
    s.clear();
    return ReadPieces(n, [&s](std::size_t at, std::size_t piece) {
      s.resize(at + piece);
      return s.data() + at;
    });
  }
  // As ReadKept, into room for n bytes that is there already.
  bool ReadKept(char* room, std::size_t n) {
    return ReadPieces(n, [room](std::size_t at, std::size_t) { return room + at; });
  }
  // Reads n bytes in the doubling pieces, each taken from the budget and
  // then made room for by to(at, piece).
  template <class To>
  bool ReadPieces(std::size_t n, const To& to) {
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    for (std::size_t at = 0; at < n;) {
      const std::size_t piece = std::min(std::max(kPiece, at), n - at);
      if (!Charge(piece) || !r.Read(to(at, piece), piece)) return false;
      at += piece;
    }
    return true;
  }
  void I32(int& v) { v = r.GetI32(); }
  void U16(std::uint16_t& v) { v = r.Get16(); }
  void U8(std::uint8_t& v) { v = r.Get8(); }
  void Origin(int& v) { v = r.GetI16(); }  // sign-extended: 0xFFFF is -1
  void Image(QImage&) { Picture(r.GetPackedLength(), false); }
  void Thumbnail(QImage&) {
    if (const std::size_t n = r.GetPackedLength(); n > 0) Picture(n, false);
  }
  // The frames' list is made once the whole file has been judged
  // (DecodePictures), from the runs.
  void Frames(std::vector<QImage>&) {
    const std::uint32_t n = r.Get32();
    // A frame is one length byte in the file but an image in memory, so
    // the count is held to what a save writes (16 bits) and the frames'
    // list is taken from the budget as soon as its count is known.
    if (n > static_cast<std::uint32_t>(kMaxItemsPerKind)) r.Fail();
    if (!r.Ok() || !Charge(FrameListBytes(n))) return;
    // A run of short strings is counted as the copies of the bytes that
    // store one of them, without reading each.
    std::string stored;
    for (std::uint32_t i = 0; i < n && r.Ok(); ++i) {
      if (!stored.empty()) {
        const std::size_t copies = r.SkipCopies(stored, n - i);
        gathered.pictures.back().count += copies;
        i += static_cast<std::uint32_t>(copies);
        if (i == n) break;
      }
      Picture(r.GetPackedLength(), true);
      const std::string_view last =
          gathered.pictures.size() > recordFirst ? gathered.pictures.back().raw : "";
      stored.clear();
      if (gathered.pictures.size() > recordFirst && last.size() < kShortString) {
        stored += static_cast<char>(last.size());
        stored += last;
      }
    }
  }
  // A picture's string of n bytes; inSprite: a frame, which joins the run
  // before it when it is the same string.
  void Picture(std::size_t n, bool inSprite) {
    if (!r.Ok()) return;
    PictureRun* before =
        inSprite && gathered.pictures.size() > recordFirst ? &gathered.pictures.back() : nullptr;
    if (before && before->raw.size() == n) {
      // No larger than a string kept already: read aside and compared.
      candidate.resize(n);
      if (!r.Read(candidate.data(), n)) return;
      if (candidate == before->raw) {
        ++before->count;
        return;
      }
      if (!Charge(KeptPictureBytes(n))) return;
      gathered.pictures.push_back({arena.Keep(std::move(candidate)), 1});
      return;
    }
    if (!Charge(KeptPictureBytes(0))) return;
    if (n <= StringArena::kInBlock) {
      // Read straight into where it is kept: a short string claimed past
      // the file's end costs address space, never memory.
      char* room = arena.Room(n);
      if (ReadKept(room, n)) gathered.pictures.push_back({{room, n}, 1});
      return;
    }
    std::string raw;
    if (ReadKept(raw, n)) gathered.pictures.push_back({arena.Keep(std::move(raw)), 1});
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

template <K Kind>
ContainerResult ReadSection(In& in, int count, ProjectModel& model, Progress& progress) {
  GatheredPictures& gathered = in.gathered;
  for (int i = 0; i < count; ++i) {
    RecordOf<Kind> rec;
    const std::size_t first = gathered.pictures.size();
    in.recordFirst = first;
    Fields(in, rec);
    if (in.overBudget) return ContainerResult::TooLarge;
    if (!in.r.Ok()) {  // nothing past the first short read
      gathered.pictures.resize(first);
      return ContainerResult::Damaged;
    }
    if (gathered.pictures.size() > first || StepsPerItem(Kind))
      gathered.records.push_back({Kind, model.Count(Kind), first, gathered.pictures.size() - first});
    model.AppendStored<Kind>(std::move(rec));
  }
  int counter = in.r.GetI32();
  if (!in.r.Ok()) return ContainerResult::Damaged;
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
ContainerResult ReadSections(Sections<Kinds...>, In& in, const int* counts, ProjectModel& model,
                             Progress& progress) {
  ContainerResult res = ContainerResult::Ok;
  int s = 0;
  ((res = res == ContainerResult::Ok ? ReadSection<Kinds>(in, counts[s++], model, progress) : res), ...);
  return res;
}

// A layer's thumbnail or an image's picture.
QImage& PictureOf(ProjectModel& model, const PictureRecord& rec) {
  return rec.kind == K::Layer ? model.At<K::Layer>(rec.record).thumbnail
                              : model.At<K::Image>(rec.record).picture;
}

// What each gathered picture holds when it is whole, from its string's
// header: its size when the reader decodes a picture that large, else an
// empty size (the picture is never whole and loads empty).
std::vector<QSize> ClaimedSizes(const std::vector<PictureRun>& pictures) {
  std::vector<QSize> sizes;
  sizes.reserve(pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const std::string_view raw = pictures[i].raw;
    QSize size = i > 0 && raw == pictures[i - 1].raw ? sizes.back() : RawImageSize(raw);
    if (!size.isEmpty() && !PictureAdmitted(size.width(), size.height())) size = QSize();
    sizes.push_back(size);
  }
  return sizes;
}

// Whether what decoding the pictures takes from the budget, when every one
// whose size is claimed is whole (as in every file the writer writes),
// fits in what is left: each picture and each frame of a run (see
// PictureDecoder), and per sprite the frames fitted to its size
// (FitFrames). Judged before any picture is made, so that a file claiming
// more than it may keep is refused at the cost of reading the pictures'
// headers.
bool ClaimsFit(const GatheredPictures& gathered, const std::vector<QSize>& sizes, std::size_t left) {
  const auto take = [&left](std::size_t bytes, std::size_t count) {
    if (count > 0 && bytes > left / count) return false;
    left -= bytes * count;
    return true;
  };
  for (std::size_t i = 0; i < sizes.size(); ++i)
    if (!sizes[i].isEmpty() &&
        !take(PictureBytes(sizes[i].width(), sizes[i].height()), gathered.pictures[i].count))
      return false;
  for (const PictureRecord& rec : gathered.records) {
    if (rec.kind != K::Sprite) continue;
    const auto begin = sizes.begin() + static_cast<std::ptrdiff_t>(rec.first);
    const auto end = begin + static_cast<std::ptrdiff_t>(rec.count);
    const auto whole = std::find_if(begin, end, [](const QSize& s) { return !s.isEmpty(); });
    const QSize size = whole == end ? QSize(1, 1) : *whole;
    std::size_t fitted = 0;
    for (auto it = begin; it != end; ++it)
      if (*it != size) fitted += gathered.pictures[static_cast<std::size_t>(it - sizes.begin())].count;
    if (!take(PictureBytes(size.width(), size.height()) - kRawHeaderBytes, fitted)) return false;
  }
  return true;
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

  // sizes: ClaimedSizes of the pictures.
  PictureDecoder(const std::vector<PictureRun>& pictures, const std::vector<QSize>& sizes,
                 DecodeBudget* budget)
      : pictures_(pictures), sizes_(sizes), budget_(budget) {}

  // The next picture; a null image when it is not whole. Check
  // Exceeded() after every call.
  struct Decoded {
    QImage image;
    std::string_view raw;
  };
  Decoded Next() {
    while (next_ < pictures_.size() && jobs_.Pending() < kAhead) Start(next_++);
    const std::string_view raw = pictures_[taken_++].raw;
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
  void Start(std::size_t i) {
    // A string the same as the one before it (the same picture in the next
    // record) is that picture again: it shares its pixels instead of being
    // decoded afresh, though it is taken from the budget as any picture is.
    const PictureRun& run = pictures_[i];
    const std::string_view raw = run.raw;
    const bool repeat = i > 0 && raw == pictures_[i - 1].raw;
    const QSize size = sizes_[i];
    const std::size_t bytes = size.isEmpty() ? 0 : PictureBytes(size.width(), size.height());
    if (raw.empty() || (repeat && bytes == 0)) {
      // Nothing, or what was judged never whole just before: none again.
      inFlight_.push_back({0, false});
      jobs_.PushReady({});
      return;
    }
    if (bytes == 0 || (budget_ && (Exceeded() || bytes > budget_->Left()))) {
      // Never whole, or more than may be decoded: judged here, in order.
      inFlight_.push_back({0, false});
      jobs_.PushReady(Exceeded() ? QImage{} : RawStringToImage(raw, budget_, &memory_));
      return;
    }
    // Every frame of a run is taken as a picture of its own: each is one
    // wherever frames are handled one by one (a game's frame strip, an
    // edit), so a file's pictures stay in proportion to its size.
    const std::size_t all = bytes * run.count;
    if (budget_ && !budget_->Take(all)) {
      inFlight_.push_back({0, false});
      jobs_.PushReady({});
      return;
    }
    inFlight_.push_back({budget_ ? all : 0, repeat});
    if (repeat)
      jobs_.PushReady({});
    else
      jobs_.Push([raw, memory = &memory_] { return RawStringToImage(raw, nullptr, memory); });
  }

  struct InFlight {
    std::size_t reserved;  // what it took from the budget
    bool repeat;           // the same string as the picture before: that picture again
  };
  const std::vector<PictureRun>& pictures_;
  const std::vector<QSize>& sizes_;
  DecodeBudget* budget_;
  std::size_t next_ = 0, taken_ = 0;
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
  const std::vector<QSize> sizes = ClaimedSizes(gathered.pictures);
  if (budget && !ClaimsFit(gathered, sizes, budget->Left())) return ContainerResult::TooLarge;
  PictureDecoder decoder(gathered.pictures, sizes, budget);
  for (const PictureRecord& rec : gathered.records) {
    if (rec.kind == K::Sprite) {
      std::size_t frames = 0;
      for (std::size_t i = 0; i < rec.count; ++i) frames += gathered.pictures[rec.first + i].count;
      model.At<K::Sprite>(rec.record).frames.resize(frames);
    }
    std::ptrdiff_t frame = 0;
    for (std::size_t i = 0; i < rec.count; ++i) {
      PictureDecoder::Decoded d = decoder.Next();
      if (decoder.Exceeded()) return ContainerResult::TooLarge;
      if (kept && !d.image.isNull()) kept->strings.Add(d.image.cacheKey(), {kept->owner, d.raw});
      if (rec.kind != K::Sprite) {
        PictureOf(model, rec) = std::move(d.image);
        continue;
      }
      // The frames of a run share the one picture.
      const auto run = static_cast<std::ptrdiff_t>(gathered.pictures[rec.first + i].count);
      std::fill_n(model.At<K::Sprite>(rec.record).frames.begin() + frame, run, d.image);
      frame += run;
    }
    if (rec.kind == K::Sprite && !FitFrames(model.At<K::Sprite>(rec.record).frames, budget))
      return ContainerResult::TooLarge;
    if (StepsPerItem(rec.kind) && !progress.Step()) return ContainerResult::Cancelled;
  }
  return ContainerResult::Ok;
}

}  // namespace

ContainerResult WriteProjectContainer(const ProjectModel& model, Progress& progress,
                                      std::vector<ContainerPiece>& pieces, PictureStrings* strings,
                                      std::size_t* readingBytes) {
  progress.Start("Save...", model.Count(K::Image) + model.Count(K::Sprite) + kStoredOtherEntries);
  pieces.clear();
  PictureStrings written;
  PictureEncoder encoder(PicturesToWrite(SectionOrder{}, model), strings);
  Out o{{}, encoder, pieces, written};
  if (!WriteSections(SectionOrder{}, model, o, progress)) return ContainerResult::Cancelled;
  for (int page = 0; page < kListKindCount; ++page)
    o.w.Put32(static_cast<std::uint32_t>(model.Zoom(static_cast<K>(page))));
  for (int e = 1; e < kOtherEntryCount; ++e) {
    o.Str(model.Other()[static_cast<std::size_t>(e)]);
    if (!progress.Step()) return ContainerResult::Cancelled;
  }
  pieces.push_back({SharedBytes::Own(o.w.Take()), false});
  if (strings) *strings = std::move(written);
  if (readingBytes) *readingBytes = o.reading;
  return ContainerResult::Ok;
}

std::size_t FittingBytes(const std::vector<QImage>& frames) {
  const QSize size = FittedFrameSize(frames);
  const auto fitted = std::count_if(frames.begin(), frames.end(),
                                    [&](const QImage& f) { return f.isNull() || f.size() != size; });
  return static_cast<std::size_t>(fitted) * (PictureBytes(size.width(), size.height()) - kRawHeaderBytes);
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

ContainerResult ReadContainer(const ZSource& source, ProjectModel& model, Progress& progress,
                              DecodeBudget& budget, PictureStrings* strings) {
  ContainerStream r(source);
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
  const auto arena = std::make_shared<StringArena>();
  In in{r, gathered, *arena, budget};
  ContainerResult read = ReadSections(SectionOrder{}, in, counts, model, progress);
  if (read == ContainerResult::Cancelled || read == ContainerResult::TooLarge) return read;
  for (int page = 0; page < kListKindCount && read == ContainerResult::Ok; ++page) {
    int zoom = r.GetI32();
    if (!r.Ok()) read = ContainerResult::Damaged;
    model.SetZoom(static_cast<K>(page), zoom);  // clamped to the six icon sizes
  }
  int othersRead = 0;
  for (; othersRead < otherCount && read == ContainerResult::Ok; ++othersRead) {
    std::string entry;
    in.Str(entry);
    if (in.overBudget) return ContainerResult::TooLarge;
    if (!r.Ok()) read = ContainerResult::Damaged;
    model.OtherEntry(othersRead + 1) = std::move(entry);
  }
  PictureStrings loaded;
  const std::shared_ptr<const void> owner = arena;
  KeptStrings kept{loaded, owner};
  if (ContainerResult decoded = DecodePictures(gathered, model, progress, &budget, strings ? &kept : nullptr);
      decoded != ContainerResult::Ok) {
    return decoded;
  }
  if (read != ContainerResult::Ok) return read;
  for (int e = 0; e < otherCount; ++e)
    if (!progress.Step()) return ContainerResult::Cancelled;
  if (strings) *strings = std::move(loaded);
  return ContainerResult::Ok;
}

}  // namespace

ContainerResult ReadProjectContainer(std::string_view bytes, ProjectModel& model, Progress& progress,
                                     DecodeBudget* budget) {
  DecodeBudget unbounded(SIZE_MAX);
  const ZSource source = [&bytes](char* to, std::size_t n) {
    n = std::min(n, bytes.size());
    std::copy_n(bytes.data(), n, to);
    bytes.remove_prefix(n);
    return n;
  };
  return ReadContainer(source, model, progress, budget ? *budget : unbounded, nullptr);
}

ContainerResult ReadProjectContainer(const ZSource& source, ProjectModel& model, Progress& progress,
                                     DecodeBudget& budget, PictureStrings& strings) {
  return ReadContainer(source, model, progress, budget, &strings);
}

}  // namespace ORV
