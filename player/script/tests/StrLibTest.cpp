// The string library, one table of cases: function, arguments and what it
// pushes ("-": nothing). NUL bytes (\0) are ordinary bytes everywhere.
#include "ScriptHost.h"

namespace {

using StrLibCase = LibraryCase;

// Each row names the function, its arguments as script source text and the expected pushed values
// as script text. Rows with a wrong-typed or missing required argument expect "-". Start offsets
// follow one pattern: strpos("abcabc", "bc", 2) skips the match at 1 and finds 4, while -3 behaves
// like no offset and gives 1. strposr searches backwards from its offset, so 3 finds 1 and 0 finds
// nothing. strexplode with 256 is expected to split at NUL exactly as 0 does.
const StrLibCase kStrLibCases[] = {
    // strlen
    {"strlen", "\"hello\"", "5"},
    {"strlen", "\"a\\0b\"", "3"},
    {"strlen", "\"\"", "0"},
    {"strlen", "5", "-"},
    {"strlen", "", "-"},
    // strpos
    {"strpos", "\"abcabc\", \"bc\", 2", "4"},
    {"strpos", "\"abcabc\", \"bc\"", "1"},
    {"strpos", "\"abcabc\", \"bc\", -3", "1"},
    {"strpos", "\"abcabc\", \"bc\", 6", "-1"},
    {"strpos", "\"abcabc\", \"\", 2", "2"},
    {"strpos", "\"abc\", \"x\"", "-1"},
    {"strpos", "\"ab\", \"abc\"", "-1"},
    {"strpos", "\"a\\0b\\0c\", \"\\0c\"", "3"},
    {"strpos", "\"abc\", 1", "-"},
    {"strpos", "\"abc\"", "-"},
    // stripos
    {"stripos", "\"xxABcab\", \"ab\"", "2"},
    {"stripos", "\"xxABcab\", \"AB\", 3", "5"},
    {"stripos", "\"abc\", \"BCD\"", "-1"},
    {"stripos", "5, \"a\"", "-"},
    // strposr
    {"strposr", "\"abcabc\", \"bc\"", "4"},
    {"strposr", "\"abcabc\", \"bc\", 3", "1"},
    {"strposr", "\"abcabc\", \"bc\", 0", "-1"},
    {"strposr", "\"abcabc\", \"bc\", -1", "-1"},
    {"strposr", "\"ab\", \"abc\"", "-1"},
    {"strposr", "\"a\\0a\\0\", \"\\0\"", "3"},
    {"strposr", "[1], \"a\"", "-"},
    // striposr
    {"striposr", "\"aBcAbC\", \"bc\"", "4"},
    {"striposr", "\"aBcAbC\", \"BC\", 3", "1"},
    {"striposr", "\"aBc\", 2", "-"},
    // strchr
    {"strchr", "\"a,b;c\", \";,\"", "1"},
    {"strchr", "\"a,b;c\", \";,\", 2", "3"},
    {"strchr", "\"a,b;c\", \";,\", -4", "1"},
    {"strchr", "\"a,b;c\", \";,\", 5", "-1"},
    {"strchr", "\"abc\", \"xyz\"", "-1"},
    {"strchr", "\"ab\\0c\", \"\\0\"", "2"},
    {"strchr", "\"abc\", \"\"", "-1"},
    {"strchr", "\"abc\"", "-"},
    // strskip
    {"strskip", "\"  x\", \" \"", "2"},
    {"strskip", "\"   \", \" \"", "3"},
    {"strskip", "\"  x \", \" \", 3", "4"},
    {"strskip", "\"  x\", \" \", -9", "2"},
    {"strskip", "\"  x\", \" \", 99", "3"},
    {"strskip", "\"\\0\\0x\", \"\\0\"", "2"},
    {"strskip", "\"  x\", 32", "-"},
    // strsub
    {"strsub", "\"hello\", -1, 3", "\"he\""},
    {"strsub", "\"hello\", 1", "\"ello\""},
    {"strsub", "\"hello\", 1, 2", "\"el\""},
    {"strsub", "\"hello\", 9", "\"\""},
    {"strsub", "\"hello\"", "\"hello\""},
    {"strsub", "\"a\\0bc\", 1, 2", "\"\\0b\""},
    {"strsub", "7, 1", "-"},
    // strlwr, strupr
    {"strlwr", "\"AbC-\\0Z\"", "\"abc-\\0z\""},
    {"strupr", "\"aBc-\\0z\"", "\"ABC-\\0Z\""},
    {"strlwr", "\"\"", "\"\""},
    {"strupr", "[\"a\"]", "-"},
    // strtrim: also texts made only of trim characters, and the empty text
    {"strtrim", "\"  ab c \", \" \"", "\"ab c\""},
    {"strtrim", "\"xxaxx\", \"x\"", "\"a\""},
    {"strtrim", "\"a\", \"x\"", "\"a\""},
    {"strtrim", "\"xxxx\", \"x\"", "\"\""},
    {"strtrim", "\"xy\", \"yx\"", "\"\""},
    {"strtrim", "\"x\", \"x\"", "\"\""},
    {"strtrim", "\"\", \"x\"", "\"\""},
    {"strtrim", "\"\\0a\\0\", \"\\0\"", "\"a\""},
    {"strtrim", "\"ab\", \"\"", "\"ab\""},
    {"strtrim", "\"ab\"", "-"},
    // strreplace
    {"strreplace", "\"aaaa\", \"aa\", \"b\"", "\"bb\""},
    {"strreplace", "\"aaaa\", \"aa\", \"b\", 1, 2", "\"aba\""},
    {"strreplace", "\"aaaa\", \"aa\", \"b\", 1, 1", "\"aaaa\""},
    {"strreplace", "\"abab\", \"b\", \"xyz\", 2", "\"abaxyz\""},
    {"strreplace", "\"abab\", \"b\", \"\"", "\"aa\""},
    {"strreplace", "\"abab\", \"\", \"x\"", "\"abab\""},
    {"strreplace", "\"abab\", \"b\", \"x\", -3, -1", "\"abab\""},
    {"strreplace", "\"abab\", \"b\", \"x\", 9", "\"abab\""},
    {"strreplace", "\"a\\0b\\0\", \"\\0\", \"-\"", "\"a-b-\""},
    {"strreplace", "\"abab\", \"b\", 1", "-"},
    {"strreplace", "\"abab\", \"b\"", "-"},
    // strexplode
    {"strexplode", "\"a,,b\", 44", "[\"a\", \"\", \"b\"]"},
    {"strexplode", "\",a,\", 44", "[\"\", \"a\", \"\"]"},
    {"strexplode", "\"abc\", 44", "[\"abc\"]"},
    {"strexplode", "\"\", 44", "[]"},
    {"strexplode", "\"a\\0b\", 0", "[\"a\", \"b\"]"},
    {"strexplode", "\"a\\0b\", 256", "[\"a\", \"b\"]"},
    {"strexplode", "\"a,b\\0c,d\", 44", "[\"a\", \"b\\0c\", \"d\"]"},
    {"strexplode", "\"a,b\", \",\"", "-"},
    {"strexplode", "\"a,b\"", "-"},
    // strimplode: string elements only
    {"strimplode", "[\"a\", \"b\", \"c\"], 44", "\"a,b,c\""},
    {"strimplode", "[], 44", "\"\""},
    {"strimplode", "[\"a\", 1, [2], \"b\", 3], 44", "\"a,b\""},
    {"strimplode", "[1, 2], 44", "\"\""},
    {"strimplode", "[\"a\", \"\", \"b\"], 0", "\"a\\0\\0b\""},
    {"strimplode", "[\"a\\0b\"], 44", "\"a\\0b\""},
    {"strimplode", "\"abc\", 44", "-"},
    {"strimplode", "[\"a\"]", "-"},
};

using StrLibTest = SharedHostTest<StrLibCase>;

// Runs once per row of the table through the parameterised fixture.
TEST_P(StrLibTest, MatchesTable) {
  // GetParam returns the row for this instance by reference, so the strings stay owned by the
  // static table.
  const StrLibCase& c = GetParam();
  // The arguments text is handed to the host call unparsed. Only the pushed results are compared
  // here. The streamed call text names the failing row in the message, since the instance name
  // carries only an index.
  EXPECT_EQ(host->call(c.function, c.arguments).results, c.results)
      << c.function << "(" << c.arguments << ")";
}

// ValuesIn creates one instance per array element, in array order, under the prefix Cases.
INSTANTIATE_TEST_SUITE_P(Cases, StrLibTest, ::testing::ValuesIn(kStrLibCases));

// Texts longer than the scratch buffer's first size and than the largest
// string size class make the builder grow it between pieces.
TEST_F(HostTest, ReplaceAndImplodeBuildLongTexts) {
  // At 700 bytes each, the three pieces plus two separators come to 2102 bytes of output.
  const std::string piece(700, 'p');
  // 45 is the ASCII code of '-', so strimplode joins the pieces with hyphens.
  const std::string many = "[\"" + piece + "\", \"" + piece + "\", \"" + piece + "\"], 45";
  // The expected text is built with the same pieces, so any lost, doubled or truncated piece
  // changes its length and fails the comparison.
  EXPECT_EQ(call("strimplode", many).results, "\"" + piece + "-" + piece + "-" + piece + "\"");
  // Each of the 3000 single-byte matches becomes two bytes, so the result doubles to 6000 bytes
  // and the builder grows many times while appending.
  const std::string text(3000, 'a');
  EXPECT_EQ(call("strreplace", "\"" + text + "\", \"a\", \"bb\"").results,
            "\"" + std::string(6000, 'b') + "\"");
}

}  // namespace
