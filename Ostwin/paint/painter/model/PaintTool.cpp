#include "PaintTool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ORV::PAINTVIEW {

const std::array<ToolSpec, kToolCount>& ToolTable() {
  // Two columns 32 pixels apart; the rows group the tools in pairs.
  static const std::array<ToolSpec, kToolCount> table = {{
      {"Move Selection", "Cursor", {16, 4}},
      {"Pan", "cursor_hand3", {48, 4}},
      {"Color Picker", "Colorpicker", {16, 32}},
      {"Eraser", "Eraser", {48, 32}},
      {"Rectangle Select", "SelectRect", {16, 68}},
      {"Ellipse Select", "SelectCircle", {48, 68}},
      {"Lasso Select", "SelectLasso", {16, 96}},
      {"Magic Wand", "MagicWand", {48, 96}},
      {"Pencil", "Pencil", {16, 132}},
      {"Paint Brush", "PaintBrush", {48, 132}},
      {"Text", "DrawText", {16, 160}},
      {"Flood Fill", "Fill", {48, 160}},
      {"Line", "DrawLine", {16, 188}},
      {"Curved Line", "DrawCurve", {48, 188}},
      {"Rectangle", "DrawRect", {16, 216}},
      {"Roundrect", "DrawRoundRect", {48, 216}},
      {"Freeform Shape", "DrawFreeForm", {16, 244}},
  }};
  return table;
}

namespace {

// Pixels of a straight RGBA8888 image as whole words, so that a colour is
// compared and written with its alpha in one go.
quint32 Word(QRgb c) {
  const uchar bytes[4] = {uchar(qRed(c)), uchar(qGreen(c)), uchar(qBlue(c)), uchar(qAlpha(c))};
  quint32 w;
  std::memcpy(&w, bytes, sizeof w);
  return w;
}

quint32* Row(QImage& image, int y) { return reinterpret_cast<quint32*>(image.scanLine(y)); }

void MakeStraight(QImage& image) {
  if (image.format() != QImage::Format_RGBA8888) image = image.convertToFormat(QImage::Format_RGBA8888);
}

// The square of a stroke step at `at`, cut to the image.
bool Stamp(QImage& image, QPoint at, quint32 word) {
  const QRect square = StrokeSquare(at) & image.rect();
  if (square.isEmpty()) return false;
  for (int y = square.top(); y <= square.bottom(); ++y)
    std::fill_n(Row(image, y) + square.left(), square.width(), word);
  return true;
}

}  // namespace

bool ApplyStroke(QImage& image, int tool, QPoint from, QPoint to, QRgb ink) {
  if (tool != kPencil && tool != kPaintBrush && tool != kEraser) return false;
  if (image.isNull()) return false;
  MakeStraight(image);
  const quint32 word = Word(tool == kEraser ? qRgba(0, 0, 0, 0) : ink);
  // Bresenham's walk: every point of the line, one step in the longer
  // direction at a time.
  const int dx = std::abs(to.x() - from.x()), dy = -std::abs(to.y() - from.y());
  const int stepX = from.x() < to.x() ? 1 : -1, stepY = from.y() < to.y() ? 1 : -1;
  int error = dx + dy;
  bool changed = false;
  for (QPoint p = from;;) {
    changed |= Stamp(image, p, word);
    if (p == to) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      p.rx() += stepX;
    }
    if (twice <= dx) {
      error += dx;
      p.ry() += stepY;
    }
  }
  return changed;
}

namespace {

// The first index in [from, to) whose word is `v` (`same`) or is not `v`
// (!`same`); `to` when there is none. Four words a step where the machine
// compares four at once: a plain fill spends its time here.
[[gnu::noinline]] int SeekFar(const quint32* p, int from, int to, quint32 v, bool same) {
  int x = from;
#if defined(__SSE2__)
  const __m128i value = _mm_set1_epi32(static_cast<int>(v));
  const int flip = same ? 0 : 0xffff;
  for (; to - x >= 4; x += 4) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
    if (const int hits = _mm_movemask_epi8(_mm_cmpeq_epi32(four, value)) ^ flip)
      return x + __builtin_ctz(static_cast<unsigned>(hits)) / 4;
  }
#endif
  for (; x < to; ++x)
    if ((p[x] == v) == same) return x;
  return to;
}

inline int Seek(const quint32* p, int from, int to, quint32 v, bool same) {
  for (const int near = std::min(to, from + 3); from < near; ++from)
    if ((p[from] == v) == same) return from;
  return from < to ? SeekFar(p, from, to, v, same) : to;
}

// A region in noise is made of runs a few pixels long, of lengths no
// branch can foresee; the helpers below measure and paint such short runs
// with masks instead of loops.

// Bit i set where p[i] is `v`, for the eight words from p.
inline unsigned Matches8(const quint32* p, quint32 v) {
#if defined(__SSE2__)
  const __m128i value = _mm_set1_epi32(static_cast<int>(v));
  const __m128i low = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), value);
  const __m128i high = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4)), value);
  return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(low)) |
                               _mm_movemask_ps(_mm_castsi128_ps(high)) << 4);
#else
  unsigned bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<unsigned>(p[i] == v) << i;
  return bits;
#endif
}

inline unsigned Matches16(const quint32* p, quint32 v) { return Matches8(p, v) | Matches8(p + 8, v) << 8; }

// Writes `v` over the first n (at most eight) of the eight words from p and
// the others back as they were.
inline void FillShort(quint32* p, int n, quint32 v) {
#if defined(__SSE2__)
  const __m128i value = _mm_set1_epi32(static_cast<int>(v)), count = _mm_set1_epi32(n);
  __m128i* const four = reinterpret_cast<__m128i*>(p);
  for (int i = 0; i < 2; ++i) {
    const __m128i in = _mm_cmpgt_epi32(count, _mm_setr_epi32(4 * i, 4 * i + 1, 4 * i + 2, 4 * i + 3));
    const __m128i old = _mm_loadu_si128(four + i);
    _mm_storeu_si128(four + i, _mm_or_si128(_mm_and_si128(in, value), _mm_andnot_si128(in, old)));
  }
#else
  std::fill_n(p, n, v);
#endif
}

// The fill keeps what is still to do in the picture itself, so that beside
// the picture it needs two integers a row whatever the picture holds.
//
// A seed is a pixel of the region's colour known to join the region and
// not filled yet. The seeds of a row form a list through the picture: a
// seed's pixel holds, in place of its colour, the column of the next seed of
// its row (its own column for the last one), written as a word that is never
// the region's colour. Growing a run and looking for new seeds compare
// pixels with the region's colour only, so they pass over a seed as over any
// other colour, and nothing but the seed's own turn overwrites it; any other
// pixel that happens to hold such a word is never read as a link, because
// links are followed only from a row's head. Beside the picture: the head of
// each row's list and a stack of the rows whose list is not empty (a row is
// on it once at most).
//
// Taking a seed fills the whole run of the region's colour through it and
// seeds the first pixel of every stretch of the region's colour along the run
// in the rows above and below. Seeds are looked for only along a run just
// filled, at most one for each pixel of the two rows beside it, and each
// seed taken fills at least its own pixel; a seed taken costs a constant
// plus the length of its run (growing it, filling it, reading the two rows
// beside it), and the runs do not overlap. So the work is proportional to
// the number of pixels filled, whatever the region's shape, and no stretch
// of a row is read again and again.
void FloodFrom(QImage& image, QPoint at, const quint32 region, const quint32 ink) {
  constexpr int kNone = -1;
  constexpr int kAhead = 8;  // rows
  uchar* const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const int width = image.width(), height = image.height();
  std::vector<int> heads(static_cast<size_t>(height), kNone);  // each row's first seed
  std::vector<int> rowStack(static_cast<size_t>(height) + 1);  // the rows with seeds
  int* const head = heads.data();
  int* const rows = rowStack.data();
  int rowCount = 0;
  const auto rowAt = [bits, stride](int y) { return reinterpret_cast<quint32*>(bits + y * stride); };
  // Column x as a link: the words from 0 up, the region's colour skipped.
  const auto link = [region](int x) { return static_cast<quint32>(x) + (static_cast<quint32>(x) >= region); };
  const auto column = [region](quint32 word) { return static_cast<int>(word - (word > region)); };

  // A seed at (x, y). One two pixels from the row's last seed with a pixel
  // of the region between takes that seed's place, which gets the region's
  // colour back: one seed then grows over both, and a row seeded pixel by
  // pixel from a striped neighbour is filled as one run.
  const auto seed = [&](int x, int y) __attribute__((always_inline)) {
    quint32* const row = rowAt(y);
    const int last = head[y];
    head[y] = x;
    rows[rowCount] = y;  // kept only when the row had no seed
    rowCount += last == kNone;
    if (last == kNone) {
      row[x] = link(x);
    } else if (const int between = (last + x) / 2;
               (last - x == 2 || x - last == 2) && row[between] == region) {
      const quint32 next = row[last];
      row[x] = next == link(last) ? link(x) : next;
      row[last] = region;
    } else {
      row[x] = link(last);
    }
  };
  // Seeds the first pixel of each stretch of the region's colour in row y
  // between left and end. The seeds' turn reads the row beyond y (`away`
  // from the run's row) about them, a row no run has touched lately there:
  // it is asked for now, while the rest of this row is done, so that a fill
  // through noise does not wait on memory at every short run.
  const auto seedAlong = [&](const quint32* row, int y, int left, int end, int away)
      __attribute__((always_inline)) {
    if (const int beyond = y + away; beyond >= 0 && beyond < height) {
      __builtin_prefetch(rowAt(beyond) + std::max(left - 8, 0));
      __builtin_prefetch(rowAt(beyond) + std::min(end + 8, width - 1));
    }
    if (end - left <= 16 && left + 16 <= width) {
      const unsigned open = Matches16(row + left, region) & ((1u << (end - left)) - 1);
      for (unsigned starts = open & ~(open << 1); starts != 0; starts &= starts - 1)
        seed(left + __builtin_ctz(starts), y);
      return;
    }
    for (int s = Seek(row, left, end, region, true); s < end;
         s = Seek(row, Seek(row, s + 1, end, region, false), end, region, true))
      seed(s, y);
  };
  // (x, y) was a seed alone in its row and has been filled as a run of one
  // pixel, and the region goes on from it in one direction only: a
  // corridor one pixel wide, followed from here for as long as it stays
  // one, without the lists. A row some way ahead is asked for early, so
  // that the walk does not wait for each row in turn.
  const auto corridor = [&](int x, int y, int step) {
    for (;;) {
      y += step;
      quint32* const row = rowAt(y);
      if ((x > 0 && row[x - 1] == region) || (x + 1 < width && row[x + 1] == region)) {
        seed(x, y);  // wider here: its run, and what lies beside it, as any other seed's
        return;
      }
      row[x] = ink;
      const int beyond = y + step;
      if (beyond < 0 || beyond >= height || rowAt(beyond)[x] != region) return;
      if (const int ahead = y + step * kAhead; ahead >= 0 && ahead < height)
        __builtin_prefetch(rowAt(ahead) + x);
    }
  };

  seed(at.x(), at.y());
  while (rowCount > 0) {
    const int y = rows[--rowCount];
    int x = std::exchange(head[y], kNone);
    quint32* const row = rowAt(y);
    quint32* const above = y > 0 ? rowAt(y - 1) : nullptr;
    quint32* const below = y + 1 < height ? rowAt(y + 1) : nullptr;
    for (bool alone = column(row[x]) == x;; alone = false) {
      const int next = column(row[x]);
      // The next seed's rows beside this one, asked for a run ahead.
      if (above) __builtin_prefetch(above + next);
      if (below) __builtin_prefetch(below + next);
      // The run through x: the region's pixels just left and just right of
      // it eight at a time, then one by one (left) or four at a time.
      int left = x, end = x + 1;
      if (x >= 8 && x + 9 <= width) {
        const unsigned before = Matches8(row + x - 8, region), after = Matches8(row + x + 1, region);
        left = before == 0xffu ? x - 8 : x - __builtin_clz((~before & 0xffu) << 24);
        end = after == 0xffu ? SeekFar(row, x + 9, width, region, false) : x + 1 + __builtin_ctz(~after);
        if (before == 0xffu)
          while (left > 0 && row[left - 1] == region) --left;
      } else {
        while (left > 0 && row[left - 1] == region) --left;
        end = Seek(row, end, width, region, false);
      }
      if (end - left > 1) {
        if (end - left <= 8 && left + 8 <= width)
          FillShort(row + left, end - left, ink);
        else
          std::fill(row + left, row + end, ink);
        if (above) seedAlong(above, y - 1, left, end, -1);
        if (below) seedAlong(below, y + 1, left, end, 1);
      } else {
        row[x] = ink;
        const bool up = above && above[x] == region, down = below && below[x] == region;
        if (alone && up != down) {
          corridor(x, y, up ? -1 : 1);
        } else {
          if (up) seed(x, y - 1);
          if (down) seed(x, y + 1);
        }
      }
      if (next == x) break;
      x = next;
    }
  }
}

}  // namespace

bool FloodFill(QImage& image, QPoint at, QRgb ink) {
  if (!image.rect().contains(at)) return false;
  MakeStraight(image);
  const quint32 region = Row(image, at.y())[at.x()], fill = Word(ink);
  if (region == fill) return false;
  FloodFrom(image, at, region, fill);
  return true;
}

CanvasCursor CursorFor(int tool, CanvasHandle zone) {
  if (tool == kColorPicker) return CanvasCursor::ColorPicker;
  if (tool == kPan) return CanvasCursor::Hand;
  switch (zone) {
    case CanvasHandle::Corner:
      return CanvasCursor::SizeDiagonal;
    case CanvasHandle::Right:
      return CanvasCursor::SizeHorizontal;
    case CanvasHandle::Bottom:
      return CanvasCursor::SizeVertical;
    case CanvasHandle::None:
      break;
  }
  return CanvasCursor::Arrow;
}

}  // namespace ORV::PAINTVIEW
