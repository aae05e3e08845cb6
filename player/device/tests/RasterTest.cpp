// Pixel probes: the expected pixels follow from the device's geometry rules
// (pixel centres at integer screen coordinates, script pixel (x, y) at screen
// (x - 0.5, y - 0.5), top-left fill rule, diamond-exit lines), not from
// pictures this code produced.
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <utility>

#include "device/Pipeline.h"
#include "device/RowBands.h"
#include "DeviceFixture.h"
#include "ShaderAssembler.h"

namespace orv::d3d9::test {
namespace {

using Pixels = std::set<std::pair<int, int>>;

class Raster : public DeviceFixture {
 protected:
  // The pixels that differ from the background.
  Pixels Lit(uint32_t background = 0) const {
    Pixels lit;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (Rgb(x, y) != (background & 0xFFFFFF)) lit.insert({x, y});
    return lit;
  }
  // The states the player's renderer draws sprites in (blending, alpha
  // test, texture x diffuse), point sampled.
  static PipelineState SpriteStates() {
    PipelineState p;
    p.lighting = false;
    p.blend = true;
    p.srcBlend = D3DBLEND_SRCALPHA;
    p.dstBlend = D3DBLEND_INVSRCALPHA;
    p.alphaTest = true;
    p.alphaFunc = D3DCMP_GREATEREQUAL;
    p.alphaRef = 1;
    p.colorArg2 = p.alphaArg2 = D3DTA_DIFFUSE;
    p.alphaOp = D3DTOP_MODULATE;
    return p;
  }
  static Pixels Block(int x1, int y1, int x2, int y2) {  // inclusive
    Pixels p;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) p.insert({x, y});
    return p;
  }
};

TEST_F(Raster, FilledRectCoversExactlyItsPixelsOnce) {
  // Half-alpha white over black: a pixel drawn twice (by both triangles)
  // would come out brighter than the others.
  Frame(0xFF000000, [&] { Draw(D3DPT_TRIANGLELIST, Rect(10, 10, 20, 20, 0x80FFFFFF), 2); });
  EXPECT_EQ(Lit(), Block(10, 10, 19, 19));
  for (const auto& [x, y] : Block(10, 10, 19, 19)) ASSERT_EQ(Rgb(x, y), 0x808080u) << x << "," << y;
}

TEST_F(Raster, TopLeftRuleSharesEdgesBetweenNeighbours) {
  // Two rectangles meeting at x = 20 and a third below at y = 20 touch
  // without gaps or overlaps.
  Frame(0xFF000000, [&] {
    Draw(D3DPT_TRIANGLELIST, Rect(10.25f, 10, 20, 20, 0x80FFFFFF), 2);
    Draw(D3DPT_TRIANGLELIST, Rect(20, 10, 30.5f, 20, 0x80FFFFFF), 2);
    Draw(D3DPT_TRIANGLELIST, Rect(10.25f, 20, 30.5f, 30.75f, 0x80FFFFFF), 2);
  });
  // Screen edges: 9.75 -> first centre 10; 30 -> last 29 (right edge open);
  // 30.25 -> last row 30.
  EXPECT_EQ(Lit(), Block(10, 10, 29, 30));
  for (const auto& [x, y] : Block(10, 10, 29, 30)) ASSERT_EQ(Rgb(x, y), 0x808080u) << x << "," << y;
}

struct LineCase {
  const char* name;
  float x1, y1, x2, y2;
  Pixels expected;
};

TEST_F(Raster, LinesLightThePixelsTheyLeave) {
  const LineCase cases[] = {
      {"point to itself plus one", 10, 10, 11, 11, {{10, 10}}},
      {"top line of an outline rectangle", 10, 10.01f, 20, 10.01f, Block(10, 10, 19, 10)},
      {"left line of an outline rectangle", 10.01f, 20, 10.01f, 10, Block(10, 10, 10, 19)},
      {"right line of an outline rectangle", 20, 10, 20, 20, Block(19, 10, 19, 19)},
      {"bottom line of an outline rectangle", 20, 20, 10, 20, Block(10, 19, 19, 19)},
      {"centre to centre, last pixel drawn", 5.5f, 5.5f, 9.5f, 5.5f, Block(5, 5, 9, 5)},
      {"diagonal", 2, 2, 6, 6, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
      {"steep", 3.5f, 1.5f, 4.5f, 5.5f, {{3, 1}, {3, 2}, {3, 3}, {4, 4}, {4, 5}}},
      {"huge ends clipped", -1e9f, 7.5f, 1e9f, 7.5f, Block(0, 7, kWidth - 1, 7)},
  };
  for (const LineCase& c : cases) {
    Frame(0xFF000000, [&] {
      Draw(D3DPT_LINELIST, {V(c.x1, c.y1, 0xFFFFFFFF), V(c.x2, c.y2, 0xFFFFFFFF)}, 1);
    });
    EXPECT_EQ(Lit(), c.expected) << c.name;
  }
}

TEST_F(Raster, LineStripDrawsItsJointsOnce) {
  // Joints at pixel centres: a strip through them lights each joint once,
  // which half alpha shows.
  Frame(0xFF000000, [&] {
    Draw(D3DPT_LINESTRIP, {V(2.5f, 2.5f, 0x80FFFFFF), V(6.5f, 2.5f, 0x80FFFFFF), V(6.5f, 6.5f, 0x80FFFFFF)},
         2);
  });
  Pixels expected = Block(2, 2, 6, 2);
  for (const auto& p : Block(6, 3, 6, 6)) expected.insert(p);
  EXPECT_EQ(Lit(), expected);
  for (const auto& [x, y] : expected) EXPECT_EQ(Rgb(x, y), 0x808080u) << x << "," << y;
}

TEST_F(Raster, PointsLightOnePixel) {
  Frame(0xFF000000, [&] {
    Draw(D3DPT_POINTLIST,
         {V(10.25f, 12.75f, 0xFFFFFFFF), V(20.5f, 20.5f, 0xFFFFFFFF), V(-1e9f, 3, 0xFFFFFFFF)}, 3);
  });
  // Screen (9.75, 12.25) -> pixel (10, 12); (20, 20) -> (20, 20); far away -> none.
  EXPECT_EQ(Lit(), (Pixels{{10, 12}, {20, 20}}));
}

TEST_F(Raster, HalfAlphaGreenOverWhite) {
  Frame(0xFFFFFFFF, [&] { Draw(D3DPT_LINELIST, {V(5, 5.5f, 0x8000FF00), V(15, 5.5f, 0x8000FF00)}, 1); });
  EXPECT_EQ(Rgb(8, 5), 0x7FFF7Fu);
}

TEST_F(Raster, GouraudColoursFollowTheCorners) {
  // Left edge black, right edge red: the red channel at pixel x is
  // 255 * (x + 0.5) / 32 along a 32-pixel quad.
  const uint32_t corners[4] = {0xFF000000, 0xFFFF0000, 0xFFFF0000, 0xFF000000};
  Frame(0xFF000000, [&] { Draw(D3DPT_TRIANGLELIST, Rect(0, 0, 32, 8, corners), 2); });
  for (int x = 0; x < 32; ++x) {
    const double expected = 255.0 * (x + 0.5) / 32;
    for (int y = 0; y < 8; ++y)
      EXPECT_NEAR(static_cast<int>(Rgb(x, y) >> 16), expected, 0.51) << x << "," << y;
  }
  // One colour per corner: the centre is their average.
  const uint32_t four[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000000};
  Frame(0xFF000000, [&] { Draw(D3DPT_TRIANGLELIST, Rect(0, 0, 41, 41, four), 2); });
  // The corner pixels on the diagonal sit half a pixel in from both edges:
  // 255 * (1 - 0.5 / 41). Top right, in the upper triangle: 255 * 40 / 41.
  EXPECT_NEAR(static_cast<int>(Rgb(0, 0) >> 16), 252, 1);
  EXPECT_NEAR(static_cast<int>((Rgb(40, 0) >> 8) & 0xFF), 249, 1);
  EXPECT_NEAR(static_cast<int>(Rgb(40, 40) & 0xFF), 252, 1);
}

TEST_F(Raster, TexelsLandOneToOneOnAnUnscaledQuad) {
  std::vector<uint32_t> texels(8 * 4);
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x070503);
  Texture9* texture = MakeTexture(8, 4, texels);
  for (uint32_t filter : {D3DTEXF_LINEAR, D3DTEXF_POINT}) {
    device_->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
    device_->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
    Frame(0xFF000000, [&] {
      device_->SetTexture(0, texture);
      Draw(D3DPT_TRIANGLELIST, Rect(5, 7, 13, 11, 0xFFFFFFFF), 2);
    });
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) EXPECT_EQ(Rgb(5 + x, 7 + y), texels[y * 8 + x] & 0xFFFFFF) << x << "," << y;
  }
  device_->SetTexture(0, nullptr);
  texture->Release();
}

TEST_F(Raster, AddressModesPastTheEdge) {
  // u from 0.5 to 1.5 over four pixels of a 4-texel row: texel coordinates
  // 2, 3, 4, 5 at the pixel centres.
  const std::vector<uint32_t> texels = {0xFF110000, 0xFF002200, 0xFF000033, 0xFF444444};
  struct Case {
    uint32_t mode;
    int expected[4];
  };
  const Case cases[] = {{D3DTADDRESS_WRAP, {2, 3, 0, 1}},
                        {D3DTADDRESS_CLAMP, {2, 3, 3, 3}},
                        {D3DTADDRESS_MIRROR, {2, 3, 3, 2}}};
  Texture9* texture = MakeTexture(4, 1, texels);
  for (const Case& c : cases) {
    device_->SetSamplerState(0, D3DSAMP_ADDRESSU, c.mode);
    Frame(0xFF000000, [&] {
      device_->SetTexture(0, texture);
      Draw(D3DPT_TRIANGLELIST, Rect(0, 0, 4, 1, 0xFFFFFFFF, 0.5f, 0, 1.5f, 1), 2);
    });
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(Rgb(x, 0), texels[c.expected[x]] & 0xFFFFFF) << c.mode << " at " << x;
  }
  device_->SetTexture(0, nullptr);
  texture->Release();
}

TEST_F(Raster, StageZeroModulatesAndAlphaTestDropsTransparentTexels) {
  // Texel alpha 0 is discarded even with blending off; others are texture x
  // diffuse in colour and alpha.
  const std::vector<uint32_t> texels = {0x00FFFFFF, 0xFF808080};
  Texture9* texture = MakeTexture(2, 1, texels);
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
  device_->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  Frame(0xFF0000FF, [&] {
    device_->SetTexture(0, texture);
    Draw(D3DPT_TRIANGLELIST, Rect(0, 0, 2, 1, 0x80FF8000), 2);
  });
  EXPECT_EQ(Rgb(0, 0), 0x0000FFu);
  EXPECT_EQ(presenter_.Pixel(1, 0), 0x80804000u);  // 0xFF808080 x 0x80FF8000, channel by channel
  // A texture without alpha reads as opaque.
  Texture9* opaque = MakeTexture(2, 1, texels, D3DFMT_X8R8G8B8);
  Frame(0xFF0000FF, [&] {
    device_->SetTexture(0, opaque);
    Draw(D3DPT_TRIANGLELIST, Rect(0, 0, 2, 1, 0xFFFFFFFF), 2);
  });
  EXPECT_EQ(presenter_.Pixel(0, 0), 0xFFFFFFFFu);
  device_->SetTexture(0, nullptr);
  opaque->Release();
  texture->Release();
}

TEST_F(Raster, LightingWithoutLightsKeepsOnlyTheVertexAlpha) {
  device_->SetRenderState(D3DRS_LIGHTING, 1);
  Frame(0xFFFFFFFF, [&] { Draw(D3DPT_TRIANGLELIST, Rect(0, 0, 2, 2, 0x80FF8040), 2); });
  EXPECT_EQ(Rgb(0, 0), 0x7F7F7Fu);  // black at alpha 0x80 over white
}

TEST_F(Raster, DepthTestKeepsTheNearerSurface) {
  Destroy();
  Create(true);
  uint32_t zEnable = 0;
  device_->GetRenderState(D3DRS_ZENABLE, &zEnable);
  EXPECT_EQ(zEnable, 1u);  // on by default with a depth surface
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
  std::vector<Vertex> near = Rect(0, 0, 4, 4, 0xFFFF0000), far = Rect(2, 0, 6, 4, 0xFF0000FF);
  for (Vertex& v : near) v.z = 0.25f;
  for (Vertex& v : far) v.z = 0.75f;
  std::vector<Vertex> both = near;
  both.insert(both.end(), far.begin(), far.end());
  ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
  Frame(0xFF000000, [&] { Draw(D3DPT_TRIANGLELIST, both, 4); });
  EXPECT_EQ(Rgb(1, 1), 0xFF0000u);
  EXPECT_EQ(Rgb(3, 1), 0xFF0000u);  // the far quad, drawn later, stays behind
  EXPECT_EQ(Rgb(5, 1), 0x0000FFu);
}

TEST_F(Raster, HugeTrianglesAreClippedBeforeFixedPoint) {
  struct Case {
    const char* name;
    std::vector<Vertex> triangle;
    Pixels expected;
  };
  const uint32_t w = 0xFFFFFFFF;
  const Case cases[] = {
      {"covers the target",
       {V(-1e9f, -1e9f, w), V(3e9f, -1e9f, w), V(-1e9f, 3e9f, w)},
       Block(0, 0, kWidth - 1, kHeight - 1)},
      {"one far vertex", {V(10, 10, w), V(20, 10, w), V(10, 1e9f, w)}, Block(10, 10, 19, kHeight - 1)},
      {"far beside the target", {V(1e9f, 1e9f, w), V(2e9f, 1e9f, w), V(1e9f, 3e9f, w)}, {}},
      // Float clipping of such vertices leaves them far outside the guard
      // band; they must still never overflow fixed point.
      {"far beside the target at 1e38", {V(1e38f, 1e38f, w), V(2e38f, 1e38f, w), V(1e38f, 3e38f, w)}, {}},
      {"one vertex at -1e38", {V(10, 10, w), V(20, 10, w), V(10, -1e38f, w)}, Block(10, 0, 19, 9)},
      {"not a number", {V(10, 10, w), V(std::nanf(""), 10, w), V(10, 30, w)}, {}},
      {"infinite", {V(10, 10, w), V(INFINITY, 10, w), V(10, 30, w)}, {}},
  };
  for (const Case& c : cases) {
    Frame(0xFF000000, [&] { Draw(D3DPT_TRIANGLELIST, c.triangle, 1); });
    EXPECT_EQ(Lit(), c.expected) << c.name;
  }
}

TEST_F(Raster, StripsFansAndIndexedListsCoverLikeTheirTriangles) {
  const std::vector<Vertex> strip = {V(10, 10, 0xFFFFFFFF), V(20, 10, 0xFFFFFFFF), V(10, 20, 0xFFFFFFFF),
                                     V(20, 20, 0xFFFFFFFF)};
  const std::vector<Vertex> fan = {V(10, 10, 0xFFFFFFFF), V(20, 10, 0xFFFFFFFF), V(20, 20, 0xFFFFFFFF),
                                   V(10, 20, 0xFFFFFFFF)};
  device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);  // both wind clockwise on screen
  Frame(0xFF000000, [&] { Draw(D3DPT_TRIANGLESTRIP, strip, 2); });
  EXPECT_EQ(Lit(), Block(10, 10, 19, 19));
  Frame(0xFF000000, [&] { Draw(D3DPT_TRIANGLEFAN, fan, 2); });
  EXPECT_EQ(Lit(), Block(10, 10, 19, 19));

  IndexBuffer9* indices = nullptr;
  ASSERT_EQ(
      device_->CreateIndexBuffer(12, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &indices, nullptr),
      D3D_OK);
  void* data;
  ASSERT_EQ(indices->Lock(0, 0, &data, 0), D3D_OK);
  const uint16_t quad[6] = {0, 1, 2, 2, 3, 0};
  std::memcpy(data, quad, sizeof quad);
  indices->Unlock();
  device_->SetIndices(indices);
  Frame(0xFF000000, [&] {
    void* vertices;
    buffer_->Lock(0, 0, &vertices, 0);
    std::memcpy(vertices, fan.data(), fan.size() * sizeof(Vertex));
    buffer_->Unlock();
    EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3D_OK);
    EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 4000, 0, 4, 0, 2), D3DERR_INVALIDCALL);
  });
  EXPECT_EQ(Lit(), Block(10, 10, 19, 19));
  device_->SetIndices(nullptr);
  indices->Release();

  // Counter-clockwise on screen is culled by the default cull mode.
  Frame(0xFF000000, [&] { Draw(D3DPT_TRIANGLEFAN, {fan[0], fan[3], fan[2], fan[1]}, 2); });
  EXPECT_TRUE(Lit().empty());
}

TEST_F(Raster, PixelShadersGiveThePerPixelPathsPixelsOnEveryThreadCount) {
  // oC0 = (texture(t0) + texture(t0 * c1)) * v0 * c0, blended, over random
  // triangles covering the target many times, for each address mode and
  // filter pair; c1 also makes coordinates far outside, infinite and NaN.
  // Drawn with the vector kernels on four threads and with the per-pixel
  // path on one.
  namespace sh = shasm;
  sh::Stream program;
  program({sh::Version(2, 0)}).DclT(0, 0x3).DclV(0).DclSampler(0);
  program({sh::Ins(sh::TEX, 3), sh::Dst(sh::R, 0), sh::Src(sh::T, 0), sh::Src(sh::S, 0)});
  program({sh::Ins(sh::MUL, 3), sh::Dst(sh::R, 1), sh::Src(sh::T, 0), sh::Src(sh::C, 1)});
  program({sh::Ins(sh::TEX, 3), sh::Dst(sh::R, 1), sh::Src(sh::R, 1), sh::Src(sh::S, 0)});
  program({sh::Ins(sh::ADD, 3), sh::Dst(sh::R, 0), sh::Src(sh::R, 0), sh::Src(sh::R, 1)});
  program({sh::Ins(sh::MUL, 3), sh::Dst(sh::R, 0), sh::Src(sh::R, 0), sh::Src(sh::V, 0)});
  program({sh::Ins(sh::MUL, 3), sh::Dst(sh::R, 0), sh::Src(sh::R, 0), sh::Src(sh::C, 0)});
  program({sh::Ins(sh::MOV, 2), sh::Dst(sh::OC, 0), sh::Src(sh::R, 0)}).End();
  PixelShader9* shader = nullptr;
  ASSERT_EQ(device_->CreatePixelShader(program.t.data(), program.t.size(), &shader), D3D_OK);
  std::mt19937 random(11);
  std::vector<uint32_t> texels(5 * 9);
  for (uint32_t& t : texels) t = random();
  Texture9* texture = MakeTexture(5, 9, texels);
  std::vector<Vertex> triangles;
  std::uniform_real_distribution<float> pos(-20, 80), uv(-1, 2);
  for (int i = 0; i < 3 * 30; ++i)
    triangles.push_back(V(pos(random), pos(random), random(), uv(random), uv(random)));
  const float nan = std::nanf(""), inf = INFINITY;
  const float constant[4] = {0.9f, 0.7f, 1.2f, 0.8f};
  const float far[3][4] = {{3.7f, -2.2f, 0, 0}, {3e7f, -5e9f, 0, 0}, {nan, -inf, 0, 0}};
  const uint32_t filters[3][2] = {
      {D3DTEXF_POINT, D3DTEXF_POINT}, {D3DTEXF_LINEAR, D3DTEXF_LINEAR}, {D3DTEXF_POINT, D3DTEXF_LINEAR}};
  const int threads = RasterThreads();
  SplitEveryDrawCall(true);  // this small frame split into bands as a large one is
  std::vector<uint32_t> frames[2];
  for (int pass = 0; pass < 2; ++pass) {
    EnableFastSpans(pass == 0);
    SetRasterThreads(pass == 0 ? 4 : 1);
    for (uint32_t address : {D3DTADDRESS_WRAP, D3DTADDRESS_CLAMP, D3DTADDRESS_MIRROR})
      for (const uint32_t* filter : filters)
        for (const float* coordinates : far) {
          device_->SetSamplerState(0, D3DSAMP_ADDRESSU, address);
          device_->SetSamplerState(0, D3DSAMP_MINFILTER, filter[0]);
          device_->SetSamplerState(0, D3DSAMP_MAGFILTER, filter[1]);
          Frame(0xFF102030, [&] {
            device_->SetTexture(0, texture);
            device_->SetPixelShader(shader);
            device_->SetPixelShaderConstantF(0, constant, 1);
            device_->SetPixelShaderConstantF(1, coordinates, 1);
            device_->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
            device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
            device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
            device_->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
            device_->SetRenderState(D3DRS_ALPHAREF, 40);
            device_->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
            Draw(D3DPT_TRIANGLELIST, triangles, 30);
          });
          frames[pass].insert(frames[pass].end(), presenter_.Frame().begin(), presenter_.Frame().end());
        }
  }
  EnableFastSpans(true);
  SetRasterThreads(threads);
  SplitEveryDrawCall(false);
  EXPECT_EQ(frames[0], frames[1]);
  device_->SetPixelShader(nullptr);
  device_->SetTexture(0, nullptr);
  shader->Release();
  texture->Release();
}

TEST_F(Raster, IndexedQuadsCoverWhatTheirTwoTrianglesCover) {
  // Indexed quads (n, n+1, n+2, n+2, n+3, n) over axis-aligned rectangles take
  // the rectangle path; the same triangles unindexed take the triangle path.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> pos(-8, 70);
  std::vector<Vertex> quads, triangles;
  for (int q = 0; q < 40; ++q) {
    const float x1 = pos(random), y1 = pos(random), x2 = pos(random), y2 = pos(random);
    const uint32_t colour = 0x50000000u | (random() & 0xFFFFFF);
    const std::vector<Vertex> two = Rect(x1, y1, x2, y2, colour);
    triangles.insert(triangles.end(), two.begin(), two.end());
    quads.insert(quads.end(), {two[0], two[1], two[2], two[4]});
  }
  IndexBuffer9* indices = QuadIndices(40);
  ASSERT_NE(indices, nullptr);
  device_->SetIndices(indices);
  void* data;
  Frame(0xFF000000, [&] { Draw(D3DPT_TRIANGLELIST, triangles, 80); });
  const std::vector<uint32_t> expected = presenter_.Frame();
  Frame(0xFF000000, [&] {
    buffer_->Lock(0, 0, &data, 0);
    std::memcpy(data, quads.data(), quads.size() * sizeof(Vertex));
    buffer_->Unlock();
    ASSERT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 160, 0, 80), D3D_OK);
  });
  EXPECT_EQ(presenter_.Frame(), expected);
  device_->SetIndices(nullptr);
  indices->Release();
}

TEST_F(Raster, DrawCallsReadTheBufferWhenMade) {
  Frame(0xFF000000, [&] {
    Draw(D3DPT_TRIANGLELIST, Rect(0, 0, 4, 4, 0xFFFF0000), 2);
    void* data;
    buffer_->Lock(0, 0, &data, 0);
    const std::vector<Vertex> blue = Rect(0, 0, 4, 4, 0xFF0000FF);
    std::memcpy(data, blue.data(), blue.size() * sizeof(Vertex));
    buffer_->Unlock();
  });
  EXPECT_EQ(Rgb(1, 1), 0xFF0000u);
}

TEST_F(Raster, VectorKernelTouchesOnlyThePixelsOfItsSpan) {
  // Rows are shared out to threads, so a span must not read or write its
  // neighbours' pixels, not even to put them back unchanged: here the span
  // ends two pixels before the last row's end and the target has no room
  // past it (ASan sees any access beyond).
  if (!Avx2Enabled())
    GTEST_SKIP() << "the AVX2 kernels are off: no AVX2 on this processor, or ORV_NO_AVX2 set";
  constexpr int kW = 21, kH = 2;
  auto target = std::make_unique<uint32_t[]>(kW * kH);
  std::fill_n(target.get(), kW * kH, 0xFF102030u);
  PipelineState p = SpriteStates();
  p.alphaTest = false;
  p.target = target.get();
  p.width = kW;
  p.height = kH;
  Span span{};
  span.y = kH - 1;
  span.x0 = 2;
  span.x1 = kW - 3;  // 17 pixels: the third group of eight reaches past the end
  for (int i = kRed; i <= kAlpha; ++i) span.rowBase[i] = 255;
  ASSERT_TRUE(DrawSpanFast(p, span, false, true));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const bool inside = y == span.y && x >= span.x0 && x <= span.x1;
      EXPECT_EQ(target[y * kW + x], inside ? 0xFFFFFFFFu : 0xFF102030u) << x << "," << y;
    }
}

// A change to the player's sprite states or to a white unscaled primitive
// over an opaque 8x3 texture, and whether its rows are then copied.
struct CopyCase {
  const char* name;
  void (*change)(PipelineState& p, float* step, float* colour, bool* minify, bool* constantColour);
  bool copies;
};

TEST_F(Raster, OpaqueTexelRowsAreCopiedOnlyWhereNothingWouldChangeThem) {
  std::vector<uint32_t> texels(8 * 3 + 8, 0xFF000000u);
  PipelineState base = SpriteStates();
  base.samplers[0].texels = texels.data();
  base.samplers[0].width = 8;
  base.samplers[0].height = 3;
  base.samplers[0].opaque = true;
  using P = PipelineState;
  const CopyCase cases[] = {
      {"the player's states", [](P&, float*, float*, bool*, bool*) {}, true},
      {"blending off", [](P& p, float*, float*, bool*, bool*) { p.blend = false; }, true},
      {"blending one, zero",
       [](P& p, float*, float*, bool*, bool*) { p.srcBlend = D3DBLEND_ONE, p.dstBlend = D3DBLEND_ZERO; },
       true},
      {"blending adds the target", [](P& p, float*, float*, bool*, bool*) { p.dstBlend = D3DBLEND_ONE; },
       false},
      {"alpha test needs more than 255",
       [](P& p, float*, float*, bool*, bool*) { p.alphaFunc = D3DCMP_GREATER, p.alphaRef = 255; }, false},
      {"alpha test equal to 255",
       [](P& p, float*, float*, bool*, bool*) { p.alphaFunc = D3DCMP_EQUAL, p.alphaRef = 255; }, true},
      {"red tint", [](P&, float*, float* c, bool*, bool*) { c[kRed] = 254; }, false},
      {"translucent diffuse", [](P&, float*, float* c, bool*, bool*) { c[kAlpha] = 128; }, false},
      {"colours vary", [](P&, float*, float*, bool*, bool* constant) { *constant = false; }, false},
      {"texture selected",
       [](P& p, float*, float*, bool*, bool*) { p.colorOp = p.alphaOp = D3DTOP_SELECTARG1; }, true},
      {"texture selected over a tint",
       [](P& p, float*, float* c, bool*, bool*) {
         p.colorOp = p.alphaOp = D3DTOP_SELECTARG1;
         c[kGreen] = 3;
       },
       false},
      {"a texture with translucent texels",
       [](P& p, float*, float*, bool*, bool*) { p.samplers[0].opaque = false; }, false},
      {"texture times texture", [](P& p, float*, float*, bool*, bool*) { p.colorArg2 = D3DTA_TEXTURE; },
       false},
      {"stage 0 off", [](P& p, float*, float*, bool*, bool*) { p.colorOp = D3DTOP_DISABLE; }, false},
      {"bilinear", [](P& p, float*, float*, bool*, bool*) { p.samplers[0].magFilter = D3DTEXF_LINEAR; },
       false},
      {"minified bilinear",
       [](P& p, float*, float*, bool* minify, bool*) {
         p.samplers[0].minFilter = D3DTEXF_LINEAR, *minify = true;
       },
       false},
      {"two texels a pixel", [](P&, float* step, float*, bool*, bool*) { step[kTexU] = 2; }, false},
      {"v changes along the row", [](P&, float* step, float*, bool*, bool*) { step[kTexV] = 0.5f; }, false},
      {"no texture", [](P& p, float*, float*, bool*, bool*) { p.samplers[0].texels = nullptr; }, false},
      {"depth test",
       [](P& p, float*, float*, bool*, bool*) {
         static uint16_t depth[1];
         p.depth = depth;
         p.depthTest = true;
       },
       false},
  };
  for (const CopyCase& c : cases) {
    PipelineState p = base;
    float step[kAttributeCount] = {0, 0, 0, 0, 1, 0, 0},
          colour[kAttributeCount] = {255, 255, 255, 255, 0, 0, 0};
    bool minify = false, constant = true;
    c.change(p, step, colour, &minify, &constant);
    p.copiesOpaqueTexels = CopiesOpaqueTexels(p);
    EXPECT_EQ(CopiesTexels(p, step, colour, minify, constant), c.copies) << c.name;
  }
}

TEST_F(Raster, CopiedTexelRowsAreTheTexelsOnWholeTexelsInsideTheTexture) {
  // Texel (u, v) = v << 8 | u, with alpha 255 but in column 7.
  constexpr int kW = 8, kH = 3, kTarget = 12;
  std::vector<uint32_t> texels(kW * kH + 8);
  for (int v = 0; v < kH; ++v)
    for (int u = 0; u < kW; ++u) texels[v * kW + u] = (u == 7 ? 0 : 0xFF000000u) | v << 8 | u;
  struct Case {
    const char* name;
    float u, v;  // the row's texel coordinates at pixel 0
    int x0, x1;  // its pixels
    uint32_t addressV;
    bool opaqueFormat;  // X8R8G8B8
    int row;            // the texel row copied; -1: not copied
  };
  const Case cases[] = {
      {"inside", -2, 0, 2, 9, D3DTADDRESS_WRAP, false, 0},
      {"v rounds to the nearest row", 0, 1.49f, 0, 7, D3DTADDRESS_WRAP, false, 1},
      {"a texture without alpha", -2, 1, 2, 9, D3DTADDRESS_WRAP, true, 1},
      {"v wraps", -2, 4, 2, 9, D3DTADDRESS_WRAP, false, 1},
      {"v mirrors", -2, -1, 2, 9, D3DTADDRESS_MIRROR, false, 0},
      {"v clamps", -2, 7, 2, 9, D3DTADDRESS_CLAMP, false, 2},
      {"past the right edge", -1, 0, 2, 9, D3DTADDRESS_WRAP, false, -1},
      {"before the left edge", -3, 0, 2, 9, D3DTADDRESS_WRAP, false, -1},
      {"half a texel", -2.5f, 0, 3, 9, D3DTADDRESS_WRAP, false, -1},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> target(kTarget * 2, 0xFF102030u);
    PipelineState p;
    p.target = target.data();
    p.width = kTarget;
    p.height = 2;
    p.samplers[0].texels = texels.data();
    p.samplers[0].width = kW;
    p.samplers[0].height = kH;
    p.samplers[0].addressV = c.addressV;
    p.samplers[0].alphaOr = c.opaqueFormat ? 0xFF000000u : 0;
    Span span{};
    span.y = 1;
    span.x0 = c.x0;
    span.x1 = c.x1;
    span.rowBase[kTexU] = c.u;
    span.rowBase[kTexV] = c.v;
    span.step[kTexU] = 1;
    EXPECT_EQ(CopyTexelRow(p, span), c.row >= 0) << c.name;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < kTarget; ++x) {
        const bool copied = c.row >= 0 && y == 1 && x >= c.x0 && x <= c.x1;
        const uint32_t texel =
            copied ? texels[c.row * kW + static_cast<int>(c.u) + x] | p.samplers[0].alphaOr : 0;
        EXPECT_EQ(target[y * kTarget + x], copied ? texel : 0xFF102030u) << c.name << " at " << x << "," << y;
      }
  }
}

TEST_F(Raster, OpaqueSpritesGiveThePerPixelPathsPixels) {
  // Unscaled point-sampled sprites at whole pixels (copied where opaque),
  // beside half-pixel, tinted and cut ones, over an opaque texture and one
  // with a translucent texel, in states that allow the copy and states that
  // do not; drawn as indexed quads (rectangles) and as triangles, once with
  // the shortcuts and once by the per-pixel path.
  std::mt19937 random(5);
  std::vector<uint32_t> texels(9 * 6);
  for (uint32_t& t : texels) t = 0xFF000000u | random();
  Texture9* opaque = MakeTexture(9, 6, texels);
  texels[2 * 9 + 4] &= 0x40FFFFFFu;
  Texture9* translucent = MakeTexture(9, 6, texels);
  std::vector<Vertex> quads;
  for (int i = 0; i < 24; ++i) {
    std::uniform_int_distribution<int> pos(-12, 70);
    float x = static_cast<float>(pos(random)) + (i % 6 == 5 ? 0.5f : 0.0f),
          y = static_cast<float>(pos(random));
    if (i == 0) x = 3, y = 2;  // checked below
    const uint32_t colour = i % 7 == 6 ? 0xFFFFFFFEu : 0xFFFFFFFFu;
    const float u = i % 5 == 4 ? 0.5f : 0.0f, v = i % 4 == 3 ? -0.5f : 0.0f;  // half past the texture's edge
    const std::vector<Vertex> sprite = Rect(x, y, x + 9, y + 6, colour, u, v, u + 1, v + 1);
    quads.insert(quads.end(), {sprite[0], sprite[1], sprite[2], sprite[4]});
  }
  IndexBuffer9* indices = QuadIndices(24);
  ASSERT_NE(indices, nullptr);
  device_->SetIndices(indices);
  void* data;
  device_->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  device_->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  const std::pair<D3DRENDERSTATETYPE, uint32_t> states[] = {{D3DRS_ALPHABLENDENABLE, 1},
                                                            {D3DRS_ALPHABLENDENABLE, 0},
                                                            {D3DRS_DESTBLEND, D3DBLEND_ONE},
                                                            {D3DRS_ALPHAREF, 255}};
  std::vector<uint32_t> frames[2];
  for (int pass = 0; pass < 2; ++pass) {
    EnableFastSpans(pass == 0);
    for (const auto& [state, value] : states)
      for (Texture9* texture : {opaque, translucent})
        for (uint32_t address : {D3DTADDRESS_WRAP, D3DTADDRESS_CLAMP}) {
          SetRendererStates();
          device_->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
          device_->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
          device_->SetSamplerState(0, D3DSAMP_ADDRESSU, address);
          device_->SetSamplerState(0, D3DSAMP_ADDRESSV, address);
          device_->SetRenderState(state, value);
          Frame(0xFF204060, [&] {
            device_->SetTexture(0, texture);
            buffer_->Lock(0, 0, &data, 0);
            std::memcpy(data, quads.data(), quads.size() * sizeof(Vertex));
            buffer_->Unlock();
            ASSERT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 96, 0, 48), D3D_OK);
            ASSERT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2),
                      D3D_OK);  // the first sprite, as triangles
          });
          frames[pass].insert(frames[pass].end(), presenter_.Frame().begin(), presenter_.Frame().end());
        }
  }
  EnableFastSpans(true);
  EXPECT_EQ(frames[0], frames[1]);
  // The frames hold texels: the first opaque frame shows the first sprite's.
  const int x = static_cast<int>(quads[0].x), y = static_cast<int>(quads[0].y);
  EXPECT_EQ(frames[0][y * kWidth + x], texels[0] | 0xFF000000u);
  device_->SetTexture(0, nullptr);
  device_->SetIndices(nullptr);
  indices->Release();
  translucent->Release();
  opaque->Release();
}

TEST_F(Raster, VectorKernelAndThreadsMatchThePerPixelPathOnOneThread) {
  // Rotated, scaled, blended, bilinear quads with per-corner colours over a
  // non-power-of-two texture, drawn once with each path.
  std::mt19937 random(7);
  std::vector<uint32_t> texels(13 * 7);
  for (uint32_t& t : texels) t = random();
  Texture9* texture = MakeTexture(13, 7, texels);
  std::vector<Vertex> triangles;
  for (int i = 0; i < 60; ++i) {
    std::uniform_real_distribution<float> pos(-10, 70), uv(-2, 3);
    for (int k = 0; k < 3; ++k)
      triangles.push_back(V(pos(random), pos(random), random(), uv(random), uv(random)));
  }
  // Unscaled sprites (one texel per pixel) at fractional places, some cut
  // past the texture's edge.
  for (int i = 0; i < 12; ++i) {
    std::uniform_real_distribution<float> pos(-10, 60);
    const float x = pos(random), y = pos(random), u = static_cast<float>(i % 3) * 0.5f;
    const std::vector<Vertex> sprite = Rect(x, y, x + 13, y + 7, random(), u, 0, u + 1, 1);
    triangles.insert(triangles.end(), sprite.begin(), sprite.end());
  }
  const uint32_t count = static_cast<uint32_t>(triangles.size() / 3);
  // Pass 0: vector kernel on several threads; pass 1: per-pixel path on one.
  const int threads = RasterThreads();
  SplitEveryDrawCall(true);  // this small frame split into bands as a large one is
  std::vector<uint32_t> frames[2];
  for (int pass = 0; pass < 2; ++pass) {
    EnableFastSpans(pass == 0);
    SetRasterThreads(pass == 0 ? 4 : 1);
    for (uint32_t address : {D3DTADDRESS_WRAP, D3DTADDRESS_CLAMP}) {
      device_->SetSamplerState(0, D3DSAMP_ADDRESSU, address);
      Frame(0xFF204060, [&] {
        device_->SetTexture(0, texture);
        Draw(D3DPT_TRIANGLELIST, triangles, count);
        device_->SetTexture(0, nullptr);
        Draw(D3DPT_TRIANGLELIST, triangles, 20);
      });
      frames[pass].insert(frames[pass].end(), presenter_.Frame().begin(), presenter_.Frame().end());
    }
  }
  EnableFastSpans(true);
  SetRasterThreads(threads);
  SplitEveryDrawCall(false);
  EXPECT_EQ(frames[0], frames[1]);
  texture->Release();
}

}  // namespace
}  // namespace orv::d3d9::test
