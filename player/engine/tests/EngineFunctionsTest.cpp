/*
 * Checks the engine's script functions as the script machine calls them, through their
 * registration. The registration table and the global indices it yields are checked first. The
 * Convention suites then run every table entry, or every one that takes arguments, with bad, valid
 * and extra arguments, comparing EngineState snapshots before and after. The remaining tests check
 * random numbers, directions, distances, the clock, game exit and one frame's mouse and key input
 * against known values.
 */
#include "EngineFixture.h"
#include "engine/EngineFunctions.h"
#include "gui/GuiFunctions.h"
#include "core/Input.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// What an engine function may change; compared before and after calls.
struct EngineState {
  uint32_t seed;
  float mouseX, mouseY;
  bool exitFlag;
  int lastKey, wheel;
  size_t events;
  bool operator==(const EngineState&) const = default;
};

// Input's last key, wheel and event count are part of the state, so a function that consumed or
// cleared input would count as a change.
EngineState Snapshot(const EngineImpl& e) {
  return {e.randomSeed,
          e.mouseX,
          e.mouseY,
          e.exitFlag,
          e.input->LastKey(),
          e.input->Wheel(),
          e.input->Events().size()};
}

// Lists of different lengths differ; otherwise cells are compared one by one with gsSameValue.
bool SameCells(const std::vector<gsValue>& a, const std::vector<gsValue>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!gsSameValue(a[i], b[i])) return false;
  return true;
}

}  // namespace

// Each name once but the repeated "draw_rect", whose repeat is the same
// function; each argument list in the convention's letters only.
TEST(Registration, TableNamesAreUniqueButTheRepeatAndArgumentsAreNumbersOrStrings) {
  const auto table = EngineFunctionTable();
  for (size_t i = 0; i < table.size(); ++i) {
    // find_first_not_of gives npos only when every letter is 'n' or 's', which an empty list also
    // passes.
    EXPECT_EQ(std::string(table[i].arguments).find_first_not_of("ns"), std::string::npos) << table[i].name;
    for (size_t j = 0; j < i; ++j)
      if (std::string(table[i].name) == table[j].name) {
        // A repeated name must be draw_rect and must repeat the same function and argument
        // letters, so which entry takes the global cannot matter.
        EXPECT_STREQ(table[i].name, "draw_rect");
        EXPECT_EQ(table[i].function, table[j].function);
        EXPECT_STREQ(table[i].arguments, table[j].arguments);
      }
  }
}

using RegistrationOrder = EngineFixture;

TEST_F(RegistrationOrder, NamesGetConsecutiveGlobalsAfterPiAndTheRepeatKeepsOne) {
  const int pi = gsFindGlobal(context_, "pi");
  ASSERT_GE(pi, 0);
  float value = 0;
  ASSERT_TRUE(gsGlobalNumber(context_, pi, &value));
  EXPECT_EQ(value, 3.1415927f);
  // Each name must take the global right after the previous one, starting just after pi.
  int expected = pi + 1;
  for (const EngineFunction& f : EngineFunctionTable()) {
    const int index = gsFindGlobal(context_, f.name);
    // The second draw_rect resolves to the index already given to the first, so it is skipped
    // without moving `expected`.
    if (std::string(f.name) == "draw_rect" && index < expected) continue;  // the repeat
    EXPECT_EQ(index, expected) << f.name;
    EXPECT_EQ(gsGlobalTag(context_, index), GS_FUNCTION) << f.name;
    expected = index + 1;
  }
  // `expected` ends one past the last index, so this counts 123 distinct names after pi.
  EXPECT_EQ(expected - pi - 1, 123);
  EXPECT_GE(gsFindGlobal(context_, "tabpush"), 0);  // the libraries came first
  EXPECT_LT(gsFindGlobal(context_, "tabpush"), pi);
}

// The argument convention, over the whole table.
class Convention : public EngineFixture, public testing::WithParamInterface<size_t> {
 protected:
  const EngineFunction& Function() const { return EngineFunctionTable()[GetParam()]; }
  std::string Signature() const { return Function().arguments; }

  // The arguments it needs, then the numbers it may take.
  std::vector<gsValue> ValidArgs() {
    std::vector<gsValue> args;
    // Required letters first, then `optional` extra numbers: letters "sn" with one optional give
    // {"x", 1, 1}.
    for (char kind : Signature()) args.push_back(kind == 's' ? String("x") : N(1));
    args.resize(args.size() + size_t(Function().optional), N(1));
    return args;
  }
  // Every call starts from the same engine state.
  std::vector<gsValue> CallFresh(const std::vector<gsValue>& args) {
    engine_->randomSeed = 77;
    engine_->exitFlag = false;
    // Seed, exit flag and GUI controls are reset so that calls with different argument lists start
    // alike and can be compared.
    GuiControls().Reset(ContentGuiPainter());  // a new control takes the same handle
    return Call(Function().function, args);
  }
};

using ConventionWithArguments = Convention;

TEST_P(ConventionWithArguments, MissingOrWrongArgumentsChangeAndPushNothing) {
  const std::string signature = Signature();
  std::vector<std::vector<gsValue>> bad;
  bad.push_back({});
  for (size_t i = 0; i < signature.size(); ++i) {
    std::vector<gsValue> args = ValidArgs();
    // For each position: that argument of the wrong kind, the list cut to the arguments before it,
    // and for a number an integer cell, which also counts as wrong. Letters "ns" give 6 lists: the
    // empty one, 3 for the 'n' and 2 for the 's'.
    args[i] = signature[i] == 's' ? N(1) : String("x");
    bad.push_back(args);
    // The altered argument at i is dropped here, so the prefix left holds only valid arguments.
    args.resize(i);  // too few
    bad.push_back(args);
    if (signature[i] == 'n') {
      args = ValidArgs();
      args[i] = gsMakeInteger(1);
      bad.push_back(args);
    }
  }
  for (size_t c = 0; c < bad.size(); ++c) {
    // Reset before the snapshot so that each case starts from the same seed and flag.
    engine_->randomSeed = 77;
    engine_->exitFlag = false;
    const EngineState before = Snapshot(*engine_);
    EXPECT_TRUE(Call(Function().function, bad[c]).empty()) << Function().name << " case " << c;
    EXPECT_TRUE(Snapshot(*engine_) == before) << Function().name << " case " << c;
  }
}

TEST_P(Convention, AnExtraArgumentIsIgnored) {
  const std::vector<gsValue> plain = CallFresh(ValidArgs());
  const EngineState afterPlain = Snapshot(*engine_);
  std::vector<gsValue> args = ValidArgs();
  // The extra number comes after every optional argument too, so it lies beyond anything the
  // function reads.
  args.push_back(N(9));
  const std::vector<gsValue> extra = CallFresh(args);
  EXPECT_TRUE(SameCells(plain, extra)) << Function().name;
  EXPECT_TRUE(Snapshot(*engine_) == afterPlain) << Function().name;
  EXPECT_LE(plain.size(), 1u) << Function().name;
}

std::string RegistrationName(const testing::TestParamInfo<size_t>& info) {
  // The index keeps the test names unique although draw_rect appears twice.
  return std::to_string(info.param) + "_" + EngineFunctionTable()[info.param].name;
}

std::vector<size_t> FunctionsTakingArguments() {
  std::vector<size_t> indices;
  // A function without argument letters has no bad list but the empty one, which is valid for it.
  for (size_t i = 0; i < EngineFunctionTable().size(); ++i)
    if (*EngineFunctionTable()[i].arguments) indices.push_back(i);
  return indices;
}

INSTANTIATE_TEST_SUITE_P(AllFunctions, Convention, testing::Range<size_t>(0, EngineFunctionTable().size()),
                         RegistrationName);
INSTANTIATE_TEST_SUITE_P(FunctionsTakingArguments, ConventionWithArguments,
                         testing::ValuesIn(FunctionsTakingArguments()), RegistrationName);

using WithoutContent = EngineFixture;

// Before the game's content is made, a function of the content does
// nothing, even given every argument it needs.
TEST_F(WithoutContent, ContentFunctionsDoNothingAndPushNothing) {
  const std::vector<std::string> prefixes = {"draw_", "sprite_", "image_", "effect_", "instance_add"};
  int checked = 0;
  for (const EngineFunction& f : EngineFunctionTable()) {
    const std::string name = f.name;
    // rfind with position 0 is a starts-with test.
    if (std::none_of(prefixes.begin(), prefixes.end(),
                     [&](const std::string& p) { return name.rfind(p, 0) == 0; }))
      continue;
    std::vector<gsValue> args;
    // Only the required arguments, without the optional numbers.
    for (const char* kind = f.arguments; *kind; ++kind) args.push_back(*kind == 's' ? String("x") : N(1));
    EXPECT_TRUE(Call(f.function, args).empty()) << name;
    ++checked;
  }
  // Drawing 24 (draw_rect twice), sprites 18, images 7, effects 9, instance_add.
  EXPECT_EQ(checked, 24 + 18 + 7 + 9 + 1);
}

using RandomNumbers = EngineFixture;

TEST_F(RandomNumbers, SeedFiveGivesTheKnownSequenceForBothNames) {
  for (const char* name : {"random", "random_int"}) {
    gsNativeFunction random = nullptr;
    for (const EngineFunction& f : EngineFunctionTable())
      if (std::string(f.name) == name) random = f.function;
    ASSERT_NE(random, nullptr) << name;
    // Reseeding with 5 inside the loop starts both names on the same sequence, so they must give
    // the same three numbers.
    EXPECT_TRUE(Call(EngineRandomSeed, {N(5)}).empty());
    EXPECT_EQ(CallNumber(random, {N(100)}), 59);
    EXPECT_EQ(CallNumber(random, {N(100)}), 32);
    EXPECT_EQ(CallNumber(random, {N(100.9f)}), 88);
  }
}

TEST_F(RandomNumbers, RangesAndTheZeroSeed) {
  for (int i = 0; i < 50; ++i) {
    // Max 0 gives modulus 0 + 1 = 1, and anything modulo 1 is 0, on every one of the 50 draws.
    EXPECT_EQ(CallNumber(EngineRandom, {N(0)}), 0);
    EXPECT_EQ(CallNumber(EngineRandom, {N(-1)}), 0);  // would divide by zero
    const float bit = CallNumber(EngineRandom, {N(1)});
    EXPECT_TRUE(bit == 0 || bit == 1);
  }
  Call(EngineRandomSeed, {N(0.5f)});  // truncates to 0: the clock becomes the seed
  // The seed is the fixture's fake clock, so its value is known exactly.
  EXPECT_EQ(engine_->randomSeed, clock_.Now());
}

struct MathCase {
  const char* name;
  gsNativeFunction function;
  std::vector<float> args;
  float result;
};

class Mathematics : public EngineFixture, public testing::WithParamInterface<MathCase> {};

TEST_P(Mathematics, GivesTheResult) {
  std::vector<gsValue> args;
  for (float a : GetParam().args) args.push_back(N(a));
  // EXPECT_FLOAT_EQ allows a few units in the last place, which absorbs single-precision rounding
  // such as the cosine at 180 degrees.
  EXPECT_FLOAT_EQ(CallNumber(GetParam().function, args), GetParam().result);
}

// In wholeDegrees, atan2(-1, 10) is about -0.0997, so the value is (1 + 0.0997/pi) * 180 + 180,
// about 365.7. The expected 5 shows the fraction is cut, not rounded, before % 360. In up,
// atan2(-10, 0) is -pi/2, which gives 450 and then 90.
INSTANTIATE_TEST_SUITE_P(
    Table, Mathematics,
    testing::Values(MathCase{"right", EnginePointDirection, {0, 0, 10, 0}, 0},
                    MathCase{"up", EnginePointDirection, {0, 0, 0, -10}, 90},
                    MathCase{"left", EnginePointDirection, {0, 0, -10, 0}, 180},
                    MathCase{"down", EnginePointDirection, {0, 0, 0, 10}, 270},
                    MathCase{"upRight", EnginePointDirection, {0, 0, 10, -10}, 45},
                    MathCase{"samePoint", EnginePointDirection, {3, 3, 3, 3}, 0},
                    MathCase{"wholeDegrees", EnginePointDirection, {0, 0, 10, -1}, 5},
                    MathCase{"distance", EnginePointDistance, {0, 0, 3, 4}, 5},
                    MathCase{"distanceBack", EnginePointDistance, {3, 4, 0, 0}, 5},
                    MathCase{"lengthX", EngineLengthDirX, {10, 0}, 10},
                    MathCase{"lengthXLeft", EngineLengthDirX, {10, 180}, -10},
                    MathCase{"lengthY", EngineLengthDirY, {10, 90}, -10},
                    MathCase{"lengthYDown", EngineLengthDirY, {10, 270}, 10},
                    MathCase{"toRadian", EngineDegreeToRadian, {180}, 180 * 0.01745329238474369f},
                    MathCase{"toDegree", EngineRadianToDegree, {1}, 57.2957763671875f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mathematics, DirectionOfNaNIsDefined) {
  const float nan = std::nanf("");
  // The remainder of any int by 360 lies strictly between -360 and 360, so only that range is
  // asserted, whatever the NaN turns into.
  const float d = CallNumber(EnginePointDirection, {N(nan), N(0), N(1), N(1)});
  EXPECT_GT(d, -360);
  EXPECT_LT(d, 360);
}

using ClockFunctions = EngineFixture;

TEST_F(ClockFunctions, ReadTheUtcTimeWithHoursCountedFromOne) {
  clock_.utc.tm_year = 2026 - 1900;
  clock_.utc.tm_mon = 11;
  clock_.utc.tm_mday = 14;
  clock_.utc.tm_wday = 1;
  clock_.utc.tm_hour = 23;
  clock_.utc.tm_min = 30;
  clock_.utc.tm_sec = 7;
  // Hour 23 reads 24 and hour 0 reads 1: hours count from one.
  EXPECT_EQ(CallNumber(EngineTimeHour, {}), 24);
  EXPECT_EQ(CallNumber(EngineTimeMinute, {}), 30);
  EXPECT_EQ(CallNumber(EngineTimeSecond, {}), 7);
  EXPECT_EQ(CallNumber(EngineTimeDay, {}), 14);
  EXPECT_EQ(CallNumber(EngineTimeYear, {}), 2026);
  EXPECT_EQ(CallNumber(EngineTimeWeekday, {}), 1);
  clock_.utc.tm_hour = 0;
  EXPECT_EQ(CallNumber(EngineTimeHour, {}), 1);
  EXPECT_EQ(CallNumber(EngineTimeClock, {}), 123456);
}

using GameControl = EngineFixture;

TEST_F(GameControl, FpsAndExit) {
  // No frame has run in the fixture, and 0 is expected.
  EXPECT_EQ(CallNumber(EngineFps, {}), 0);
  // The call pushes nothing and only sets the flag; the loop ends after the current frame.
  EXPECT_TRUE(Call(EngineGameExit, {N(1), String("ignored")}).empty());
  EXPECT_TRUE(engine_->exitFlag);
}

using MouseAndKeys = EngineFixture;

TEST_F(MouseAndKeys, ReadThisFramesInput) {
  Input& input = *engine_->input;
  // Event button 2 is what script button 1 reads; event button 1 is what both 0 and 7 read in the
  // release calls below.
  input.BuildInputEvent(kInputButtonDown, 2, 0, 5, 5);  // right
  input.BuildInputEvent(kInputButtonUp, 1, 0, 5, 5);    // left
  input.BuildInputEvent(kInputWheel, 1, 0, 5, 5);
  input.BuildInputEvent(kInputWheel, -2, 0, 5, 5);
  input.BuildInputEvent(kInputKeyUp, 0x27, 0, -1, -1);
  input.BuildInputEvent(kInputKeyDown, 0x41, 0, -1, -1);
  engine_->mouseX = 12.9f;
  engine_->mouseY = -3.5f;
  EXPECT_EQ(CallNumber(EngineMousePressed, {N(1)}), 1);   // right
  EXPECT_EQ(CallNumber(EngineMousePressed, {N(7)}), 0);   // left
  EXPECT_EQ(CallNumber(EngineMouseReleased, {N(7)}), 1);  // left
  EXPECT_EQ(CallNumber(EngineMouseReleased, {N(0)}), 1);  // left
  EXPECT_EQ(CallNumber(EngineMouseReleased, {N(2)}), 0);  // middle
  // The two wheel events add up: 1 + -2 = -1.
  EXPECT_EQ(CallNumber(EngineMouseWheel, {}), -1);
  EXPECT_EQ(CallNumber(EngineKeyGet, {}), 0x41);
  EXPECT_EQ(CallNumber(EngineKeyPressed, {N(0x41)}), 1);
  // 0x41 + 0.9 reads the same key, so the fraction is dropped.
  EXPECT_EQ(CallNumber(EngineKeyPressed, {N(0x41 + 0.9f)}), 1);
  EXPECT_EQ(CallNumber(EngineKeyReleased, {N(0x41)}), 0);
  EXPECT_EQ(CallNumber(EngineKeyPressed, {N(0x27)}), 0);
  EXPECT_EQ(CallNumber(EngineKeyReleased, {N(0x27)}), 1);
  EXPECT_EQ(CallNumber(EngineKeyPressed, {N(0x41 + 256)}), 0);  // no such key
  EXPECT_EQ(CallNumber(EngineKeyReleased, {N(-1)}), 0);
  // 12.9 reads 12 and -3.5 reads -3: both are cut toward zero.
  EXPECT_EQ(CallNumber(EngineMouseX, {}), 12);
  EXPECT_EQ(CallNumber(EngineMouseY, {}), -3);
}
