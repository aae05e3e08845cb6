// Damaged files against the loaders: every valid fixture cut at every
// offset, and randomly mutated with a fixed seed. Nothing may crash (the
// sanitizer build catches invalid reads), and under AddressSanitizer no
// single allocation may exceed the loader's limit.
#include <gtest/gtest.h>

#include <QPainter>

#include <cstddef>
#include <random>

#include "ImageLoader.h"
#include "SvgDraw.h"
#include "TestFiles.h"
#include "TestImages.h"

#if defined(__SANITIZE_ADDRESS__)
// Allocation tracking is built only under AddressSanitizer, where the sanitizer's hook installer
// is declared here by hand.
#define ORV_TRACK_ALLOCATIONS 1
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {

using namespace ORV;
using namespace ORV::testing;

// The largest single allocation seen while gTracking is set; each fixture resets it to 0 before
// its run.
std::size_t gLargest = 0;
bool gTracking = false;

// Referenced only when tracking is built, hence maybe_unused.
[[maybe_unused]] void OnMalloc(const volatile void*, std::size_t size) {
  if (gTracking && size > gLargest) gLargest = size;
}
[[maybe_unused]] void OnFree(const volatile void*) {}

// Drops every Qt message, so damaged input does not flood the test log.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Runs f with the largest allocation recorded (when the build can see it)
// and the decoders' complaints about the damage silenced.
template <typename F>
void Tracked(F f) {
  const QtMessageHandler previous = qInstallMessageHandler(Quiet);
#ifdef ORV_TRACK_ALLOCATIONS
  // The static makes the hooks install once per process, however many times Tracked runs.
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  (void)installed;
#endif
  // Only allocations made inside f count; those made while building fixtures and checking results
  // do not.
  gTracking = true;
  f();
  gTracking = false;
  qInstallMessageHandler(previous);
}

// The loader's limit converted from MiB to bytes, plus one MiB of headroom for allocations beside
// the pixel buffer.
constexpr std::size_t kLimit = (static_cast<std::size_t>(kImageAllocationLimitMiB) << 20) + (1 << 20);

std::vector<QByteArray> RasterFixtures() {
  const QImage g = Gradient(9, 7);
  // Opaque copy for the formats that are written without alpha.
  QImage opaque = g.convertToFormat(QImage::Format_RGB32);
  return {EncodePcx(g, PcxKind::Rgba),
          EncodePcx(opaque, PcxKind::Rgb),
          EncodePcx(g, PcxKind::Palette),
          Encode(g, "png"),
          Encode(opaque, "bmp"),
          Encode(opaque, "ppm"),
          Encode(opaque, "jpeg"),
          Encode(g, "tiff"),
          QByteArray::fromHex(
              "47494638396101000100800000000000ffffff21f90401000000002c000000000100010000020144003b")};
}

TEST(LoaderFuzz, RasterFilesCutAtEveryOffset) {
  for (const QByteArray& file : RasterFixtures()) {
    // The uncut fixture must load, so any failure below comes from the cut.
    ASSERT_FALSE(DecodeRasterImage(file).image.isNull());
    gLargest = 0;
    Tracked([&] {
      // Caps each file at about 1500 cuts: a 30000-byte file steps by 20, and anything under 3000
      // bytes steps by 1, because size / 1500 is then at most 1. Cut 0 feeds an empty buffer.
      const qsizetype step = std::max<qsizetype>(1, file.size() / 1500);
      for (qsizetype cut = 0; cut < file.size(); cut += step) {
        LoadedImage r = DecodeRasterImage(file.left(cut));
        // A cut file may still decode, but then only as RGBA8888.
        EXPECT_TRUE(r.image.isNull() || r.image.format() == QImage::Format_RGBA8888);
      }
    });
    EXPECT_LE(gLargest, kLimit);
#ifdef ORV_TRACK_ALLOCATIONS
    // Without this, a build whose hook saw nothing would pass the limit check trivially.
    EXPECT_GT(gLargest, 0u);  // the hook sees the decoders' allocations
#endif
  }
}

TEST(LoaderFuzz, RasterFilesRandomlyMutated) {
  // Fixed seed, so every run mutates the same way; one generator serves all fixtures in turn.
  std::mt19937 rng(20261214);
  for (const QByteArray& file : RasterFixtures()) {
    gLargest = 0;
    Tracked([&] {
      for (int round = 0; round < 400; ++round) {
        QByteArray bytes = file;
        // Each round makes between 1 and 8 edits.
        const int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits; ++e) {
          const qsizetype at = static_cast<qsizetype>(rng() % static_cast<unsigned>(bytes.size()));
          // Three kinds of edit: a random byte, one flipped bit, or an extreme 0x00 or 0xFF.
          switch (rng() % 3) {
            case 0:
              bytes[at] = static_cast<char>(rng());
              break;
            case 1:
              bytes[at] = static_cast<char>(bytes[at] ^ (1 << (rng() % 8)));
              break;
            default:
              bytes[at] = static_cast<char>(rng() % 2 ? 0xFF : 0x00);
              break;
          }
        }
        LoadedImage r = DecodeRasterImage(bytes);
        if (!r.image.isNull()) {
          // A mutated header may still decode, but never past the side limit.
          EXPECT_LE(r.image.width(), kMaxImageSide);
          EXPECT_LE(r.image.height(), kMaxImageSide);
        }
      }
    });
    EXPECT_LE(gLargest, kLimit);
  }
}

TEST(LoaderFuzz, SvgCutAndMutated) {
  const QByteArray svg =
      "<svg><g transform='translate(2,3) scale(1.5)' style='fill:#0f0;stroke:navy'>"
      "<path d='M1 1 L20 5 Q 9 9 3 20 T 30 30 A5 7 30 1 0 10 40 C1 2 3 4 5 6 s1 1 2 2 z'/>"
      "<polygon points='1,2 30,4 5,20'/><text x='3' y='20' style='font-size:9'>Hi</text>"
      "<ellipse cx='20' cy='20' rx='5' ry='9'/><line x1='0' y1='0' x2='40' y2='3'/></g></svg>";
  // One canvas serves every run and is never cleared; only that drawing finishes is checked, not
  // what it draws.
  QImage canvas(48, 48, QImage::Format_RGBA8888_Premultiplied);
  std::mt19937 rng(7);
  auto run = [&](const QByteArray& bytes) {
    // A fresh painter per run, ended when the lambda returns, so no state carries from one damaged
    // document to the next.
    QPainter painter(&canvas);
    DrawSvg(painter, bytes, {});
  };
  // Unlike the raster test, every offset of the SVG is cut.
  for (qsizetype cut = 0; cut < svg.size(); ++cut) run(svg.left(cut));
  for (int round = 0; round < 600; ++round) {
    QByteArray bytes = svg;
    for (int e = 0; e < 4; ++e) {
      const qsizetype at = static_cast<qsizetype>(rng() % static_cast<unsigned>(bytes.size()));
      // The substitutes are characters of SVG syntax, so the damage reaches the path, number and
      // attribute parsers rather than stopping at the first XML error.
      bytes[at] = "<>/='\"-.e0123456789,; aAmMzZ#x("[rng() % 32];
    }
    run(bytes);
  }
  // Reaching this line without a crash is the whole check.
  SUCCEED();
}

}  // namespace
