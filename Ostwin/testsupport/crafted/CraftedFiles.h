#pragma once
// Project files crafted byte by byte, as damaged or hostile files are made:
// the project file's tests and bench_hostile build them alike
// (`orvcraftedfiles`, a header only). The large
// ones are deflated as they are made, so that their containers (of up to
// hundreds of megabytes) are never held whole.
#include <zlib.h>

#include <bytestream.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "projectfile/ZCodec.h"

namespace ORV::testing {

// Deflates what it is fed into one zlib stream (raw: deflate alone, without
// zlib's header and checksum), a piece at a time.
struct Deflater {
  explicit Deflater(int level, bool raw = false) {
    deflateInit2(&zs, level, Z_DEFLATED, raw ? -MAX_WBITS : MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  }
  ~Deflater() { deflateEnd(&zs); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  void Feed(std::string_view bytes, int mode = Z_NO_FLUSH) {
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    char buffer[1 << 16];
    do {
      zs.next_out = reinterpret_cast<Bytef*>(buffer);
      zs.avail_out = sizeof buffer;
      deflate(&zs, mode);
      out.append(buffer, sizeof buffer - zs.avail_out);
    } while (zs.avail_out == 0);
  }
  z_stream zs{};
  std::string out;
};

// A RawImageString whose header claims w x h and which holds `zeros` zero
// bytes after it: by default as many as the claim needs, a picture whose
// pixels are all zero.
inline std::string ZeroPicture(int w, int h, std::size_t zeros = SIZE_MAX) {
  Deflater d(Z_BEST_COMPRESSION);
  const char header[4] = {char(w & 0xFF), char(w >> 8), char(h & 0xFF), char(h >> 8)};
  d.Feed({header, sizeof header});
  if (zeros == SIZE_MAX) zeros = std::size_t(w) * std::size_t(h) * 4;
  const std::string block(std::size_t{1} << 20, '\0');
  for (std::size_t left = zeros; left > 0;) {
    const std::size_t n = std::min(left, block.size());
    d.Feed({block.data(), n});
    left -= n;
  }
  d.Feed({}, Z_FINISH);
  return std::move(d.out);
}

// Bytes that deflate does not shrink.
inline std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// n pictures, a and b in turn: none is the same as the one before it, which
// it would share.
inline std::vector<std::string> InTurn(std::size_t n, const std::string& a, const std::string& b) {
  std::vector<std::string> pictures;
  for (std::size_t i = 0; i < n; ++i) pictures.push_back(i % 2 == 0 ? a : b);
  return pictures;
}

// A file of its body: the signature, the version, the body as one
// PackedString and after it bytes that the reader never reads.
inline std::string FileOfBody(std::string_view body, std::string_view after = {}) {
  GUI_EX::ByteWriter w;
  w.PutRaw("orv");
  w.Put16(1);
  w.PutPackedString(body);
  return w.Take() + std::string(after);
}

// A record of a kind that stores one string beside its name and id: a
// script's text, an object's blob, a font's settings, the data of a
// particle, animation or sound, a layer's map.
struct CraftedRecord {
  std::string name;
  std::string data;
};

// A project's container: images, sprites, objects (object i shows frame 0
// of sprite i, its blob empty), layers (thumbnails alone), then records of
// every kind that stores one string (objects with a blob and no sprite,
// layers with a map and no thumbnail); every page at the zoom given; the
// Other entries 1..9 as given (the rest empty). Records made from counts
// and pictures are named by nameBytes letters.
struct CraftedProject {
  std::vector<std::string> images{};
  std::vector<std::vector<std::string>> sprites{};
  int objects = 0;
  std::vector<std::string> thumbnails{};
  int zoom = 3;
  std::vector<std::string> others{};
  std::vector<CraftedRecord> scripts{}, events{}, fonts{}, particles{}, animations{}, maps{}, sounds{};
  std::size_t nameBytes = 1;
  // After the records above, this many more of each of the nine kinds,
  // named by nameBytes letters and empty: scripts, fonts, particles,
  // animations and sounds with no data, objects with no sprite and no
  // blob, layers with no map, images with no picture, sprites with no
  // frames. Made as they are written, so that gigabytes of names are never
  // held.
  std::size_t emptyEach = 0;
  // After those, this many more layers, each with the map layerMap.
  std::size_t layersOfMap = 0;
  std::string layerMap{};
};

// Writes the container to sink (called with std::string_view pieces in
// order, none larger than about a mebibyte beyond one record), so that a
// container of gigabytes is never held whole.
template <class Sink>
void WriteCraftedContainer(const CraftedProject& p, Sink&& sink) {
  GUI_EX::ByteWriter w;
  const auto flush = [&](bool always = false) {
    if (!always && w.Bytes().size() < (std::size_t{1} << 20)) return;
    sink(std::string_view(w.Bytes()));
    w = GUI_EX::ByteWriter();
  };
  const std::size_t more = p.emptyEach;
  const std::size_t layers = p.thumbnails.size() + p.maps.size() + more + p.layersOfMap;
  const std::size_t objects = std::size_t(p.objects) + p.events.size() + more;
  const std::size_t counts[] = {
      p.scripts.size() + more,    objects, p.fonts.size() + more,  p.particles.size() + more,
      p.animations.size() + more, layers,  p.images.size() + more, p.sprites.size() + more,
      p.sounds.size() + more,     9};
  for (const std::size_t n : counts) w.Put16(static_cast<std::uint16_t>(n));
  const std::string letters(p.nameBytes, 'n');
  const auto name = [&](char letter) { w.PutPackedString(std::string(p.nameBytes, letter)); };
  // Records that store one string, numbered on from `first`, then the
  // empty ones.
  const auto records = [&](const std::vector<CraftedRecord>& list, std::size_t first) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      w.PutPackedString(list[i].name);
      w.Put32(static_cast<std::uint32_t>(first + i));
      w.PutPackedString(list[i].data);
      flush();
    }
    for (std::size_t i = 0; i < more; ++i) {
      w.PutPackedString(letters);
      w.Put32(static_cast<std::uint32_t>(first + list.size() + i));
      w.PutPackedString("");
      flush();
    }
    w.Put32(static_cast<std::uint32_t>(first + list.size() + more));  // the counter
  };
  // An object with no sprite.
  const auto spriteless = [&](std::string_view objectName, std::size_t id, std::string_view blob) {
    w.PutPackedString(objectName);
    w.Put32(static_cast<std::uint32_t>(id));
    w.Put32(0xFFFFFFFFu);  // no sprite
    w.Put16(0);
    w.Put16(0);
    w.Put8(1);
    w.PutPackedString(blob);
    flush();
  };
  records(p.scripts, 0);
  for (int i = 0; i < p.objects; ++i) {
    name('o');
    w.Put32(static_cast<std::uint32_t>(i));
    w.Put32(static_cast<std::uint32_t>(i));  // the sprite
    w.Put16(0);                              // its frame
    w.Put16(0);                              // depth
    w.Put8(1);                               // visible
    w.PutPackedString("");
    flush();
  }
  for (std::size_t i = 0; i < p.events.size(); ++i)
    spriteless(p.events[i].name, std::size_t(p.objects) + i, p.events[i].data);
  for (std::size_t i = 0; i < more; ++i)
    spriteless(letters, std::size_t(p.objects) + p.events.size() + i, "");
  w.Put32(static_cast<std::uint32_t>(objects));
  records(p.fonts, 0);
  records(p.particles, 0);
  records(p.animations, 0);
  for (std::size_t i = 0; i < p.thumbnails.size(); ++i) {
    name('l');
    w.Put32(static_cast<std::uint32_t>(i));
    w.PutPackedString("");  // the map
    w.PutPackedString(p.thumbnails[i]);
    flush();
  }
  // A layer with a map and no thumbnail.
  const auto layer = [&](std::string_view layerName, std::size_t id, std::string_view map) {
    w.PutPackedString(layerName);
    w.Put32(static_cast<std::uint32_t>(id));
    w.PutPackedString(map);
    w.PutPackedString("");  // no thumbnail
    flush();
  };
  std::size_t layerId = p.thumbnails.size();
  for (const CraftedRecord& map : p.maps) layer(map.name, layerId++, map.data);
  for (std::size_t i = 0; i < more; ++i) layer(letters, layerId++, "");
  for (std::size_t i = 0; i < p.layersOfMap; ++i) layer(letters, layerId++, p.layerMap);
  w.Put32(static_cast<std::uint32_t>(layers));
  for (std::size_t i = 0; i < p.images.size() + more; ++i) {
    name('i');
    w.Put32(static_cast<std::uint32_t>(i));
    w.PutPackedString(i < p.images.size() ? std::string_view(p.images[i]) : std::string_view());
    w.PutPackedString("");
    flush();
  }
  w.Put32(static_cast<std::uint32_t>(p.images.size() + more));
  for (std::size_t s = 0; s < p.sprites.size() + more; ++s) {
    name('s');
    w.Put32(static_cast<std::uint32_t>(s));
    w.Put32(0);  // the origin
    const bool listed = s < p.sprites.size();
    w.Put32(static_cast<std::uint32_t>(listed ? p.sprites[s].size() : 0));
    if (listed)
      for (const std::string& frame : p.sprites[s]) {
        w.PutPackedString(frame);
        flush();
      }
    flush();
  }
  w.Put32(static_cast<std::uint32_t>(p.sprites.size() + more));
  records(p.sounds, 0);
  for (int i = 0; i < 9; ++i) w.Put32(static_cast<std::uint32_t>(p.zoom));
  for (std::size_t i = 0; i < 9; ++i) w.PutPackedString(i < p.others.size() ? p.others[i] : "");
  flush(true);
}

inline std::string CraftedContainer(const CraftedProject& p) {
  std::string container;
  WriteCraftedContainer(p, [&container](std::string_view piece) { container += piece; });
  return container;
}

// The body as a project file holds it: one zlib stream of the container,
// deflated whole, or in stored blocks only (as large as the container).
enum class Body { Deflated, Stored };
inline std::string ProjectFile(std::string_view container, Body body = Body::Deflated,
                               std::string_view after = {}) {
  if (body == Body::Deflated) return FileOfBody(ZCompress(container), after);
  const ZPiecesStream stream({{container, true}});
  std::string stored;
  for (const std::string_view slice : stream.Slices()) stored += slice;
  return FileOfBody(stored, after);
}

// The file of a project deflated as it is written, for containers too
// large to hold.
inline std::string StreamedProjectFile(const CraftedProject& p) {
  Deflater d(Z_DEFAULT_COMPRESSION);
  WriteCraftedContainer(p, [&d](std::string_view piece) { d.Feed(piece); });
  d.Feed({}, Z_FINISH);
  return FileOfBody(d.out);
}

// A file whose body is deflated part by part, each part ending on a full
// flush, so that the compressed bytes of a part added with a count are
// repeated rather than deflated again: a file that holds gigabytes of
// repeats is made in the time its compressed bytes take. The checksum is
// combined from the parts'.
class RepeatsFile {
 public:
  // count times the bytes.
  void Add(std::string_view bytes, std::size_t count = 1) {
    if (bytes.empty() || count == 0) return;
    const std::string compressed = Raw(bytes, Z_FULL_FLUSH);
    const uLong one = adler32(1, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size()));
    for (std::size_t i = 0; i < count; ++i) {
      body_ += compressed;
      sum_ = adler32_combine(sum_, one, z_off_t(bytes.size()));
    }
  }
  // The file: the body's stream ended, its checksum, and after it `after`.
  std::string Finish(std::string_view after = {}) {
    std::string body = "\x78\xDA" + body_ + Raw({}, Z_FINISH);
    for (const int shift : {24, 16, 8, 0}) body += static_cast<char>(sum_ >> shift & 0xFF);
    return FileOfBody(body, after);
  }

 private:
  std::string Raw(std::string_view bytes, int flush) {
    deflater_.Feed(bytes, flush);
    return std::exchange(deflater_.out, {});
  }

  Deflater deflater_{Z_BEST_COMPRESSION, true};
  std::string body_;
  uLong sum_ = 1;
};

// A file whose container is `container` with a PackedString equal to
// `marker` replaced by `count` repeats of `block`: as one string (the
// first marker), or as `count` strings (the first `count` markers, which
// follow each other): a file that holds gigabytes of repeats, made without
// deflating them. Each part is deflated once and ends on a full flush, so
// that the repeats of the block's compressed bytes are one valid stream;
// the checksum is combined.
enum class Repeats { OneString, Strings };
inline std::string FileWithRepeats(std::string_view container, std::string_view marker,
                                   std::string_view block, std::size_t count,
                                   Repeats as = Repeats::OneString) {
  GUI_EX::ByteWriter packedMarker;
  packedMarker.PutPackedString(marker);
  const std::string_view packed = packedMarker.Bytes();
  const std::size_t at = container.find(packed);
  const std::string_view head = container.substr(0, at);
  const std::string_view tail = container.substr(at + packed.size() * (as == Repeats::OneString ? 1 : count));
  GUI_EX::ByteWriter length, unit;
  if (as == Repeats::OneString) {
    length.PutPackedLength(block.size() * count);
    unit.PutRaw(block);
  } else {
    unit.PutPackedString(block);
  }
  RepeatsFile file;
  file.Add(std::string(head) + length.Bytes());
  file.Add(unit.Bytes(), count);
  file.Add(tail);
  return file.Finish();
}

// A file of `sprites` sprites of `frames` frames each, frame f of every
// sprite the picture string frame(f), deflated sprite by sprite; after:
// bytes after the body.
inline std::string SpritesFile(std::size_t sprites, std::size_t frames,
                               const std::function<std::string(std::size_t)>& frame,
                               std::string_view after = {}) {
  Deflater d(Z_DEFAULT_COMPRESSION);
  GUI_EX::ByteWriter w;
  for (int i = 0; i < 10; ++i) w.Put16(static_cast<std::uint16_t>(i == 7 ? sprites : (i == 9 ? 9 : 0)));
  for (int i = 0; i < 7; ++i) w.Put32(0);  // the counters before the sprites'
  d.Feed(w.Take());
  GUI_EX::ByteWriter framesOfOne;
  for (std::size_t f = 0; f < frames; ++f) framesOfOne.PutPackedString(frame(f));
  for (std::size_t s = 0; s < sprites; ++s) {
    w.PutPackedString("s");
    w.Put32(static_cast<std::uint32_t>(s));
    w.Put32(0);  // the origin
    w.Put32(static_cast<std::uint32_t>(frames));
    d.Feed(w.Take());
    d.Feed(framesOfOne.Bytes());
  }
  for (int i = 0; i < 2; ++i) w.Put32(1);  // the sprites' and sounds' counters
  for (int i = 0; i < 9; ++i) w.Put32(3);  // zoom
  for (int i = 0; i < 9; ++i) w.PutPackedString("");
  d.Feed(w.Take(), Z_FINISH);
  return FileOfBody(d.out, after);
}

}  // namespace ORV::testing
