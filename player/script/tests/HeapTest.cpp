// The value heap: interning, size classes, tables, globals, function records
// and line lookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gsHeap.h"

namespace {

class Heap : public ::testing::Test {
 protected:
  void SetUp() override {
    gsStateClear(&heap);
    gsStateCreateTables(&heap);
  }
  void TearDown() override { gsStateFree(&heap); }

  gsString* intern(const std::string& s) {
    return gsInternString(&heap, static_cast<int>(s.size()), s.data());
  }
  int define(const std::string& s) { return gsDefineGlobal(&heap, static_cast<int>(s.size()), s.data()); }

  gsState heap{};
};

TEST_F(Heap, CreatedTables) {
  EXPECT_EQ(heap.globalCapacity, 1025);
  EXPECT_EQ(heap.globalCount, 0);
  EXPECT_EQ(heap.scratchCapacity, 1152);
  for (int i = 0; i < GS_BUCKETS; ++i) {
    EXPECT_EQ(heap.globalIndex[i], -1);
    EXPECT_EQ(heap.buckets[i], nullptr);
  }
}

TEST_F(Heap, HashesAndBuckets) {
  const struct {
    std::string text;
    uint32_t hash;
  } cases[] = {
      {"", 0},
      {"abc", 198887},
      // From 32 bytes on the text is sampled: every second byte, then
      // every third (85 bytes), then every 19th (600 bytes).
      {std::string(32, 'x'), 2897675642u},
      {"Line 004567: the same words after the number in every one of these long lines of text", 1283710487},
      {[] {
         std::string t;
         for (int i = 0; i < 600; ++i) t += static_cast<char>('a' + i * 7 % 26);
         return t;
       }(),
       449430407},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gsHashText(c.text.data(), static_cast<int>(c.text.size())), c.hash) << c.text;
    gsString* s = intern(c.text);
    EXPECT_EQ(s->bucket, c.hash % 1021) << c.text;
    gsReleaseString(&heap, &s);
  }
  EXPECT_EQ(198887u % 1021, 813u);
  // Long texts are sampled every len/32 + 1 bytes from the end: with 64
  // bytes, step 3, bytes 63, 60, ..., 3 are taken and bytes 0..2 are not.
  std::string a(64, 'a');
  std::string b = a, c = a;
  b[3] = 'z';
  c[1] = 'z';
  EXPECT_NE(gsHashText(a.data(), 64), gsHashText(b.data(), 64));
  EXPECT_EQ(gsHashText(a.data(), 64), gsHashText(c.data(), 64));
}

// Positions of a text of `length` bytes that the bucket hash does not read:
// a byte changed there leaves the hash as it was, whatever the byte.
std::vector<size_t> unreadPositions(size_t length) {
  std::vector<size_t> unread;
  const std::string base(length, 'a');
  const uint32_t hash = gsHashText(base.data(), static_cast<int>(length));
  for (size_t p = 0; p < length; ++p) {
    std::string b = base, c = base;
    b[p] = 'b';
    c[p] = '\x93';
    if (gsHashText(b.data(), static_cast<int>(length)) == hash &&
        gsHashText(c.data(), static_cast<int>(length)) == hash)
      unread.push_back(p);
  }
  return unread;
}

// Long texts alike but for a number written into bytes the bucket hash
// skips all have one bucket; they must still spread over the chains, so
// that finding or making one walks a short chain.
TEST_F(Heap, TextsOfOneBucketSpreadOverTheChains) {
  const struct {
    size_t length;
    int texts;
  } cases[] = {{32, 4000}, {85, 8000}, {300, 4000}, {600, 4000}, {5000, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const std::vector<size_t> unread = unreadPositions(c.length);
    ASSERT_GE(unread.size(), 5u) << "room for a five-digit number";
    std::vector<std::string> texts;
    for (int i = 0; i < c.texts; ++i) {
      std::string t(c.length, '.');
      for (int d = 0, n = i; d < 5; ++d, n /= 10)
        t[unread[static_cast<size_t>(d)]] = static_cast<char>('0' + n % 10);
      texts.push_back(t);
    }
    const uint32_t bucket = gsHashText(texts[0].data(), static_cast<int>(c.length)) % GS_BUCKETS;
    std::vector<gsString*> made;
    for (const std::string& t : texts) {
      made.push_back(intern(t));
      ASSERT_EQ(made.back()->bucket, bucket) << "the fixture's texts share one bucket";
    }
    ASSERT_EQ(heap.stringCount, c.texts);
    // Records met on the way to each text, counted from its chain's head.
    long probes = 0;
    int longest = 0;
    for (int b = 0; b < heap.stringChains; ++b) {
      int length = 0;
      for (const gsString* s = heap.buckets[b]; s; s = s->next) probes += ++length;
      longest = std::max(longest, length);
    }
    EXPECT_LE(longest, 12);
    EXPECT_LE(probes, 2L * c.texts);
    for (size_t i = 0; i < texts.size(); ++i)
      ASSERT_EQ(gsFindString(&heap, static_cast<int>(c.length), texts[i].data()), made[i]);
    for (gsString*& s : made) gsReleaseString(&heap, &s);
    EXPECT_EQ(heap.stringCount, 0);
  }
}

// A concatenation takes up the hash where its first part's record left it:
// at every split, and whichever of the two ways made the text first, it is
// one record. Splits fall on and between 8-byte boundaries, tails end in
// the middle of a word or past several.
TEST_F(Heap, AppendingToARecordIsInterningTheWhole) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += static_cast<char>('A' + i * 11 % 53);
  const std::string texts[] = {text.substr(0, 1), text.substr(0, 8), text.substr(0, 23), text,
                               std::string(600, 'w') + text};
  for (bool appendedFirst : {true, false}) {
    for (const std::string& whole : texts) {
      for (size_t split = 0; split <= whole.size(); split += whole.size() > 100 ? 97 : 1) {
        SCOPED_TRACE(testing::Message()
                     << whole.size() << " split " << split << " appended first " << appendedFirst);
        gsString* head = intern(whole.substr(0, split));
        const std::string tail = whole.substr(split);
        gsString* first = appendedFirst
                              ? gsInternAppended(&heap, head, tail.data(), static_cast<int>(tail.size()))
                              : intern(whole);
        gsString* second = appendedFirst
                               ? intern(whole)
                               : gsInternAppended(&heap, head, tail.data(), static_cast<int>(tail.size()));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(second, first);
        EXPECT_EQ(std::string(first->text, static_cast<size_t>(first->length)), whole);
        EXPECT_EQ(first->bucket, gsHashText(whole.data(), static_cast<int>(whole.size())) % GS_BUCKETS);
        for (gsString* s : {head, first, second}) gsReleaseString(&heap, &s);
        ASSERT_EQ(heap.stringCount, 0);
      }
    }
  }
}

// A text interned in two parts is the record of the whole text: found when
// it exists, made with the whole text's bucket when not, at every split and
// on both sides of the largest size class.
TEST_F(Heap, InterningTwoPartsIsInterningTheWhole) {
  const std::string texts[] = {"ab", std::string(100, 'q') + "xyz", std::string(600, 'w') + "end"};
  for (const std::string& text : texts) {
    for (size_t split : {size_t{0}, size_t{1}, text.size() / 2, text.size()}) {
      const std::string head = text.substr(0, split), tail = text.substr(split);
      gsString* made = gsInternPair(&heap, head.data(), static_cast<int>(head.size()), tail.data(),
                                    static_cast<int>(tail.size()));
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(std::string(made->text, static_cast<size_t>(made->length)), text);
      EXPECT_EQ(made->text[made->length], '\0');
      EXPECT_EQ(made->bucket, gsHashText(text.data(), static_cast<int>(text.size())) % GS_BUCKETS);
      gsString* whole = intern(text);
      EXPECT_EQ(whole, made) << split;
      gsString* found = gsInternPair(&heap, head.data(), static_cast<int>(head.size()), tail.data(),
                                     static_cast<int>(tail.size()));
      EXPECT_EQ(found, whole) << split;
      EXPECT_EQ(whole->refcount, 3);
      for (gsString* s : {whole, made, found}) gsReleaseString(&heap, &s);
    }
  }
  EXPECT_EQ(heap.stringCount, 0);
  EXPECT_EQ(gsInternPair(&heap, "a", 1, "b", GS_MAX_STRING_LENGTH), nullptr);
  EXPECT_EQ(gsInternPair(&heap, "a", -1, "b", 1), nullptr);
}

// However many strings a game makes, a lookup walks a short chain: the
// table's chains grow with its strings, and every string is still found
// (with its bucket unchanged) after the chains were laid anew.
TEST_F(Heap, StringChainsGrowWithTheStrings) {
  constexpr int kStrings = 100000;
  std::vector<gsString*> made;
  for (int i = 0; i < kStrings; ++i) made.push_back(intern("key" + std::to_string(i)));
  EXPECT_GE(heap.stringChains, kStrings);
  int longest = 0;
  for (int b = 0; b < heap.stringChains; ++b) {
    int length = 0;
    for (const gsString* s = heap.buckets[b]; s; s = s->next) ++length;
    longest = std::max(longest, length);
  }
  EXPECT_LE(longest, 12);
  for (int i = 0; i < kStrings; ++i) {
    const std::string text = "key" + std::to_string(i);
    ASSERT_EQ(gsFindString(&heap, static_cast<int>(text.size()), text.data()), made[i]) << text;
    EXPECT_EQ(made[i]->bucket, gsHashText(text.data(), static_cast<int>(text.size())) % GS_BUCKETS);
  }
  for (gsString*& s : made) gsReleaseString(&heap, &s);
  EXPECT_EQ(heap.stringCount, 0);
}

TEST_F(Heap, InterningSharesOneRecord) {
  gsString* first = intern("hello");
  gsString* second = intern("hello");
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->refcount, 2);
  EXPECT_EQ(gsFindString(&heap, 5, "hello"), first);
  EXPECT_EQ(first->refcount, 2);
  EXPECT_EQ(first->memberSlot, -1);
  EXPECT_EQ(heap.stringCount, 1);
  // Texts that differ only after a NUL byte are different texts.
  gsString* x = gsInternString(&heap, 3, "a\0b");
  gsString* y = gsInternString(&heap, 3, "a\0c");
  gsString* z = gsInternString(&heap, 1, "a");
  EXPECT_NE(x, y);
  EXPECT_NE(x, z);
  EXPECT_EQ(heap.stringCount, 4);
  for (gsString* s : {first, second, x, y, z}) gsReleaseString(&heap, &s);
  EXPECT_EQ(heap.stringCount, 0);
  EXPECT_EQ(gsFindString(&heap, 5, "hello"), nullptr);
}

TEST_F(Heap, ReleasedRecordsAreRecycledBySizeClass) {
  const struct {
    int length;
    int sizeClass;
  } cases[] = {{0, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 2}, {255, 6}, {256, 7}, {511, 7}, {512, -1}, {5000, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(gsSizeClass(c.length), c.sizeClass);
    std::string text(static_cast<size_t>(c.length), 'q');
    gsString* s = intern(text);
    gsString* record = s;
    gsReleaseString(&heap, &s);
    EXPECT_EQ(s, nullptr);
    if (c.sizeClass >= 0) {
      // The next text of the same class reuses the record and its buffer.
      EXPECT_EQ(heap.freeLists[c.sizeClass], record);
      std::string other(static_cast<size_t>(c.length), 'r');
      gsString* again = intern(other);
      EXPECT_EQ(again, record);
      EXPECT_EQ(std::string(again->text), other);
      gsReleaseString(&heap, &again);
    }
  }
  // 512 bytes and more are freed, never listed.
  for (gsString* list : heap.freeLists)
    for (gsString* s = list; s; s = s->next) EXPECT_LT(s->length, 512);
}

TEST_F(Heap, TablesRoundTheirRoomUpToTheClass) {
  gsTable* t = gsNewTable(&heap, 3);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->refcount, 1);
  EXPECT_EQ(t->count, 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(gsSameValue(t->cells[i], gsZeroValue));
  // 3 -> 4 crosses from class 4 into class 8: reallocated; 5 -> 7 stays.
  gsValue* cells = t->cells;
  t->cells[2] = gsMakeNumber(9);
  ASSERT_TRUE(gsResizeTable(&heap, t, 5));
  EXPECT_EQ(t->cells[2].number, 9.0f);
  EXPECT_TRUE(gsSameValue(t->cells[3], gsZeroValue));
  cells = t->cells;
  ASSERT_TRUE(gsResizeTable(&heap, t, 7));
  EXPECT_EQ(t->cells, cells);
  ASSERT_TRUE(gsResizeTable(&heap, t, 600));
  EXPECT_TRUE(gsSameValue(t->cells[599], gsZeroValue));
  ASSERT_TRUE(gsResizeTable(&heap, t, 0));
  // Sizes a script cannot have are refused, the table stays as it was.
  EXPECT_FALSE(gsResizeTable(&heap, t, -1));
  EXPECT_FALSE(gsResizeTable(&heap, t, GS_MAX_TABLE_COUNT + 1));
  EXPECT_EQ(t->count, 0);
  EXPECT_EQ(gsNewTable(&heap, GS_MAX_TABLE_COUNT + 1), nullptr);
  gsTable* empty = gsNewTable(&heap, -5);
  EXPECT_EQ(empty->count, 0);
  gsReleaseTable(&heap, &empty);
  gsReleaseTable(&heap, &t);
  EXPECT_EQ(t, nullptr);
  EXPECT_EQ(heap.tableCount, 0);
}

// Appending one element at a time past 512 moves the elements a few dozen
// times, not once an element; a large table made on the pages a freed one
// left, or grown onto new ones, reads zero everywhere; a shrunk one gives
// its room back.
TEST_F(Heap, TablesGrowByHalfAndNewElementsAreZero) {
  constexpr int kCount = 300000;
  gsTable* t = gsNewTable(&heap, 0);
  int moves = 0;
  for (int i = 1; i <= kCount; ++i) {
    const int room = t->room;
    ASSERT_TRUE(gsResizeTable(&heap, t, i));
    moves += t->room != room;
    t->cells[i - 1] = gsMakeNumber(1.0f);
  }
  EXPECT_LE(moves, 30);
  EXPECT_GE(t->room, kCount);
  gsReleaseTable(&heap, &t);
  auto nonZero = [](const gsTable* table, int from) {
    int count = 0;
    for (int i = from; i < table->count; ++i) count += !gsSameValue(table->cells[i], gsZeroValue);
    return count;
  };
  gsTable* u = gsNewTable(&heap, kCount - 1000);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(nonZero(u, 0), 0);
  for (int i = 0; i < u->count; ++i) u->cells[i] = gsMakeNumber(2.0f);
  ASSERT_TRUE(gsResizeTable(&heap, u, 3 * kCount));
  EXPECT_EQ(nonZero(u, kCount - 1000), 0);
  EXPECT_EQ(u->cells[kCount - 1001].number, 2.0f);
  ASSERT_TRUE(gsResizeTable(&heap, u, 10));
  EXPECT_EQ(u->room, 16);
  EXPECT_EQ(u->cells[9].number, 2.0f);
  gsReleaseTable(&heap, &u);
  EXPECT_EQ(heap.tableCount, 0);
}

TEST_F(Heap, ReleasingATableReleasesItsElements) {
  gsTable* inner = gsNewTable(&heap, 1);
  inner->cells[0] = gsMakeString(intern("inner"));
  gsTable* outer = gsNewTable(&heap, 3);
  outer->cells[0] = gsMakeString(intern("outer"));
  outer->cells[1] = gsMakeTable(inner);
  outer->cells[2] = gsMakeNumber(1);
  gsValue held = gsMakeTable(inner);
  gsRetainValue(held);  // a second reference keeps the inner table alive
  gsReleaseTable(&heap, &outer);
  EXPECT_EQ(heap.tableCount, 1);
  EXPECT_EQ(heap.stringCount, 1);
  gsReleaseValue(&heap, &held);
  EXPECT_EQ(held.payload, 0u);
  EXPECT_EQ(heap.tableCount, 0);
  EXPECT_EQ(heap.stringCount, 0);
}

TEST_F(Heap, AMillionNestedTablesFreeWithoutRecursion) {
  gsTable* head = gsNewTable(&heap, 1);
  gsTable* last = head;
  for (int i = 0; i < 1000000; ++i) {
    gsTable* next = gsNewTable(&heap, 1);
    last->cells[0] = gsMakeTable(next);
    last = next;
  }
  gsReleaseTable(&heap, &head);
  EXPECT_EQ(heap.tableCount, 0);
}

TEST_F(Heap, ATableHoldingItselfIsNeverFreed) {
  gsTable* t = gsNewTable(&heap, 1);
  t->cells[0] = gsMakeTable(t);
  ++t->refcount;
  gsTable* slot = t;
  gsReleaseTable(&heap, &slot);
  EXPECT_EQ(heap.tableCount, 1);
  // Break the cycle so the test does not leak.
  t->cells[0] = gsZeroValue;
  gsReleaseTable(&heap, &slot);
  EXPECT_EQ(heap.tableCount, 0);
}

TEST_F(Heap, GlobalsKeepTheirIndexes) {
  EXPECT_EQ(gsFindGlobalIndex(&heap, nullptr), -1);
  gsString* name = intern("x");
  EXPECT_EQ(gsFindGlobalIndex(&heap, name), -1);  // none defined yet
  const int x = define("x");
  EXPECT_EQ(x, 0);
  EXPECT_EQ(gsFindGlobalIndex(&heap, name), 0);
  EXPECT_EQ(name->refcount, 2);  // ours and the global's
  gsReleaseString(&heap, &name);
  heap.globals[x].value = gsMakeNumber(5);
  heap.globals[x].flags = GS_GLOBAL_CONSTANT;
  // Defining it again changes nothing.
  EXPECT_EQ(define("x"), x);
  EXPECT_EQ(heap.globals[x].value.number, 5.0f);
  EXPECT_EQ(heap.globals[x].flags, GS_GLOBAL_CONSTANT);
  EXPECT_EQ(heap.globalCount, 1);
  // 1025 entries fill the first array; the 1026th grows it to 2050.
  for (int i = 1; i < 1025; ++i) {
    EXPECT_EQ(define("g" + std::to_string(i)), i);
    heap.globals[i].value = gsMakeNumber(static_cast<float>(i));
  }
  EXPECT_EQ(heap.globalCapacity, 1025);
  EXPECT_EQ(define("g1025"), 1025);
  EXPECT_EQ(heap.globalCapacity, 2050);
  EXPECT_EQ(heap.globalCount, 1026);
  for (int i = 1; i < 1025; ++i) {
    const std::string n = "g" + std::to_string(i);
    EXPECT_EQ(gsFindGlobalIndex(&heap, gsFindString(&heap, static_cast<int>(n.size()), n.data())), i);
    EXPECT_EQ(heap.globals[i].value.number, static_cast<float>(i));
  }
  EXPECT_EQ(heap.globals[x].value.number, 5.0f);
  // Chains link the newest entry first; a chain is picked by the top bits
  // of the name's chain hash.
  const int bits = std::countr_zero(static_cast<uint32_t>(heap.globalChains));
  EXPECT_EQ(heap.globalIndex[heap.globals[1025].name->chainHash >> (32 - bits)], 1025);
}

// However many globals a game declares (each function and class is one),
// finding one walks a short chain of the global index. Read from every entry
// to the end of its chain: the longest walk, and the walks added up.
TEST_F(Heap, ManyGlobalsKeepShortChains) {
  constexpr int kGlobals = 200000;
  for (int i = 0; i < kGlobals; ++i) ASSERT_EQ(define("global_" + std::to_string(i)), i);
  int longest = 0;
  long steps = 0;
  for (int i = 0; i < kGlobals; ++i) {
    int length = 1;
    for (int j = heap.globals[i].next; j >= 0; j = heap.globals[j].next) ++length;
    longest = std::max(longest, length);
    steps += length;
  }
  EXPECT_LE(longest, 12);
  EXPECT_LE(steps, 2L * kGlobals);
}

TEST_F(Heap, FunctionRecordsAndLines) {
  gsString* name = intern("f");
  gsFunction* f = gsNewFunction(&heap, name);
  gsFunction* g = gsNewFunction(&heap, nullptr);
  EXPECT_EQ(heap.functions, g);
  EXPECT_EQ(g->next, f);
  EXPECT_EQ(name->refcount, 2);
  EXPECT_EQ(gsCodeLine(f, 0), -1);  // no code
  f->codeCount = 6;
  f->code = static_cast<uint32_t*>(std::calloc(6, sizeof(uint32_t)));
  EXPECT_EQ(gsCodeLine(f, 0), -1);  // no line entries
  f->lineCount = 2;
  f->lines = static_cast<uint32_t*>(std::malloc(2 * sizeof(uint32_t)));
  f->lines[0] = 0 | (3u << 16);
  f->lines[1] = 4 | (7u << 16);
  const std::pair<int, int> lines[] = {{0, 3}, {3, 3}, {4, 7}, {5, 7}, {6, -1}, {-1, -1}};
  for (auto [index, line] : lines) EXPECT_EQ(gsCodeLine(f, index), line) << index;
  f->stringCount = 1;
  f->strings = static_cast<gsString**>(std::malloc(sizeof(gsString*)));
  f->strings[0] = intern("constant");
  f->locals = 1;
  f->localNames = static_cast<gsString**>(std::malloc(sizeof(gsString*)));
  f->localNames[0] = intern("local");
  gsFreeFunction(&heap, f);
  EXPECT_EQ(heap.functions, g);
  EXPECT_EQ(g->next, nullptr);
  EXPECT_EQ(name->refcount, 1);
  EXPECT_EQ(heap.stringCount, 1);
  gsFreeFunction(&heap, g);
  EXPECT_EQ(heap.functions, nullptr);
  gsReleaseString(&heap, &name);
}

TEST_F(Heap, ScratchBufferGrowsKeepingItsContents) {
  char* buffer = gsScratchBuffer(&heap, 10);
  std::memcpy(buffer, "keep", 5);
  EXPECT_EQ(heap.scratchCapacity, 1152);
  buffer = gsScratchBuffer(&heap, 5000);
  EXPECT_EQ(heap.scratchCapacity, 5128);
  EXPECT_STREQ(buffer, "keep");
  EXPECT_EQ(gsScratchBuffer(&heap, -1), nullptr);
}

}  // namespace
