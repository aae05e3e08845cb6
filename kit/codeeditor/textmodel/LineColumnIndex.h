#pragma once
// GUI_EX::LineColumnIndex: the columns of one long line without walking it
// from its start: marks of (index, column) about every kSpacing characters,
// kept in step with edits of the line, so that the column of an index, the
// index at a column, the line's width and an edit cost a walk of one
// spacing (and a look at the marks: a line of millions of characters has
// thousands). A
// value the editor keeps per long line it shows; the line's text is passed
// to every call and must be the text the index was built or edited for.
#include <QString>
#include <vector>

namespace GUI_EX {

class LineColumnIndex {
 public:
  static constexpr int kSpacing = 1024;

  LineColumnIndex(const QString& line, int tabSize);
  // The column at which the character at index starts (index clamped).
  int Column(const QString& line, int index) const;
  // As IndexAtColumn (TextColumns.h).
  int Index(const QString& line, int column) const;
  int Width() const { return marks_.back().column; }
  // The units [index, index + removed) of the old line became `inserted`
  // units; oldEndColumn is the old line's column at index + removed.
  void Edit(const QString& line, int index, int removed, int inserted, int oldEndColumn);

 private:
  struct Mark {
    int index, column;
    bool tab = false;  // a tab lies between the mark before and this one
  };
  // The last mark at or before index.
  const Mark& Before(int index) const;
  // Marks from `from` on, one about every spacing, up to the line's end.
  void Extend(const QString& line, Mark from);
  // The first tab at or after `from` in the line, -1 for none: looks into
  // the stretches between `marks` that hold one only.
  static int FirstTab(const QString& line, int from, const std::vector<Mark>& marks);

  std::vector<Mark> marks_;  // increasing; the first at 0, the last at the line's end
  int tabSize_;
};

}  // namespace GUI_EX
