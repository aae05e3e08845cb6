#include "projectfile/ProjectContainer.h"

#include <bytestream.h>

#include <algorithm>
#include <deque>
#include <new>
#include <ranges>
#include <span>
#include <type_traits>

#include "model/ImageHelpers.h"
#include "projectfile/BlockMemory.h"
#include "projectfile/ContainerStream.h"
#include "projectfile/OrderedJobs.h"
#include "projectfile/ProjectLimits.h"
#include "projectfile/RawImageString.h"

namespace ORV {

namespace {

using GUI_EX::ByteWriter;
using K = ResourceKind;

static_assert(sizeof(QImage) <= kFrameEntryBytes);

// Other entries 1..9 are stored; entry 0 never is.
constexpr int kStoredOtherEntries = kOtherEntryCount - 1;
// What a byte of each stored Other entry costs: the static variables and
// the game's settings become the main script; the others are shown in
// their pages only.
constexpr ByteCost OtherEntryCost(int entry) {
  switch (entry) {
    case kOtherStatic:
      return kStaticCost;
    case kOtherGameSetting:
      return kScriptCost;
    case kOtherGameInfo:
      return kInfoCost;
    case kOtherGuiCreator:
      return kDesignCost;
    case kOtherPlugIn:
      return kPlugInCost;
    default:
      return kDataCost;
  }
}

// The sections in file order; each is followed by its kind's counter.
template <K... Kinds>
struct Sections {};
using SectionOrder = Sections<K::Script, K::Object, K::Font, K::Particle, K::Animation, K::Layer, K::Image,
                              K::Sprite, K::Sound>;
constexpr int kImageSection = 6;
constexpr int kSpriteSection = 7;

// The size every frame of a sprite gets on reading: the first whole
// frame's, 1 x 1 when none is whole.
template <class Sizes>
QSize FittedFrameSize(const Sizes& sizes) {
  for (const QSize size : sizes)
    if (!size.isEmpty()) return size;
  return {1, 1};
}

// What fitting a sprite's frames of these sizes (empty: not whole) to one
// size keeps: a whole frame for each frame not whole or not of the first
// whole frame's size, counted as often as count(i) says frame i stands.
template <class Sizes, class Count>
std::size_t FittingBytes(const Sizes& sizes, const Count& count) {
  const QSize size = FittedFrameSize(sizes);
  std::size_t fitted = 0, i = 0;
  for (const QSize s : sizes) {
    if (s != size) fitted += count(i);  // never whole, or of another size
    ++i;
  }
  const std::size_t frame = PictureBytes(size.width(), size.height()) - kRawHeaderBytes;
  return fitted > SIZE_MAX / frame ? SIZE_MAX : fitted * frame;
}

// Frames that did not decode become transparent and a frame of another size
// is copied, as far as it overlaps, into a transparent frame of the first
// good frame's size (never scaled up), so every frame has one size. Each
// fitted frame is a whole frame in memory; all of them are taken from the
// budget before any is made, beyond what was taken for them already
// (taken: what the frames' claims made them take); false when the budget
// refuses them.
bool FitFrames(std::vector<QImage>& frames, DecodeBudget& budget, std::size_t taken) {
  const auto sizes = frames | std::views::transform([](const QImage& f) { return f.size(); });
  const std::size_t fitting = FittingBytes(sizes, [](std::size_t) { return std::size_t{1}; });
  if (fitting == 0) return true;
  if (fitting > taken && (!budget.Take(fitting - taken) || !budget.Fits())) return false;
  const QSize size = FittedFrameSize(sizes);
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
    QSize claim;             // RawImageSize of raw, as the reader will read it
  };
  PictureEncoder(std::vector<const QImage*> pictures, const PictureStrings* known)
      : pictures_(std::move(pictures)), known_(known) {}
  Encoded Next() {
    while (next_ < pictures_.size() && jobs_.Pending() < OrderedJobs<Encoded>::Ahead() &&
           repeats_.size() < kLookAhead) {
      // A shallow copy: should the picture change while the job runs, the
      // change detaches it and the job still reads the picture as it was.
      QImage picture = *pictures_[next_];
      // The same picture as the one before it (the frames of a sprite's
      // run share theirs) is handed out again, never encoded again: a
      // sprite of 65,535 such frames is one job, not 65,535.
      const bool repeat = next_ > 0 && picture.cacheKey() == lastKey_;
      lastKey_ = picture.cacheKey();
      ++next_;
      repeats_.push_back(repeat);
      if (repeat) continue;
      jobs_.Push([picture, known = known_] {
        std::optional<SharedBytes> raw;
        if (known) raw = known->Find(picture);
        if (!raw) raw = SharedBytes::Own(ImageToRawString(picture));
        return Encoded{picture.cacheKey(), *raw, ZChecksum(kZChecksumStart, raw->bytes),
                       RawImageSize(raw->bytes)};
      });
    }
    const bool repeat = repeats_.front();
    repeats_.pop_front();
    if (!repeat) last_ = jobs_.Pop();
    return last_;
  }

 private:
  static constexpr std::size_t kLookAhead = 4096;
  std::vector<const QImage*> pictures_;
  const PictureStrings* known_;
  std::size_t next_ = 0;
  qint64 lastKey_ = 0;        // of the picture looked at last
  std::deque<bool> repeats_;  // of the pictures looked at and not handed out: each the same as the one before
  Encoded last_{};            // handed out last
  OrderedJobs<Encoded> jobs_;  // last: waits for its jobs before the pictures' list goes
};

// The writing and the reading side of one field codec: Fields(io, record)
// below names each field once, so writer and reader cannot drift apart.
// A third side lists the pictures that the writer will encode, in its order.
struct PictureList {
  std::vector<const QImage*>& pictures;
  void Str(const std::string&, ByteCost) {}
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

// One picture string and the frames it stands for: consecutive frames of
// one sprite stored as the same string are one picture, kept and decoded
// once, that every frame of the run shares.
struct PictureRun {
  std::string_view raw;  // reading: within the load's BlockMemory; writing: none
  QSize claim;           // RawImageSize of the string: empty when it never decodes
  std::size_t count;
};
// The pictures of one record: their runs are pictures[first, first + count).
struct PictureRecord {
  K kind;
  int record;
  std::size_t first, count;
};

// The pictures of a container and what they are charged, gathered alike by
// the writer as it writes and by the reader as it reads, so that both
// charge the same amounts: per picture string its bytes and what is kept
// for it (kPictureRecordBytes), before it is read; once read, what it backs
// by its length (DecodeBudget::Back), which the reader corrects once the
// pictures are decoded and their streams known; and once all are read, per
// frame its pixels and per sprite its fitted frames (TakePixels).
struct GatheredPictures {
  std::vector<PictureRun> pictures;
  std::vector<PictureRecord> records;  // layers with a thumbnail, images, sprites; in file order

  // A new run of a string of n bytes, once read.
  void AddString(DecodeBudget& budget, std::size_t n, std::string_view raw, QSize claim) {
    budget.Back(n, ClaimBytes(claim));
    pictures.push_back({raw, claim, 1});
  }
  static std::size_t ClaimBytes(QSize claim) {
    return claim.isEmpty() ? 0 : PictureBytes(claim.width(), claim.height());
  }
  // What a record's frames keep fitted to one size, as their claims have
  // them.
  std::size_t ClaimedFitting(const PictureRecord& rec) const {
    const auto runs = std::span(pictures).subspan(rec.first, rec.count);
    return FittingBytes(runs | std::views::transform(&PictureRun::claim),
                        [&runs](std::size_t i) { return runs[i].count; });
  }
  // What decoding the pictures keeps when every one whose size is claimed is
  // whole, as in every file the writer writes: each frame's pixels (a frame
  // of a run as a picture of its own: it is one wherever frames are handled
  // one by one, in a game's frame strip or an edit, so that what a file
  // makes stays in proportion to what it holds) and the sprites' fitted
  // frames. Taken before any picture is made; false when the budget
  // refuses it.
  bool TakePixels(DecodeBudget& budget) const {
    for (const PictureRun& run : pictures) {
      const std::size_t bytes = ClaimBytes(run.claim);
      if (!budget.Take(run.count > 0 && bytes > SIZE_MAX / run.count ? SIZE_MAX : bytes * run.count))
        return false;
    }
    for (const PictureRecord& rec : records)
      if (rec.kind == K::Sprite && !budget.Take(ClaimedFitting(rec))) return false;
    return budget.Fits();
  }
};

// Writes the container as pieces: the larger pictures' strings each in a
// piece of its own, moved there from the encoder, and the bytes between
// them, so that no picture is copied on the way to the file. Charges budget
// what the reader will charge for it, from the same strings.
struct Out {
  ByteWriter w;  // the bytes since the last piece
  PictureEncoder& encoder;
  std::vector<ContainerPiece>& pieces;
  PictureStrings& written;
  DecodeBudget& budget;
  GatheredPictures gathered{};
  SharedBytes previous{};  // the string written last
  std::size_t kept = 0;    // the bytes of the strings the reader keeps
  void Str(const std::string& s, ByteCost cost) {
    budget.Carry(cost, s.size());
    kept += s.size();
    w.PutPackedString(s);
  }
  void I32(const int& v) { w.Put32(static_cast<std::uint32_t>(v)); }
  void U16(const std::uint16_t& v) { w.Put16(v); }
  void U8(const std::uint8_t& v) { w.Put8(v); }
  void Origin(const int& v) { w.Put16(static_cast<std::uint16_t>(v)); }
  void Image(const QImage&) { Picture(false); }
  // Writes the next picture's string; inSprite: a frame, which joins the
  // run before it when it is the same string.
  void Picture(bool inSprite) {
    PictureEncoder::Encoded e = encoder.Next();
    written.Add(e.key, e.raw);
    if (inSprite && previous.bytes == e.raw.bytes) {
      ++gathered.pictures.back().count;
    } else {
      budget.Take(kPictureRecordBytes + e.raw.bytes.size());
      kept += e.raw.bytes.size();
      gathered.AddString(budget, e.raw.bytes.size(), {}, e.claim);
    }
    previous = e.raw;
    if (e.raw.bytes.size() < kStoreApartFrom) {
      w.PutPackedString(e.raw.bytes);
      return;
    }
    w.PutPackedLength(e.raw.bytes.size());
    Cut();
    pieces.push_back({std::move(e.raw), true, e.checksum});
  }
  void Thumbnail(const QImage& img) {
    if (StoresThumbnail(img))
      Image(img);
    else
      w.PutPackedString({});
  }
  void Frames(const std::vector<QImage>& frames) {
    w.Put32(static_cast<std::uint32_t>(frames.size()));
    budget.Take(frames.size() * kFrameEntryBytes, Carried::Records);
    const std::size_t first = gathered.pictures.size();
    for (std::size_t f = 0; f < frames.size(); ++f) Picture(f > 0);
    gathered.records.push_back({K::Sprite, 0, first, gathered.pictures.size() - first});
  }
  // Ends the piece of the bytes since the last one.
  void Cut() {
    pieces.push_back({SharedBytes::Own(w.Take()), false});
    w = ByteWriter{};
  }
};

// Reads every field but the pictures, whose strings it keeps, per record in
// field order, for decoding once the whole container has been read. What is
// kept and what it will cost after the open is charged before it is read:
// a string at its claimed length, so that it is made once at its size and
// read straight into place, never grown by copying.
struct In {
  ContainerStream& r;
  GatheredPictures& gathered;
  BlockMemory& strings;  // where the pictures' strings are kept
  DecodeBudget& budget;
  std::size_t recordFirst = 0;  // the current record's first run

  bool Charge(std::size_t bytes, Carried what) {
    if (budget.Take(bytes, what)) return true;
    r.Refuse();
    return false;
  }
  // Charges the next n bytes, which will be kept, at what they cost (each
  // at least one byte of the account): false, and the stream over budget,
  // when the budget refuses them.
  bool Prepay(ByteCost cost, std::size_t n, std::size_t beside = 0) {
    const std::size_t early = r.Buffered(n);
    const std::size_t all = n > SIZE_MAX / cost.perByte ? SIZE_MAX : n * cost.perByte;
    if (!Charge(all - early + beside, cost.what)) return false;
    r.Prepay(n);
    return true;
  }
  // A string kept in the model. Its claim is charged before it is made;
  // its room is filled as the bytes arrive, so that a string that claims
  // more than the file holds touches no more than the file held.
  void Str(std::string& s, ByteCost cost) {
    const std::size_t n = r.GetPackedLength();
    if (!r.MayHold(n)) r.Fail();
    if (!r.Ok() || !Prepay(cost, n)) return;
    s.clear();
    s.reserve(n);
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    for (std::size_t at = 0; at < n;) {
      const std::size_t piece = std::min(kPiece, n - at);
      s.resize(at + piece);
      if (!r.Read(s.data() + at, piece)) return;
      at += piece;
    }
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
    // the count is held to what a save writes (16 bits) and the frames are
    // charged as soon as their count is known.
    if (n > static_cast<std::uint32_t>(kMaxItemsPerKind)) r.Fail();
    if (!r.Ok() || !Charge(n * kFrameEntryBytes, Carried::Records)) return;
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
      if (gathered.pictures.size() > recordFirst && last.size() < ContainerStream::kShortString) {
        stored += static_cast<char>(last.size());
        stored += last;
      }
    }
  }
  // A picture's string of n bytes; inSprite: a frame, which joins the run
  // before it when it is the same string. What is kept for a new string is
  // charged before it is read.
  void Picture(std::size_t n, bool inSprite) {
    if (!r.MayHold(n)) r.Fail();
    if (!r.Ok()) return;
    PictureRun* before =
        inSprite && gathered.pictures.size() > recordFirst ? &gathered.pictures.back() : nullptr;
    // A frame as long as the run before it is compared with it as it is
    // read; only where it differs is it kept, the bytes that matched
    // copied from the run's.
    const std::size_t same = before && before->raw.size() == n ? r.Match(before->raw) : 0;
    if (!r.Ok()) return;
    if (before && same == n) {
      ++before->count;
      return;
    }
    // The bytes that matched were charged as read, and they are the
    // string's.
    if (!Prepay(kPictureByteCost, n - same, kPictureRecordBytes)) return;
    char* room = strings.Room(n);
    if (!room) throw std::bad_alloc();
    std::copy_n(before ? before->raw.data() : nullptr, same, room);
    if (!r.Read(room + same, n - same)) return;
    const std::string_view raw(room, n);
    gathered.AddString(budget, n, raw, RawImageSize(raw));
  }
};

template <class IO, class R>
void Fields(IO& io, R& rec) {
  using T = std::remove_const_t<R>;
  io.Str(rec.name, kNameCost);
  io.I32(rec.id);
  if constexpr (std::is_same_v<T, ScriptRecord>) {
    io.Str(rec.text, kScriptCost);
  } else if constexpr (std::is_same_v<T, ObjectRecord>) {
    io.I32(rec.spriteId);
    io.U16(rec.frame);
    io.U16(rec.depth);
    io.U8(rec.visible);
    io.Str(rec.blob, kScriptCost);  // the events become the main script
  } else if constexpr (std::is_same_v<T, FontRecord>) {
    io.Str(rec.settings, kDataCost);  // the glyph sheet is not stored
  } else if constexpr (std::is_same_v<T, LayerRecord>) {
    io.Str(rec.mapBlob, kMapCost);
    io.Thumbnail(rec.thumbnail);
  } else if constexpr (std::is_same_v<T, ImageRecord>) {
    io.Image(rec.picture);
    io.Str(rec.settings, kDataCost);
  } else if constexpr (std::is_same_v<T, SpriteRecord>) {
    io.Origin(rec.originX);
    io.Origin(rec.originY);
    io.Frames(rec.frames);
  } else {
    static_assert(std::is_same_v<T, DataRecord>);
    io.Str(rec.data, kDataCost);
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
    out.budget.Take(kRecordCost[PageOf(Kind)], Carried::Records);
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
    if (in.Charge(kRecordCost[PageOf(Kind)], Carried::Records)) Fields(in, rec);
    if (in.r.OverBudget()) return ContainerResult::TooLarge;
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

// A picture as decoded, with the length of its string's zlib stream when
// the stream held exactly the picture and ended whole (0 otherwise).
struct DecodedPicture {
  QImage image;
  std::size_t wholeStream = 0;
};

// Decodes the gathered pictures on the thread pool, a few batches ahead of
// the records that take them, in file order. What they keep was taken from
// the budget before (GatheredPictures::TakePixels), so the outcome does not
// depend on the threads' timing. A batch is consecutive pictures up to
// kBatchBytes of pixels or kBatchPictures pictures: a job of its own for
// each picture would cost more than decoding a small one.
class PictureDecoder {
 public:
  static constexpr std::size_t kBatchBytes = std::size_t{1} << 20;
  static constexpr std::size_t kBatchPictures = 256;

  explicit PictureDecoder(const std::vector<PictureRun>& pictures) : pictures_(pictures) {}

  // The next picture; a null image when its string claims none.
  DecodedPicture Next() {
    if (at_ == batch_.size()) {
      while (next_ < pictures_.size() && jobs_.Pending() < OrderedJobs<Batch>::Ahead()) StartBatch();
      batch_ = jobs_.Pop();
      at_ = 0;
    }
    DecodedPicture picture = std::move(batch_[at_++]);
    if (Repeats(taken_++)) picture = previous_;
    previous_ = picture;
    return picture;
  }

 private:
  using Batch = std::vector<DecodedPicture>;
  // A string the same as the one before it (the same picture in the next
  // record) is that picture again: it shares its pixels instead of being
  // decoded afresh.
  bool Repeats(std::size_t i) const { return i > 0 && pictures_[i].raw == pictures_[i - 1].raw; }
  void StartBatch() {
    const std::size_t first = next_;
    for (std::size_t bytes = 0;
         next_ < pictures_.size() && next_ - first < kBatchPictures && bytes < kBatchBytes; ++next_)
      bytes += GatheredPictures::ClaimBytes(pictures_[next_].claim);
    jobs_.Push([this, first, end = next_] {
      Batch batch(end - first);
      for (std::size_t i = first; i < end; ++i) {
        DecodedPicture& p = batch[i - first];
        if (!pictures_[i].claim.isEmpty() && !Repeats(i))
          p.image = RawStringToImage(pictures_[i].raw, memory_, &p.wholeStream);
      }
      return batch;
    });
  }

  const std::vector<PictureRun>& pictures_;
  std::size_t next_ = 0, taken_ = 0;
  Batch batch_;
  std::size_t at_ = 0;
  DecodedPicture previous_;  // the picture handed out last
  BlockMemory memory_;       // the pictures' pixels; they may outlive it
  OrderedJobs<Batch> jobs_;  // last: waits for its jobs before anything they read goes
};

// With kept, each picture that decoded whole is listed there with its
// string, which lies within owner.
struct KeptStrings {
  PictureStrings& strings;
  const std::shared_ptr<const void>& owner;
};

// Takes what the pictures keep from the budget and decodes them into their
// records; TooLarge, before any is made, when the budget refuses them, and
// once they are made when their streams back less than their strings did.
ContainerResult DecodePictures(const GatheredPictures& gathered, ProjectModel& model, Progress& progress,
                               DecodeBudget& budget, KeptStrings* kept) {
  if (!gathered.TakePixels(budget)) return ContainerResult::TooLarge;
  PictureDecoder decoder(gathered.pictures);
  std::vector<std::size_t> streams(gathered.pictures.size());
  for (const PictureRecord& rec : gathered.records) {
    std::vector<QImage>* frames = rec.kind == K::Sprite ? &model.At<K::Sprite>(rec.record).frames : nullptr;
    if (frames) {
      std::size_t n = 0;
      for (std::size_t i = 0; i < rec.count; ++i) n += gathered.pictures[rec.first + i].count;
      frames->resize(n);
    }
    std::ptrdiff_t frame = 0;
    for (std::size_t i = 0; i < rec.count; ++i) {
      const PictureRun& run = gathered.pictures[rec.first + i];
      DecodedPicture picture = decoder.Next();
      streams[rec.first + i] = picture.wholeStream;
      // The next save writes the stream as it is, without what follows it.
      if (kept && picture.wholeStream > 0)
        kept->strings.Add(picture.image.cacheKey(), {kept->owner, run.raw.substr(0, picture.wholeStream)});
      if (!frames) {
        PictureOf(model, rec) = std::move(picture.image);
        continue;
      }
      // The frames of a run share the one picture.
      std::fill_n(frames->begin() + frame, run.count, picture.image);
      frame += static_cast<std::ptrdiff_t>(run.count);
    }
    // A frame that did not decode may fit the sprite to another size than
    // its claims did.
    if (frames && !FitFrames(*frames, budget, gathered.ClaimedFitting(rec))) return ContainerResult::TooLarge;
    if (StepsPerItem(rec.kind) && !progress.Step()) return ContainerResult::Cancelled;
  }
  // What the pictures back, now that their streams are known.
  budget.ClearBacking();
  for (std::size_t i = 0; i < streams.size(); ++i)
    budget.Back(streams[i], GatheredPictures::ClaimBytes(gathered.pictures[i].claim));
  return budget.Fits() ? ContainerResult::Ok : ContainerResult::TooLarge;
}

}  // namespace

ContainerResult WriteProjectContainer(const ProjectModel& model, Progress& progress,
                                      std::vector<ContainerPiece>& pieces, PictureStrings* strings,
                                      DecodeBudget& budget) {
  progress.Start("Save...", model.Count(K::Image) + model.Count(K::Sprite) + kStoredOtherEntries);
  pieces.clear();
  PictureStrings written;
  PictureEncoder encoder(PicturesToWrite(SectionOrder{}, model), strings);
  Out o{{}, encoder, pieces, written, budget};
  if (!WriteSections(SectionOrder{}, model, o, progress)) return ContainerResult::Cancelled;
  for (int page = 0; page < kListKindCount; ++page)
    o.w.Put32(static_cast<std::uint32_t>(model.Zoom(static_cast<K>(page))));
  for (int e = 1; e < kOtherEntryCount; ++e) {
    o.Str(model.Other()[static_cast<std::size_t>(e)], OtherEntryCost(e));
    if (!progress.Step()) return ContainerResult::Cancelled;
  }
  o.Cut();
  // The reader inflates every byte of the container: those of the strings
  // it keeps were charged as kept.
  std::size_t container = 0;
  for (const ContainerPiece& p : pieces) container += p.bytes.bytes.size();
  budget.Take(container - o.kept, Carried::Reading);
  o.gathered.TakePixels(budget);
  if (strings) *strings = std::move(written);
  return ContainerResult::Ok;
}

ContainerResult ReadProjectContainer(const ZSource& source, ProjectModel& model, Progress& progress,
                                     DecodeBudget& budget, PictureStrings& strings) {
  ContainerStream r(source, budget);
  int counts[kListKindCount + 1];
  for (int& c : counts) c = r.Get16();
  if (!r.Ok()) return ContainerResult::Damaged;
  // At most nine entries fit the Other list besides the unstored Colors;
  // a file announcing more has the rest ignored.
  const int otherCount = std::min(counts[kListKindCount], kStoredOtherEntries);
  progress.Start("Loading...", otherCount + counts[kSpriteSection] + counts[kImageSection]);
  // Everything but the pictures is read first; the pictures are decoded
  // once the whole container has been read.
  GatheredPictures gathered;
  const auto arena = std::make_shared<BlockMemory>();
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
    in.Str(entry, OtherEntryCost(othersRead + 1));
    if (r.OverBudget()) return ContainerResult::TooLarge;
    if (!r.Ok()) read = ContainerResult::Damaged;
    model.OtherEntry(othersRead + 1) = std::move(entry);
  }
  if (read != ContainerResult::Ok) return read;
  // A save stores every entry: those the file did not hold are the model's
  // own (the default game settings), charged as the save will charge them,
  // so that a file that opens saves again.
  for (int e = othersRead + 1; e <= kStoredOtherEntries; ++e) {
    const std::size_t n = model.Other()[static_cast<std::size_t>(e)].size();
    if (!budget.Take(ContainerStream::PackedLengthBytes(n), Carried::Reading) ||
        !budget.Carry(OtherEntryCost(e), n))
      return ContainerResult::TooLarge;
  }
  // Nothing follows the container in a file the writer writes; whatever
  // does is inflated, and charged, so that the stream is known to end.
  r.Drain();
  if (r.OverBudget()) return ContainerResult::TooLarge;
  PictureStrings loaded;
  const std::shared_ptr<const void> owner = arena;
  KeptStrings kept{loaded, owner};
  if (ContainerResult decoded = DecodePictures(gathered, model, progress, budget, &kept);
      decoded != ContainerResult::Ok) {
    return decoded;
  }
  for (int e = 0; e < otherCount; ++e)
    if (!progress.Step()) return ContainerResult::Cancelled;
  strings = std::move(loaded);
  return ContainerResult::Ok;
}

}  // namespace ORV
