// Random code words through the machine. Operands are mostly nonsense: the
// machine must check everything it indexes, pause instead of crashing, and
// leave no cell, frame or reference behind (checked after every run; the
// sanitizers catch the rest). Jumps go forward and each function has at most
// two call words, so every program ends. GS_FUZZ_ITERATIONS overrides the
// number of programs (FuzzBudget.h).
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "Assembler.h"
#include "FuzzBudget.h"
#include "gsMachine.h"
#include "gsOperators.h"

namespace {

constexpr int kFunctions = 4;
const char* const kConstants[] = {"", "a", "f1", "f3", "echo", "%d", "%5.2f", "12.5x", "x", "failer"};

class MachineFuzz : public ::testing::Test {
 protected:
  void SetUp() override {
    gsStateClear(&heap);
    gsStateCreateTables(&heap);
    context = gsNewContext(&heap);
    // Small stacks reach the refusal and overflow paths quickly.
    context->stackCapacity = 300;
    context->frameCapacity = 12;
    native("echo", [](gsContext* c) {
      for (gsValue* arg = c->base; arg < c->top && c->top < c->stack + c->stackCapacity; ++arg) {
        gsRetainValue(*arg);
        *c->top++ = *arg;
      }
    });
    native("failer", [](gsContext* c) { c->status = 5; });
    for (const char* name : {"data", "text", "number", "pi"}) assembler.global(name);
    heap.globals[assembler.global("pi")].flags = GS_GLOBAL_CONSTANT | GS_GLOBAL_HOST;
  }
  void TearDown() override {
    gsFreeContext(context);
    gsStateFree(&heap);
  }

  void native(const char* name, gsNativeFunction f) {
    const int index = static_cast<int>(assembler.global(name));
    gsFunction* record = gsNewFunction(&heap, heap.globals[index].name);
    record->native = f;
    heap.globals[index].value = gsMakeFunction(record);
    heap.globals[index].flags = GS_GLOBAL_FUNCTION | GS_GLOBAL_HOST;
  }

  uint32_t pick(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(rng); }

  float number() {
    static const float numbers[] = {0.0f,
                                    1.0f,
                                    -1.0f,
                                    2.5f,
                                    -0.0f,
                                    3.0f,
                                    1e9f,
                                    -7.9f,
                                    std::numeric_limits<float>::quiet_NaN(),
                                    std::numeric_limits<float>::infinity(),
                                    65.0f,
                                    0.5f};
    return pick(8) == 0 ? gsWordFloat(static_cast<uint32_t>(rng())) : numbers[pick(std::size(numbers))];
  }

  // One random function of `length` instruction words.
  void generate(const std::string& name, uint32_t length) {
    int calls = 0;
    const uint32_t globals = static_cast<uint32_t>(heap.nextFree);
    // A few operands first, so that more words get past their stack checks.
    for (uint32_t n = pick(5); n > 0; --n) {
      switch (pick(3)) {
        case 0:
          assembler.pushK(number());
          break;
        case 1:
          assembler.op(OP_PUSHS, 0, pick(std::size(kConstants)));
          break;
        default:
          assembler.op(OP_PUSHG, 0, pick(globals));
          break;
      }
    }
    for (uint32_t i = 0; i < length; ++i) {
      uint32_t op = pick(10) == 0 ? pick(256) : pick(32);
      if ((op == OP_CALL || op == OP_CALLM) && ++calls > 2) op = OP_PUSHK;
      uint32_t b = pick(4) ? pick(6) : pick(65536);
      // Forward targets, or targets beyond the code (a fault): never back.
      if (op >= OP_JMP && op <= OP_ORJ)
        b = pick(8) ? assembler.here() + 1 + pick(length - i + 2) : 3 * length + pick(99);
      if ((op == OP_PUSHG || op == OP_POPG) && pick(8)) b = pick(globals + 1);
      if ((op == OP_PUSHS || op == OP_CAST) && pick(4)) b = pick(std::size(kConstants) + 1);
      if (op == OP_CAST && pick(2)) b = GS_NO_INDEX;
      const uint32_t a = pick(3) ? pick(20) : pick(128);
      const uint32_t word = gsMakeWord(op, a, b, pick(2) == 0);
      assembler.word(word);
      for (int e = 0; e < gsExtraWords(word); ++e) {
        if (op == OP_LOCOPL)
          assembler.word(gsSlotPair(pick(6), pick(6)));
        else if ((op == OP_COPYL || e == 1 || op == OP_BINOPL) && pick(4))
          assembler.word(pick(6));
        else
          assembler.k(number());
      }
    }
    if (pick(4)) assembler.op(OP_RET, pick(3));
    for (const char* text : kConstants) assembler.str(text);
    // Now and then a broken record with a negative count.
    const int params = static_cast<int>(pick(5)) - 1;
    assembler.build(name, params, params + static_cast<int>(pick(5)) - (pick(16) == 0 ? 3 : 0));
  }

  void fillData() {
    gsTable* t = gsNewTable(&heap, 3);
    t->cells[0] = gsMakeNumber(1);
    t->cells[1] = gsMakeString(gsInternString(&heap, 1, "s"));
    t->cells[2] = heap.globals[assembler.global("f1")].value;
    heap.globals[assembler.global("data")].value = gsMakeTable(t);
    heap.globals[assembler.global("text")].value = gsMakeString(gsInternString(&heap, 5, "hello"));
    heap.globals[assembler.global("number")].value = gsMakeNumber(2);
    heap.globals[assembler.global("pi")].value = gsMakeNumber(3.1415927f);
  }

  // Frees every table reachable from the globals, breaking cycles a program
  // may have made, and empties the data globals.
  void scrubGlobals() {
    std::vector<gsTable*> found;
    std::set<gsTable*> seen;
    auto visit = [&](const gsValue& v) {
      if (v.tag == GS_TABLE && seen.insert(v.table).second) found.push_back(v.table);
    };
    for (int i = 0; i < heap.globalCapacity; ++i) visit(heap.globals[i].value);
    for (size_t i = 0; i < found.size(); ++i)
      for (int c = 0; c < found[i]->count; ++c) visit(found[i]->cells[c]);
    for (int i = 0; i < heap.globalCapacity; ++i) {
      gsValue& v = heap.globals[i].value;
      if (v.tag == GS_STRING) gsReleaseValue(&heap, &v);
      if (v.tag == GS_TABLE || v.tag == GS_STRING) v = gsZeroValue;
    }
    for (gsTable* t : found) {
      for (int c = 0; c < t->count; ++c) {
        if (t->cells[c].tag == GS_STRING) gsReleaseValue(&heap, &t->cells[c]);
        t->cells[c] = gsZeroValue;
      }
      t->refcount = 1;
      gsReleaseTable(&heap, &t);
    }
  }

  gsState heap{};
  gsContext* context = nullptr;
  Assembler assembler{&heap};
  std::mt19937 rng{20261214};
};

TEST_F(MachineFuzz, RandomCodeNeverCrashesOrLeaks) {
  const int iterations = fuzzIterations(20000, 5000);
  for (int programs = 0; programs < iterations; ++programs) {
    // Replace the functions of the previous program.
    for (int f = 0; f < kFunctions; ++f) {
      const int index = static_cast<int>(assembler.global("f" + std::to_string(f)));
      gsFreeFunction(&heap, heap.globals[index].value.function);
      heap.globals[index].value = gsZeroValue;
    }
    for (int f = kFunctions - 1; f >= 0; --f) generate("f" + std::to_string(f), 1 + pick(30));
    const int strings = heap.stringCount;
    fillData();
    *context->top++ = heap.globals[assembler.global("f0")].value;
    const int status = gsCall(context);
    SCOPED_TRACE(programs);
    ASSERT_TRUE(status == 0 || status == GS_STATUS_STOP || status == 5) << status;
    ASSERT_EQ(context->top, context->stack);
    ASSERT_EQ(context->frameCount, 0);
    ASSERT_EQ(context->entryLevel, 0);
    ASSERT_EQ(context->fault, 0);
    scrubGlobals();
    ASSERT_EQ(heap.tableCount, 0);
    ASSERT_EQ(heap.stringCount, strings);
  }
}

}  // namespace
