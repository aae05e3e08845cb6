/*
 * Checks which repaint one edit calls for. Editor forwards the model's insert, remove and dirty
 * hooks to a SyntaxChange that shares a SyntaxCache, and it keeps the decision of the last After
 * call. Each table row makes one edit on a fresh Editor and compares that decision. In the table,
 * a letter, or a bracket pair removed together, needs line repaint. A lone round or square bracket
 * needs bracket repaint. Braces, comment openers, quotes and line breaks need a full repaint.
 */
#include <gtest/gtest.h>

#include "SyntaxChange.h"
#include "TextModel.h"

namespace {

using GUI_EX::TextModel;
using Upp::SyntaxRepaint;

// Wires a model, a syntax cache and a SyntaxChange as the code editor does,
// and keeps the last repaint decision.
class Editor : public GUI_EX::TextModelHooks {
 public:
  // SetHooks comes after SetText, so loading the text reports nothing to the SyntaxChange. The
  // scan then fills the cache through the state after the last line, so the Before calls find
  // states for every existing line.
  explicit Editor(const char* text) {
    m.SetText(text);
    m.SetHooks(this);
    cache.Scan(m, m.GetLineCount(), 0);
  }
  void PreInsert(int pos, const QString&) override { change.BeforeInsert(m, cache, 0, pos); }
  void PostInsert(int pos, const QString& text) override {
    repaint = change.AfterInsert(m, cache, 0, pos, text);
  }
  void PreRemove(int pos, int size) override { change.BeforeRemove(m, cache, 0, pos, size); }
  void PostRemove(int pos, int) override { repaint = change.AfterRemove(m, cache, 0, pos); }
  void DirtyFrom(int line) override { cache.DirtyFrom(line); }

  TextModel m;
  Upp::SyntaxCache cache;
  Upp::SyntaxChange change;
  // Only the After hooks write this; the Before hooks leave it unchanged.
  SyntaxRepaint repaint = SyntaxRepaint::Lines;
};

TEST(SyntaxChange, RepaintAfterAnEdit) {
  struct Case {
    const char* name;
    const char* text;
    int pos;
    const char* insert;  // or nullptr to remove `size` characters
    int size;
    SyntaxRepaint repaint;
  };
  const Case cases[] = {
      {"a letter", "\tx = 1;\n\ty;", 2, "a", 0, SyntaxRepaint::Lines},
      {"an opening round bracket", "\tx = 1;\n\ty;", 2, "(", 0, SyntaxRepaint::Brackets},
      {"a square bracket", "\tx = 1;\n\ty;", 2, "[", 0, SyntaxRepaint::Brackets},
      {"a brace", "\tx = 1;\n\ty;", 2, "{", 0, SyntaxRepaint::All},
      {"a comment opened", "\tx = 1;\n\ty;", 2, "/*", 0, SyntaxRepaint::All},
      {"a line break", "\tx = 1;\n\ty;", 2, "\n", 0, SyntaxRepaint::All},
      {"a string left open", "\tx = 1;\n\ty;", 2, "\"", 0, SyntaxRepaint::All},
      {"a letter removed", "\tx = 1;\n\ty;", 1, nullptr, 1, SyntaxRepaint::Lines},
      {"a closing bracket removed", "\tf(a);\n\ty;", 4, nullptr, 1, SyntaxRepaint::Brackets},
      {"a brace removed", "{\n\tf();\n}", 0, nullptr, 1, SyntaxRepaint::All},
      {"a line break removed", "\ta;\n\tb;", 3, nullptr, 1, SyntaxRepaint::All},
      {"a bracket pair removed together", "\tf(a);\n\ty;", 2, nullptr, 3, SyntaxRepaint::Lines},
      {"inside a comment", "/* a\n b */ c", 3, "(", 0, SyntaxRepaint::Lines},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e(c.text);
    // Each row makes exactly one edit on its own Editor, so repaint holds that edit's decision
    // alone.
    if (c.insert)
      e.m.Insert(c.pos, c.insert);
    else
      e.m.Remove(c.pos, c.size);
    EXPECT_EQ(e.repaint, c.repaint);
  }
}

}  // namespace
