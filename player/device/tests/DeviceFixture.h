// A device set up the way the player's renderer sets it up (the script-pixel
// projection, blending and alpha test, texture x diffuse), drawing into a
// memory presenter, with helpers to draw vertex lists and read pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "device/Device9.h"
#include "device/Direct3D9.h"
#include "device/MatrixMath.h"
#include "device/Presenter.h"

namespace orv::d3d9::test {

// Matches kVertexFvf field for field: position, packed diffuse colour, then one texture coordinate
// pair; the static_assert keeps it at the 24-byte stride the stream uses.
struct Vertex {
  float x, y, z;
  uint32_t colour;
  float u, v;
};
static_assert(sizeof(Vertex) == kVertexStride);

// z is fixed at 0.5, inside the 0..1 depth range of the projection.
inline Vertex V(float x, float y, uint32_t colour, float u = 0, float v = 0) {
  return {x, y, 0.5f, colour, u, v};
}

// Script pixel (x, y) lands on screen (x - 0.5, y - 0.5).
inline D3DMATRIX ScriptProjection(int width, int height) {
  // With row vectors the steps apply left to right: flip y, shift, then map 0..width by 0..height
  // to clip space. Script (0, 0) becomes (-0.5, height + 0.5) before the orthographic step, half a
  // pixel past the top edge at y = height.
  return MatrixMultiply(
      MatrixMultiply(MatrixScaling(1, -1, 1), MatrixTranslation(-0.5f, height + 0.5f, 0)),
      MatrixOrthoOffCenterLH(0, static_cast<float>(width), 0, static_cast<float>(height), 0, 1));
}

class DeviceFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 64, kHeight = 48;
  // The target's size; a fixture that wants another sets it in its constructor.
  int width_ = kWidth, height_ = kHeight;

  void SetUp() override { Create(); }
  void TearDown() override { Destroy(); }

  // depth asks for an automatic D16 depth buffer; a failed ASSERT returns from Create early,
  // leaving later members unset.
  void Create(bool depth = false) {
    d3d_ = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d_, nullptr);
    D3DPRESENT_PARAMETERS pp = Parameters(depth);
    ASSERT_EQ(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &presenter_,
                                 D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device_),
              D3D_OK);
    // Room for 4000 vertices; Draw always writes from the start of this one buffer.
    ASSERT_EQ(device_->CreateVertexBuffer(4000 * kVertexStride, D3DUSAGE_WRITEONLY, kVertexFvf,
                                          D3DPOOL_DEFAULT, &buffer_, nullptr),
              D3D_OK);
    // Comes after the buffer exists because SetRendererStates binds buffer_ as stream 0.
    SetRendererStates();
  }

  // Pointers are nulled after release so a test can Destroy and Create again, for example with
  // depth, and TearDown then releases only what exists.
  void Destroy() {
    if (buffer_) buffer_->Release();
    buffer_ = nullptr;
    if (device_) device_->Release();
    device_ = nullptr;
    if (d3d_) d3d_->Release();
    d3d_ = nullptr;
  }

  // Reads width_ and height_ when called, so a fixture that changes them in its constructor gets
  // that target size.
  D3DPRESENT_PARAMETERS Parameters(bool depth = false) {
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = width_;
    pp.BackBufferHeight = height_;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.BackBufferCount = 1;
    pp.SwapEffect = D3DSWAPEFFECT_COPY;
    pp.hDeviceWindow = &presenter_;
    pp.Windowed = true;
    pp.EnableAutoDepthStencil = depth;
    pp.AutoDepthStencilFormat = depth ? D3DFMT_D16 : D3DFMT_UNKNOWN;
    pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    return pp;
  }

  void SetRendererStates() {
    ASSERT_EQ(device_->SetFVF(kVertexFvf), D3D_OK);
    ASSERT_EQ(device_->SetStreamSource(0, buffer_, 0, kVertexStride), D3D_OK);
    device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device_->SetRenderState(D3DRS_LIGHTING, 0);
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // An alpha reference of 1 with greater-or-equal discards only pixels whose alpha is 0.
    device_->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    device_->SetRenderState(D3DRS_ALPHAREF, 1);
    device_->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device_->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device_->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device_->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device_->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device_->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    // Built from the current target size so script pixels map one to one onto the back buffer.
    const D3DMATRIX projection = ScriptProjection(width_, height_);
    ASSERT_EQ(device_->SetTransform(D3DTS_PROJECTION, &projection), D3D_OK);
  }

  // Writes the vertices to the start of the buffer and draws them.
  HRESULT Draw(D3DPRIMITIVETYPE type, const std::vector<Vertex>& vertices, uint32_t primitives) {
    void* data = nullptr;
    EXPECT_EQ(buffer_->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, vertices.data(), vertices.size() * sizeof(Vertex));
    buffer_->Unlock();
    // primitives counts primitives, not vertices: one Rect is six vertices and two triangle-list
    // primitives.
    return device_->DrawPrimitive(type, 0, primitives);
  }

  // Script rectangle (x1, y1)-(x2, y2) as two triangles, one colour per corner
  // (top left, top right, bottom right, bottom left), texture coordinates
  // u0..u1, v0..v1.
  std::vector<Vertex> Rect(float x1, float y1, float x2, float y2, const uint32_t colours[4], float u0 = 0,
                           float v0 = 0, float u1 = 1, float v1 = 1) {
    const Vertex tl = V(x1, y1, colours[0], u0, v0), tr = V(x2, y1, colours[1], u1, v0);
    const Vertex br = V(x2, y2, colours[2], u1, v1), bl = V(x1, y2, colours[3], u0, v1);
    // Two triangles sharing the tl-br diagonal, in triangle-list order.
    return {tl, tr, br, br, bl, tl};
  }
  std::vector<Vertex> Rect(float x1, float y1, float x2, float y2, uint32_t colour, float u0 = 0,
                           float v0 = 0, float u1 = 1, float v1 = 1) {
    const uint32_t colours[4] = {colour, colour, colour, colour};
    return Rect(x1, y1, x2, y2, colours, u0, v0, u1, v1);
  }

  // An index buffer of `count` quads as the renderer indexes them: n, n+1,
  // n+2, n+2, n+3, n.
  IndexBuffer9* QuadIndices(int count) {
    IndexBuffer9* indices = nullptr;
    // Twelve bytes a quad: six 16-bit indices.
    if (device_->CreateIndexBuffer(count * 12, 0, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &indices, nullptr) !=
        D3D_OK)
      return nullptr;
    void* data;
    indices->Lock(0, 0, &data, 0);
    for (int q = 0; q < count; ++q) {
      // Quad q uses vertices 4q..4q+3, so quad 2 indexes 8, 9, 10, 10, 11, 8.
      const uint16_t n = static_cast<uint16_t>(4 * q);
      const uint16_t quad[6] = {n,
                                static_cast<uint16_t>(n + 1),
                                static_cast<uint16_t>(n + 2),
                                static_cast<uint16_t>(n + 2),
                                static_cast<uint16_t>(n + 3),
                                n};
      std::memcpy(static_cast<uint16_t*>(data) + 6 * q, quad, sizeof quad);
    }
    indices->Unlock();
    return indices;
  }

  // Clears to `background`, runs `draw` inside a scene and presents.
  template <class F>
  void Frame(uint32_t background, F draw) {
    // Only the target is cleared; the 1.0 depth value matters only when D3DCLEAR_ZBUFFER is
    // passed.
    ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, background, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device_->BeginScene(), D3D_OK);
    draw();
    ASSERT_EQ(device_->EndScene(), D3D_OK);
    ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  }

  Texture9* MakeTexture(int width, int height, const std::vector<uint32_t>& texels,
                        D3DFORMAT format = D3DFMT_A8R8G8B8) {
    Texture9* texture = nullptr;
    EXPECT_EQ(device_->CreateTexture(width, height, 1, 0, format, D3DPOOL_MANAGED, &texture, nullptr),
              D3D_OK);
    D3DLOCKED_RECT locked;
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // Copied a row at a time because the locked pitch can exceed width * 4 bytes, while texels is
    // packed tightly, width entries a row.
    for (int y = 0; y < height; ++y)
      std::memcpy(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, &texels[y * width], width * 4);
    texture->UnlockRect(0);
    return texture;
  }

  // Drops the top byte, which X8R8G8B8 leaves undefined, so 0xFF102030 reads as 0x102030.
  uint32_t Rgb(int x, int y) const { return presenter_.Pixel(x, y) & 0xFFFFFF; }

  // hDeviceWindow points at this presenter, so Present copies frames here for Pixel to read.
  MemoryPresenter presenter_;
  Direct3D9* d3d_ = nullptr;
  Device9* device_ = nullptr;
  VertexBuffer9* buffer_ = nullptr;
};

}  // namespace orv::d3d9::test
