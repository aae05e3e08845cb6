#include "gsHeap.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr int kClassSizes[GS_SIZE_CLASS_COUNT] = {4, 8, 16, 32, 64, 128, 256, 512};
constexpr int kInitialGlobals = 1025;
constexpr int kInitialScratch = 1152;

// Room for `count` elements or bytes: the whole size class, or exactly count
// from 512 on.
int roomFor(int count) {
  const int c = gsSizeClass(count);
  return c < 0 ? count : kClassSizes[c];
}

// Element arrays of 2 MB and more are pages of their own, in whole 2 MB
// pieces backed by huge pages where the system has them: a large table is
// filled once from start to end, and taken 4 KB at a time its pages cost a
// fault each; growing one moves its pages instead of copying them. The
// last such array freed (up to kSpareBytes) is kept for the next large
// table, whose pages are then already there: a game that makes a large
// table every frame does not pay for its pages every frame.
constexpr size_t kMappedBytes = size_t{2} << 20;
constexpr size_t kSpareBytes = size_t{64} << 20;

size_t cellBytes(int room) { return sizeof(gsValue) * static_cast<size_t>(room); }
bool isMapped(int room) { return cellBytes(room) >= kMappedBytes; }
size_t mappedBytes(int room) { return (cellBytes(room) + kMappedBytes - 1) / kMappedBytes * kMappedBytes; }
// The room a mapped array of at least `room` cells has: whole pieces.
int mappedRoom(int room) { return static_cast<int>(mappedBytes(room) / sizeof(gsValue)); }

// Room for at least *room cells, *room set to the room given; null when
// memory runs out. Cells are not cleared.
gsValue* allocCells(gsState* heap, int* room) {
  if (!isMapped(*room)) return static_cast<gsValue*>(std::malloc(cellBytes(*room)));
  if (gsValue* spare = heap->spareCells) {
    heap->spareCells = nullptr;
    if (heap->spareRoom >= *room) {
      *room = heap->spareRoom;
      return spare;
    }
    void* p = mremap(spare, cellBytes(heap->spareRoom), mappedBytes(*room), MREMAP_MAYMOVE);
    if (p != MAP_FAILED) {
      *room = mappedRoom(*room);
      return static_cast<gsValue*>(p);
    }
    munmap(spare, cellBytes(heap->spareRoom));
  }
  void* p = mmap(nullptr, mappedBytes(*room), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  madvise(p, mappedBytes(*room), MADV_HUGEPAGE);
  *room = mappedRoom(*room);
  return static_cast<gsValue*>(p);
}

void freeCells(gsState* heap, gsValue* cells, int room) {
  if (!isMapped(room)) {
    std::free(cells);
    return;
  }
  // The larger of this array and the spare is kept, when not too large.
  if (cellBytes(room) <= kSpareBytes && (!heap->spareCells || heap->spareRoom < room)) {
    std::swap(cells, heap->spareCells);
    std::swap(room, heap->spareRoom);
  }
  if (cells) munmap(cells, cellBytes(room));
}

// The cells moved to room for at least *room cells (set to the room
// given), keeping the first `keep`; null (the old cells kept) when memory
// runs out.
gsValue* reallocCells(gsState* heap, gsValue* cells, int oldRoom, int* room, int keep) {
  if (!isMapped(oldRoom) && !isMapped(*room))
    return static_cast<gsValue*>(std::realloc(cells, cellBytes(*room)));
  if (isMapped(oldRoom) && isMapped(*room)) {
    void* p = mremap(cells, cellBytes(oldRoom), mappedBytes(*room), MREMAP_MAYMOVE);
    if (p == MAP_FAILED) return nullptr;
    *room = mappedRoom(*room);
    return static_cast<gsValue*>(p);
  }
  gsValue* moved = allocCells(heap, room);
  if (!moved) return nullptr;
  std::memcpy(static_cast<void*>(moved), cells, cellBytes(std::min({keep, *room, oldRoom})));
  freeCells(heap, cells, oldRoom);
  return moved;
}

void freeTableRecord(gsState* heap, gsTable* table) {
  freeCells(heap, table->cells, table->room);
  std::free(table);
  --heap->tableCount;
}

// Unlinks a record from a heap list of prev/next links headed by *head; a
// record that was never linked is left alone.
template <class Record>
void unlink(Record*& head, Record* record) {
  if (record->prev)
    record->prev->next = record->next;
  else if (head == record)
    head = record->next;
  if (record->next) record->next->prev = record->prev;
}

// Links a new record at the head of a heap list.
template <class Record>
void linkFirst(Record*& head, Record* record) {
  record->next = head;
  if (head) head->prev = record;
  head = record;
}

void releaseNames(gsState* heap, gsString** names, int count) {
  for (int i = 0; i < count; ++i) gsReleaseString(heap, &names[i]);
  std::free(names);
}

}  // namespace

int gsSizeClass(int length) {
  // Class c holds 4 << c: the first class with length < 4 << c, read off
  // the length's highest bit (every string made and freed asks).
  static_assert(kClassSizes[0] == 4 &&
                kClassSizes[GS_SIZE_CLASS_COUNT - 1] == 4 << (GS_SIZE_CLASS_COUNT - 1));
  if (length < kClassSizes[0]) return 0;
  if (length >= kClassSizes[GS_SIZE_CLASS_COUNT - 1]) return -1;
  return std::bit_width(static_cast<unsigned>(length)) - 2;
}

void gsStateClear(gsState* heap) { *heap = gsState{}; }

void gsStateCreateTables(gsState* heap) {
  heap->globals = static_cast<gsGlobal*>(std::calloc(kInitialGlobals, sizeof(gsGlobal)));
  heap->globalCapacity = kInitialGlobals;
  heap->nextFree = 0;
  heap->globalCount = 0;
  heap->globalIndex = static_cast<int32_t*>(std::malloc(GS_FIRST_GLOBAL_CHAINS * sizeof(int32_t)));
  std::fill_n(heap->globalIndex, GS_FIRST_GLOBAL_CHAINS, -1);
  heap->globalChains = GS_FIRST_GLOBAL_CHAINS;
  heap->buckets = static_cast<gsString**>(std::calloc(GS_FIRST_STRING_CHAINS, sizeof(gsString*)));
  heap->stringChains = GS_FIRST_STRING_CHAINS;
  heap->stringCount = 0;
  heap->functions = nullptr;
  if (heap->scratchCapacity < 1024) {
    std::free(heap->scratch);
    heap->scratch = static_cast<char*>(std::malloc(kInitialScratch));
    heap->scratchCapacity = kInitialScratch;
  }
}

void gsStateFree(gsState* heap) {
  for (int i = 0; i < heap->globalCapacity; ++i) {
    gsGlobal& g = heap->globals[i];
    gsReleaseValue(heap, &g.value);
    gsReleaseString(heap, &g.name);
  }
  while (heap->classes) gsFreeObjectClass(heap, heap->classes);
  while (heap->functions) gsFreeFunction(heap, heap->functions);
  // Strings still referenced from elsewhere (cycles of tables) are freed here
  // too: nothing may use the heap afterwards.
  for (int b = 0; heap->buckets && b < heap->stringChains; ++b) {
    for (gsString* s = heap->buckets[b]; s;) {
      gsString* next = s->next;
      std::free(s);
      s = next;
    }
  }
  for (gsString*& list : heap->freeLists) {
    for (gsString* s = list; s;) {
      gsString* next = s->next;
      std::free(s);
      s = next;
    }
  }
  if (heap->spareCells) munmap(heap->spareCells, cellBytes(heap->spareRoom));
  std::free(heap->globals);
  std::free(heap->globalIndex);
  std::free(heap->buckets);
  std::free(heap->scratch);
  gsStateClear(heap);
}

// ---- Strings -------------------------------------------------------------------

namespace {

// A string's chain comes from a hash of every byte of its text. Below
// kSampledFrom bytes the bucket hash (gsHashText) reads every byte, and its
// value, spread over all bits, picks the chain: one hash serves both. From
// kSampledFrom bytes on the bucket hash samples the text, so the chain
// hash reads it as little-endian 8-byte words, left to right, each folded
// into a 64-bit state by a multiply; the last partial word and the length
// are folded in at the end. So texts that differ anywhere (a number near
// the start of long lines alike in the rest) land in different chains. It
// depends on nothing but the bytes: the same chains on every machine and in
// every run.
constexpr int kSampledFrom = 32;
constexpr uint64_t kChainSeed = 0x243F6A8885A308D3u;
constexpr uint64_t kWordMultiplier = 0x9E3779B97F4A7C15u;
constexpr uint64_t kEndMultiplier = 0xC2B2AE3D27D4EB4Fu;

// Both halves of the 128-bit product, folded: every bit of each factor
// reaches the upper bits of the result.
uint64_t foldedProduct(uint64_t a, uint64_t b) {
  const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
  return static_cast<uint64_t>(p) ^ static_cast<uint64_t>(p >> 64);
}

uint64_t littleEndianWord(const char* bytes) {
  uint64_t w;
  std::memcpy(&w, bytes, sizeof w);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}

uint64_t byteAt(const char* bytes, size_t i) {
  return uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
}

// The first `count` (0 to 7) bytes as a little-endian word, the rest zero,
// read without a loop: two overlapping 4-byte reads from 4 bytes on, else
// the first, middle and last bytes (which cover 1 to 3 bytes).
uint64_t partialWord(const char* bytes, size_t count) {
  if (count >= 4) {
    uint32_t low, high;
    std::memcpy(&low, bytes, 4);
    std::memcpy(&high, bytes + count - 4, 4);
    if constexpr (std::endian::native == std::endian::big) {
      low = __builtin_bswap32(low);
      high = __builtin_bswap32(high);
    }
    return low | uint64_t{high} << (8 * (count - 4));
  }
  if (count == 0) return 0;
  return byteAt(bytes, 0) | byteAt(bytes, count / 2) | byteAt(bytes, count - 1);
}

class ChainHash {
 public:
  ChainHash() = default;
  // Goes on from the end of an interned text, as if its bytes had been
  // added: its whole words from its record (which keeps them from
  // kSampledFrom bytes on), its last partial word again.
  explicit ChainHash(const gsString* s) {
    if (s->length < kSampledFrom) {
      add(s->text, static_cast<size_t>(s->length));
      return;
    }
    state_ = s->wordHash;
    const int whole = s->length & ~7;
    pendingBytes_ = static_cast<size_t>(s->length - whole);
    pending_ = partialWord(s->text + whole, pendingBytes_);
  }

  void add(const char* bytes, size_t count) {
    if (pendingBytes_ > 0) {
      const size_t taken = std::min(8 - pendingBytes_, count);
      pending_ |= partialWord(bytes, taken) << (8 * pendingBytes_);
      pendingBytes_ += taken;
      if (pendingBytes_ < 8) return;
      addWord(pending_);
      bytes += taken;
      count -= taken;
    }
    for (; count >= 8; count -= 8, bytes += 8) addWord(littleEndianWord(bytes));
    pending_ = partialWord(bytes, count);
    pendingBytes_ = count;
  }

  // The state after the whole words added so far (gsString::wordHash).
  uint64_t words() const { return state_; }

  uint32_t finish(uint32_t length) const {
    const uint64_t h =
        foldedProduct(foldedProduct(state_ ^ pending_, kWordMultiplier) ^ length, kEndMultiplier);
    return static_cast<uint32_t>(h ^ (h >> 32));
  }

 private:
  void addWord(uint64_t word) { state_ = foldedProduct(state_ ^ word, kWordMultiplier); }

  uint64_t state_ = kChainSeed;
  uint64_t pending_ = 0;  // the bytes of an unfinished word, first byte lowest
  size_t pendingBytes_ = 0;
};

// What interning a text needs of its bytes.
struct TextHashes {
  uint32_t chain;
  uint64_t words;   // gsString::wordHash (texts of kSampledFrom bytes or more)
  uint32_t bucket;  // gsHashText of a shorter text; from kSampledFrom bytes on
                    // it is taken from the copied text
};

// The bucket hash of `head` followed by `tail`, shorter than kSampledFrom
// bytes: every byte from the last to the first, as gsHashText reads them.
[[gnu::always_inline]] inline uint32_t shortBucketHash(const char* head, int headLength, const char* tail,
                                                       int tailLength) {
  uint32_t h = static_cast<uint32_t>(headLength + tailLength);
  for (int i = tailLength; i > 0; --i) h ^= (h << 5) + (h >> 2) + static_cast<unsigned char>(tail[i - 1]);
  for (int i = headLength; i > 0; --i) h ^= (h << 5) + (h >> 2) + static_cast<unsigned char>(head[i - 1]);
  return h;
}

// The hashes of `head` followed by `tail`; `headRecord`, when given, is the
// record whose text `head` is, and its kept state spares hashing it again.
[[gnu::always_inline]] inline TextHashes hashParts(const gsString* headRecord, const char* head,
                                                   int headLength, const char* tail, int tailLength) {
  const int length = headLength + tailLength;
  if (length < kSampledFrom) {
    // Spread over the top bits, which pick the chain.
    const uint32_t h = shortBucketHash(head, headLength, tail, tailLength);
    return {h * 0x9E3779B9u, 0, h};
  }
  ChainHash hash = headRecord ? ChainHash(headRecord) : ChainHash();
  if (!headRecord) hash.add(head, static_cast<size_t>(headLength));
  hash.add(tail, static_cast<size_t>(tailLength));
  return {hash.finish(static_cast<uint32_t>(length)), hash.words(), 0};
}

// The chain of a hash: its top bits (the hash is mixed through all of them).
gsString** chainOf(const gsState* heap, uint32_t hash) {
  const int bits = std::countr_zero(static_cast<uint32_t>(heap->stringChains));
  return &heap->buckets[bits == 0 ? 0 : hash >> (32 - bits)];
}

// Doubles the chains when there are more strings than half the chains, so
// that a text not yet interned mostly finds its chain empty (its first
// record would be one more wait for memory); a table that cannot grow
// stays as it is (longer chains, same answers).
void growStringChains(gsState* heap) {
  if (heap->stringCount <= heap->stringChains / 2 || heap->stringChains > (1 << 29)) return;
  const int oldChains = heap->stringChains;
  gsString** oldBuckets = heap->buckets;
  auto* buckets = static_cast<gsString**>(std::calloc(static_cast<size_t>(oldChains) * 2, sizeof(gsString*)));
  if (!buckets) return;
  heap->buckets = buckets;
  heap->stringChains = oldChains * 2;
  for (int b = 0; b < oldChains; ++b) {
    for (gsString* s = oldBuckets[b]; s;) {
      gsString* next = s->next;
      gsString** chain = chainOf(heap, s->chainHash);
      s->next = *chain;
      *chain = s;
      s = next;
    }
  }
  std::free(oldBuckets);
}

// A record of size class `c` (or, for -1, exactly `length` bytes): one of
// its class's free list, or a new block (record and text); null when memory
// runs out.
[[gnu::always_inline]] inline gsString* takeRecord(gsState* heap, int c, int length) {
  if (c >= 0 && heap->freeLists[c]) {
    gsString* s = heap->freeLists[c];
    heap->freeLists[c] = s->next;
    return s;
  }
  auto* s = static_cast<gsString*>(std::malloc(sizeof(gsString) + static_cast<size_t>(roomFor(length)) + 1));
  if (s) s->text = reinterpret_cast<char*>(s + 1);
  return s;
}

// Fills a record with the text `head` followed by `tail`, unlinked.
[[gnu::always_inline]] inline void fillRecord(gsString* s, const TextHashes& hashes, const char* head,
                                              int headLength, const char* tail, int tailLength) {
  const int length = headLength + tailLength;
  s->refcount = 1;
  s->length = length;
  if (headLength > 0) std::memcpy(s->text, head, static_cast<size_t>(headLength));
  if (tailLength > 0) std::memcpy(s->text + headLength, tail, static_cast<size_t>(tailLength));
  s->text[length] = '\0';
  s->bucket = (length < kSampledFrom ? hashes.bucket : gsHashText(s->text, length)) % GS_BUCKETS;
  s->memberSlot = -1;
  s->wordHash = hashes.words;
  s->chainHash = hashes.chain;
}

// The record of `head` followed by `tail`, whose hashes are `hashes`:
// found, or made in its chain.
//
// The chain's first record is most often far away in memory. A text long
// enough to be sampled by the bucket hash, and short enough for a size
// class, is therefore copied into a record (and its bucket hashed) before
// the chain is read, so that this work goes on while the chain is fetched;
// when the text turns out to exist, the record goes back to its free list.
// A shorter text costs little to make once it is known to be new.
[[gnu::always_inline]] inline gsString* internHashed(gsState* heap, const TextHashes& hashes,
                                                     const char* head, int headLength, const char* tail,
                                                     int tailLength) {
  const int length = headLength + tailLength;
  const auto headBytes = static_cast<size_t>(headLength);
  const auto tailBytes = static_cast<size_t>(tailLength);
  const uint32_t chainHash = hashes.chain;
  gsString** chain = chainOf(heap, chainHash);
  const int c = gsSizeClass(length);
  gsString* made = nullptr;
  if (c >= 0 && length >= kSampledFrom) {
    __builtin_prefetch(chain);
    made = takeRecord(heap, c, length);
    if (made) fillRecord(made, hashes, head, headLength, tail, tailLength);
  }
  for (gsString* s = *chain; s; s = s->next) {
    if (s->chainHash == chainHash && s->length == length && std::memcmp(s->text, head, headBytes) == 0 &&
        (tailBytes == 0 || std::memcmp(s->text + headBytes, tail, tailBytes) == 0)) {
      if (made) {
        made->next = heap->freeLists[c];
        heap->freeLists[c] = made;
      }
      ++s->refcount;
      return s;
    }
  }
  if (!made) {
    made = takeRecord(heap, c, length);
    if (!made) return nullptr;
    fillRecord(made, hashes, head, headLength, tail, tailLength);
  }
  made->next = *chain;
  *chain = made;
  if (++heap->stringCount > heap->stringChains / 2) growStringChains(heap);
  return made;
}

bool fitsLength(int headLength, int tailLength) {
  return headLength >= 0 && tailLength >= 0 && int64_t{headLength} + tailLength <= GS_MAX_STRING_LENGTH;
}

}  // namespace

uint32_t gsHashText(const char* bytes, int length) {
  const auto len = static_cast<uint32_t>(length);
  uint32_t h = len;
  const uint32_t step = len / 32 + 1;
  for (uint32_t n = len; n >= step; n -= step)
    h ^= (h << 5) + (h >> 2) + static_cast<unsigned char>(bytes[n - 1]);
  return h;
}

gsString* gsFindString(gsState* heap, int length, const char* bytes) {
  if (length < 0) return nullptr;
  const uint32_t chainHash = hashParts(nullptr, bytes, length, nullptr, 0).chain;
  for (gsString* s = *chainOf(heap, chainHash); s; s = s->next)
    if (s->chainHash == chainHash && s->length == length &&
        std::memcmp(s->text, bytes, static_cast<size_t>(length)) == 0)
      return s;
  return nullptr;
}

gsString* gsInternString(gsState* heap, int length, const char* bytes) {
  return gsInternPair(heap, bytes, length, nullptr, 0);
}

gsString* gsInternPair(gsState* heap, const char* head, int headLength, const char* tail, int tailLength) {
  if (!fitsLength(headLength, tailLength)) return nullptr;
  return internHashed(heap, hashParts(nullptr, head, headLength, tail, tailLength), head, headLength, tail,
                      tailLength);
}

gsString* gsInternAppended(gsState* heap, const gsString* head, const char* tail, int tailLength) {
  if (!fitsLength(head->length, tailLength)) return nullptr;
  return internHashed(heap, hashParts(head, head->text, head->length, tail, tailLength), head->text,
                      head->length, tail, tailLength);
}

void gsReleaseString(gsState* heap, gsString** slot) {
  gsString* s = *slot;
  if (!s || --s->refcount > 0) return;
  gsString** link = chainOf(heap, s->chainHash);
  while (*link != s) link = &(*link)->next;
  *link = s->next;
  const int c = gsSizeClass(s->length);
  if (c >= 0) {
    s->next = heap->freeLists[c];
    heap->freeLists[c] = s;
  } else {
    std::free(s);
  }
  --heap->stringCount;
  *slot = nullptr;
}

// ---- Tables --------------------------------------------------------------------

gsTable* gsNewTable(gsState* heap, int count) {
  if (count < 0) count = 0;
  if (count > GS_MAX_TABLE_COUNT) return nullptr;
  auto* table = static_cast<gsTable*>(std::malloc(sizeof(gsTable)));
  int room = roomFor(count);
  gsValue* cells = table ? allocCells(heap, &room) : nullptr;
  if (!cells) {
    std::free(table);
    return nullptr;
  }
  // The zero value is all zero bits.
  std::memset(static_cast<void*>(cells), 0, cellBytes(count));
  *table = gsTable{1, cells, count, room, nullptr};
  ++heap->tableCount;
  return table;
}

bool gsResizeTable(gsState* heap, gsTable* table, int count) {
  if (count < 0 || count > GS_MAX_TABLE_COUNT) return false;
  // Growing past the room takes a class's room, or from 512 on half again
  // the old room; shrinking below a quarter of the room gives the rest
  // back.
  int room = table->room;
  if (count > room)
    room = std::max(roomFor(count), count < kClassSizes[GS_SIZE_CLASS_COUNT - 1]
                                        ? 0
                                        : std::min(GS_MAX_TABLE_COUNT, room + room / 2));
  else if (count < table->count && count < room / 4)
    room = roomFor(count);
  if (room != table->room) {
    gsValue* cells = reallocCells(heap, table->cells, table->room, &room, table->count);
    if (!cells) return false;
    table->cells = cells;
    table->room = room;
  }
  for (int i = table->count; i < count; ++i) table->cells[i] = gsZeroValue;
  table->count = count;
  return true;
}

// Tables freed by a release are walked with an explicit work list, so a chain
// of a million nested tables does not recurse on the C stack.
void gsReleaseTable(gsState* heap, gsTable** slot) {
  gsTable* table = *slot;
  if (!table || --table->refcount > 0) return;
  *slot = nullptr;
  std::vector<gsTable*> pending;
  for (gsTable* t = table;;) {
    for (int i = 0; i < t->count; ++i) {
      gsValue& cell = t->cells[i];
      if (cell.tag == GS_STRING) {
        gsReleaseString(heap, &cell.string);
      } else if (cell.tag == GS_TABLE && --cell.table->refcount == 0) {
        pending.push_back(cell.table);
      }
    }
    freeTableRecord(heap, t);
    if (pending.empty()) break;
    t = pending.back();
    pending.pop_back();
  }
}

void gsReleaseCounted(gsState* heap, gsValue* cell) {
  if (cell->tag == GS_STRING) {
    gsReleaseString(heap, &cell->string);
  } else if (cell->tag == GS_TABLE) {
    gsReleaseTable(heap, &cell->table);
  }
}

// ---- Globals -------------------------------------------------------------------

bool gsGrowGlobals(gsState* heap) {
  const int oldCapacity = heap->globalCapacity;
  const int capacity = oldCapacity == 0 ? kInitialGlobals : oldCapacity * 2;
  auto* globals =
      static_cast<gsGlobal*>(std::realloc(heap->globals, sizeof(gsGlobal) * static_cast<size_t>(capacity)));
  if (!globals) return false;
  std::memset(static_cast<void*>(globals + oldCapacity), 0,
              sizeof(gsGlobal) * static_cast<size_t>(capacity - oldCapacity));
  heap->globals = globals;
  heap->globalCapacity = capacity;
  heap->nextFree = oldCapacity;
  return true;
}

namespace {

// The chain of a name in the global index: the top bits of its chain hash.
int32_t* globalChainOf(const gsState* heap, const gsString* name) {
  const int bits = std::countr_zero(static_cast<uint32_t>(heap->globalChains));
  return &heap->globalIndex[name->chainHash >> (32 - bits)];
}

// Doubles the chains when there are more globals than chains; an index that
// cannot grow stays as it is (longer chains, same answers).
void growGlobalChains(gsState* heap) {
  if (heap->globalCount <= heap->globalChains || heap->globalChains > (1 << 29)) return;
  const int chains = heap->globalChains * 2;
  auto* index = static_cast<int32_t*>(std::malloc(sizeof(int32_t) * static_cast<size_t>(chains)));
  if (!index) return;
  std::fill_n(index, chains, -1);
  std::free(heap->globalIndex);
  heap->globalIndex = index;
  heap->globalChains = chains;
  for (int i = 0; i < heap->globalCapacity; ++i) {
    gsGlobal& g = heap->globals[i];
    if (!g.name) continue;
    int32_t* chain = globalChainOf(heap, g.name);
    g.next = *chain;
    *chain = i;
  }
}

}  // namespace

int gsFindGlobalIndex(gsState* heap, const gsString* name) {
  if (!name || heap->globalCount == 0) return -1;
  for (int i = *globalChainOf(heap, name); i >= 0; i = heap->globals[i].next)
    if (heap->globals[i].name == name) return i;
  return -1;
}

int gsDefineGlobal(gsState* heap, int length, const char* name) {
  if (gsString* existing = gsFindString(heap, length, name)) {
    const int index = gsFindGlobalIndex(heap, existing);
    if (index >= 0) return index;
  }
  if (heap->nextFree == heap->globalCapacity && !gsGrowGlobals(heap)) return -1;
  gsString* record = gsInternString(heap, length, name);
  if (!record) return -1;
  const int index = heap->nextFree;
  gsGlobal& g = heap->globals[index];
  int32_t* chain = globalChainOf(heap, record);
  g = gsGlobal{0, *chain, record, gsZeroValue};
  *chain = index;
  do {
    ++heap->nextFree;
  } while (heap->nextFree < heap->globalCapacity && heap->globals[heap->nextFree].name);
  ++heap->globalCount;
  growGlobalChains(heap);
  return index;
}

// ---- Functions and classes -------------------------------------------------------

gsFunction* gsNewFunction(gsState* heap, gsString* name) {
  auto* f = static_cast<gsFunction*>(std::calloc(1, sizeof(gsFunction)));
  if (!f) return nullptr;
  if (name) ++name->refcount;
  f->name = name;
  linkFirst(heap->functions, f);
  return f;
}

void gsFreeFunction(gsState* heap, gsFunction* f) {
  if (!f) return;
  unlink(heap->functions, f);
  gsReleaseString(heap, &f->name);
  gsReleaseString(heap, &f->source);
  releaseNames(heap, f->localNames, f->localNames ? f->locals : 0);
  releaseNames(heap, f->strings, f->strings ? f->stringCount : 0);
  std::free(f->code);
  std::free(f->lines);
  std::free(f->dispatch);
  std::free(f);
}

gsObjectClass* gsNewObjectClass(gsState* heap, gsString* name) {
  auto* c = static_cast<gsObjectClass*>(std::calloc(1, sizeof(gsObjectClass)));
  if (!c) return nullptr;
  if (name) ++name->refcount;
  c->name = name;
  linkFirst(heap->classes, c);
  return c;
}

void gsFreeObjectClass(gsState* heap, gsObjectClass* c) {
  if (!c) return;
  unlink(heap->classes, c);
  gsReleaseString(heap, &c->name);
  for (gsFunction* method : {c->onInit, c->onRun, c->onDraw, c->onEnd}) gsFreeFunction(heap, method);
  std::free(c);
}

int gsCodeLine(const gsFunction* f, int codeIndex) {
  if (f->codeCount <= 0 || f->lineCount <= 0 || codeIndex < 0 || codeIndex >= f->codeCount) return -1;
  for (int i = 0; i + 1 < f->lineCount; ++i)
    if (static_cast<uint32_t>(codeIndex) < (f->lines[i + 1] & 0xFFFFu))
      return static_cast<int>(f->lines[i] >> 16);
  return static_cast<int>(f->lines[f->lineCount - 1] >> 16);
}

char* gsScratchBuffer(gsState* heap, int size) {
  if (size < 0 || size > GS_MAX_STRING_LENGTH + 1024) return nullptr;
  if (heap->scratchCapacity < size) {
    char* grown = static_cast<char*>(std::realloc(heap->scratch, static_cast<size_t>(size) + 128));
    if (!grown) return nullptr;
    heap->scratch = grown;
    heap->scratchCapacity = size + 128;
  }
  return heap->scratch;
}
