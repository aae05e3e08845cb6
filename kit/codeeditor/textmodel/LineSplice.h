#pragma once
// GUI_EX::LineSplice: edits within one line of the text model that cost the
// shorter side of the edit, not the line. A long line keeps free room before
// and after its characters in its own buffer; text put in or taken out
// before its middle moves the characters in front of the edit, after its
// middle those behind it. So a key at either end of a line of millions of
// characters moves nothing, one in its middle half the line, and none
// allocates until the room on its side runs out (then the line is copied
// once into a buffer with room on both sides again).
//
// The line stays an ordinary QString: it may be shared, read, copied and
// handed out as one; a shared line is copied before it is changed.
#include <QString>
#include <QStringView>

namespace GUI_EX {

// Lines at least this long get room on both sides and are spliced from the
// shorter side; shorter ones are edited as any QString.
inline constexpr qsizetype kRoomyLine = qsizetype(1) << 16;

// Gives a long line room on both sides (a copy, once); short lines stay.
void MakeRoomy(QString& line);
// `text` put in at `index` (0 <= index <= size).
void SpliceIn(QString& line, qsizetype index, QStringView text);
// `count` units taken out at `index` (the range lies within the line).
void SpliceOut(QString& line, qsizetype index, qsizetype count);

// Characters moved and buffers allocated by the splices of long lines since
// the program started: what a key cost, for tests that bound it.
struct SpliceCounts {
  long long moved = 0;
  long long allocations = 0;
};
const SpliceCounts& LineSpliceCounts();

}  // namespace GUI_EX
