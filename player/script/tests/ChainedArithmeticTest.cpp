// Scripts whose arithmetic the machine chains: a number result handed to the
// next operator in a register instead of through the stack (gsDispatch.h),
// with the loops, calls, jumps and operand kinds around such chains. Each
// script runs with the specialised handlers and generic-only: both leave
// the same cells, numbers to the bit, and the values expected.
#include <cstdio>
#include <string>
#include <vector>

#include "CompileFixture.h"
#include "GenericOnly.h"
#include "gsDispatch.h"

namespace {

// Every argument of `out`, numbers by their bits.
std::vector<std::string>& exactOutputs() {
  // The natives are captureless lambdas, so they reach this list through a function-local static.
  // SetUp clears it for each run.
  static std::vector<std::string> lines;
  return lines;
}

class ChainedArithmetic : public CompileFixture {
 protected:
  void SetUp() override {
    // The base SetUp runs first because defineNative needs the context it creates.
    CompileFixture::SetUp();
    exactOutputs().clear();
    defineNative("out", [](gsContext* c) {
      for (gsValue* arg = c->base; arg < c->top; ++arg) {
        outputs().push_back(describe(*arg));
        char bits[16];
        // The payload's low 32 bits are written as eight hex digits, so two runs that print alike
        // but differ in a bit still differ here.
        std::snprintf(bits, sizeof bits, "/%08x", static_cast<uint32_t>(arg->payload));
        exactOutputs().push_back(describe(*arg) + (arg->tag == GS_NUMBER ? bits : ""));
      }
    });
    // int(x): the integer cell of x truncated, as a host makes one.
    defineNative("int", [](gsContext* c) {
      // `int` pushes a result only for exactly one number argument. Otherwise it pushes nothing,
      // and the machine fills in 0.
      if (c->top == c->base + 1 && c->base[0].tag == GS_NUMBER)
        *c->top++ = gsMakeInteger(gsTruncInt(c->base[0].number));
    });
  }

  // Whether the compiled unit `main` has a handler that takes its left
  // operand in a register.
  bool chains() {
    // Without a dispatch table, which is the generic-only case, no handler is chosen at all, so
    // chains() returns false.
    const gsFunction* f = function("main");
    if (!f || !f->dispatch) return false;
    for (int i = 0; i < f->codeCount; ++i) {
      const gsHandler h = gsChooseHandler(f, i);
      // The check relies on the handler enum order: every handler from GS_H_BINOPK_IN_ADD up to,
      // but not including, GS_H_LOCOPK_EQ_JZ takes its left operand in a register.
      if (h >= GS_H_BINOPK_IN_ADD && h < GS_H_LOCOPK_EQ_JZ) return true;
    }
    return false;
  }
};

TEST_F(ChainedArithmetic, ScriptsGiveTheSameCellsWithAndWithoutTheTable) {
  // Each case is a name, a source and the expected `out` text. Integer cells print with a leading
  // `i`.
  const Script cases[] = {
      {"a loop's chained statements",
       "s = 0 for (i = 0; i < 3000; i++) { t = i % 7 * 3 s = (s + t + 1) % 1000 } z = out(s, t, i)",
       "982 9 3000"},
      {"remainders of negative numbers",
       "s = 5 for (i = -30; i < 30; i++) s = (s * 3 + i) % 17 - 4 a = -7 z = out(s, (a - 1) % -3 + 0.5, a % "
       "3 * 2)",
       "12 -1.5 -2"},
      {"remainders around 2^20 and of fractions",
       "x = 1048575 a = (x + 1) % 7 b = (x + 1) % 1048576 c = (x * 16 + 3) % 1000 d = (x + 0.5) % 3 "
       "e = (x - 0.5) % 1048575 z = out(a, b, c, d, e)",
       "4 0 203 0 1048574"},
      {"an integer wraps at 2^31",
       "n = int(2147483520) a = n + 100 + 27 b = a + 1 + 1 c = b - 1 - 1 "
       "for (k = 0; k < 3; k++) n = n + 64 + k z = out(a, b, c, n)",
       "i2147483647 i-2147483647 i2147483647 i-2147483581"},
      {"integers and numbers mixed",
       "n = int(3) x = 0.25 a = (x + 1) * 4 + n b = (n + x) * 2 + 1 c = x * 8 - n - 1 z = out(a, b, c)",
       "0 1 -1"},
      {"the counter changed in the body",
       "s = 0 for (i = 0; i < 40; i++) { s = (s + i) * 2 % 13 i = i + s % 3 } z = out(s, i)", "7 40"},
      {"the bound changed in the body",
       "n = 10 s = 0 for (i = 0; i < n; i++) { n = (n + i % 3 - 1) % 25 s = (s + n * 2) % 97 } z = out(s, n, "
       "i)",
       "89 9 10"},
      {"break and continue",
       "s = 0 for (i = 0; i < 100; i++) { s = (s + i * 3) % 101 if (s % 5 == 0) continue "
       "if ((s + i) % 17 == 3) break s = s - 1 } z = out(s, i)",
       "52 36"},
      {"a called function in the chain faults",
       "f(x) { if (x > 4) { t = [1] return t[x] } return x * x % 5 }\n"
       "s = 1 for (i = 0; i < 9; i++) { s = (s + f(i) + 1) % 7 z = out(s) }",
       "2 4 2 0 2"},
      {"a text in the chain", "s = \"n\" for (i = 0; i < 3; i++) s = s + i % 2 + 1 z = out(s, 1 + s + 2)",
       "'n011101' 2"},
      {"NaN and infinity in a chain",
       "z0 = 0 x = z0 / z0 a = (x + 1) * 2 h = 1e38 b = (h * 10 - h * 10) + 1 c = (h * 10 + 1) * -1 "
       "z = out(a, b, c)",
       "nan nan -inf"},
      {"division and remainder by zero in a chain",
       "a = 5 z0 = 0 b = (a + 1) / z0 + 1 c = (a + 1) % z0 + 1 d = (a + 1) % 0 + 1 z = out(b, c, d)",
       "inf 1 1"},
      {"comparisons chained",
       "a = 3 b = 4 c = (a < b) + 1 d = (a == b) * 5 + (a != b) e = (a >= b) - 1 z = out(c, d, e)", "2 1 -1"},
      {"an element's operation chained",
       "t = [4, 5, 6] s = 0 for (i = 0; i < 3; i++) s = (s + t[i]) * 2 % 11 z = out(s)", "9"},
      {"locals as right operands",
       "a = 7 b = 3 s = 0 for (i = 0; i < 50; i++) s = (i * a - b) % a + s % b z = out(s)", "4"},
      {"a local that is no number", "a = 2 b = \"x\" c = (a + 1) * b d = (a + 1) - b + 1 z = out(c, d)",
       "0 1"},
  };
  for (const Script& s : cases) {
    // Indexed by the bool: exact[0] holds the run with the table and exact[1] the generic-only
    // run.
    std::string exact[2];
    for (bool genericOnly : {false, true}) {
      SCOPED_TRACE(std::string(s.name) + (genericOnly ? ", generic only" : ", with the table"));
      GenericOnly guard(genericOnly);
      int status = -1;
      EXPECT_EQ(output(s.source, &status), s.output);
      EXPECT_EQ(status, 0);
      EXPECT_EQ(errors(), std::vector<std::string>{});
      EXPECT_EQ(context->top, context->stack);
      // Asserting chains() proves that the table run actually used register-chaining handlers and
      // not only the generic path.
      EXPECT_EQ(chains(), !genericOnly) << code("main");
      for (const std::string& line : exactOutputs()) exact[genericOnly] += line + " ";
      // Resetting between the two runs gives a fresh context, natives defined anew and an empty
      // exactOutputs. The framework's own TearDown still runs once at the end of the test.
      TearDown();
      SetUp();
    }
    // The bit-exact texts must match, not only the printed values compared above.
    EXPECT_EQ(exact[0], exact[1]) << s.name;
  }
}

}  // namespace
