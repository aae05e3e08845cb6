#pragma once
// The one pass every per-pixel operation is built on: reads each pixel of
// the source as a 32-bit word (bytes r, g, b, a in memory order), writes
// f(word) into a new image, band by band on the thread pool for large
// images. The inner loop is kept plain so that the compiler vectorises it:
// f should be branch-free arithmetic on the word.
#include <QImage>

#include <atomic>
#include <bit>
#include <cstdint>

#include "PixelAccess.h"
#include "RowBands.h"

namespace ORV::IMG {

static_assert(std::endian::native == std::endian::little, "pixel words assume r in the low byte");

inline std::uint32_t Red(std::uint32_t p) { return p & 0xFF; }
inline std::uint32_t Green(std::uint32_t p) { return p >> 8 & 0xFF; }
inline std::uint32_t Blue(std::uint32_t p) { return p >> 16 & 0xFF; }
inline std::uint32_t Alpha(std::uint32_t p) { return p >> 24; }
inline std::uint32_t Word(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return r | g << 8 | b << 16 | a << 24;
}

// floor(n / d) for 0 <= n < 2^16 and 1 <= d <= 255, given rcp = 1.0f / d:
// the half added keeps the float product strictly between the true quotient
// and the next integer, so the truncation is exact (and vectorises, which
// an integer division does not).
inline int DivideByReciprocal(int n, float rcp) {
  return static_cast<int>((static_cast<float>(n) + 0.5f) * rcp);
}

// One row: a function of its own so that the compiler sees the count and
// the two rows apart.
template <typename Out, typename F>
void EachWordOfRow(const std::uint32_t* __restrict from, Out* __restrict to, int width, F f) {
  for (int x = 0; x < width; ++x) to[x] = static_cast<Out>(f(from[x]));
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same row in AVX2, twice the lanes of the baseline's SSE2 and with a
// 32-bit multiply, taken where the processor has it.
template <typename Out, typename F>
[[gnu::target("avx2")]] void EachWordOfRowAvx2(const std::uint32_t* __restrict from, Out* __restrict to,
                                               int width, F f) {
  for (int x = 0; x < width; ++x) to[x] = static_cast<Out>(f(from[x]));
}
// The AVX2 rows may take fused multiply-adds too, which every processor
// with AVX2 has in practice; asked all the same.
inline bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return has;
}
#else
template <typename Out, typename F>
void EachWordOfRowAvx2(const std::uint32_t* from, Out* to, int width, F f) {
  EachWordOfRow(from, to, width, f);
}
inline bool HasAvx2() { return false; }
#endif

// Whether the passes may take the AVX2 row; on unless turned off. Both rows
// give the same bytes by construction, and the tests check each of them on
// purpose: they turn it off to run the baseline row on any processor.
inline std::atomic<bool> avx2Allowed{true};
inline void AllowAvx2(bool allowed) { avx2Allowed.store(allowed, std::memory_order_relaxed); }
inline bool UseAvx2() { return HasAvx2() && avx2Allowed.load(std::memory_order_relaxed); }

// f(word) as a byte for every pixel of a row, on the same vector path.
template <typename F>
void EachByteOfRow(const std::uint32_t* from, std::uint8_t* to, int width, F f) {
  if (UseAvx2())
    EachWordOfRowAvx2(from, to, width, f);
  else
    EachWordOfRow(from, to, width, f);
}

// A new straight RGBA8888 image of the source's size whose rows are written
// by row(from, to, width), from and to being the source's and the result's
// row of pixel words; a null image gives a null image. For operations whose
// row loop is written by hand; the others take EachPixelWord.
template <typename Row>
QImage EachPixelRow(const QImage& image, Row row) {
  const QImage src = Rgba(image);
  if (src.isNull()) return {};
  QImage out(src.size(), QImage::Format_RGBA8888);
  if (out.isNull()) return out;
  const int width = src.width();
  const uchar* from = src.constBits();
  uchar* to = out.bits();  // taken once: bits() is not for several threads
  const qsizetype fromLine = src.bytesPerLine(), toLine = out.bytesPerLine();
  ForRowBands(src.height(), out.sizeInBytes(), [=](int first, int end) {
    for (int y = first; y < end; ++y)
      row(reinterpret_cast<const std::uint32_t*>(from + y * fromLine),
          reinterpret_cast<std::uint32_t*>(to + y * toLine), width);
  });
  return out;
}

// A new straight RGBA8888 image of the source's size with f applied to every
// pixel; a null image gives a null image.
template <typename F>
QImage EachPixelWord(const QImage& image, F f) {
  const bool avx2 = UseAvx2();
  return EachPixelRow(image, [avx2, f](const std::uint32_t* from, std::uint32_t* to, int width) {
    if (avx2)
      EachWordOfRowAvx2(from, to, width, f);
    else
      EachWordOfRow(from, to, width, f);
  });
}

}  // namespace ORV::IMG
