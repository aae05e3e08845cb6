// The main script generator: the worked example byte for byte with a fixed
// clock, the object globals, the events written, line endings and the
// escaped title.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScriptNames.h"
#include "gameoutput/MainScript.h"
#include "playerhost.h"
#include "runprojectbuilder.h"

namespace ORV {
namespace {

using namespace ORV::testing;

QDateTime FixedClock() { return QDateTime(QDate(2026, 12, 24), QTime(18, 30, 5)); }

// The body of a generated file: what follows the header's lines (the stamp,
// four settings, an empty line, one global per object and an empty line).
std::string Body(const std::string& file, int objects) {
  std::size_t at = 0;
  for (int i = 0; i < 7 + objects; ++i) at = file.find("\r\n", at) + 2;
  return file.substr(at);
}

TEST(MainScript, WorkedExampleByteForByte) {
  ProjectModel m;  // the default Game Setting: "Orvane", 640 x 480, 30
  AddScript(m, "init", "x = 1;");
  AddObject(m, "hero");
  MainScriptGenerator gen(FixedClock);
  EXPECT_EQ(MainScriptText(gen, m),
            "//File Auto Generated - 12/24/2026 18:30:05\r\n"
            "var title = \"Orvane\";\r\n"
            "var width = 640;\r\n"
            "var height = 480;\r\n"
            "var max_fps = 30;\r\n"
            "\r\n"
            "var g_hero = 0;\r\n"
            "\r\n"
            "init()\n{\nx = 1;\n}\n"
            "\n\n"
            "object hero{\n"
            "OnInit()\n{\n\n}\n"
            "OnRun()\n{\n\n}\n"
            "OnEnd()\n{\n\n}\n"
            "}\n");
}

TEST(MainScript, WorkedExampleCompilesAsThePlayerReadsIt) {
  ProjectModel m;
  AddScript(m, "init", "x = 1;");
  AddObject(m, "hero");
  MainScriptGenerator gen(FixedClock);
  PlayerHost host;
  ASSERT_EQ(host.Compile(MainScriptText(gen, m)), 0);
  EXPECT_EQ(host.String("title"), "Orvane");
  EXPECT_EQ(host.Number("width"), 640.0f);
  EXPECT_EQ(host.Number("height"), 480.0f);
  EXPECT_EQ(host.Number("max_fps"), 30.0f);
  EXPECT_EQ(host.Number("g_hero"), 0.0f);
  EXPECT_EQ(host.Tag("hero"), 5);
  EXPECT_EQ(host.Tag("init"), 4);
}

TEST(MainScript, BodyWritesStaticsScriptsAndEveryEvent) {
  ProjectModel m;
  SetStatics(m, {{"speed", "4"}, {"names", "\"a\""}});
  AddScript(m, "f", "return 1;");
  AddObject(m, "a", {"c1", "r1", "", "e1"});
  AddObject(m, "b", {"c2", "r2", "d2", "e2"});
  MainScriptGenerator gen(FixedClock);
  EXPECT_EQ(Body(MainScriptText(gen, m), 2),
            "var speed = 4;\n"
            "var names = \"a\";\n"
            "f()\n{\nreturn 1;\n}\n"
            "\n\n"
            "object a{\nOnInit()\n{\nc1\n}\nOnRun()\n{\nr1\n}\nOnEnd()\n{\ne1\n}\n}\n"
            "object b{\nOnInit()\n{\nc2\n}\nOnRun()\n{\nr2\n}\nOnDraw()\n{\nd2\n}\nOnEnd()\n{\ne2\n}\n}\n");
}

TEST(MainScript, EventTextsReadWholeAreWrittenWhateverFollowsThem) {
  // The generator needs only the texts: a blob that ends or breaks after
  // them must not cost the object its scripts.
  const std::string texts(
      "\x04\x01"
      "c"
      "\x01"
      "r"
      "\x01"
      "d"
      "\x01"
      "e",
      9);
  auto object = [](const std::string& c, const std::string& r, const std::string& d, const std::string& e) {
    return "\n\nobject o{\nOnInit()\n{\n" + c + "\n}\nOnRun()\n{\n" + r + "\n}\n" +
           (d.empty() ? "" : "OnDraw()\n{\n" + d + "\n}\n") + "OnEnd()\n{\n" + e + "\n}\n}\n";
  };
  const struct {
    const char* what;
    std::string blob;
    std::string body;
  } cases[] = {
      {"whole, collision off", texts + std::string(1, '\0'), object("c", "r", "d", "e")},
      {"ends after the texts", texts, object("c", "r", "d", "e")},
      {"collision on, no shape byte", texts + "\x01", object("c", "r", "d", "e")},
      {"cut inside the Draw text", texts.substr(0, 6), object("c", "r", "", "")},
      {"two texts announced",
       std::string("\x02\x01"
                   "c"
                   "\x01"
                   "r"
                   "\x00",
                   6),
       object("c", "r", "", "")},
      {"a new object", "", object("", "", "", "")},
  };
  for (const auto& c : cases) {
    ProjectModel m;
    AddObject(m, "o").blob = c.blob;
    MainScriptGenerator gen(FixedClock);
    EXPECT_EQ(Body(MainScriptText(gen, m), 1), c.body) << c.what;
  }
}

// Every line the person typed is told as the item, the event and its line
// there; the generator's own lines by the item alone, or not at all.
TEST(MainScript, EachLineIsToldAsTheItemAndLineThePersonWrote) {
  ProjectModel m;
  SetStatics(m, {{"speed", "4"}, {"pair", "[1,\n2]"}});
  AddScript(m, "init", "init 1\ninit 2\r\ninit 3");
  AddScript(m, "none", "");
  AddObject(m, "ball", {"ball Create 1", "ball Run 1\nball Run 2\n\nball Run 4", "", "ball End 1\n"});
  AddObject(m, "wall", {"", "wall Run 1", "wall Draw 1\nwall Draw 2", ""});
  MainScriptGenerator gen(FixedClock);
  const std::vector<std::string> lines = ScriptLines(MainScriptText(gen, m));
  const ScriptLineMap map = gen.Lines();
  const auto lineOf = [&](const std::string& text) {
    const auto at = std::find(lines.begin(), lines.end(), text);
    EXPECT_NE(at, lines.end()) << text;
    return int(at - lines.begin()) + 1;
  };
  const struct {
    std::string line;  // a line of the file, found by its text
    int offset;        // the line that many lines after it
    std::string place;
  } cases[] = {
      {"//File Auto Generated - 12/24/2026 18:30:05\r", 0, ""},
      {"var title = \"Orvane\";\r", 0, ""},
      {"var g_ball = 0;\r", 0, "object ball"},
      {"var g_wall = 1;\r", 0, "object wall"},
      {"var g_wall = 1;\r", 1, ""},
      {"var speed = 4;", 0, "static variable speed"},
      {"var pair = [1,", 0, "static variable pair, line 1"},
      {"2];", 0, "static variable pair, line 2"},
      {"init()", 0, "script init"},
      {"init()", 1, "script init"},
      {"init 1", 0, "script init, line 1"},
      {"init 2\r", 0, "script init, line 2"},
      {"init 3", 0, "script init, line 3"},
      {"init 3", 1, "script init, after line 3"},
      {"none()", 2, "script none, line 1"},
      {"none()", 3, "script none, after line 1"},
      {"none()", 4, ""},
      {"object ball{", 0, "object ball"},
      {"ball Create 1", -1, "object ball"},
      {"ball Create 1", 0, "object ball, Create, line 1"},
      {"ball Create 1", 1, "object ball, Create, after line 1"},
      {"ball Create 1", 2, "object ball"},
      {"ball Run 1", 0, "object ball, Run, line 1"},
      {"ball Run 2", 1, "object ball, Run, line 3"},
      {"ball Run 4", 0, "object ball, Run, line 4"},
      {"ball Run 4", 1, "object ball, Run, after line 4"},
      {"ball End 1", 0, "object ball, End, line 1"},
      {"ball End 1", 1, "object ball, End, line 2"},
      {"ball End 1", 2, "object ball, End, after line 2"},
      {"ball End 1", 3, "object ball"},
      {"wall Run 1", 0, "object wall, Run, line 1"},
      {"wall Draw 1", -2, "object wall"},
      {"wall Draw 2", 0, "object wall, Draw, line 2"},
      {"wall Draw 2", 4, "object wall, End, line 1"},
      {"wall Draw 2", 6, "object wall"},
      {"wall Draw 2", 7, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line + " " + std::to_string(c.offset));
    EXPECT_EQ(map.Place(lineOf(c.line) + c.offset), c.place);
  }
  EXPECT_EQ(map.Place(0), "");
  EXPECT_EQ(map.Place(int(lines.size()) + 1), "");
}

// Names as a loaded project may hold them can break their lines; the lines
// after them are still told where they were written.
TEST(MainScript, NamesThatBreakTheirLinesMoveTheLinesAfterThem) {
  ProjectModel m;
  SetStatics(m, {{"two\nlines", "1"}});
  AddScript(m, "s\nt", "script 1\nscript 2");
  AddObject(m, "a\nb", {"", "run 1\nrun 2", "", ""});
  MainScriptGenerator gen(FixedClock);
  const std::vector<std::string> lines = ScriptLines(MainScriptText(gen, m));
  const ScriptLineMap map = gen.Lines();
  const auto lineOf = [&](const std::string& text) {
    return int(std::find(lines.begin(), lines.end(), text) - lines.begin()) + 1;
  };
  EXPECT_EQ(map.Place(lineOf("b = 0;\r")), "object a\nb");
  EXPECT_EQ(map.Place(lineOf("lines = 1;")), "static variable two\nlines, line 2");
  EXPECT_EQ(map.Place(lineOf("script 2")), "script s\nt, line 2");
  EXPECT_EQ(map.Place(lineOf("run 2")), "object a\nb, Run, line 2");
  EXPECT_EQ(map.Place(lineOf("run 2") + 1), "object a\nb, Run, after line 2");
}

TEST(MainScript, ObjectGlobalsFollowTheListAtEachRun) {
  ProjectModel m;
  AddObject(m, "a");
  AddObject(m, "b");
  AddObject(m, "c");
  MainScriptGenerator gen(FixedClock);
  std::string file = MainScriptText(gen, m);
  EXPECT_NE(file.find("\r\n\r\nvar g_a = 0;\r\nvar g_b = 1;\r\nvar g_c = 2;\r\n\r\n"), std::string::npos)
      << file;

  m.RemoveRecords(ResourceKind::Object, {0});
  file = MainScriptText(gen, m);
  EXPECT_NE(file.find("\r\n\r\nvar g_b = 0;\r\nvar g_c = 1;\r\n\r\n"), std::string::npos) << file;

  m.MoveItem(ResourceKind::Object, 1, 0);
  file = MainScriptText(gen, m);
  EXPECT_NE(file.find("\r\n\r\nvar g_c = 0;\r\nvar g_b = 1;\r\n\r\n"), std::string::npos) << file;
}

TEST(MainScript, HeaderLinesEndInCrLfAndBodyLinesInLf) {
  ProjectModel m;
  AddScript(m, "s", "a = 1;\nb = 2;");
  AddObject(m, "o");
  MainScriptGenerator gen(FixedClock);
  const std::string file = MainScriptText(gen, m);
  const std::string body = Body(file, 1);
  const std::string header = file.substr(0, file.size() - body.size());
  EXPECT_EQ(body.find('\r'), std::string::npos);
  EXPECT_EQ(std::count(header.begin(), header.end(), '\n'), 8);
  for (std::size_t i = 0; i < header.size(); ++i)
    if (header[i] == '\n') {
      EXPECT_EQ(header[i - 1], '\r') << i;
    }
}

TEST(MainScript, TitleIsEscapedAndSettingsWritten) {
  std::string quotes;
  for (int i = 0; i < 5000; ++i) quotes += "\\\"";
  struct Case {
    std::string title;
    std::string literal;
  } cases[] = {
      {"Plain", "Plain"},
      {"say \"hi\"", "say \\\"hi\\\""},
      {"C:\\games\\", "C:\\\\games\\\\"},
      {"two\nlines\r\n", "two\\nlines\\r\\n"},
      {std::string("nul\0byte", 8), "nulbyte"},
      {"tab\there \xC3\xA9", "tab\there \xC3\xA9"},
      // Long runs between escapes, and escapes past a buffer's worth.
      {std::string(5000, 'a') + "\"\n" + std::string(512, 'b') + "\\" + std::string(511, 'c'),
       std::string(5000, 'a') + "\\\"\\n" + std::string(512, 'b') + "\\\\" + std::string(511, 'c')},
      {std::string(5000, '"'), quotes},
  };
  for (const auto& c : cases) {
    ProjectModel m;
    SetGame(m, {c.title, 800, 600, 60});
    MainScriptGenerator gen(FixedClock);
    const std::string file = MainScriptText(gen, m);
    EXPECT_NE(file.find("\r\nvar title = \"" + c.literal +
                        "\";\r\nvar width = 800;\r\nvar height = 600;\r\nvar max_fps = 60;\r\n"),
              std::string::npos)
        << file;
    // The player reads the title back as it was typed (a NUL byte cannot
    // stand in a script text and is dropped).
    PlayerHost host;
    ASSERT_EQ(host.Compile(file), 0) << file;
    std::string typed = c.title;
    std::erase(typed, '\0');
    EXPECT_EQ(host.String("title"), typed);
  }
}

// Run refuses a name exactly where the player's compiler cannot take the
// script the generator writes around it: each name is checked as Run checks
// it and compiled as the player compiles the script, and the two agree. An
// object's name stands as its class and, after "g_", as its global, so it
// holds two characters fewer than a script's or a static variable's.
TEST(MainScript, RunRefusesTheNamesThePlayersCompilerCannotTake) {
  enum class Kind { Object, Script, Static };
  struct Case {
    Kind kind;
    std::string name;
    bool takes;
  };
  std::vector<Case> cases = {
      {Kind::Object, std::string(253, 'o'), true},
      {Kind::Object, std::string(254, 'o'), false},
      {Kind::Script, std::string(255, 's'), true},
      {Kind::Script, std::string(256, 's'), false},
      {Kind::Static, std::string(255, 'v'), true},
      {Kind::Static, std::string(256, 'v'), false},
      {Kind::Object, "_9_x", true},
      {Kind::Script, "While", true},  // keywords are spelled in lower case
      {Kind::Object, "9x", false},
      {Kind::Object, "a+a", false},
      {Kind::Object, "", false},
      {Kind::Script, "", false},
      {Kind::Static, "", false},
      {Kind::Script, "my script", false},
      {Kind::Script, "two\nlines", false},
      {Kind::Static, "x=1", false},
      {Kind::Object, "caf\xC3\xA9", false},
  };
  // Every keyword, as the name of each kind in turn.
  int turn = 0;
  for (const std::string_view keyword : orv::contract::kScriptKeywords)
    cases.push_back({Kind(turn++ % 3), std::string(keyword), false});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.kind)) + " named \"" + c.name.substr(0, 16) + "\" of " +
                 std::to_string(c.name.size()));
    ProjectModel m;
    AddObject(m, c.kind == Kind::Object ? c.name : "o");
    if (c.kind == Kind::Script) AddScript(m, c.name, "x = 1;");
    if (c.kind == Kind::Static) SetStatics(m, {{c.name, "0"}});
    EXPECT_EQ(CheckScriptNames(m).empty(), c.takes) << CheckScriptNames(m);
    MainScriptGenerator gen(FixedClock);
    PlayerHost host(false);
    EXPECT_EQ(host.Compile(MainScriptText(gen, m)) == 0, c.takes);
  }
}

}  // namespace
}  // namespace ORV
