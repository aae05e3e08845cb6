// Batching through the device's call recorder, pixel probes of the primitive
// operations, the renderer's exceptions and device loss through the seam.
#include <functional>
#include <string>

#include "base/tests/TempFolder.h"
#include "base/Exception.h"
#include "base/Log.h"
#include "RendererFixture.h"

using orv::d3d9::D3DPRIMITIVETYPE;
using orv::d3d9::D3DPT_LINELIST;
using orv::d3d9::D3DPT_LINESTRIP;
using orv::d3d9::D3DPT_POINTLIST;
using orv::d3d9::D3DPT_TRIANGLEFAN;
using orv::d3d9::D3DPT_TRIANGLELIST;
using orv::d3d9::D3DPT_TRIANGLESTRIP;

namespace {

// Runs the renderer through RendererFixture. Begin opens a frame, the test draws, and EndScene
// closes it. The test then compares the draw calls the fixture records in calls_ (type, indexing,
// primitive count, texture), or reads back the target's RGB with Pixel. Other groups check the
// exceptions Init raises, calls made out of frame order, texture creation and locking. The last
// group covers device loss scheduled through Start, checking which BeginScene calls open a frame
// and what state survives a reset.
Quad TexturedQuad(Texture9* texture, float x, float y) {
  return Quad{{{x, y, 0.5f, 0xFFFFFFFFu, 0, 0},
               {x + 4, y, 0.5f, 0xFFFFFFFFu, 1, 0},
               {x + 4, y + 4, 0.5f, 0xFFFFFFFFu, 1, 1},
               {x, y + 4, 0.5f, 0xFFFFFFFFu, 0, 1}},
              texture,
              2};
}

struct Expected {
  D3DPRIMITIVETYPE type;
  bool indexed;
  uint32_t primitives;
};

// One batching scenario: a name for SCOPED_TRACE, a draw routine handed two textures, and the draw
// calls it must produce in order.
struct BatchCase {
  const char* name;
  std::function<void(Renderer&, Texture9* a, Texture9* b)> draw;
  std::vector<Expected> calls;
};

class RendererBatchTest : public RendererFixture {};

TEST_F(RendererBatchTest, CapacitiesKindsAndTexturesStartNewDrawCalls) {
  // Vertex lists for the last cases; every vertex sits at (1, 1), inside the target, so nothing is
  // clipped away.
  std::vector<Vertex> five(5, Vertex{1, 1, 0.5f, 0xFFFFFFFFu, 0, 0});
  std::vector<Vertex> many(5000, Vertex{1, 1, 0.5f, 0xFFFFFFFFu, 0, 0});
  const BatchCase cases[] = {
      {"1001 quads with one texture",
       [](Renderer& r, Texture9* a, Texture9*) {
         // Each quad is two triangles, so 1000 quads fill one indexed call of 2000 and the 1001st
         // opens a second call.
         for (int i = 0; i < 1001; ++i) r.RenderQuad(TexturedQuad(a, 1, 1));
       },
       {{D3DPT_TRIANGLELIST, true, 2000}, {D3DPT_TRIANGLELIST, true, 2}}},
      {"quads wholly outside the window are dropped, one across its corner drawn",
       [](Renderer& r, Texture9* a, Texture9*) {
         // A 4-pixel quad at -4.5 ends at -0.5, wholly left of the target; the next three lie
         // wholly right, above and below. The fifth, at (-2, -2), straddles the corner and yields
         // the single expected call.
         r.RenderQuad(TexturedQuad(a, -4.5f, 1));
         r.RenderQuad(TexturedQuad(a, float(r.width) + 0.5f, 1));
         r.RenderQuad(TexturedQuad(a, 1, -4.5f));
         r.RenderQuad(TexturedQuad(a, 1, float(r.height) + 0.5f));
         r.RenderQuad(TexturedQuad(a, -2, -2));
       },
       {{D3DPT_TRIANGLELIST, true, 2}}},
      {"2001 lines",
       [](Renderer& r, Texture9*, Texture9*) {
         // 2000 lines (4000 vertices) fill a call, matching the 1000 quads (4000 vertices) and
         // 1333 triangles (3999 vertices) of the neighbouring cases.
         for (int i = 0; i < 2001; ++i) r.RenderLine(0xFFFFFFFFu, 1, 1, 5, 5);
       },
       {{D3DPT_LINELIST, false, 2000}, {D3DPT_LINELIST, false, 1}}},
      {"1334 triangles",
       [](Renderer& r, Texture9*, Texture9*) {
         for (int i = 0; i < 1334; ++i) r.RenderTriangle(0xFFFFFFFFu, 1, 1, 5, 1, 1, 5, true);
       },
       {{D3DPT_TRIANGLELIST, false, 1333}, {D3DPT_TRIANGLELIST, false, 1}}},
      {"alternating textures",
       [](Renderer& r, Texture9* a, Texture9* b) {
         // Each texture change ends the pending batch, so four quads alternating a, b, a, b give
         // four calls.
         for (int i = 0; i < 4; ++i) r.RenderQuad(TexturedQuad(i % 2 ? b : a, 1, 1));
       },
       {{D3DPT_TRIANGLELIST, true, 2},
        {D3DPT_TRIANGLELIST, true, 2},
        {D3DPT_TRIANGLELIST, true, 2},
        {D3DPT_TRIANGLELIST, true, 2}}},
      {"kind change: line, filled rect, outline rect",
       [](Renderer& r, Texture9*, Texture9*) {
         // Changing primitive kind also ends a batch: the line, the filled rect (two indexed
         // triangles) and the outline rect (four lines) each get a call.
         r.RenderLine(0xFFFFFFFFu, 1, 1, 5, 5);
         r.RenderRect(0xFFFFFFFFu, 1, 1, 5, 5, true);
         r.RenderRect(0xFFFFFFFFu, 1, 1, 5, 5, false);
       },
       {{D3DPT_LINELIST, false, 1}, {D3DPT_TRIANGLELIST, true, 2}, {D3DPT_LINELIST, false, 4}}},
      {"circles of radius 0.3, 0.8 and -5 draw nothing",
       [](Renderer& r, Texture9*, Texture9*) {
         r.RenderCircle(10, 10, 0.3f, true, 0xFFFFFFFFu);
         r.RenderCircle(10, 10, 0.8f, false, 0xFFFFFFFFu);
         r.RenderCircle(10, 10, -5.f, true, 0xFFFFFFFFu);
         r.RenderEllipse(10, 10, -5.f, 3.f, false, 0xFFFFFFFFu);
       },
       {}},
      {"a round shape too small to draw still ends the pending batch",
       [](Renderer& r, Texture9* a, Texture9*) {
         // Without the flush by the round shapes, these three same-texture quads would merge into
         // one call of 6 triangles.
         r.RenderQuad(TexturedQuad(a, 1, 1));
         r.RenderCircle(10, 10, 0.3f, true, 0xFFFFFFFFu);
         r.RenderQuad(TexturedQuad(a, 1, 1));
         r.RenderEllipse(10, 10, -2.f, 5.f, false, 0xFFFFFFFFu);
         r.RenderQuad(TexturedQuad(a, 1, 1));
       },
       {{D3DPT_TRIANGLELIST, true, 2}, {D3DPT_TRIANGLELIST, true, 2}, {D3DPT_TRIANGLELIST, true, 2}}},
      {"circle segments: 0.9, 2.5, 2000",
       [](Renderer& r, Texture9*, Texture9*) {
         // A radius of 0.9 still yields a one-triangle fan, while 0.8 above yields nothing; 2000
         // gives 1000 triangles in a single call.
         r.RenderCircle(10, 10, 0.9f, true, 0xFFFFFFFFu);
         r.RenderCircle(10, 10, 2.5f, true, 0xFFFFFFFFu);
         r.RenderCircle(10, 10, 2000.f, true, 0xFFFFFFFFu);
         r.RenderCircle(10, 10, 2.5f, false, 0xFFFFFFFFu);
       },
       {{D3DPT_TRIANGLEFAN, false, 1},
        {D3DPT_TRIANGLEFAN, false, 3},
        {D3DPT_TRIANGLEFAN, false, 1000},
        {D3DPT_LINESTRIP, false, 4}}},
      {"ellipse and arc: rim-hub fans, closed strips",
       [](Renderer& r, Texture9*, Texture9*) {
         r.RenderEllipse(10, 10, 4.f, 9.f, true, 0xFFFFFFFFu);
         r.RenderArc(10, 10, 4.f, 0.f, 90.f, true, 0xFFFFFFFFu);
         r.RenderArc(10, 10, 4.f, 0.f, 90.f, false, 0xFFFFFFFFu);
       },
       {{D3DPT_TRIANGLEFAN, false, 3}, {D3DPT_TRIANGLEFAN, false, 3}, {D3DPT_LINESTRIP, false, 5}}},
      {"an ellipse's segments follow its vertical radius alone; a negative horizontal one mirrors it",
       [](Renderer& r, Texture9*, Texture9*) {
         // (4, -9) expects the same counts that (4, 9) gives in the previous case; a negative
         // first radius, as in the cases above, draws nothing.
         r.RenderEllipse(10, 10, 4.f, -9.f, true, 0xFFFFFFFFu);
         r.RenderEllipse(10, 10, 4.f, -9.f, false, 0xFFFFFFFFu);
         r.RenderEllipse(10, 10, 2.5f, 0.2f, true, 0xFFFFFFFFu);
       },
       {{D3DPT_TRIANGLEFAN, false, 3}, {D3DPT_LINESTRIP, false, 5}, {D3DPT_TRIANGLEFAN, false, 2}}},
      {"vertex lists: 5 as a strip, 5 as lines, 5000 points",
       [&](Renderer& r, Texture9*, Texture9*) {
         // Five strip vertices make 3 triangles; five line vertices make 2 lines, the odd one
         // unused. The 5000 points are expected as one call of 4000.
         r.RenderVertexList(kTriangleStrip, five.data(), 5, nullptr);
         r.RenderVertexList(kLines, five.data(), 5, nullptr);
         r.RenderVertexList(kPoints, many.data(), 5000, nullptr);
       },
       {{D3DPT_TRIANGLESTRIP, false, 3}, {D3DPT_LINELIST, false, 2}, {D3DPT_POINTLIST, false, 4000}}},
      {"an empty vertex list still ends the pending batch and binds its texture",
       [&](Renderer& r, Texture9* a, Texture9* b) {
         // Counts of 0 and -3 add no call, yet each ends the quad batch before it, so the
         // same-texture quads stay in three calls.
         r.RenderQuad(TexturedQuad(a, 1, 1));
         r.RenderVertexList(kQuads, five.data(), 0, a);
         r.RenderQuad(TexturedQuad(a, 1, 1));
         r.RenderVertexList(kQuads, five.data(), -3, b);
         r.RenderQuad(TexturedQuad(b, 1, 1));
       },
       {{D3DPT_TRIANGLELIST, true, 2}, {D3DPT_TRIANGLELIST, true, 2}, {D3DPT_TRIANGLELIST, true, 2}}},
  };
  // Both textures are shared by every case and freed only after the texture-order check below.
  Texture9* a = renderer_->TextureCreate(4, 4);
  Texture9* b = renderer_->TextureCreate(4, 4);
  for (const BatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    Begin();
    // Clearing after Begin keeps only the case's own calls for comparison.
    calls_.clear();
    c.draw(*renderer_, a, b);
    renderer_->EndScene();
    // ASSERT rather than EXPECT, so the index loop below never reads past calls_.
    ASSERT_EQ(calls_.size(), c.calls.size());
    for (size_t i = 0; i < c.calls.size(); ++i) {
      EXPECT_EQ(calls_[i].type, c.calls[i].type) << "call " << i;
      EXPECT_EQ(calls_[i].indexed, c.calls[i].indexed) << "call " << i;
      EXPECT_EQ(calls_[i].primitiveCount, c.calls[i].primitives) << "call " << i;
    }
  }
  // Textures bound for the alternating quads, in order.
  Begin();
  calls_.clear();
  // Quads textured a, b, a give three calls; each call's bound texture is checked in order.
  for (int i = 0; i < 3; ++i) renderer_->RenderQuad(TexturedQuad(i % 2 ? b : a, 1, 1));
  renderer_->EndScene();
  ASSERT_EQ(calls_.size(), 3u);
  EXPECT_EQ(calls_[0].texture, a);
  EXPECT_EQ(calls_[1].texture, b);
  EXPECT_EQ(calls_[2].texture, a);
  renderer_->TextureFree(a);
  renderer_->TextureFree(b);
}

// Shapes submitted before any BeginScene are not kept for the next frame: that frame records no
// call.
TEST_F(RendererBatchTest, NothingIsCollectedOutsideAScene) {
  renderer_->RenderLine(0xFFFFFFFFu, 1, 1, 5, 5);
  renderer_->RenderCircle(10, 10, 5, true, 0xFFFFFFFFu);
  Begin();
  renderer_->EndScene();
  EXPECT_TRUE(calls_.empty());
}

class RendererPixelTest : public RendererFixture {};

TEST_F(RendererPixelTest, FilledRectangleCoversExactlyItsPixels) {
  Begin();
  renderer_->RenderRect(0xFFFFFFFFu, 10, 10, 20, 20, true);
  renderer_->EndScene();
  // The probe reaches two pixels beyond each edge. The rect (10, 10)–(20, 20) covers columns and
  // rows 10 to 19, so its right and bottom edges are exclusive.
  for (int y = 8; y < 22; ++y)
    for (int x = 8; x < 22; ++x) {
      const bool inside = x >= 10 && x <= 19 && y >= 10 && y <= 19;
      EXPECT_EQ(Pixel(x, y), inside ? 0xFFFFFFu : 0u) << x << "," << y;
    }
}

TEST_F(RendererPixelTest, ShortLineLightsOnePixelAndOutlinesStartOnTheirFirstRowAndColumn) {
  Begin();
  // A line one pixel long must light exactly one pixel in the whole 64 by 48 scan below.
  renderer_->RenderLine(0xFFFFFFFFu, 5, 5, 6, 5);
  renderer_->EndScene();
  int lit = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) lit += Pixel(x, y) != 0;
  EXPECT_EQ(lit, 1);
  // A line along the top edge of row 5 falls to row 4 by the diamond rule;
  // that is why outlines nudge their top and left lines inwards.
  EXPECT_EQ(Pixel(5, 4), 0xFFFFFFu);

  Begin();
  renderer_->RenderRect(0xFFFFFFFFu, 10, 10, 20, 20, false);
  renderer_->EndScene();
  EXPECT_EQ(Pixel(15, 10), 0xFFFFFFu);  // top line on the first row
  EXPECT_EQ(Pixel(10, 15), 0xFFFFFFu);  // left line on the first column
  EXPECT_EQ(Pixel(15, 9), 0u);
  EXPECT_EQ(Pixel(9, 15), 0u);
  EXPECT_EQ(Pixel(15, 15), 0u);  // an outline stays hollow
}

TEST_F(RendererPixelTest, CornerColoursGradeAcrossTheQuad) {
  Begin();
  // Corner colours run top-left red, top-right green, bottom-right blue, bottom-left green, as the
  // four probes below confirm.
  renderer_->RenderRectColors(0, 0, 40, 40, true, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF00FF00u);
  renderer_->EndScene();
  // Extracts one byte of an RGB pixel: shift 16 is red, 8 green, 0 blue.
  auto channel = [](uint32_t c, int shift) { return int(c >> shift & 0xFF); };
  EXPECT_GT(channel(Pixel(0, 0), 16), 240);   // red corner
  EXPECT_GT(channel(Pixel(39, 0), 8), 230);   // green corner
  EXPECT_GT(channel(Pixel(39, 39), 0), 220);  // blue corner
  EXPECT_GT(channel(Pixel(0, 39), 8), 230);   // green corner
  // The quad is two triangles split along the top-left to bottom-right
  // diagonal: its middle is half red, half blue, without green.
  const uint32_t middle = Pixel(20, 20);
  // (20, 20) lies on the shared diagonal, which joins only the red and blue corners, so each gets
  // about half of 255.
  EXPECT_NEAR(channel(middle, 16), 128, 8);
  EXPECT_NEAR(channel(middle, 8), 0, 8);
  EXPECT_NEAR(channel(middle, 0), 128, 8);
  // Off the diagonal, towards the top-right corner: green rises.
  EXPECT_GT(channel(Pixel(30, 10), 8), 100);
}

TEST_F(RendererPixelTest, HalfAlphaGreenLineOverWhiteBlends) {
  // Starting from a white target, 0x80 alpha gives red and blue 255 × (1 − 128/255) ≈ 127, while
  // green stays 255 because source and target both hold it.
  Begin(0xFFFFFFFFu);
  renderer_->RenderLine(0x8000FF00u, 2, 10.5f, 30, 10.5f);  // through the pixel centres of row 10
  renderer_->EndScene();
  const uint32_t p = Pixel(15, 10);
  EXPECT_NEAR(int(p >> 16 & 0xFF), 127, 2);
  EXPECT_EQ(int(p >> 8 & 0xFF), 255);
  EXPECT_NEAR(int(p & 0xFF), 127, 2);
}

// A 4x4 texture of distinct opaque texels, filled through TextureLock.
Texture9* DistinctTexture(Renderer& r) {
  // Texel i gets red i×16, green 255−i×16 and blue i×7. For i up to 15 each stays within its byte
  // (240, 15, 105 at most), and red alone makes all 16 distinct.
  Texture9* texture = r.TextureCreate(4, 4);
  auto* texels = static_cast<uint32_t*>(r.TextureLock(texture, false));
  EXPECT_NE(texels, nullptr);
  // The writes assume 16 contiguous texels, four per row, with no row padding.
  for (uint32_t i = 0; i < 16; ++i) texels[i] = 0xFF000000u | (i * 16) << 16 | (255 - i * 16) << 8 | (i * 7);
  texture->UnlockRect(0);
  return texture;
}

TEST_F(RendererPixelTest, UnscaledTexelsLandOnPixelsAndCutFramesWrap) {
  Texture9* texture = DistinctTexture(*renderer_);
  const auto* texels = texture->Texels();
  Begin();
  renderer_->RenderTexture(texture, 0xFFFFFFFFu, 8, 8);
  // The region starts at texel column 2 and is 4 wide, so pixel column x shows texel column (x +
  // 2) % 4; x = 3 shows column 1.
  renderer_->RenderTextureRegion(texture, 0xFFFFFFFFu, 20, 8, 2, 0, 4, 4);  // two columns past the edge
  renderer_->EndScene();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(Pixel(8 + x, 8 + y), texels[y * 4 + x] & 0xFFFFFFu) << x << "," << y;
      EXPECT_EQ(Pixel(20 + x, 8 + y), texels[y * 4 + (x + 2) % 4] & 0xFFFFFFu) << "wrapped " << x << "," << y;
    }
  renderer_->TextureFree(texture);
}

TEST_F(RendererPixelTest, ArcsCoverTheSegmentBetweenArcAndChord) {
  // Quarter arc about (20, 20) of radius 20 from (40, 20) to (20, 40); its
  // chord runs through (30, 30).
  Begin();
  // At (33, 33), x + y = 66 passes the chord and the distance from (20, 20) is about 18.4, inside
  // the arc. (26, 26) sums to 52, short of the chord; (38, 38) is about 25.5 away, beyond the arc.
  renderer_->RenderArc(20, 20, 20, 0, 90, true, 0xFFFFFFFFu);
  renderer_->EndScene();
  EXPECT_EQ(Pixel(33, 33), 0xFFFFFFu);  // between chord and arc
  EXPECT_EQ(Pixel(26, 26), 0u);         // inside the quarter disc, short of the chord
  EXPECT_EQ(Pixel(38, 38), 0u);         // beyond the arc

  Begin();
  renderer_->RenderArc(20, 20, 20, 0, 90, false, 0xFFFFFFFFu);
  renderer_->EndScene();
  int chord = 0, inside = 0;
  for (int i = 22; i < 38; ++i) {
    // Sixteen values of i are probed on the chord and the row above; at least 14 must be lit.
    chord += Pixel(i, 60 - i) != 0 || Pixel(i, 59 - i) != 0;  // the chord x + y = 60, give or take a row
    inside += Pixel(i, 58 - i) != 0 && i > 24 && i < 34;
  }
  EXPECT_GE(chord, 14);
  EXPECT_EQ(inside, 0);  // an outline, not a fill
}

TEST_F(RendererPixelTest, HugeCoordinatesAreClippedToTheScreen) {
  Begin();
  // Coordinates of ±1e9 must clip to the target rather than overflow. The red line is drawn after
  // the white rect, so row 20 is red end to end.
  renderer_->RenderRect(0xFFFFFFFFu, -1e9f, -1e9f, 1e9f, 1e9f, true);
  renderer_->RenderLine(0xFFFF0000u, -1e9f, 20.5f, 1e9f, 20.5f);
  renderer_->EndScene();
  EXPECT_EQ(Pixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(Pixel(63, 47), 0xFFFFFFu);
  EXPECT_EQ(Pixel(0, 20), 0xFF0000u);
  EXPECT_EQ(Pixel(63, 20), 0xFF0000u);
}

// With no width or height set, Init uses 640 × 480. It writes the driver's identity and the mode
// into log.log.
TEST(RendererInit, LogsTheDriverAndTheModeAndRaisesForImpossibleModes) {
  TempFolder folder;
  CreateLogFile(folder.Path());
  orv::d3d9::MemoryPresenter presenter;
  {
    // The block ends this renderer before the log is read and released.
    Renderer renderer;
    renderer.window = &presenter;
    ASSERT_TRUE(renderer.Init());
    EXPECT_EQ(renderer.bitsPerPixel, 32);
  }
  EXPECT_EQ(folder.Read("log.log"),
            "D3D Driver: orvd3d9\nDescription: Orvane software rasteriser\nVersion: 9.0.1.0\n"
            "Mode: 640 x 480 x X8R8G8B8\n\n");
  FreeLog();

  {
    // With zBuffer set, the depth buffer must not hide the white rect after the Clear.
    Renderer renderer;  // with a depth buffer: cleared with the target, tested at the renderer's depth
    renderer.window = &presenter;
    renderer.zBuffer = true;
    ASSERT_TRUE(renderer.Init());
    ASSERT_TRUE(renderer.BeginScene());
    renderer.Clear(0xFF000000u);
    renderer.RenderRect(0xFFFFFFFFu, 0, 0, 10, 10, true);
    renderer.EndScene();
    EXPECT_EQ(presenter.Pixel(5, 5) & 0xFFFFFFu, 0xFFFFFFu);
  }

  struct Case {
    int width;
    bool windowed;
    const char* error;
  };
  // Width 123 in full screen matches no mode; width 9000 windowed fails when the device is
  // created. Each failure raises its own message.
  for (const Case& c : {Case{123, false, "Can't find appropriate full screen video mode"},
                        Case{9000, true, "Can't create D3D device"}}) {
    Renderer renderer;
    renderer.window = &presenter;
    renderer.width = c.width;
    renderer.windowed = c.windowed;
    try {
      renderer.Init();
      ADD_FAILURE() << c.error << ": no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Error(), c.error);
      EXPECT_EQ(e.Function(), "Renderer::Init");
      EXPECT_EQ(e.File(), ".\\Renderer\\Direct3D9\\RendererD3D9");
    }
  }
}

class RendererErrorTest : public RendererFixture {};

TEST_F(RendererErrorTest, FrameCallsOutOfOrderRaise) {
  struct Case {
    const char* name;
    std::function<void(Renderer&)> calls;  // after a frame was begun
    const char* error;
    const char* function;
  };
  // BeginScene on an open frame raises. A second EndScene is refused by the device and raised with
  // its error code.
  const Case cases[] = {
      {"BeginScene twice", [](Renderer& r) { r.BeginScene(); }, "BeginScene: Scene is already being rendered",
       "Renderer::BeginScene"},
      {"EndScene twice",
       [](Renderer& r) {
         r.EndScene();
         r.EndScene();
       },
       "Error ending frame :D3DERR_INVALIDCALL", "Renderer::EndScene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin();
    try {
      c.calls(*renderer_);
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Error(), c.error);
      EXPECT_EQ(e.Function(), c.function);
      EXPECT_EQ(e.File(), ".\\Renderer\\Direct3D9\\RendererD3D9");
    }
    // Closes the frame the BeginScene case leaves open, so the next case's Begin starts clean.
    if (renderer_->SceneOpen()) renderer_->EndScene();
  }
}

TEST_F(RendererErrorTest, TextureCreationFailureRaises) {
  try {
    renderer_->TextureCreate(9000, 4);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Error(), "Can't create texture");
    EXPECT_EQ(e.Function(), "Renderer::TextureCreate");
    EXPECT_EQ(e.File(), ".\\Renderer\\Direct3D9\\TextureD3D9");
  }
}

// The first lock is kept open, so the second must raise. The texture is unlocked afterwards so it
// can be freed.
TEST_F(RendererErrorTest, LockingALockedTextureRaises) {
  Texture9* texture = renderer_->TextureCreate(2, 2);
  ASSERT_NE(renderer_->TextureLock(texture, true), nullptr);
  try {
    renderer_->TextureLock(texture, false);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Error(), "Can't lock texture");
    EXPECT_EQ(e.Function(), "Renderer::TextureLock");
    EXPECT_EQ(e.File(), ".\\Renderer\\Direct3D9\\TextureD3D9");
  }
  texture->UnlockRect(0);
  renderer_->TextureFree(texture);
}

class RendererDeviceLossTest : public RendererFixture {
 protected:
  // Left empty so each test builds its renderer through Start with its own loss schedule.
  void SetUp() override {}
};

TEST_F(RendererDeviceLossTest, LostFramesAreSkippedAndDrawingResumesAfterTheReset) {
  Start("2:4");
  const std::vector<uint32_t> greyShader = GreyShader();
  // CreatePixelShader takes a byte count: four bytes per token.
  PixelShaderHandle* shader = renderer_->CreatePixelShader(greyShader.data(), greyShader.size() * 4);
  renderer_->SetPixelShader(shader);
  std::vector<bool> opened;
  for (int frame = 1; frame <= 6; ++frame) {
    const bool open = renderer_->BeginScene();
    opened.push_back(open);
    // On a frame that did not open, drawing is silently dropped and EndScene is not called.
    if (!open) {
      renderer_->RenderRect(0xFFFFFFFFu, 0, 0, 10, 10, true);  // dropped, no error
      continue;
    }
    renderer_->Clear(0xFF000000u);
    renderer_->RenderRect(0xFFFFFFFFu, 0, 0, 10, 10, true);
    renderer_->EndScene();
    // Only frame 1 checks for grey; after the reset, the shader selection is gone, which the check
    // after the loop shows.
    if (frame == 1) ExpectGrey(Pixel(5, 5));  // the shader's grey
  }
  // Frame 2 is lost at its present; 3 is skipped; 4 resets and draws again.
  EXPECT_EQ(opened, (std::vector<bool>{true, true, false, true, true, true}));
  EXPECT_EQ(Pixel(5, 5), 0xFFFFFFu);  // after the reset no shader is set
  renderer_->SetPixelShader(shader);  // the shader object survived
  ASSERT_TRUE(renderer_->BeginScene());
  renderer_->RenderRect(0xFFFFFFFFu, 0, 0, 10, 10, true);
  renderer_->EndScene();
  ExpectGrey(Pixel(5, 5));
}

TEST_F(RendererDeviceLossTest, AResetRefusedWhileADefaultPoolBufferLivesIsRetriedNextFrame) {
  Start("1:2");
  orv::d3d9::VertexBuffer9* stray = nullptr;
  // A 24-byte default-pool vertex buffer made straight on the device, outside the renderer, holds
  // the reset back.
  ASSERT_EQ(renderer_->Device()->CreateVertexBuffer(24, 0, orv::d3d9::kVertexFvf, orv::d3d9::D3DPOOL_DEFAULT,
                                                    &stray, nullptr),
            orv::d3d9::D3D_OK);
  ASSERT_TRUE(renderer_->BeginScene());
  renderer_->EndScene();                  // frame 1: lost at its present
  EXPECT_FALSE(renderer_->BeginScene());  // resettable, but the stray buffer blocks the reset
  EXPECT_FALSE(renderer_->BeginScene());
  // Once the buffer is released, the next BeginScene can reset and open a frame.
  stray->Release();
  ASSERT_TRUE(renderer_->BeginScene());
  renderer_->Clear(0xFF000000u);
  renderer_->RenderRect(0xFFFFFFFFu, 0, 0, 10, 10, true);
  renderer_->EndScene();
  EXPECT_EQ(Pixel(5, 5), 0xFFFFFFu);
}

}  // namespace
