/*
 * Drives a Direct3D 9 device for the player: Init picks the windowed and full-screen presentation
 * parameters, creates the device and calls init_lost, which builds the vertex and index buffers
 * and the fixed render state. A frame runs BeginScene, then any Render* calls, then EndScene.
 * Between BeginScene and EndScene the whole vertex buffer stays locked and vertices_ points into
 * it. Render calls append primitives to one pending batch, and render_batch draws it whenever the
 * kind or texture changes, the batch fills, or a shape needs the buffer to itself. When the device
 * is lost, Restore releases the default-pool resources, resets the device and runs init_lost
 * again.
 */
#include "RendererD3D9.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "device/ErrorString.h"
#include "base/Exception.h"
#include "base/Log.h"
#include "device/MatrixMath.h"

using namespace orv::d3d9;

namespace {

const char kFile[] = ".\\Renderer\\Direct3D9\\RendererD3D9";

// Every fatal device error leaves through this as an Exception carrying the calling function and
// line.
[[noreturn]] void Raise(const std::string& error, const char* function, int line) {
  throw Exception(error, function, kFile, line);
}

constexpr uint32_t kVertexBufferBytes = Renderer::kVertexCapacity * sizeof(Vertex);     // 96000
constexpr uint32_t kIndexBufferBytes = Renderer::kQuadCapacity * 6 * sizeof(uint16_t);  // 12000

// Identifiers of the formats the mode search compares, and their log names.
int FormatId(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
      return 5;
    case D3DFMT_X8R8G8B8:
      return 4;
    case D3DFMT_A1R5G5B5:
      return 3;
    case D3DFMT_X1R5G5B5:
      return 2;
    case D3DFMT_R5G6B5:
      return 1;
    default:
      return 0;
  }
}

const char* const kFormatNames[] = {"UNKNOWN", "R5G6B5", "X1R5G5B5", "A1R5G5B5", "X8R8G8B8", "A8R8G8B8"};

// Primitives a batch of the kind may hold, and vertices a primitive counts.
int Capacity(PrimitiveKind kind) {
  switch (kind) {
    case kPoints:
      return Renderer::kVertexCapacity;
    case kLines:
      return 2000;
    case kTriangles:
      return 1333;
    case kQuads:
      return Renderer::kQuadCapacity;
    default:
      return 1;  // strips and fans: one of them
  }
}

// Used by NextSlot to find where the next list primitive's vertices start. Strips and fans never
// go through NextSlot.
int VerticesPerPrimitive(PrimitiveKind kind) {
  switch (kind) {
    case kLines:
      return 2;
    case kTriangles:
      return 3;
    case kQuads:
      return 4;
    default:
      return 1;
  }
}

// kQuads also falls to the fan default, but render_batch draws quads through the index buffer, so
// it never asks this function for them.
D3DPRIMITIVETYPE DrawType(PrimitiveKind kind) {
  switch (kind) {
    case kPoints:
      return D3DPT_POINTLIST;
    case kLines:
      return D3DPT_LINELIST;
    case kLineStrip:
    case kLineStrip2:
      return D3DPT_LINESTRIP;
    case kTriangles:
      return D3DPT_TRIANGLELIST;
    case kTriangleStrip:
      return D3DPT_TRIANGLESTRIP;
    default:
      return D3DPT_TRIANGLEFAN;
  }
}

template <class T>
void ReleaseInto(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

Renderer* g_renderer = nullptr;

}  // namespace

// The renderer is created lazily on first use. After FreeSingleton, the next call builds a fresh
// one.
Renderer* Renderer::GetSingleton() {
  if (!g_renderer) g_renderer = new Renderer();
  return g_renderer;
}

void Renderer::FreeSingleton() {
  delete g_renderer;
  g_renderer = nullptr;
}

Renderer::Renderer() : view_(MatrixIdentity()), projection_(MatrixIdentity()) {}

Renderer::~Renderer() {
  // Device objects go first; only then are the texture records freed, node by node.
  Release();
  while (textures_) {
    TextureInfo* next = textures_->next;
    delete textures_;
    textures_ = next;
  }
}

bool Renderer::Init() {
  direct3d_ = Direct3DCreate9(D3D_SDK_VERSION);
  if (!direct3d_) Raise("Failed to create Direct3D9 object", "Renderer::Init", __LINE__);

  D3DADAPTER_IDENTIFIER9 identifier{};
  direct3d_->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &identifier);
  LogPrint("D3D Driver: %s", identifier.Driver);
  LogPrint("Description: %s", identifier.Description);
  // The 64-bit driver version packs four 16-bit fields, most significant first, and they are
  // logged in that order.
  const uint64_t version = uint64_t(identifier.DriverVersion);
  LogPrint("Version: %d.%d.%d.%d", int(version >> 48 & 0xFFFF), int(version >> 32 & 0xFFFF),
           int(version >> 16 & 0xFFFF), int(version & 0xFFFF));

  D3DDISPLAYMODE desktop{};
  // A desktop in a format FormatId does not know is fatal, even for windowed play, since the
  // windowed back buffer takes that format.
  if (Failed(direct3d_->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &desktop)) || FormatId(desktop.Format) == 0)
    Raise("Can't determine desktop video mode", "Renderer::Init", __LINE__);

  windowedParameters_ = D3DPRESENT_PARAMETERS{};
  windowedParameters_.BackBufferWidth = uint32_t(width);
  windowedParameters_.BackBufferHeight = uint32_t(height);
  windowedParameters_.BackBufferFormat = desktop.Format;
  windowedParameters_.BackBufferCount = 1;
  windowedParameters_.MultiSampleType = D3DMULTISAMPLE_NONE;
  windowedParameters_.SwapEffect = D3DSWAPEFFECT_COPY;
  windowedParameters_.hDeviceWindow = window;
  windowedParameters_.Windowed = true;
  windowedParameters_.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  if (zBuffer) {
    windowedParameters_.EnableAutoDepthStencil = true;
    windowedParameters_.AutoDepthStencilFormat = D3DFMT_D16;
  }

  // The full-screen mode: the window's size in the desktop format, the
  // highest format identifier winning (at most A1R5G5B5 for 16 bits).
  D3DFORMAT winner = D3DFMT_UNKNOWN;
  // Modes are enumerated only in the desktop format, so the winner is either that format or stays
  // unknown. For example, with bitsPerPixel 16 and an X8R8G8B8 desktop (id 4, above A1R5G5B5's 3),
  // every mode is skipped.
  const uint32_t modes = direct3d_->GetAdapterModeCount(D3DADAPTER_DEFAULT, desktop.Format);
  for (uint32_t i = 0; i < modes; ++i) {
    D3DDISPLAYMODE mode{};
    if (Failed(direct3d_->EnumAdapterModes(D3DADAPTER_DEFAULT, desktop.Format, i, &mode))) continue;
    if (int(mode.Width) != width || int(mode.Height) != height) continue;
    if (bitsPerPixel == 16 && FormatId(mode.Format) > FormatId(D3DFMT_A1R5G5B5)) continue;
    if (FormatId(mode.Format) > FormatId(winner)) winner = mode.Format;
  }
  // An unknown winner is fatal only when starting full screen; windowed play never uses these
  // parameters.
  if (winner == D3DFMT_UNKNOWN && !windowed)
    Raise("Can't find appropriate full screen video mode", "Renderer::Init", __LINE__);

  fullScreenParameters_ = D3DPRESENT_PARAMETERS{};
  fullScreenParameters_.BackBufferWidth = uint32_t(width);
  fullScreenParameters_.BackBufferHeight = uint32_t(height);
  fullScreenParameters_.BackBufferFormat = winner;
  fullScreenParameters_.BackBufferCount = 1;
  fullScreenParameters_.MultiSampleType = D3DMULTISAMPLE_NONE;
  fullScreenParameters_.SwapEffect = D3DSWAPEFFECT_FLIP;
  fullScreenParameters_.hDeviceWindow = window;
  fullScreenParameters_.Windowed = false;
  fullScreenParameters_.FullScreen_RefreshRateInHz = 0;
  fullScreenParameters_.PresentationInterval =
      frameRate == -1 ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
  fullScreenParameters_.EnableAutoDepthStencil = windowedParameters_.EnableAutoDepthStencil;
  fullScreenParameters_.AutoDepthStencilFormat = windowedParameters_.AutoDepthStencilFormat;

  presentParameters_ = windowed ? &windowedParameters_ : &fullScreenParameters_;
  const D3DFORMAT inUse = presentParameters_->BackBufferFormat;
  // bitsPerPixel is rewritten from the format actually chosen, so it may no longer match the value
  // asked for.
  bitsPerPixel = (inUse == D3DFMT_A8R8G8B8 || inUse == D3DFMT_X8R8G8B8) ? 32 : 16;

  if (Failed(direct3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                     D3DCREATE_SOFTWARE_VERTEXPROCESSING, presentParameters_, &device_)))
    Raise("Can't create D3D device", "Renderer::Init", __LINE__);

  // The name logged is the full-screen winner's, UNKNOWN when none was found.
  LogPrint("Mode: %d x %d x %s\n", width, height, kFormatNames[FormatId(winner)]);

  vertices_ = nullptr;
  while (textures_) RemoveTextureInfo(textures_->texture);
  SetProjection(width, height);
  view_ = MatrixIdentity();
  // Init and Restore both use init_lost, so everything a device reset destroys is built there.
  if (!init_lost()) return false;
  Clear(0);
  return true;
}

bool Renderer::init_lost() {
  device_->GetRenderTarget(0, &backBuffer_);
  device_->GetDepthStencilSurface(&depthSurface_);

  // Default-pool buffers do not survive a device reset, which is why Restore must release them and
  // this function must create them again.
  if (Failed(device_->CreateVertexBuffer(kVertexBufferBytes, D3DUSAGE_WRITEONLY, kVertexFvf, D3DPOOL_DEFAULT,
                                         &vertexBuffer_, nullptr)))
    Raise("Can't create D3D vertex buffer", "Renderer::init_lost", __LINE__);
  device_->SetVertexShader(nullptr);
  device_->SetFVF(kVertexFvf);
  device_->SetStreamSource(0, vertexBuffer_, 0, sizeof(Vertex));

  if (Failed(device_->CreateIndexBuffer(kIndexBufferBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16,
                                        D3DPOOL_DEFAULT, &indexBuffer_, nullptr)))
    Raise("Can't create D3D index buffer", "Renderer::init_lost", __LINE__);
  void* locked = nullptr;
  if (Failed(indexBuffer_->Lock(0, 0, &locked, 0)) || !locked)
    Raise("Can't lock D3D index buffer", "Renderer::init_lost", __LINE__);
  auto* indices = static_cast<uint16_t*>(locked);
  // Quad q uses vertices 4q to 4q+3 as two triangles sharing a diagonal. For q = 2 the indices are
  // 8, 9, 10, 10, 11, 8. The table is filled once and serves every quad batch.
  for (int q = 0; q < kQuadCapacity; ++q) {
    const uint16_t n = uint16_t(4 * q);
    const uint16_t quad[6] = {n, uint16_t(n + 1), uint16_t(n + 2), uint16_t(n + 2), uint16_t(n + 3), n};
    std::memcpy(indices + 6 * q, quad, sizeof quad);
  }
  indexBuffer_->Unlock();
  device_->SetIndices(indexBuffer_);

  device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device_->SetRenderState(D3DRS_LIGHTING, 0);
  device_->SetRenderState(D3DRS_ZENABLE, zBuffer ? 1 : 0);
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  // With ALPHAREF 1 and GREATEREQUAL, pixels of zero alpha are dropped, so fully transparent
  // texels write neither colour nor depth.
  device_->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
  device_->SetRenderState(D3DRS_ALPHAREF, 1);
  device_->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);

  // Colour and alpha are both the texture times the vertex's diffuse colour. Untextured primitives
  // bind null and keep their vertex colour.
  device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device_->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device_->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device_->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  const uint32_t filter = textureFilter ? D3DTEXF_LINEAR : D3DTEXF_POINT;
  device_->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_POINT);
  device_->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
  device_->SetSamplerState(0, D3DSAMP_MINFILTER, filter);

  // The batch state is reset to match the device. currentTexture_ must agree with the
  // SetTexture(0, nullptr) call below, or BindTexture's cache would skip a needed bind.
  primitiveCount_ = 0;
  primitiveKind_ = kQuads;
  blendMode_ = 2;
  currentTexture_ = nullptr;
  device_->SetTexture(0, nullptr);
  device_->SetTransform(D3DTS_VIEW, &view_);
  device_->SetTransform(D3DTS_PROJECTION, &projection_);
  return true;
}

// This maps pixel coordinates with y pointing down. Flipping y and moving by h + 0.5 puts y = 0 at
// the top edge, and the -0.5 on x is the half-pixel shift Direct3D 9 needs so integer coordinates
// fall on pixel centres. The matrices apply left to right: flip, then shift, then the orthographic
// box.
void Renderer::SetProjection(int w, int h) {
  const D3DMATRIX flip = MatrixScaling(1.f, -1.f, 1.f);
  const D3DMATRIX shift = MatrixTranslation(-0.5f, float(h) + 0.5f, 0.f);
  const D3DMATRIX ortho = MatrixOrthoOffCenterLH(0.f, float(w), 0.f, float(h), 0.f, 1.f);
  projection_ = MatrixMultiply(MatrixMultiply(flip, shift), ortho);
}

bool Renderer::BeginScene() {
  if (!device_) return false;
  const HRESULT level = device_->TestCooperativeLevel();
  // A lost device draws no frame. The caller gets false and tries again on a later frame.
  if (level == D3DERR_DEVICELOST) return false;
  if (level == D3DERR_DEVICENOTRESET) {
    // The desktop format may have changed while the device was lost, so windowed parameters take
    // it afresh before the reset.
    if (windowed) {
      D3DDISPLAYMODE desktop{};
      if (Failed(direct3d_->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &desktop)) ||
          FormatId(desktop.Format) == 0)
        Raise("Can't determine desktop video mode", "Renderer::BeginScene", __LINE__);
      windowedParameters_.BackBufferFormat = desktop.Format;
      bitsPerPixel = FormatId(desktop.Format) >= 4 ? 32 : 16;
    }
    if (!Restore()) return false;
  }
  // A non-null vertices_ means a scene is already open, since it is set only between here and
  // EndScene.
  if (vertices_) Raise("BeginScene: Scene is already being rendered", "Renderer::BeginScene", __LINE__);
  const HRESULT begun = device_->BeginScene();
  if (Failed(begun))
    Raise(std::string("Error beginning frame :") + ErrorString(begun), "Renderer::BeginScene", __LINE__);
  void* locked = nullptr;
  // The whole buffer is locked, so every batch writes from vertex 0. A failed lock leaves
  // vertices_ null, and all Render* calls then do nothing.
  vertexBuffer_->Lock(0, 0, &locked, 0);
  vertices_ = static_cast<Vertex*>(locked);
  return vertices_ != nullptr;
}

void Renderer::EndScene() {
  if (!device_) return;
  // Passing true draws the pending batch and leaves the buffer unlocked, as EndScene and Present
  // require.
  render_batch(true);
  const HRESULT ended = device_->EndScene();
  if (Failed(ended))
    Raise(std::string("Error ending frame :") + ErrorString(ended), "Renderer::EndScene", __LINE__);
  device_->Present(nullptr, nullptr, nullptr, nullptr);
}

void Renderer::Clear(uint32_t colour) {
  if (!device_) return;
  const uint32_t flags = D3DCLEAR_TARGET | (zBuffer ? D3DCLEAR_ZBUFFER : 0);
  device_->Clear(0, nullptr, flags, colour, 1.f, 0);
}

void Renderer::render_batch(bool endOfScene) {
  // Without a locked buffer there is no open scene and nothing to draw.
  if (!vertices_) return;
  // The device cannot draw from a locked buffer, so the batch is unlocked before drawing.
  vertexBuffer_->Unlock();
  vertices_ = nullptr;
  HRESULT drawn = D3D_OK;
  if (primitiveCount_ > 0) {
    const auto count = uint32_t(primitiveCount_);
    // Quads use the shared index table: count quads take 4 * count vertices and make 2 * count
    // triangles. Three quads give 12 vertices and 6 triangles.
    if (primitiveKind_ == kQuads)
      drawn = device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4 * count, 0, 2 * count);
    else
      drawn = device_->DrawPrimitive(DrawType(primitiveKind_), 0, count);
  }
  primitiveCount_ = 0;
  // The buffer is locked again before any draw error is raised, so the next batch again starts at
  // vertex 0 while the scene stays open.
  if (!endOfScene) {
    void* locked = nullptr;
    vertexBuffer_->Lock(0, 0, &locked, 0);
    vertices_ = static_cast<Vertex*>(locked);
  }
  if (Failed(drawn))
    Raise(std::string("Failed to DrawPrimitive : ") + ErrorString(drawn), "Renderer::render_batch", __LINE__);
}

// Reset fails while default-pool resources remain, so all of them are unbound and released first.
// A failed reset returns false, and BeginScene then skips the frame.
bool Renderer::Restore() {
  ReleaseInto(backBuffer_);
  ReleaseInto(depthSurface_);
  if (indexBuffer_) device_->SetIndices(nullptr);
  ReleaseInto(indexBuffer_);
  if (vertexBuffer_) {
    device_->SetStreamSource(0, nullptr, 0, 0);
    if (vertexBuffer_->Locked()) vertexBuffer_->Unlock();
  }
  vertices_ = nullptr;
  ReleaseInto(vertexBuffer_);
  if (Failed(device_->Reset(presentParameters_))) return false;
  return init_lost();
}

void Renderer::Release() {
  ReleaseInto(backBuffer_);
  ReleaseInto(depthSurface_);
  // Objects are unbound from the device before they are released, and the device is released
  // before the Direct3D object that created it.
  if (device_) {
    device_->SetPixelShader(nullptr);
    device_->SetTexture(0, nullptr);
    device_->SetIndices(nullptr);
    device_->SetStreamSource(0, nullptr, 0, 0);
  }
  while (pixelShaders_) {
    PixelShaderHandle* next = pixelShaders_->next;
    ReleaseInto(pixelShaders_->shader);
    delete pixelShaders_;
    pixelShaders_ = next;
  }
  ReleaseInto(indexBuffer_);
  if (vertexBuffer_ && vertexBuffer_->Locked()) vertexBuffer_->Unlock();
  vertices_ = nullptr;
  ReleaseInto(vertexBuffer_);
  currentTexture_ = nullptr;
  ReleaseInto(device_);
  ReleaseInto(direct3d_);
}

// ---------------------------------------------------------------------------
// Batching.

void Renderer::BindTexture(Texture9* texture) {
  // Redundant SetTexture calls are skipped. This relies on currentTexture_ being kept in step by
  // init_lost and Release.
  if (texture == currentTexture_) return;
  device_->SetTexture(0, texture);
  currentTexture_ = texture;
}

bool Renderer::StartPrimitive(PrimitiveKind kind, Texture9* texture) {
  if (!vertices_) return false;
  // The batch is flushed when the kind or texture changes, or when it holds Capacity(kind)
  // primitives. The result is false when no scene is open or the buffer could not be locked again.
  if (primitiveKind_ != kind || primitiveCount_ >= Capacity(kind) || currentTexture_ != texture) {
    render_batch(false);
    primitiveKind_ = kind;
    BindTexture(texture);
  }
  return vertices_ != nullptr;
}

// This must follow a StartPrimitive of the same kind. Slots are primitiveCount_ times the vertex
// count, so the third quad (count 2) fills vertices 8 to 11.
Vertex* Renderer::NextSlot(PrimitiveKind kind) {
  Vertex* slot = vertices_ + primitiveCount_ * VerticesPerPrimitive(kind);
  ++primitiveCount_;
  return slot;
}

// This always flushes, so a shape that writes from vertex 0 and sets primitiveCount_ itself has
// the buffer to itself.
void Renderer::StartOwnBatch(PrimitiveKind kind, Texture9* texture) {
  render_batch(false);
  primitiveKind_ = kind;
  BindTexture(texture);
}

// ---------------------------------------------------------------------------
// Primitive operations.

void Renderer::RenderLineColors(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2) {
  // Lines are always untextured, so a line between textured primitives splits the batch.
  if (!StartPrimitive(kLines, nullptr)) return;
  Vertex* v = NextSlot(kLines);
  v[0] = MakeVertex(x1, y1, colour1);
  v[1] = MakeVertex(x2, y2, colour2);
}

void Renderer::RenderLine(uint32_t colour, float x1, float y1, float x2, float y2) {
  RenderLineColors(x1, y1, x2, y2, colour, colour);
}

void Renderer::RenderTriple(const Triple& triple) {
  if (!StartPrimitive(kTriangles, triple.texture)) return;
  std::memcpy(NextSlot(kTriangles), triple.v, sizeof triple.v);
}

void Renderer::RenderQuad(const Quad& quad) {
  // A quad wholly outside the window draws no pixel: a layer of a million
  // instances, most of them off the screen, costs the device only those on
  // it.
  const auto outside = [&quad](auto beyond) { return std::all_of(quad.v, quad.v + 4, beyond); };
  // A quad is skipped only when all four vertices lie beyond the same edge. One with vertices off
  // different edges is still drawn, and the device clips it.
  if (outside([](const Vertex& v) { return v.x < 0.f; }) ||
      outside([this](const Vertex& v) { return v.x > float(width); }) ||
      outside([](const Vertex& v) { return v.y < 0.f; }) ||
      outside([this](const Vertex& v) { return v.y > float(height); }))
    return;
  if (!StartPrimitive(kQuads, quad.texture)) return;
  std::memcpy(NextSlot(kQuads), quad.v, sizeof quad.v);
}

// A filled rectangle is a single untextured quad. An outline is four lines drawn clockwise from
// the top left, each blending between the colours of its two corners.
void Renderer::RenderRectColors(float x1, float y1, float x2, float y2, bool filled, uint32_t topLeft,
                                uint32_t topRight, uint32_t bottomRight, uint32_t bottomLeft) {
  if (filled) {
    Quad quad{{MakeVertex(x1, y1, topLeft), MakeVertex(x2, y1, topRight), MakeVertex(x2, y2, bottomRight),
               MakeVertex(x1, y2, bottomLeft)},
              nullptr,
              2};
    RenderQuad(quad);
    return;
  }
  // The top and left lines are nudged inwards so their pixels are drawn.
  RenderLineColors(x1, y1 + 0.01f, x2, y1 + 0.01f, topLeft, topRight);
  RenderLineColors(x2, y1, x2, y2, topRight, bottomRight);
  RenderLineColors(x2, y2, x1, y2, bottomRight, bottomLeft);
  RenderLineColors(x1 + 0.01f, y2, x1 + 0.01f, y1, bottomLeft, topLeft);
}

void Renderer::RenderRect(uint32_t colour, float x1, float y1, float x2, float y2, bool filled) {
  RenderRectColors(x1, y1, x2, y2, filled, colour, colour, colour, colour);
}

void Renderer::RenderTriangleColors(float x1, float y1, float x2, float y2, float x3, float y3, bool filled,
                                    uint32_t colour1, uint32_t colour2, uint32_t colour3) {
  // A filled triangle joins the triangle-list batch; an outline is three lines.
  if (filled) {
    RenderTriple(Triple{
        {MakeVertex(x1, y1, colour1), MakeVertex(x2, y2, colour2), MakeVertex(x3, y3, colour3)}, nullptr, 2});
    return;
  }
  RenderLineColors(x1, y1, x2, y2, colour1, colour2);
  RenderLineColors(x2, y2, x3, y3, colour2, colour3);
  RenderLineColors(x3, y3, x1, y1, colour3, colour1);
}

void Renderer::RenderTriangle(uint32_t colour, float x1, float y1, float x2, float y2, float x3, float y3,
                              bool filled) {
  RenderTriangleColors(x1, y1, x2, y2, x3, y3, filled, colour, colour, colour);
}

// Shared by circles, ellipses and arcs: n + 1 points from `startTurn` over
// `turn` of a full turn. With a hub (circle) the fan starts at the centre;
// without one (ellipse, arc) the first rim point is the hub. Outlines close
// back to the first point.
void Renderer::RoundShape(float x, float y, float radiusX, float radiusY, float startTurn, float turn,
                          int hub, bool filled, uint32_t colour) {
  if (!vertices_) return;
  // Every round shape ends the pending batch, even one with no segments.
  StartOwnBatch(filled ? kTriangleFan : kLineStrip, nullptr);
  // A negative or NaN radius (for the ellipse, its vertical one, which sets
  // the segments) has no shape: nothing is drawn. A negative horizontal
  // radius only mirrors the ellipse.
  if (!vertices_ || !(radiusY >= 0.f)) return;
  // The segment count is the vertical radius rounded and capped at 1000. For r = 10.4, n = 10,
  // giving 11 rim points; radii under 0.9 draw nothing.
  const float r = std::min(radiusY, 1000.f);
  if (r < 0.9f) return;
  const int n = int(r + 0.5f);
  Vertex* v = vertices_;
  int count = 0;
  // A filled circle has a hub plus n + 1 rim points, so n triangles. A filled ellipse or arc fans
  // from its first rim point, so n - 1 triangles. An outline has n + 2 points, so n + 1 lines.
  if (filled && hub) v[count++] = MakeVertex(x, y, colour);
  for (int k = 0; k <= n; ++k) {
    const float angle = (startTurn + float(k) * turn / float(n)) * 6.2831853f;
    v[count++] = MakeVertex(x + radiusX * std::cos(angle), y + radiusY * std::sin(angle), colour);
  }
  // For a full turn the closing segment has zero length, since the last rim point already equals
  // the first. For an arc it draws the chord.
  if (!filled) v[count++] = v[0];
  primitiveCount_ = filled ? count - 2 : count - 1;
}

void Renderer::RenderCircle(float x, float y, float radius, bool filled, uint32_t colour) {
  RoundShape(x, y, radius, radius, 0.f, 1.f, 1, filled, colour);
}

// The arguments reach RoundShape in the order radiusX, radiusY, so the vertical radius still sets
// the segment count.
void Renderer::RenderEllipse(float x, float y, float radiusY, float radiusX, bool filled, uint32_t colour) {
  RoundShape(x, y, radiusX, radiusY, 0.f, 1.f, 0, filled, colour);
}

void Renderer::RenderArc(float x, float y, float radius, float startDegrees, float endDegrees, bool filled,
                         uint32_t colour) {
  // Degrees become turns. For example, 90 to 180 gives startTurn 0.25 and turn 0.25. An end below
  // the start sweeps backwards.
  RoundShape(x, y, radius, radius, startDegrees / 360.f, (endDegrees - startDegrees) / 360.f, 0, filled,
             colour);
}

void Renderer::RenderVertexList(int kind, const Vertex* vertices, int count, Texture9* texture) {
  // The range check relies on the kinds running from kPoints to kQuads in the enum.
  if (!vertices_ || kind < kPoints || kind > kQuads) return;
  // Even an empty list ends the pending batch and takes its kind and texture.
  count = vertices ? std::clamp(count, 0, kVertexCapacity) : 0;
  StartOwnBatch(PrimitiveKind(kind), texture);
  if (!vertices_) return;
  if (count > 0) std::memcpy(vertices_, vertices, size_t(count) * sizeof(Vertex));
  // Primitives follow from the vertex count, and leftovers are ignored. Seven vertices as
  // triangles make 2, and a single-vertex strip gives -1, which is raised to 0 below.
  int primitives = 0;
  switch (PrimitiveKind(kind)) {
    case kPoints:
      primitives = count;
      break;
    case kLines:
      primitives = count / 2;
      break;
    case kLineStrip:
    case kLineStrip2:
      primitives = count - 1;
      break;
    case kTriangles:
      primitives = count / 3;
      break;
    case kTriangleStrip:
    case kTriangleFan:
      primitives = count - 2;
      break;
    case kQuads:
      primitives = count / 4;
      break;
  }
  primitiveCount_ = std::max(primitives, 0);
}

namespace {

// A texture's level-0 size, 0 x 0 when it cannot be read.
void TextureSize(Texture9* texture, float* w, float* h) {
  D3DSURFACE_DESC desc{};
  *w = *h = 0.f;
  if (texture && Succeeded(texture->GetLevelDesc(0, &desc))) {
    *w = float(desc.Width);
    *h = float(desc.Height);
  }
}

}  // namespace

void Renderer::RenderTextureRegion(Texture9* texture, uint32_t colour, float x, float y, float regionX,
                                   float regionY, float regionWidth, float regionHeight) {
  float w, h;
  TextureSize(texture, &w, &h);
  // UVs are the region divided by the texture size. In a 256 x 128 texture, a region at x 64 of
  // width 64 gives u from 0.25 to 0.5. An unreadable size puts every UV at 0.
  const float u0 = w > 0.f ? regionX / w : 0.f, u1 = w > 0.f ? (regionX + regionWidth) / w : 0.f;
  const float v0 = h > 0.f ? regionY / h : 0.f, v1 = h > 0.f ? (regionY + regionHeight) / h : 0.f;
  Quad quad{{{x, y, 0.5f, colour, u0, v0},
             {x + regionWidth, y, 0.5f, colour, u1, v0},
             {x + regionWidth, y + regionHeight, 0.5f, colour, u1, v1},
             {x, y + regionHeight, 0.5f, colour, u0, v1}},
            texture,
            2};
  RenderQuad(quad);
}

// The whole texture is drawn at its own pixel size, with its top-left corner at (x, y).
void Renderer::RenderTexture(Texture9* texture, uint32_t colour, float x, float y) {
  float w, h;
  TextureSize(texture, &w, &h);
  RenderTextureRegion(texture, colour, x, y, 0.f, 0.f, w, h);
}
