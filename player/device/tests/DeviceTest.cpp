// Device rules: scenes, device loss through the ORV_SIM_DEVICE_LOST seam and
// resets, resources, the frame dump seam, the draw recorder, pixel shaders
// and the error names.
#include <png.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "device/ErrorString.h"
#include "device/PixelShaderProgram.h"
#include "device/TestSeams.h"
#include "DeviceFixture.h"
#include "ShaderAssembler.h"

namespace orv::d3d9::test {
namespace {

// Each test calls Create itself, after any setenv, so the loss and dump variables are in place
// when the device is made.
class Device : public DeviceFixture {
 protected:
  // Skips the fixture's device: each test makes its own after setting seams.
  void SetUp() override {}
  // Destroy runs first, then both variables are removed so that later tests in the same process do
  // not inherit a loss schedule or a dump directory.
  void TearDown() override {
    Destroy();
    unsetenv("ORV_SIM_DEVICE_LOST");
    unsetenv("ORV_FRAME_DUMP");
  }

  // One frame as the renderer makes it: poll, reset when asked, draw, present.
  // Returns the poll's result.
  HRESULT RendererFrame() {
    // The poll comes first: on DEVICELOST the frame returns before BeginScene or Present, which is
    // why skipped frames add nothing to presenter_.Presents().
    const HRESULT level = device_->TestCooperativeLevel();
    if (level == D3DERR_DEVICELOST) return level;
    // Reset is refused while a default-pool buffer is alive or bound (see
    // ResetNeedsEveryDefaultPoolResourceAndFetchedSurfaceReleased), so the vertex buffer is
    // released and stream 0 unbound before the call.
    if (level == D3DERR_DEVICENOTRESET) {
      buffer_->Release();
      buffer_ = nullptr;
      EXPECT_EQ(device_->SetStreamSource(0, nullptr, 0, 0), D3D_OK);
      D3DPRESENT_PARAMETERS pp = Parameters();
      EXPECT_EQ(device_->Reset(&pp), D3D_OK);
      // The buffer is recreated at 4000 vertices, the capacity that the 3997 and 3998 bounds in
      // SceneRules rely on.
      EXPECT_EQ(device_->CreateVertexBuffer(4000 * kVertexStride, D3DUSAGE_WRITEONLY, kVertexFvf,
                                            D3DPOOL_DEFAULT, &buffer_, nullptr),
                D3D_OK);
      // Reset puts render states back to their defaults, so the renderer's states must be set
      // again before drawing.
      SetRendererStates();
    }
    // Clears to black and draws a white 4x4 rectangle, so a pixel inside it shows whether drawing
    // resumed after the reset.
    EXPECT_EQ(device_->BeginScene(), D3D_OK);
    EXPECT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0), D3D_OK);
    EXPECT_EQ(Draw(D3DPT_TRIANGLELIST, Rect(0, 0, 4, 4, 0xFFFFFFFF), 2), D3D_OK);
    EXPECT_EQ(device_->EndScene(), D3D_OK);
    // The Present result is ignored because the seam makes it fail on the lost frame; the next
    // frame's poll reports that loss.
    device_->Present(nullptr, nullptr, nullptr, nullptr);
    // Returns the poll's level, not the present's, so the expected table lists what each frame saw
    // at its start.
    return level;
  }
};

TEST_F(Device, SceneRules) {
  Create();
  // Draws are refused outside BeginScene/EndScene, as is an EndScene with no open scene.
  EXPECT_EQ(Draw(D3DPT_TRIANGLELIST, Rect(0, 0, 4, 4, 0xFFFFFFFF), 2), D3DERR_INVALIDCALL);  // no scene
  EXPECT_EQ(device_->EndScene(), D3DERR_INVALIDCALL);
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  // Scenes do not nest, and Present is refused while a scene is open.
  EXPECT_EQ(device_->BeginScene(), D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
  void* data;
  // A locked vertex buffer cannot be drawn from until it is unlocked.
  buffer_->Lock(0, 0, &data, 0);
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);  // buffer locked
  buffer_->Unlock();
  // A triangle needs 3 vertices: starting at 3998 needs vertices up to 4000, one past the
  // 4000-vertex buffer, while 3997 ends exactly at its end.
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLELIST, 3998, 1), D3DERR_INVALIDCALL);  // past the buffer
  // Very large primitive counts must be refused too; 0xFFFFFFFF triangles need more vertices than
  // 32 bits can count.
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1u << 24), D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 0xFFFFFFFFu), D3DERR_INVALIDCALL);
  // 7 is not a D3DPRIMITIVETYPE value, since the types run from 1 to 6.
  EXPECT_EQ(device_->DrawPrimitive(static_cast<D3DPRIMITIVETYPE>(7), 0, 1), D3DERR_INVALIDCALL);
  // An indexed draw with no index buffer set is refused.
  EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1),
            D3DERR_INVALIDCALL);  // no indices
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLELIST, 3997, 1), D3D_OK);
  EXPECT_EQ(device_->EndScene(), D3D_OK);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  // Only the present after EndScene counts; the one refused inside the scene does not.
  EXPECT_EQ(presenter_.Presents(), 1);
}

TEST_F(Device, LossSeamSkipsFramesUntilTheResetAndDrawingResumes) {
  // "3:6" means lost at frame 3 and resettable at frame 6, as the LossSeamValues cases show.
  setenv("ORV_SIM_DEVICE_LOST", "3:6", 1);
  Create();
  const HRESULT expected[] = {D3D_OK,
                              D3D_OK,
                              D3D_OK,  // frame 3's present loses the device
                              D3DERR_DEVICELOST,
                              D3DERR_DEVICELOST,      // frames 4 and 5 are skipped
                              D3DERR_DEVICENOTRESET,  // frame 6 resets and draws
                              D3D_OK};
  int frame = 1;
  for (HRESULT level : expected) {
    EXPECT_EQ(RendererFrame(), level) << "frame " << frame;
    ++frame;
  }
  EXPECT_EQ(presenter_.Presents(), 4);  // frames 1, 2, 6 and 7
  // A white pixel inside the rectangle shows that the buffer recreated after the reset draws.
  EXPECT_EQ(Rgb(1, 1), 0xFFFFFFu);
}

TEST_F(Device, LossSeamValues) {
  struct Case {
    const char* text;
    int lost, reset;
  };
  // Only digits on both sides of one colon, with a lost frame of at least 1 and a reset after it,
  // give a schedule. An empty string, a single number, a reversed pair, zero, letters, trailing
  // characters and null all give 0 and 0.
  const Case cases[] = {{"3:6", 3, 6}, {"1:2", 1, 2}, {"", 0, 0},     {"3", 0, 0},    {"6:3", 0, 0},
                        {"0:2", 0, 0}, {"a:b", 0, 0}, {"3:6x", 0, 0}, {nullptr, 0, 0}};
  for (const Case& c : cases) {
    const LossSchedule s = ParseLossSchedule(c.text);
    EXPECT_EQ(s.lostFrame, c.lost) << (c.text ? c.text : "null");
    EXPECT_EQ(s.resetFrame, c.reset) << (c.text ? c.text : "null");
  }
}

TEST_F(Device, WhileLostEverythingButPresentSucceedsQuietly) {
  // With "1:3" the first Present already loses the device.
  setenv("ORV_SIM_DEVICE_LOST", "1:3", 1);
  Create();
  ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  // While the device is lost, nested BeginScene and drawing return D3D_OK, though a working device
  // refuses nested scenes (see SceneRules). Only Present reports the loss.
  EXPECT_EQ(device_->BeginScene(), D3D_OK);
  EXPECT_EQ(device_->BeginScene(), D3D_OK);
  EXPECT_EQ(Draw(D3DPT_TRIANGLELIST, Rect(0, 0, 4, 4, 0xFFFFFFFF), 2), D3D_OK);
  EXPECT_EQ(device_->EndScene(), D3D_OK);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  D3DPRESENT_PARAMETERS pp = Parameters();
  // Reset is refused with DEVICELOST until a poll has reported DEVICENOTRESET; here the first poll
  // still sees the loss and the next one reports DEVICENOTRESET.
  EXPECT_EQ(device_->Reset(&pp), D3DERR_DEVICELOST);  // not resettable yet
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  // Neither present reached the presenter.
  EXPECT_EQ(presenter_.Presents(), 0);
}

TEST_F(Device, ResetNeedsEveryDefaultPoolResourceAndFetchedSurfaceReleased) {
  Create(true);
  Surface9* target = nullptr;
  Surface9* depth = nullptr;
  ASSERT_EQ(device_->GetRenderTarget(0, &target), D3D_OK);
  ASSERT_EQ(device_->GetDepthStencilSurface(&depth), D3D_OK);
  IndexBuffer9* indices = nullptr;
  ASSERT_EQ(device_->CreateIndexBuffer(12000, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &indices,
                                       nullptr),
            D3D_OK);
  device_->SetIndices(indices);
  Texture9* managed = MakeTexture(2, 2, {1, 2, 3, 4});
  D3DPRESENT_PARAMETERS pp = Parameters(true);

  // Each failed attempt is retried after releasing one more holder, so every holder is shown to
  // block Reset on its own.
  auto reset = [&] { return device_->Reset(&pp); };
  EXPECT_EQ(reset(), D3DERR_INVALIDCALL);
  // A failed Reset leaves the device in DEVICENOTRESET, so the renderer can simply retry.
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);  // a failed reset leaves it lost
  target->Release();
  depth->Release();
  EXPECT_EQ(reset(), D3DERR_INVALIDCALL);  // buffers still alive
  // Releasing the index buffer is not enough while it is still bound, as the next line checks.
  indices->Release();
  EXPECT_EQ(reset(), D3DERR_INVALIDCALL);  // the index buffer is still bound
  device_->SetIndices(nullptr);
  EXPECT_EQ(reset(), D3DERR_INVALIDCALL);  // the fixture's vertex buffer, bound to stream 0
  device_->SetStreamSource(0, nullptr, 0, 0);
  buffer_->Release();
  buffer_ = nullptr;
  // Reset succeeds only once the fetched surfaces, the index buffer and the fixture's vertex
  // buffer are all released and unbound.
  EXPECT_EQ(reset(), D3D_OK);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3D_OK);

  // Managed textures survive with their texels.
  D3DLOCKED_RECT locked;
  ASSERT_EQ(managed->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  // With a pitch of width x 4 bytes (see TexturesAndBuffers), index 3 of a 2x2 texture is its last
  // texel, the value 4.
  EXPECT_EQ(static_cast<uint32_t*>(locked.pBits)[3], 4u);
  managed->UnlockRect(0);
  managed->Release();
}

TEST_F(Device, ResetRestoresDefaultStatesAndKeepsShaderObjects) {
  Create();
  shasm::Stream s;
  s({shasm::Version(2, 0)});
  // The shader only copies c0 to the output colour, so the drawn pixel shows the constant
  // directly.
  s({shasm::Ins(shasm::MOV, 2), shasm::Dst(shasm::OC, 0), shasm::Src(shasm::C, 0)}).End();
  PixelShader9* shader = nullptr;
  ASSERT_EQ(device_->CreatePixelShader(s.t.data(), s.t.size(), &shader), D3D_OK);
  device_->SetPixelShader(shader);
  const float constant[4] = {1, 0.5f, 0.25f, 1};
  device_->SetPixelShaderConstantF(0, constant, 1);
  Texture9* texture = MakeTexture(1, 1, {0xFFFFFFFF});
  device_->SetTexture(0, texture);
  const D3DMATRIX view = MatrixTranslation(3, 4, 5);
  device_->SetTransform(D3DTS_VIEW, &view);
  device_->SetStreamSource(0, nullptr, 0, 0);
  buffer_->Release();
  buffer_ = nullptr;
  D3DPRESENT_PARAMETERS pp = Parameters();
  // The vertex buffer was released and unbound just before, because Reset refuses while it is
  // alive.
  ASSERT_EQ(device_->Reset(&pp), D3D_OK);

  struct StateCase {
    D3DRENDERSTATETYPE state;
    uint32_t value;
  };
  const StateCase defaults[] = {{D3DRS_CULLMODE, D3DCULL_CCW},
                                {D3DRS_LIGHTING, 1},
                                {D3DRS_ALPHABLENDENABLE, 0},
                                {D3DRS_SRCBLEND, D3DBLEND_ONE},
                                {D3DRS_DESTBLEND, D3DBLEND_ZERO},
                                {D3DRS_ALPHATESTENABLE, 0},
                                {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
                                {D3DRS_ALPHAREF, 0},
                                {D3DRS_ZENABLE, 0}};
  for (const StateCase& c : defaults) {
    // The 0xDEAD sentinel makes a GetRenderState that writes nothing fail the comparison.
    uint32_t value = 0xDEAD;
    EXPECT_EQ(device_->GetRenderState(c.state, &value), D3D_OK);
    EXPECT_EQ(value, c.value) << c.state;
  }
  float kept[4] = {9, 9, 9, 9};
  device_->GetPixelShaderConstantF(0, kept, 1);
  // Float constant c0 reads back as zero after the reset.
  EXPECT_EQ(kept[0], 0.0f);
  D3DMATRIX m;
  device_->GetTransform(D3DTS_VIEW, &m);
  // MatrixTranslation(3, 4, 5) puts 3 in m[3][0], so 0 shows that the view transform was reset.
  EXPECT_EQ(m.m[3][0], 0.0f);

  // The shader object still works once set again; the texture binding is gone
  // (drawing reads opaque white).
  ASSERT_EQ(
      device_->CreateVertexBuffer(4000 * kVertexStride, 0, kVertexFvf, D3DPOOL_DEFAULT, &buffer_, nullptr),
      D3D_OK);
  SetRendererStates();
  // The shader object outlives the reset, but the binding and the constants do not, so both are
  // set again.
  device_->SetPixelShader(shader);
  device_->SetPixelShaderConstantF(0, constant, 1);
  Frame(0xFF000000, [&] { Draw(D3DPT_TRIANGLELIST, Rect(0, 0, 2, 2, 0xFFFFFFFF), 2); });
  // c0 = (1, 0.5, 0.25): 1 x 255 = 0xFF, 0.5 x 255 = 127.5 rounds to 0x80, 0.25 x 255 = 63.75
  // rounds to 0x40, giving 0xFF8040.
  EXPECT_EQ(Rgb(0, 0), 0xFF8040u);
  device_->SetPixelShader(nullptr);
  shader->Release();
  texture->Release();
}

TEST_F(Device, PixelShaderRunsInsteadOfStageZero) {
  Create();
  // r0 = texture(t0) * c0; oC0 = r0: a white texture times 0.5 is grey.
  shasm::Stream s;
  s({shasm::Version(2, 0)}).DclT(0, 0x3).DclSampler(0);
  s({shasm::Ins(shasm::TEX, 3), shasm::Dst(shasm::R, 0), shasm::Src(shasm::T, 0), shasm::Src(shasm::S, 0)});
  s({shasm::Ins(shasm::MUL, 3), shasm::Dst(shasm::R, 0), shasm::Src(shasm::R, 0), shasm::Src(shasm::C, 0)});
  s({shasm::Ins(shasm::MOV, 2), shasm::Dst(shasm::OC, 0), shasm::Src(shasm::R, 0)}).End();
  PixelShader9* shader = nullptr;
  ASSERT_EQ(device_->CreatePixelShader(s.t.data(), s.t.size(), &shader), D3D_OK);
  // A version token and an instruction token with no operands and no end token must be refused,
  // and the output pointer must stay null.
  const uint32_t broken[] = {shasm::Version(2, 0), shasm::Ins(shasm::MOV, 2)};
  PixelShader9* rejected = nullptr;
  EXPECT_EQ(device_->CreatePixelShader(broken, 2, &rejected), D3DERR_INVALIDCALL);
  EXPECT_EQ(rejected, nullptr);
  // A null token pointer is refused as well.
  EXPECT_EQ(device_->CreatePixelShader(nullptr, 0, &rejected), D3DERR_INVALIDCALL);

  Texture9* texture = MakeTexture(2, 2, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
  const float half[4] = {0.5f, 0.5f, 0.5f, 1};
  // The left rectangle is drawn with the fixed stage and the right one with the shader, in one
  // scene, so binding the shader changes only the later draw.
  Frame(0xFF000000, [&] {
    device_->SetTexture(0, texture);
    Draw(D3DPT_TRIANGLELIST, Rect(0, 0, 4, 4, 0xFFFFFFFF), 2);
    device_->SetPixelShader(shader);
    device_->SetPixelShaderConstantF(0, half, 1);
    Draw(D3DPT_TRIANGLELIST, Rect(4, 0, 8, 4, 0xFFFFFFFF), 2);
  });
  EXPECT_EQ(Rgb(1, 1), 0xFFFFFFu);  // drawn before the shader was set
  // The white texel times 0.5 gives 127.5, which rounds to 0x80 per channel.
  EXPECT_EQ(Rgb(5, 1), 0x808080u);
  device_->SetPixelShader(nullptr);
  device_->SetTexture(0, nullptr);
  shader->Release();
  texture->Release();
}

// Derivatives come from the 2x2 quads the rasteriser shades together, also
// at a rectangle's odd edges, where a quad's other pixels only help.
TEST_F(Device, ShaderDerivativesFollowTheGradientAcrossQuads) {
  Create();
  using namespace shasm;
  Stream s;  // oC0 = (4 ddx(u), 4 ddy(v), 0, 1)
  s({Version(2, 1)}).DclT(0).Def(0, 4, 4, 0, 0).Def(1, 0, 0, 0, 1);
  s({Ins(DSX, 2), Dst(R, 0), Src(T, 0), Ins(DSY, 2), Dst(R, 1), Src(T, 0)});
  // r0.y takes ddy(v) from r1, then r0.xy is scaled by c0 = (4, 4); the next line sets r0.zw from
  // c1 to (0, 1).
  s({Ins(MOV, 2), Dst(R, 0, 0x2), Src(R, 1, YYYY), Ins(MUL, 3), Dst(R, 0, 0x3), Src(R, 0), Src(C, 0)});
  s({Ins(MOV, 2), Dst(R, 0, 0xC), Src(C, 1), Ins(MOV, 2), Dst(OC, 0), Src(R, 0)}).End();
  PixelShader9* shader = nullptr;
  ASSERT_EQ(device_->CreatePixelShader(s.t.data(), s.t.size(), &shader), D3D_OK);
  device_->SetPixelShader(shader);
  // u runs 0..1 over 16 pixels, v 0..1 over 32: 1/16 and 1/32 a pixel.
  Frame(0xFF000000, [&] { Draw(D3DPT_TRIANGLELIST, Rect(1, 3, 17, 35, 0xFFFFFFFF), 2); });
  // (1, 3) and (16, 34) are corners at odd edges, sharing their quads with pixels outside the
  // rectangle; (8, 20) is inside and (2, 4) starts a new quad. All must see the same gradient.
  for (const auto& [x, y] : {std::pair{1, 3}, {16, 34}, {8, 20}, {2, 4}})
    EXPECT_EQ(Rgb(x, y), 0x402000u) << x << "," << y;
  // (0, 3) shares a quad with (1, 3) but lies outside the rectangle, so it keeps the black clear.
  EXPECT_EQ(Rgb(0, 3), 0u);  // a helper pixel is never written
  // (17, 35) lies just past the rectangle's right and bottom edges.
  EXPECT_EQ(Rgb(17, 35), 0u);
  device_->SetPixelShader(nullptr);
  shader->Release();
}

// With one level, the filter follows the footprint of the coordinate a load
// actually uses: a shader that doubles the coordinate minifies (linear here)
// on a quad drawn texel for pixel (point).
TEST_F(Device, ShaderTextureLoadsPickTheFilterFromTheirOwnGradient) {
  Create();
  using namespace shasm;
  // Stripes alternate black and white, so a point sample and a linear blend give different
  // colours.
  Texture9* stripes = MakeTexture(4, 1, {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF});
  device_->SetTexture(0, stripes);
  // Magnification uses point and minification uses linear, so the result shows which one the
  // load's gradient chose.
  device_->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  device_->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  auto shaded = [&](float scale) {
    Stream s;
    s({Version(2, 0)}).DclT(0).DclSampler(0).Def(0, scale, 1, 1, 1);
    // The coordinate is scaled before TEX, so the load's own coordinate, not t0, carries the
    // gradient that picks the filter.
    s({Ins(MUL, 3), Dst(R, 0), Src(T, 0), Src(C, 0), Ins(TEX, 3), Dst(R, 0), Src(R, 0), Src(S, 0)});
    s({Ins(MOV, 2), Dst(OC, 0), Src(R, 0)}).End();
    PixelShader9* shader = nullptr;
    EXPECT_EQ(device_->CreatePixelShader(s.t.data(), s.t.size(), &shader), D3D_OK);
    device_->SetPixelShader(shader);
    // The 4x4 rectangle on a 4-texel-wide texture gives one texel per pixel at scale 1.
    Frame(0xFF000000, [&] { Draw(D3DPT_TRIANGLELIST, Rect(0, 0, 4, 4, 0xFFFFFFFF), 2); });
    device_->SetPixelShader(nullptr);
    shader->Release();
    return Rgb(1, 1);
  };
  // Pixel 1's centre is at u = 1.5 / 4 = 0.375, which is texel 1 (white) under point filtering.
  EXPECT_EQ(shaded(1), 0xFFFFFFu);  // texel 1, point
  // Twice the coordinate lands between texels 2 and 3: linear blends them.
  const uint32_t grey = shaded(2);
  // At scale 2, u = 0.75 lies at texel position 3.0, halfway between the centres of texels 2
  // (black) and 3 (white); either rounding of half is accepted.
  EXPECT_TRUE(grey == 0x7F7F7Fu || grey == 0x808080u) << std::hex << grey;
  device_->SetTexture(0, nullptr);
  stripes->Release();
}

// vPos is the pixel's position, vFace the winding on the target; integer and
// boolean constants come from the device and go back to zero on a reset.
TEST_F(Device, ShaderSeesPositionFaceAndTheDevicesIntegerAndBooleanConstants) {
  Create();
  using namespace shasm;
  Stream s;  // r = vPos.x / 64, g = front ? 1 : 0, b = 0.25 x i3.x rounds if b2, a = 1
  s({Version(3, 0)}).DclMisc(0).DclMisc(1).Def(0, 1.f / 64, 0, 0, 0).Def(1, 1, 0, 0.25f, 1);
  s({Ins(MUL, 3), Dst(R, 0, 0x1), Src(MISC, 0), Src(C, 0)});
  // CMP picks c1.x = 1 when vFace.x >= 0 and c1.y = 0 otherwise, which is the green channel.
  s({Ins(CMP, 4), Dst(R, 0, 0x2), Src(MISC, 1, XXXX), Src(C, 1, XXXX), Src(C, 1, YYYY)});
  s({Ins(MOV, 2), Dst(R, 0, 0xC), Src(C, 1, YYYY)});
  // When b2 is set, the loop runs i3.x times, adding 0.25 to r0.z each time: 2 rounds give 0.5,
  // which is 0x80 blue.
  s({Ins(IF, 1), Src(CONSTBOOL, 2), Ins(REP, 1), Src(CONSTINT, 3), Ins(ADD, 3), Dst(R, 0, 0x4), Src(R, 0),
     Src(C, 1, ZZZZ), Ins(ENDREP, 0), Ins(ENDIF, 0)});
  s({Ins(MOV, 2), Dst(R, 0, 0x8), Src(C, 1, WWWW), Ins(MOV, 2), Dst(OC, 0), Src(R, 0)}).End();
  PixelShader9* shader = nullptr;
  ASSERT_EQ(device_->CreatePixelShader(s.t.data(), s.t.size(), &shader), D3D_OK);
  // rounds[0] = 2 is the repeat count read by REP, and on = 1 is the b2 flag read by IF.
  const int32_t rounds[4] = {2, 0, 0, 0}, on = 1;
  EXPECT_EQ(device_->SetPixelShaderConstantI(3, rounds, 1), D3D_OK);
  EXPECT_EQ(device_->SetPixelShaderConstantB(2, &on, 1), D3D_OK);
  // Integer registers run from 0 to 15; 16 is out of range, and boolean registers 15 and 16 would
  // pass the end.
  EXPECT_EQ(device_->SetPixelShaderConstantI(16, rounds, 1), D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->SetPixelShaderConstantB(15, &on, 2), D3DERR_INVALIDCALL);
  int32_t back[4] = {};
  EXPECT_EQ(device_->GetPixelShaderConstantI(3, back, 1), D3D_OK);
  EXPECT_EQ(back[0], 2);
  device_->SetPixelShader(shader);
  // On screen, with y pointing down, the first triangle winds clockwise and the second
  // counter-clockwise, so their pixels see opposite vFace values.
  const std::vector<Vertex> clockwise = {V(16, 0, ~0u), V(48, 0, ~0u), V(16, 32, ~0u)};
  const std::vector<Vertex> counter = {V(16, 40, ~0u), V(48, 47, ~0u), V(48, 33, ~0u)};
  Frame(0xFF000000, [&] {
    Draw(D3DPT_TRIANGLELIST, clockwise, 1);
    Draw(D3DPT_TRIANGLELIST, counter, 1);
  });
  EXPECT_EQ(Rgb(20, 2), 0x50FF80u);   // 20 / 64 x 255 = 80; front; 0.5
  EXPECT_EQ(Rgb(44, 40), 0xAF0080u);  // 44 / 64 x 255 = 175; back
  D3DPRESENT_PARAMETERS pp = Parameters();
  device_->SetStreamSource(0, nullptr, 0, 0);
  buffer_->Release();
  buffer_ = nullptr;
  // The buffer was released just before; after the reset, integer and boolean constants read back
  // as zero.
  ASSERT_EQ(device_->Reset(&pp), D3D_OK);
  EXPECT_EQ(device_->GetPixelShaderConstantI(3, back, 1), D3D_OK);
  EXPECT_EQ(back[0], 0);
  EXPECT_EQ(device_->GetPixelShaderConstantB(2, back, 1), D3D_OK);
  EXPECT_EQ(back[0], 0);
  shader->Release();
}

// texbem reads the bump-environment matrix of its stage: zero (the default)
// leaves the coordinate alone, a set matrix moves it.
TEST_F(Device, BumpEnvironmentStatesMoveTheBumpMappedCoordinate) {
  Create();
  using namespace shasm;
  Stream s;  // tex t0 (du = red); texbem t1, t0; r0 = t1
  // In ps_1_1, r0 is the output colour, so the pixel shows the environment texel that texbem
  // fetched.
  s({Version(1, 1), Ins1(TEX), Dst(T, 0), Ins1(TEXBEM), Dst(T, 1), Src(T, 0), Ins1(MOV), Dst(R, 0),
     Src(T, 1)})
      .End();
  PixelShader9* shader = nullptr;
  ASSERT_EQ(device_->CreatePixelShader(s.t.data(), s.t.size(), &shader), D3D_OK);
  Texture9* bumps = MakeTexture(1, 1, {0xFFFF0000});                    // du = 1, dv = 0
  Texture9* environment = MakeTexture(2, 1, {0xFFFF0000, 0xFF0000FF});  // red left, blue right
  device_->SetTexture(0, bumps);
  device_->SetTexture(1, environment);
  // Clamp keeps a moved coordinate from wrapping back to the red texel.
  device_->SetSamplerState(1, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  device_->SetPixelShader(shader);
  // The vertices carry one coordinate set: t1's coordinate is (0, 0).
  Frame(0xFF000000, [&] { Draw(D3DPT_TRIANGLELIST, Rect(0, 0, 4, 4, 0xFFFFFFFF), 2); });
  // With the default zero matrix, t1 stays at (0, 0) and reads the red left texel.
  EXPECT_EQ(Rgb(1, 1), 0xFF0000u);
  const float moved = 0.75f;
  uint32_t bits;
  // Stage states are 32-bit values, so the float's bit pattern is passed as it is.
  std::memcpy(&bits, &moved, 4);
  // With a 0.75 matrix entry and du = 1, u moves to 0.75, which is the blue right texel of the
  // 2-texel texture.
  EXPECT_EQ(device_->SetTextureStageState(1, D3DTSS_BUMPENVMAT00, bits), D3D_OK);
  // Stage 8 is out of range.
  EXPECT_EQ(device_->SetTextureStageState(8, D3DTSS_BUMPENVMAT00, bits), D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE), D3DERR_INVALIDCALL);
  Frame(0xFF000000, [&] { Draw(D3DPT_TRIANGLELIST, Rect(0, 0, 4, 4, 0xFFFFFFFF), 2); });
  EXPECT_EQ(Rgb(1, 1), 0x0000FFu);
  device_->SetPixelShader(nullptr);
  device_->SetTexture(0, nullptr);
  device_->SetTexture(1, nullptr);
  shader->Release();
  bumps->Release();
  environment->Release();
}

TEST_F(Device, TexturesAndBuffers) {
  Create();
  struct Size {
    uint32_t width, height, levels;
    D3DFORMAT format;
    HRESULT result;
  };
  // Sizes up to 8192 are accepted and 8193 is refused; zero width, zero levels and R5G6B5 are
  // refused.
  const Size sizes[] = {{100, 30, 1, D3DFMT_A8R8G8B8, D3D_OK},
                        {1, 8192, 1, D3DFMT_X8R8G8B8, D3D_OK},
                        {8193, 1, 1, D3DFMT_A8R8G8B8, D3DERR_INVALIDCALL},
                        {0, 4, 1, D3DFMT_A8R8G8B8, D3DERR_INVALIDCALL},
                        {4, 4, 0, D3DFMT_A8R8G8B8, D3DERR_INVALIDCALL},
                        {4, 4, 1, D3DFMT_R5G6B5, D3DERR_INVALIDCALL}};
  for (const Size& c : sizes) {
    Texture9* texture = nullptr;
    EXPECT_EQ(
        device_->CreateTexture(c.width, c.height, c.levels, 0, c.format, D3DPOOL_MANAGED, &texture, nullptr),
        c.result)
        << c.width << "x" << c.height;
    // A refused creation leaves texture null, so the checks below run only for accepted sizes.
    if (!texture) continue;
    D3DSURFACE_DESC desc;
    ASSERT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, c.width);
    EXPECT_EQ(desc.Height, c.height);
    EXPECT_EQ(desc.Format, c.format);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
    // Only one level was asked for, so level 1 does not exist.
    EXPECT_EQ(texture->GetLevelDesc(1, &desc), D3DERR_INVALIDCALL);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    EXPECT_EQ(locked.Pitch, static_cast<int32_t>(c.width * 4));
    // A level cannot be locked twice or unlocked twice.
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
    EXPECT_EQ(texture->UnlockRect(0), D3DERR_INVALIDCALL);
    texture->Release();
  }
  void* data;
  // The fixture's buffer is 96000 bytes: a lock starting at its end is refused, while the last 24
  // bytes can be locked.
  EXPECT_EQ(buffer_->Lock(96000, 1, &data, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(buffer_->Lock(95976, 24, &data, 0), D3D_OK);
  buffer_->Unlock();
  IndexBuffer9* indices = nullptr;
  // An index buffer needs an index format; a colour format is refused.
  EXPECT_EQ(device_->CreateIndexBuffer(12, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &indices, nullptr),
            D3DERR_INVALIDCALL);
  VertexBuffer9* vertices = nullptr;
  // This FVF code is refused for a vertex buffer.
  EXPECT_EQ(device_->CreateVertexBuffer(96, 0, 0x144, D3DPOOL_DEFAULT, &vertices, nullptr),
            D3DERR_INVALIDCALL);
}

TEST_F(Device, RecorderSeesEachDrawWithItsTexture) {
  Create();
  std::vector<DrawCall> calls;
  // From here on, the device appends one DrawCall to calls for each accepted draw.
  device_->SetDrawRecorder(&calls);
  Texture9* texture = MakeTexture(1, 1, {0xFFFFFFFF});
  Frame(0xFF000000, [&] {
    Draw(D3DPT_LINELIST, {V(0, 0, 0xFFFFFFFF), V(5, 5, 0xFFFFFFFF)}, 1);
    device_->SetTexture(0, texture);
    Draw(D3DPT_TRIANGLELIST, Rect(0, 0, 4, 4, 0xFFFFFFFF), 2);
  });
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].type, D3DPT_LINELIST);
  EXPECT_EQ(calls[0].primitiveCount, 1u);
  // The texture is read at each draw, so the line list drawn before SetTexture records null.
  EXPECT_EQ(calls[0].texture, nullptr);
  EXPECT_EQ(calls[1].type, D3DPT_TRIANGLELIST);
  EXPECT_EQ(calls[1].primitiveCount, 2u);
  // 2 triangles in a list take 6 vertices.
  EXPECT_EQ(calls[1].vertexCount, 6u);
  EXPECT_EQ(calls[1].texture, texture);
  EXPECT_FALSE(calls[1].indexed);
  device_->SetTexture(0, nullptr);
  texture->Release();
}

// Reads a PNG back: width, height and RGBA rows.
std::vector<uint8_t> ReadPng(const std::string& path, int* width, int* height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::vector<uint8_t> pixels;
  // If the file cannot be opened, the empty vector is returned and width and height are left
  // unchanged.
  if (!png_image_begin_read_from_file(&image, path.c_str())) return pixels;
  image.format = PNG_FORMAT_RGBA;
  // The format is set to RGBA before sizing, so the buffer holds width x height x 4 bytes.
  pixels.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows; a failed read clears the pixels, but width and
  // height are still written.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) pixels.clear();
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  return pixels;
}

TEST_F(Device, FrameDumpWritesEachSuccessfulPresentOpaque) {
  // The directory name includes the process id, so concurrent runs do not share dump files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("orvd3d9_dump_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  setenv("ORV_FRAME_DUMP", dir.c_str(), 1);
  // "2:3" makes the second Present fail, so exactly one frame should be dumped.
  setenv("ORV_SIM_DEVICE_LOST", "2:3", 1);
  Create();
  // Without blending, the vertex alpha 0x20 lands in the back buffer as it is.
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
  Frame(0xFF000000, [&] { Draw(D3DPT_TRIANGLELIST, Rect(1, 1, 3, 3, 0x20FF8040), 2); });
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);  // frame 2: lost
  int width = 0, height = 0;
  // Dumps are named from 00001.png, by the count of successful presents.
  const std::vector<uint8_t> png = ReadPng((dir / "00001.png").string(), &width, &height);
  ASSERT_EQ(png.size(), static_cast<size_t>(kWidth * kHeight * 4));
  EXPECT_EQ(width, kWidth);
  EXPECT_EQ(height, kHeight);
  // The rectangle from (1, 1) covers this pixel; its bytes are in R, G, B, A order.
  const uint8_t* pixel = &png[(1 * kWidth + 1) * 4];
  EXPECT_EQ(pixel[0], 0xFF);
  EXPECT_EQ(pixel[1], 0x80);
  EXPECT_EQ(pixel[2], 0x40);
  EXPECT_EQ(pixel[3], 0xFF);  // alpha 0x20 in the back buffer, opaque in the file
  // The lost present writes no file.
  EXPECT_FALSE(std::filesystem::exists(dir / "00002.png"));
  std::filesystem::remove_all(dir);
}

TEST_F(Device, ErrorNames) {
  EXPECT_STREQ(ErrorString(D3DERR_INVALIDCALL), "D3DERR_INVALIDCALL");
  EXPECT_STREQ(ErrorString(D3DERR_DEVICELOST), "D3DERR_DEVICELOST");
  EXPECT_STREQ(ErrorString(D3DERR_DEVICENOTRESET), "D3DERR_DEVICENOTRESET");
  EXPECT_STREQ(ErrorString(E_OUTOFMEMORY), "E_OUTOFMEMORY");
  // Codes with no known name map to "Unknown".
  EXPECT_STREQ(ErrorString(12345), "Unknown");
}

TEST_F(Device, Direct3DObject) {
  // An SDK version other than D3D_SDK_VERSION gives no object.
  EXPECT_EQ(Direct3DCreate9(31), nullptr);
  d3d_ = Direct3DCreate9(D3D_SDK_VERSION);
  D3DADAPTER_IDENTIFIER9 id;
  ASSERT_EQ(d3d_->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &id), D3D_OK);
  EXPECT_STRNE(id.Driver, "");
  D3DDISPLAYMODE desktop;
  ASSERT_EQ(d3d_->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &desktop), D3D_OK);
  EXPECT_EQ(desktop.Format, D3DFMT_X8R8G8B8);
  const uint32_t modes = d3d_->GetAdapterModeCount(D3DADAPTER_DEFAULT, desktop.Format);
  ASSERT_GT(modes, 0u);
  bool has640 = false;
  for (uint32_t i = 0; i < modes; ++i) {
    D3DDISPLAYMODE mode;
    ASSERT_EQ(d3d_->EnumAdapterModes(D3DADAPTER_DEFAULT, desktop.Format, i, &mode), D3D_OK);
    has640 |= mode.Width == 640 && mode.Height == 480;
  }
  EXPECT_TRUE(has640);
  // R5G6B5 has no display modes.
  EXPECT_EQ(d3d_->GetAdapterModeCount(D3DADAPTER_DEFAULT, D3DFMT_R5G6B5), 0u);
  D3DPRESENT_PARAMETERS pp = Parameters();
  // A non-windowed device is refused, and device_ stays null.
  pp.Windowed = false;
  EXPECT_EQ(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &presenter_,
                               D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device_),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(device_, nullptr);
}

}  // namespace
}  // namespace orv::d3d9::test
