// The host interface as the player uses it: registration, compilation and
// its statuses, calls of functions and event methods, globals read and set,
// and the helpers natives use.
#include <string>
#include <vector>

#include "ScriptHost.h"
#include "TempScript.h"

namespace {

struct Record {
  int code;
  std::string text;
  std::string source;
};
std::vector<Record> records;

void recordError(gsContext*, gsError* error) {
  records.push_back({error->code, error->text ? error->text : "", error->source ? error->source : ""});
}

int runs = 0;
void countRun(gsContext*) { ++runs; }
void countRunTwice(gsContext*) { runs += 2; }

// Pushes the sum of its number arguments.
void sum(gsContext* context) {
  float total = 0;
  for (int i = 0; i < gsArgCount(context); ++i) total += gsArgNumber(context, i);
  gsPushNumber(context, total);
}

class ApiTest : public HostTest {
 protected:
  ApiTest() {
    records.clear();
    runs = 0;
    context->errorCallback = recordError;
    gsRegisterFunction(context, "count_run", countRun);
    gsRegisterFunction(context, "sum", sum);
  }
};

// ---- Compile statuses ------------------------------------------------------------

enum class ApiForm { Text, File, MissingFile, UnterminatedBuffer };

struct CompileCase {
  const char* label;
  ApiForm form;
  const char* text;
  const char* unit;
  int times;   // compilations of the same source
  int status;  // of the last one
  int errors;  // records the callback received in all
  int runs;    // top levels run in all
};

void PrintTo(const CompileCase& c, std::ostream* out) { *out << c.label; }

const CompileCase kCompileCases[] = {
    {"unterminated buffer", ApiForm::UnterminatedBuffer, "x = count_run()", "u", 1, 1, 0, 0},
    {"parse error", ApiForm::Text, "x = count_run() y =", "u", 1, ERR_PARSE, 1, 0},
    {"missing file", ApiForm::MissingFile, "", "u", 1, 0, 0, 0},
    {"text with unit", ApiForm::Text, "x = count_run()", "u", 1, 0, 0, 1},
    {"text recompiled", ApiForm::Text, "x = count_run()", "u", 2, ERR_REDEFINITION, 1, 2},
    {"text without unit", ApiForm::Text, "x = count_run()", nullptr, 1, 0, 0, 0},
    {"file with unit", ApiForm::File, "x = count_run()", "u", 1, 0, 0, 1},
    {"file recompiled", ApiForm::File, "x = count_run()", "u", 2, ERR_REDEFINITION, 1, 2},
    {"file without unit", ApiForm::File, "x = count_run()", nullptr, 1, 0, 0, 0},
    {"empty statements", ApiForm::Text, ";", "u", 1, 0, 0, 0},
    {"empty text", ApiForm::Text, "", "u", 1, 0, 0, 0},
    {"unknown name", ApiForm::Text, "x = nothing_here", "u", 1, ERR_UNKNOWN_NAME, 1, 0},
};

class CompileStatusTest : public ApiTest, public ::testing::WithParamInterface<CompileCase> {};

TEST_P(CompileStatusTest, MatchesTable) {
  const CompileCase& c = GetParam();
  TempScript file(c.text);
  const std::string missing = std::string(file.path()) + ".absent";
  int status = -1;
  for (int i = 0; i < c.times; ++i) {
    switch (c.form) {
      case ApiForm::Text:
        status = gsCompileString(context, c.text, c.unit);
        break;
      case ApiForm::File:
        status = gsCompileFile(context, file.path(), c.unit);
        break;
      case ApiForm::MissingFile:
        status = gsCompileFile(context, missing.c_str(), c.unit);
        break;
      case ApiForm::UnterminatedBuffer: {
        std::string buffer = std::string(c.text) + '\0';  // one NUL, not two
        status = gsCompileBuffer(context, buffer.data(), static_cast<int>(buffer.size()), c.unit, nullptr);
        break;
      }
    }
  }
  EXPECT_EQ(status, c.status) << c.label;
  EXPECT_EQ(static_cast<int>(records.size()), c.errors) << c.label;
  EXPECT_EQ(runs, c.runs) << c.label;
  EXPECT_EQ(context->top, context->stack) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Statuses, CompileStatusTest, ::testing::ValuesIn(kCompileCases));

TEST_F(ApiTest, ParseErrorCreatesNothingAndNamesItsSource) {
  TempScript file("made() { } broken() { x = }");
  EXPECT_EQ(gsCompileFile(context, file.path(), "u"), ERR_PARSE);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].code, ERR_PARSE);
  EXPECT_EQ(records[0].source, file.path());
  EXPECT_EQ(gsFindGlobal(context, "made"), -1);
  EXPECT_EQ(gsFindGlobal(context, "u"), -1);
}

// What a host sees of failures through gs.h alone: the "error" box of a
// failed OnInit through its hook, and a field overflow as one ERR_LIMIT
// record naming what there was too much of.
std::vector<std::string> apiBoxes;

TEST_F(ApiTest, HostSeesOnInitBoxAndFieldOverflowThroughItsHeader) {
  apiBoxes.clear();
  gsSetMessageBoxHook([](const char* text) { apiBoxes.push_back(text); });
  EXPECT_EQ(compile("object Bad { OnInit() { x = nothing_here } OnRun() { } }"), ERR_UNKNOWN_NAME);
  gsSetMessageBoxHook(nullptr);
  EXPECT_EQ(apiBoxes, std::vector<std::string>{"error"});

  records.clear();
  std::string elements = "x = [0";
  for (int i = 1; i <= 0xFFFF; ++i) elements += ",0";
  EXPECT_EQ(gsCompileString(context, (elements + "]").c_str(), "u"), ERR_LIMIT);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].code, ERR_LIMIT);
  EXPECT_EQ(records[0].text, "too many elements");
}

// ---- Calls -------------------------------------------------------------------------

TEST_F(ApiTest, CallsFunctionsByCellAndByName) {
  ASSERT_EQ(compile("var total, halted "
                    "add() { total = sum(total, 2, 3) } "
                    "halt() { halted = 1 stop halted = 2 }"),
            0);
  EXPECT_EQ(run("add"), 0);
  const int add = gsFindGlobal(context, "add");
  *context->top++ = heap.globals[add].value;
  EXPECT_EQ(gsCall(context), 0);
  EXPECT_EQ(number("total"), 10.0f);

  EXPECT_EQ(run("halt"), GS_STATUS_STOP);
  EXPECT_EQ(number("halted"), 1.0f);
  EXPECT_EQ(context->top, context->stack);
  EXPECT_EQ(context->frameCount, 0);
}

TEST_F(ApiTest, CallOfWhatIsNotCallableDoesNothing) {
  for (gsValue cell : {gsMakeNumber(5), gsMakeFunction(nullptr), gsMakeClass(nullptr)}) {
    *context->top++ = cell;
    EXPECT_EQ(gsCall(context), 0);
    EXPECT_EQ(context->top, context->stack);
  }
  EXPECT_EQ(run("no_such_function"), 0);
  EXPECT_EQ(context->top, context->stack);
}

// The player's frame loop: event methods of an object class called through
// gsCall; an event the class lacks is an empty slot.
TEST_F(ApiTest, CallsEventMethodsOfAnObjectClass) {
  ASSERT_EQ(compile("var inits, frames "
                    "object Ball { OnInit() { inits = inits + 1 } "
                    "OnRun() { frames = frames + 1 } }"),
            0);
  const int ball = gsFindGlobal(context, "Ball");
  ASSERT_EQ(gsGlobalTag(context, ball), GS_CLASS);
  const gsObjectClass* type = heap.globals[ball].value.objectClass;
  EXPECT_EQ(type->onDraw, nullptr);
  for (gsFunction* event : {type->onInit, type->onRun, type->onRun, type->onDraw, type->onEnd}) {
    *context->top++ = gsMakeFunction(event);
    EXPECT_EQ(gsCall(context), 0);
  }
  EXPECT_EQ(number("inits"), 1.0f);
  EXPECT_EQ(number("frames"), 2.0f);
  EXPECT_EQ(context->top, context->stack);
}

// Strings and tables made while scripts run go away again: only what the
// globals and the compiled code hold stays.
TEST_F(ApiTest, LiveStringsAndTablesReturnToBaseline) {
  ASSERT_EQ(compile("var kept "
                    "work(n) { t = [n, \"piece\" + n, [n]] s = strimplode([\"a\" + n, \"b\"], 44) "
                    "p = strexplode(s, 44) q = tabadd(t, p) tabpush(q, q[0]) "
                    "kept = strsub(s, 0, 1) }"),
            0);
  ASSERT_EQ(run("work"), 0);
  const int strings = heap.stringCount, tables = heap.tableCount;
  for (int i = 0; i < 50; ++i) {
    *context->top++ = gsMakeNumber(static_cast<float>(i));
    const int work = gsFindGlobal(context, "work");
    // work(i) through the machine, as a script calls it.
    *context->top++ = heap.globals[work].value;
    ASSERT_EQ(gsCallValue(context, 1, 0), 0);
    ASSERT_EQ(gsExecute(context), 0);
  }
  EXPECT_EQ(heap.stringCount, strings);
  EXPECT_EQ(heap.tableCount, tables);
  EXPECT_EQ(context->top, context->stack);
}

// ---- Registration --------------------------------------------------------------------

TEST_F(ApiTest, RegisteringANameTwiceKeepsOneGlobalAndTheSecondNative) {
  const int first = gsRegisterFunction(context, "tick", countRun);
  const int second = gsRegisterFunction(context, "tick", countRunTwice);
  EXPECT_EQ(first, second);
  EXPECT_EQ(heap.globals[first].flags, GS_GLOBAL_HOST | GS_GLOBAL_FUNCTION);
  EXPECT_EQ(run("tick"), 0);
  EXPECT_EQ(runs, 2);
}

// A name held by a global that is not a function with a record keeps its
// value; the payload is never taken for a function record.
TEST_F(ApiTest, RegisteringOverAnotherKindIsRefused) {
  ASSERT_EQ(compile("var title = \"Game\" var level = 3 var list = [1]", "init"), 0);
  ASSERT_EQ(compile("broken() { x = nothing_here }"), ERR_UNKNOWN_NAME);
  ASSERT_EQ(gsGlobalTag(context, gsFindGlobal(context, "broken")), GS_FUNCTION);
  for (const char* name : {"title", "level", "list", "broken", "pi"})
    EXPECT_EQ(gsRegisterFunction(context, name, countRun), -1) << name;
  EXPECT_STREQ(gsGlobalString(context, gsFindGlobal(context, "title")), "Game");
  EXPECT_EQ(number("level"), 3.0f);
  EXPECT_EQ(run("broken"), 0);
  EXPECT_EQ(runs, 0);
}

TEST_F(ApiTest, ConstantIsReadOnly) {
  const int pi = gsFindGlobal(context, "pi");
  EXPECT_EQ(gsRegisterConstant(context, 3.1415927f), pi);
  EXPECT_EQ(heap.globals[pi].flags, GS_GLOBAL_HOST | GS_GLOBAL_CONSTANT);
  gsPushNumber(context, 4);
  gsSetGlobal(context, pi);
  ASSERT_EQ(context->top, context->stack + 1);
  EXPECT_EQ(context->stack[0].number, 4.0f);
  --context->top;
  EXPECT_EQ(number("pi"), 3.1415927f);
}

// ---- Globals --------------------------------------------------------------------------

// What the player reads at start: width, height, max_fps and title, any of
// which a script may have given another kind or left out.
TEST_F(ApiTest, HostTellsTheKindOfAGlobalBeforeReadingIt) {
  ASSERT_EQ(compile("var width = 640 var title = 5 var height = \"tall\"", "GLOBAL"), 0);
  float value = 0;
  EXPECT_TRUE(gsGlobalNumber(context, gsFindGlobal(context, "width"), &value));
  EXPECT_EQ(value, 640.0f);
  EXPECT_FALSE(gsGlobalNumber(context, gsFindGlobal(context, "height"), &value));
  EXPECT_EQ(gsGlobalTag(context, gsFindGlobal(context, "height")), GS_STRING);
  EXPECT_EQ(gsGlobalString(context, gsFindGlobal(context, "title")), nullptr);
  EXPECT_EQ(gsGlobalTag(context, gsFindGlobal(context, "title")), GS_NUMBER);
  EXPECT_EQ(gsFindGlobal(context, "max_fps"), -1);
  EXPECT_EQ(gsGlobalTag(context, -1), -1);
  EXPECT_FALSE(gsGlobalNumber(context, -1, &value));
  EXPECT_EQ(gsGlobalString(context, heap.globalCapacity), nullptr);
  int length = 0;
  EXPECT_STREQ(gsGlobalString(context, gsFindGlobal(context, "height"), &length), "tall");
  EXPECT_EQ(length, 4);
}

TEST_F(ApiTest, PushesAndSetsGlobalsByIndex) {
  ASSERT_EQ(compile("var score"), 0);
  const int score = gsFindGlobal(context, "score");
  gsPushString(context, "high", -1);
  gsSetGlobal(context, score);
  EXPECT_EQ(context->top, context->stack);
  gsPushGlobal(context, score);
  gsPushGlobalName(context, score);
  ASSERT_EQ(context->top, context->stack + 2);
  EXPECT_EQ(describe(context->stack[0]), "\"high\"");
  EXPECT_EQ(describe(context->stack[1]), "\"score\"");
  gsReleaseValue(&heap, --context->top);
  gsReleaseValue(&heap, --context->top);

  // A function global refuses, like a constant; the cell stays.
  gsPushNumber(context, 1);
  gsSetGlobal(context, gsFindGlobal(context, "sum"));
  EXPECT_EQ(context->top, context->stack + 1);
  --context->top;

  // Invalid and free indexes push nothing.
  for (int index : {-1, heap.nextFree, heap.globalCapacity}) {
    gsPushGlobal(context, index);
    gsPushGlobalName(context, index);
    EXPECT_EQ(context->top, context->stack) << index;
  }
}

// What the player reads of an object class and its name, by index, without
// trusting the global's kind.
TEST_F(ApiTest, HostReadsAGlobalsNameAndClassByIndex) {
  ASSERT_EQ(compile("var Lone object Ball { OnRun() { } }"), 0);
  const int ball = gsFindGlobal(context, "Ball");
  const gsObjectClass* type = gsGlobalClass(context, ball);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(std::string(type->name->text), "Ball");
  int length = 0;
  EXPECT_STREQ(gsGlobalName(context, ball, &length), "Ball");
  EXPECT_EQ(length, 4);
  EXPECT_STREQ(gsGlobalName(context, gsFindGlobal(context, "pi")), "pi");
  for (int index :
       {gsFindGlobal(context, "Lone"), gsFindGlobal(context, "sum"), -1, heap.nextFree, heap.globalCapacity})
    EXPECT_EQ(gsGlobalClass(context, index), nullptr) << index;
  for (int index : {-1, heap.nextFree, heap.globalCapacity})
    EXPECT_EQ(gsGlobalName(context, index), nullptr) << index;
}

// The player's frame loop: an event method called by its record; a missing
// event or a full stack calls nothing.
TEST_F(ApiTest, CallsAFunctionRecordUnlessNullOrTheStackIsFull) {
  ASSERT_EQ(compile("var frames object Ball { OnRun() { frames = frames + 1 } "
                    "OnEnd() { stop } }"),
            0);
  const gsObjectClass* type = gsGlobalClass(context, gsFindGlobal(context, "Ball"));
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(gsCallFunction(context, type->onRun), 0);
  EXPECT_EQ(gsCallFunction(context, type->onRun), 0);
  EXPECT_EQ(gsCallFunction(context, type->onDraw), 0);
  EXPECT_EQ(gsCallFunction(context, type->onEnd), GS_STATUS_STOP);
  EXPECT_EQ(number("frames"), 2.0f);
  EXPECT_EQ(context->top, context->stack);

  context->top = context->stack + context->stackCapacity;
  EXPECT_EQ(gsCallFunction(context, type->onRun), 0);
  context->top = context->stack;
  EXPECT_EQ(number("frames"), 2.0f);
}

// An event whose body does nothing, which every frame calls for each
// instance of its object, is answered without entering it: its code never
// runs (the machine never builds its handlers), the stack and the status
// are as after a call that ran.
TEST_F(ApiTest, AnEventThatDoesNothingIsNotEntered) {
  ASSERT_EQ(compile("var n object Ball { OnInit() { } OnRun() { return } OnDraw() { n = n + 1 } "
                    "OnEnd() { stop } }"),
            0);
  const gsObjectClass* type = gsGlobalClass(context, gsFindGlobal(context, "Ball"));
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(gsCallFunction(context, type->onEnd), GS_STATUS_STOP);
  for (gsFunction* f : {type->onInit, type->onRun, type->onDraw}) {
    context->status = GS_STATUS_STOP;
    EXPECT_EQ(gsCallFunction(context, f), 0);
    EXPECT_EQ(context->status, 0);
    EXPECT_EQ(context->top, context->stack);
  }
  EXPECT_EQ(type->onInit->dispatch, nullptr);
  EXPECT_EQ(type->onRun->dispatch, nullptr);
  EXPECT_NE(type->onDraw->dispatch, nullptr);
  EXPECT_EQ(number("n"), 1.0f);
}

// A native called directly, as the engine's tests call theirs: arguments in
// place, results handed over with their references, the stack as before.
TEST_F(ApiTest, CallsANativeWithArgumentsInPlace) {
  const int strings = heap.stringCount;
  const std::vector<gsValue> args = values("1, 2.5, \"not a number\"");
  gsValue results[2] = {};
  gsPushNumber(context, 9);  // a cell below the call stays as it is
  EXPECT_EQ(gsCallNative(context, sum, args.data(), 2, results, 2), 1);
  EXPECT_EQ(describe(results[0]), "3.5");
  EXPECT_EQ(context->top, context->stack + 1);
  EXPECT_EQ(gsCallNative(context, sum, args.data(), 3, results, 0), 1);  // the result is released
  EXPECT_EQ(gsCallNative(context, sum, nullptr, 0, results, 1), 1);
  EXPECT_EQ(describe(results[0]), "0");
  EXPECT_EQ(context->top, context->stack + 1);
  EXPECT_EQ(context->base, context->stack);
  EXPECT_EQ(describe(context->stack[0]), "9");

  // Strings made by a native move to the caller.
  const std::vector<gsValue> text = values("\"ab\"");
  ASSERT_EQ(gsCallNative(context, native("strupr"), text.data(), 1, results, 2), 1);
  EXPECT_EQ(describe(results[0]), "\"AB\"");
  gsReleaseValue(&heap, &results[0]);

  // No room for the arguments: nothing is done.
  context->top = context->stack + context->stackCapacity - 1;
  runs = 0;
  EXPECT_EQ(gsCallNative(context, countRun, args.data(), 2, results, 2), -1);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(gsCallNative(context, countRun, args.data(), 1, results, 2), 0);
  EXPECT_EQ(runs, 1);
  context->top = context->stack;
  for (gsValue cell : args) gsReleaseValue(&heap, &cell);
  for (gsValue cell : text) gsReleaseValue(&heap, &cell);
  EXPECT_EQ(heap.stringCount, strings);
}

TEST(ApiIntrinsics, NamesInTheLanguagesOrderThenNone) {
  EXPECT_STREQ(gsIntrinsicName(0), "typeof");
  EXPECT_STREQ(gsIntrinsicName(17), "math_atan");
  EXPECT_EQ(gsIntrinsicName(18), nullptr);
  EXPECT_EQ(gsIntrinsicName(-1), nullptr);
}

// ---- Helpers of natives ------------------------------------------------------------------

TEST_F(ApiTest, ArgumentHelpersReadOnlyTheirOwnKind) {
  const std::vector<gsValue> args = values("-2.7, i5, \"a\\0b\", [1, 2, 3], fn");
  for (const gsValue& cell : args) *context->top++ = cell;
  context->base = context->stack;
  ASSERT_EQ(gsArgCount(context), 5);
  const float numbers[] = {-2.7f, 0, 0, 0, 0};
  const int ints[] = {-2, 0, 0, 0, 0};
  const int lengths[] = {0, 0, 3, 3, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(gsArgNumber(context, i), numbers[i]) << i;
    EXPECT_EQ(gsArgInt(context, i), ints[i]) << i;
    EXPECT_EQ(gsArgLength(context, i), lengths[i]) << i;
    EXPECT_EQ(gsArgString(context, i) != nullptr, i == 2) << i;
  }
  EXPECT_EQ(gsArgTag(context, 1), GS_INTEGER);
  while (context->top > context->stack) gsReleaseValue(&heap, --context->top);
}

TEST_F(ApiTest, PushesThatCannotBeMadeAreSkipped) {
  const int strings = heap.stringCount;
  EXPECT_EQ(gsPushString(context, nullptr, -1), nullptr);
  EXPECT_EQ(context->top, context->stack);
  EXPECT_NE(gsPushString(context, "whole text", -1), nullptr);
  EXPECT_EQ(describe(context->stack[0]), "\"whole text\"");
  gsReleaseValue(&heap, --context->top);

  gsValue* full = context->stack + context->stackCapacity;
  context->top = full;
  gsPushNumber(context, 1);
  gsPushInt(context, 1);
  EXPECT_EQ(gsPushString(context, "dropped", -1), nullptr);
  EXPECT_EQ(context->top, full);
  EXPECT_EQ(heap.stringCount, strings);
  context->top = context->stack;
}

}  // namespace
