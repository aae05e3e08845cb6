// The value heap: interned strings, tables, globals, function records and
// object classes of one run of the player.
//
// Ownership: strings and tables are reference counted by hand (a copy adds
// one, a release drops one, the last release frees). Function and class
// records are owned by the heap's lists and are not counted by cells. One
// thread uses a heap; nothing is locked.
#pragma once

#include <cstdint>

#include "gsValue.h"

struct gsContext;

// Texts and element arrays are rounded up to these size classes so that
// recycled records and small resizes need no allocation. A length belongs to
// the first class with length < class; 512 and more belong to none.
constexpr int GS_SIZE_CLASS_COUNT = 8;
// Index of the class of a length, or -1 for 512 and more.
int gsSizeClass(int length);

// The modulus of a string's `bucket`.
constexpr int GS_BUCKETS = 1021;
// Chains of the global index when it is created; the index doubles whenever
// it holds more globals than chains, so that a lookup walks a short chain
// however many globals (functions, classes, variables) a game declares. A
// global's chain comes from its name's chain hash.
constexpr int GS_FIRST_GLOBAL_CHAINS = 1024;
// Chains of the interned-string table when it is created; the table doubles
// whenever it holds more strings than half its chains, so that a chain
// stays short however many strings a game makes. A string's chain comes
// from a hash of every byte of its text (gsHeap.cpp), not from `bucket`:
// long texts that differ only in bytes the bucket hash skips still spread
// over the chains. Nothing a script sees depends on it.
constexpr int GS_FIRST_STRING_CHAINS = 1024;

// Script-chosen sizes above these caps are run-time faults of the script, not
// allocations: they keep a runaway script from taking the process down.
constexpr int GS_MAX_TABLE_COUNT = 1 << 24;
constexpr int GS_MAX_STRING_LENGTH = 1 << 26;

// One record per distinct text, shared by every cell holding that text, so
// equal texts are equal pointers. The record and its text are one block,
// the text right after the record: making a string takes one allocation,
// and a release finds the record's chain without reading its text.
struct gsString {
  int32_t refcount;
  int32_t length;      // bytes without the NUL
  char* text;          // length bytes and a NUL; (class + 1) bytes, or
                       // (length + 1) for 512 and more
  uint32_t bucket;     // gsHashText of the text modulo 1021
  int32_t memberSlot;  // -1; the element a string index reads (always -1)
  uint64_t wordHash;   // for 32 bytes and more, the chain hash's state
                       // after the text's whole 8-byte words: a
                       // concatenation onto this text hashes only the
                       // bytes after them (0 for shorter texts)
  gsString* next;      // chain of the string table, or free-list link once released
  uint32_t chainHash;  // the chain hash of the whole text (gsHeap.cpp)
};

struct gsTable {
  int32_t refcount;
  gsValue* cells;  // `room` cells
  int32_t count;   // elements 0 .. count-1; new elements are gsZeroValue
  int32_t room;    // at least count: the count's size class (exactly count
                   // from 512 on) when made; past 512 a growing table gets
                   // half again as much, so that appending one element at a
                   // time copies each element a bounded number of times
  gsTable* next;   // always null
};

enum gsGlobalFlags : uint32_t {
  GS_GLOBAL_CONSTANT = 1,  // assignment refused
  GS_GLOBAL_FUNCTION = 2,  // assignment refused (script and host functions)
  GS_GLOBAL_HOST = 4,      // registered by the host
};

struct gsGlobal {
  uint32_t flags;
  int32_t next;    // next entry of the same hash chain, -1 at the end
  gsString* name;  // one reference; null marks a free entry
  gsValue value;
};

using gsNativeFunction = void (*)(gsContext* context);

struct gsDispatch;

// Compiled code (code words in gsOpcodes.h) or a host function. Records of
// global functions are linked in the heap's function list and live until the
// heap goes; object methods are owned by their class and not linked.
struct gsFunction {
  int32_t event;     // 1 OnInit, 2 OnRun, 3 OnDraw, 4 OnEnd; 0 otherwise
  gsString* name;    // one reference; null for object methods
  gsString* source;  // source file name (one reference) or null
  int32_t params;
  int32_t locals;         // local slots including the parameters
  gsString** localNames;  // `locals` names, one reference each
  int32_t stringCount;
  gsString** strings;  // string constants, one reference each
  int32_t codeCount;
  uint32_t* code;
  int32_t lineCount;
  uint32_t* lines;          // (first code index) | (source line << 16), rising
  gsNativeFunction native;  // host function; null for script code
  gsDispatch* dispatch;     // the machine's handler table of `code`, built
                            // at the first run; owned (gsDispatch.h)
  gsFunction* prev;
  gsFunction* next;
};

// One per `object` declaration. The global of the class name holds it with
// tag 5. The class owns its four methods.
struct gsObjectClass {
  gsString* name;  // one reference
  gsFunction* onInit;
  gsFunction* onRun;
  gsFunction* onDraw;
  gsFunction* onEnd;
  gsObjectClass* prev;
  gsObjectClass* next;
};

// The heap record; every field zero after gsStateClear.
struct gsState {
  int32_t globalCount;
  int32_t globalCapacity;
  int32_t nextFree;                          // index where the next global is defined
  gsGlobal* globals;                         // indexes never change once given
  int32_t* globalIndex;                      // globalChains chain heads, -1 when empty
  int32_t globalChains;                      // a power of two, at least GS_FIRST_GLOBAL_CHAINS
  gsFunction* functions;                     // head of the function list
  gsObjectClass* classes;                    // head of the class list
  int32_t stringCount;                       // interned strings alive
  gsString** buckets;                        // stringChains chain heads
  int32_t stringChains;                      // a power of two, at least GS_FIRST_STRING_CHAINS
  gsString* freeLists[GS_SIZE_CLASS_COUNT];  // released records by class
  int32_t scratchCapacity;
  char* scratch;        // shared text buffer, overwritten by every user
  int32_t tableCount;   // tables alive (for leak checks)
  gsValue* spareCells;  // the pages of a freed large element array, kept
                        // for the next one (gsHeap.cpp); owned
  int32_t spareRoom;    // cells spareCells has room for
};

// ---- Heap lifetime -----------------------------------------------------------
void gsStateClear(gsState* heap);
// First allocation, before any other heap operation.
void gsStateCreateTables(gsState* heap);
// Frees everything the heap owns (globals, functions, classes, strings, free
// lists, scratch) and clears it. Tables that hold themselves are not found.
void gsStateFree(gsState* heap);

// ---- Strings -----------------------------------------------------------------
// The bucket hash: texts sampled from the end every len/32 + 1 bytes.
uint32_t gsHashText(const char* bytes, int length);
// The record of that text with one more reference; created when absent.
// Null only when the length is negative or above GS_MAX_STRING_LENGTH or
// memory runs out.
gsString* gsInternString(gsState* heap, int length, const char* bytes);
// The record of the text `head` followed by `tail`, as gsInternString; a
// new record gets both parts copied straight into its own text, so that
// concatenation copies its bytes once.
gsString* gsInternPair(gsState* heap, const char* head, int headLength, const char* tail, int tailLength);
// As gsInternPair with the text of the record `head`, whose hash is taken
// up from where its record keeps it: appending a few bytes to a long text
// hashes those bytes, not the whole text again.
gsString* gsInternAppended(gsState* heap, const gsString* head, const char* tail, int tailLength);
// The record of that text without a new reference, or null.
gsString* gsFindString(gsState* heap, int length, const char* bytes);
// Drops one reference; at zero the record goes to its class's free list (or
// is freed) and *slot becomes null. A null slot content is ignored.
void gsReleaseString(gsState* heap, gsString** slot);

// ---- Tables ------------------------------------------------------------------
// New table of `count` zero elements with refcount 1 (negative: empty). Null
// when the count exceeds GS_MAX_TABLE_COUNT or memory runs out.
gsTable* gsNewTable(gsState* heap, int count);
// Changes the count; new elements are zero, dropped ones are NOT released
// (callers move or release them first). False (table unchanged) when the
// count is negative, above the cap or cannot be allocated.
bool gsResizeTable(gsState* heap, gsTable* table, int count);
// Drops one reference; at zero releases the elements (without recursion on
// the C stack), frees the table and nulls *slot.
void gsReleaseTable(gsState* heap, gsTable** slot);

// ---- Cells -------------------------------------------------------------------
// A copy of a cell takes one reference for tags 2 and 3.
[[gnu::always_inline]] inline void gsRetainValue(const gsValue& v) {
  if (!gsIsCounted(v.tag)) return;  // one test for every uncounted cell
  if (v.tag == GS_TABLE)
    ++v.table->refcount;
  else
    ++v.string->refcount;
}
void gsReleaseCounted(gsState* heap, gsValue* cell);
// Drops the cell's reference; a release that frees the record nulls the
// payload. Cells of other tags are left as they are.
[[gnu::always_inline]] inline void gsReleaseValue(gsState* heap, gsValue* cell) {
  if (!gsIsCounted(cell->tag)) return;
  int32_t& refcount = cell->tag == GS_TABLE ? cell->table->refcount : cell->string->refcount;
  if (refcount > 1)
    --refcount;  // the common case needs no call
  else
    gsReleaseCounted(heap, cell);
}

// ---- Globals -----------------------------------------------------------------
// Index of the global of that name, defined (flags 0, zero value) when absent.
// -1 only when memory runs out.
int gsDefineGlobal(gsState* heap, int length, const char* name);
// Index of the global whose name is that record (by identity), or -1.
int gsFindGlobalIndex(gsState* heap, const gsString* name);
// Enlarges the global array (1025 entries, then doubling); indexes stay.
// False when memory runs out.
bool gsGrowGlobals(gsState* heap);

// ---- Functions and classes ---------------------------------------------------
// New record, all fields zero but the name (one more reference; may be null),
// linked at the head of the function list.
gsFunction* gsNewFunction(gsState* heap, gsString* name);
// Unlinks the record (when linked) and frees it with everything it owns.
void gsFreeFunction(gsState* heap, gsFunction* function);
// New class record named `name` (one more reference), linked at the head of
// the class list.
gsObjectClass* gsNewObjectClass(gsState* heap, gsString* name);
// Unlinks the record and frees it with its name and its four methods.
void gsFreeObjectClass(gsState* heap, gsObjectClass* objectClass);
// Source line of a code word, or -1 (no code, no line entries, index outside).
int gsCodeLine(const gsFunction* function, int codeIndex);

// The shared scratch buffer with room for at least `size` bytes (grown to
// size + 128, keeping its contents). Null when it cannot grow.
char* gsScratchBuffer(gsState* heap, int size);
