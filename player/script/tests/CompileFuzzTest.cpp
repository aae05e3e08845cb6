// Any byte sequence as script text: a status and error records, never a
// crash, a hang or a leak. A bounded randomised run over the whole
// compile-and-run path, seeded from the corpus of language examples beside
// this file. GS_FUZZ_SEED and GS_FUZZ_ITERATIONS override the defaults
// (FuzzBudget.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzBudget.h"
#include "ScriptHost.h"
#include "gs.h"
#include "gsCompiler.h"
#include "gsOpcodes.h"
#include "gsParser.h"

namespace {

std::vector<std::string> loadCorpus() {
  const std::filesystem::path dir = SCRIPT_CORPUS_DIR;
  std::vector<std::string> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    seeds.push_back(text.str());
  }
  return seeds;
}

const char* const kPieces[] = {
    "if",     "else",   "while", "do",         "for",       "break",    "continue", "return", "goto",  "stop",
    "var",    "object", "local", "to_number",  "to_string", "to_table", "this",     "pi",     "x",     "y",
    "f",      "OnInit", "OnRun", "math_pow",   "typeof",    "(",        ")",        "{",      "}",     "[",
    "]",      ";",      ",",     ".",          ":",         "?",        "=",        "+=",     "-=",    "<<=",
    ">>=",    "++",     "--",    "+",          "-",         "*",        "/",        "%",      "&&",    "||",
    "<<",     ">>",     "==",    "!=",         "<",         ">",        "!",        "~",      "&",     "|",
    "^",      "0",      "1",     "0x7fffffff", "1e39",      "-1",       "2.5",      "'a'",    "\"s\"", "`t`",
    "\"\\\"", "/*",     "*/",    "//",         "\n",        " ",        "\r",       "@",      "\xff",
};

std::string mutate(std::mt19937& rng, const std::vector<std::string>& seeds) {
  std::string s = seeds[rng() % seeds.size()];
  // Mostly one edit, so that many mutants still parse and reach the code
  // generator and the machine.
  const int edits = rng() % 4 ? 1 : 2 + static_cast<int>(rng() % 6);
  for (int e = 0; e < edits; ++e) {
    const size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
    switch (rng() % 6) {
      case 0:  // a random byte
        if (!s.empty()) s[at % s.size()] = static_cast<char>(rng());
        break;
      case 1:  // a token
        s.insert(at, std::string(kPieces[rng() % std::size(kPieces)]) + " ");
        break;
      case 2:  // a deletion
        s.erase(at, rng() % 16);
        break;
      case 3:  // a piece of another seed
      {
        const std::string& other = seeds[rng() % seeds.size()];
        const size_t from = other.empty() ? 0 : rng() % other.size();
        s.insert(at, other.substr(from, rng() % 64));
        break;
      }
      case 4:  // a cut
        s.resize(at);
        break;
      default:  // a duplicated run
        s.insert(at, s.substr(at, rng() % 32));
        break;
    }
  }
  return s;
}

// Random well-formed programs: top-level code that only runs forward
// (assignments, if/else, every operator, tables, strings, casts,
// intrinsics), plus functions with loops and calls that are compiled only.
class ProgramGenerator {
 public:
  explicit ProgramGenerator(std::mt19937& rng) : rng_(rng) {}

  std::string program() {
    std::string s = "t = [1, 2, \"s\"] a = 1 b = 2.5 c = \"c\" x = 0 y = -1\n";
    const int statements = 1 + pick(12);
    for (int i = 0; i < statements; ++i) s += statement(0) + "\n";
    inFunction_ = true;  // the unit's locals are not visible in a function
    s += "g" + std::to_string(rng_()) + "(p, q) { for (i = 0; i < p; i++) { if (i > q) break " +
         statement(1) + " } while (p) { p-- continue } return p, q }\n";
    inFunction_ = false;
    return s;
  }

 private:
  int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

  std::string name() {
    static const char* const names[] = {"a", "b", "c", "t", "x", "y"};
    static const char* const parameters[] = {"p", "q", "i"};
    return inFunction_ ? parameters[pick(3)] : names[pick(6)];
  }

  // Read as a whole, `t` could end up inside one of its own elements: a
  // cycle, which reference counting never frees. Expressions read only its
  // elements.
  std::string readName() {
    std::string n = name();
    return n == "t" ? "a" : n;
  }

  std::string element() { return inFunction_ ? name() : "t[" + std::to_string(pick(4)) + "]"; }

  std::string target() {
    switch (pick(4)) {
      case 0:
        return element();
      default:
        return name();
    }
  }

  std::string expression(int depth) {
    if (depth > 4) return std::to_string(pick(9));
    static const char* const binary[] = {"+",  "-",  "*",  "/", "%",  "&", "|",  "^",  "<<",
                                         ">>", "==", "!=", "<", "<=", ">", ">=", "&&", "||"};
    static const char* const unary[] = {"-", "!", "~"};
    static const char* const intrinsics[] = {"typeof",    "sizeof",   "math_abs",  "math_floor",
                                             "math_sqrt", "math_sin", "math_round"};
    switch (pick(12)) {
      case 0:
        return std::to_string(pick(100));
      case 1:
        return "0." + std::to_string(pick(100));
      case 2:
        return "\"s" + std::to_string(pick(3)) + "\"";
      case 3:
        return readName();
      case 4:
        return expression(depth + 1) + " " + binary[pick(18)] + " " + expression(depth + 1);
      case 5:
        return std::string(unary[pick(3)]) + " " + expression(depth + 1);
      case 6:
        return "(" + expression(depth + 1) + " ? " + expression(depth + 1) + " : " + expression(depth + 1) +
               ")";
      case 7:
        return "[" + expression(depth + 1) + ", " + expression(depth + 1) + "]";
      case 8:
        return std::string(intrinsics[pick(7)]) + "(" + expression(depth + 1) + ")";
      case 9:
        return "math_pow(" + expression(depth + 1) + ", " + expression(depth + 1) + ")";
      case 10:
        return pick(2) ? "to_string(" + expression(depth + 1) + ", \"%g\")"
                       : "to_number(" + expression(depth + 1) + ")";
      default:
        return element();
    }
  }

  std::string statement(int depth) {
    static const char* const compound[] = {"+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", ">>=", "<<="};
    switch (depth > 2 ? pick(4) : pick(6)) {
      case 0:
        return target() + " = " + expression(0);
      case 1:
        return target() + " " + compound[pick(10)] + " " + expression(0);
      case 2:
        return target() + (pick(2) ? "++" : "--");
      case 3:
        return name() + ", " + name() + " = " + expression(0);
      case 4:
        return "if (" + expression(0) + ") " + statement(depth + 1) + " else { " + statement(depth + 1) +
               " " + statement(depth + 1) + " }";
      default:
        return "{ " + statement(depth + 1) + " ; " + statement(depth + 1) + " }";
    }
  }

  std::mt19937& rng_;
  bool inFunction_ = false;
};

// True when the code can only run forward: no backward jump and no call, so
// running it ends in a bounded number of steps.
bool runsForward(const gsFunction* f) {
  for (int i = 0; i < f->codeCount; i += 1 + gsExtraWords(f->code[i])) {
    const uint32_t word = f->code[i];
    const uint32_t op = gsWordOp(word);
    if (op == OP_CALL || op == OP_CALLM) return false;
    if ((op == OP_JMP || op == OP_JZ || op == OP_JNZ) && gsWordB(word) <= static_cast<uint32_t>(i))
      return false;
  }
  return true;
}

// A heap and context with the libraries; every compile record is checked to
// be well formed.
struct Runtime : ScriptHost {
  Runtime() {
    context->errorCallback = [](gsContext*, gsError* e) {
      EXPECT_GE(e->code, ERR_PARSE);
      EXPECT_LE(e->code, ERR_LIMIT);
      EXPECT_NE(e->code, ERR_INTRINSIC);
      if (e->text) {
        EXPECT_LT(std::strlen(e->text), 1u << 20);
      }
    };
  }
};

// Parses and compiles a text under a unit name, then runs the unit when its
// code is sure to end; returns the compile status.
int compileAndRun(Runtime& rt, std::string text, const std::string& unit) {
  text.append(2, '\0');
  gsNode* root = nullptr;
  int status = gsParseBuffer(rt.context, text.data(), text.size(), &root, "fuzz");
  if (status) {
    EXPECT_EQ(root, nullptr);
    return status;
  }
  if (!root) return 0;
  gsCompiler compiler;
  gsInitCompiler(&compiler);
  compiler.source = "fuzz";
  status = gsCompileUnit(rt.context, root, unit.c_str(), &compiler);
  gsFreeCompiler(&compiler);
  gsFreeTree(root);
  const int index = gsFindGlobal(rt.context, unit.c_str());
  if (index >= 0) {
    const gsValue unitValue = rt.heap.globals[index].value;
    if (unitValue.tag == GS_FUNCTION && unitValue.function && runsForward(unitValue.function)) {
      gsValue* top = rt.context->top;
      *rt.context->top++ = unitValue;
      gsCall(rt.context);
      EXPECT_EQ(rt.context->top, top);
      EXPECT_EQ(rt.context->frameCount, 0);
    }
  }
  return status;
}

TEST(CompileFuzz, SeedsAndMutantsCompileAndRunCleanly) {
  const std::vector<std::string> seeds = loadCorpus();
  ASSERT_GE(seeds.size(), 8u);
  const char* seedText = std::getenv("GS_FUZZ_SEED");
  const unsigned seed = seedText ? static_cast<unsigned>(std::atoi(seedText)) : 20261214u;
  const int iterations = fuzzIterations(4000, 1000);
  std::mt19937 rng(seed);

  auto runtime = std::make_unique<Runtime>();
  for (size_t i = 0; i < seeds.size(); ++i) {
    const int status = compileAndRun(*runtime, seeds[i], "seed" + std::to_string(i));
    EXPECT_TRUE(status == 0 || (status >= ERR_PARSE && status <= ERR_LIMIT)) << status;
  }
  for (int i = 0; i < iterations; ++i) {
    if (i % 500 == 0) runtime = std::make_unique<Runtime>();  // keep the heap small
    std::string text;
    if (i % 3 == 0) {
      text = ProgramGenerator(rng).program();
    } else if (i % 10 == 1) {
      text.resize(rng() % 256);
      for (char& c : text) c = static_cast<char>(rng());
    } else {
      text = mutate(rng, seeds);
    }
    const int status = compileAndRun(*runtime, text, "u" + std::to_string(i));
    ASSERT_TRUE(status == 0 || (status >= ERR_PARSE && status <= ERR_LIMIT))
        << "seed " << seed << " iteration " << i << " status " << status;
  }
}

// The compile entry itself over the same kind of input, with the run it
// starts: a text of only forward code, so nothing can loop.
TEST(CompileFuzz, CompileBufferTakesAnyBytes) {
  std::mt19937 rng(7);
  Runtime rt;
  for (int i = 0; i < 300; ++i) {
    std::string text(rng() % 128, '\0');
    for (char& c : text) c = static_cast<char>(rng() % 128);
    text.append(2, '\0');
    const int status =
        gsCompileBuffer(rt.context, text.data(), static_cast<int>(text.size()), nullptr, nullptr);
    ASSERT_TRUE(status == 0 || (status >= ERR_PARSE && status <= ERR_LIMIT)) << status;
  }
}

}  // namespace
