// The software Direct3D 9 device: one windowed device that renders into a
// 32-bit back buffer with D3D9's rasterisation rules and copies it to its
// presenter on Present.
//
// Rules kept here, as D3D9 has them:
// - Draw calls are only accepted between BeginScene and EndScene and read the
//   vertex and index buffers when they are made.
// - While the device is lost every call other than Present, Reset and
//   TestCooperativeLevel succeeds and does nothing; Present reports the loss.
// - Reset is refused while a default-pool resource or a fetched surface is
//   still referenced; a successful reset brings render, stage and sampler
//   states, transforms, bindings, the pixel shader and its constants back to
//   their defaults; managed textures and pixel-shader objects survive.
// - Test seams, read when the device is created: ORV_SIM_DEVICE_LOST=A:B
//   loses the device at the present of frame A and makes it resettable from
//   frame B (frames are counted from 1 by presents and by polls that find the
//   device lost); ORV_FRAME_DUMP=<dir> writes the back buffer of each
//   successful present to <dir>/NNNNN.png, NNNNN being that frame's number.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Resources.h"
#include "Types.h"
#include "Unknown.h"

namespace orv::d3d9 {

class Direct3D9;
struct DeviceState;

// One draw call as the device received it; for tests of batching.
struct DrawCall {
  D3DPRIMITIVETYPE type;
  bool indexed;
  uint32_t start;        // first vertex, or first index when indexed
  uint32_t baseVertex;   // indexed draws: added to every index
  uint32_t vertexCount;  // indexed draws: the vertex range the indices use
  uint32_t primitiveCount;
  const Texture9* texture;  // bound to stage 0 at the call, or null
  const PixelShader9* shader;
};

class Device9 : public Unknown {
 public:
  HRESULT TestCooperativeLevel();
  HRESULT Reset(D3DPRESENT_PARAMETERS* parameters);
  HRESULT BeginScene();
  HRESULT EndScene();
  // rects may be null with count 0 (the whole target).
  HRESULT Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, uint32_t color, float z,
                uint32_t stencil);
  // All four arguments must be null: the whole back buffer goes to the
  // presenter given at creation or reset.
  HRESULT Present(const void* sourceRect, const void* destRect, Presenter* overrideWindow,
                  const void* dirtyRegion);

  HRESULT GetRenderTarget(uint32_t index, Surface9** surface);
  HRESULT GetDepthStencilSurface(Surface9** surface);

  HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                             VertexBuffer9** buffer, void* sharedHandle);
  HRESULT CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                            IndexBuffer9** buffer, void* sharedHandle);
  // Levels must be 1; sizes 1..8192; A8R8G8B8 or X8R8G8B8.
  HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, D3DFORMAT format,
                        D3DPOOL pool, Texture9** texture, void* sharedHandle);
  // Our own signature: the compiled token stream with its length in tokens.
  HRESULT CreatePixelShader(const uint32_t* tokens, size_t tokenCount, PixelShader9** shader);

  HRESULT SetFVF(uint32_t fvf);
  HRESULT SetStreamSource(uint32_t stream, VertexBuffer9* buffer, uint32_t offset, uint32_t stride);
  HRESULT SetIndices(IndexBuffer9* buffer);
  // Only "no vertex shader" exists.
  HRESULT SetVertexShader(std::nullptr_t);
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value);
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, uint32_t* value) const;
  HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value);
  HRESULT SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t value);
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix);
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix) const;
  HRESULT SetTexture(uint32_t stage, Texture9* texture);
  HRESULT SetPixelShader(PixelShader9* shader);
  HRESULT SetPixelShaderConstantF(uint32_t startRegister, const float* data, uint32_t vector4fCount);
  HRESULT GetPixelShaderConstantF(uint32_t startRegister, float* data, uint32_t vector4fCount) const;
  HRESULT SetPixelShaderConstantI(uint32_t startRegister, const int32_t* data, uint32_t vector4iCount);
  HRESULT GetPixelShaderConstantI(uint32_t startRegister, int32_t* data, uint32_t vector4iCount) const;
  HRESULT SetPixelShaderConstantB(uint32_t startRegister, const int32_t* data, uint32_t boolCount);
  HRESULT GetPixelShaderConstantB(uint32_t startRegister, int32_t* data, uint32_t boolCount) const;

  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t primitiveCount);
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int32_t baseVertexIndex, uint32_t minVertexIndex,
                               uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount);

  // Test aid: every accepted draw call is appended to `log` (null stops it).
  void SetDrawRecorder(std::vector<DrawCall>* log) { recorder_ = log; }

  // Float constant registers kept for pixel shaders.
  static constexpr uint32_t kPixelShaderConstants = 224;
  // Integer (int4) and boolean constant registers.
  static constexpr uint32_t kPixelShaderIntConstants = 16, kPixelShaderBoolConstants = 16;

 private:
  friend class Direct3D9;
  Device9(const D3DPRESENT_PARAMETERS& parameters);
  ~Device9() override;

  bool MakeSurfaces(const D3DPRESENT_PARAMETERS& parameters);
  bool Lost() const { return status_ != D3D_OK; }
  HRESULT Draw(D3DPRIMITIVETYPE type, uint32_t primitiveCount, const IndexBuffer9* indices,
               uint32_t startIndex, int32_t baseVertex, uint32_t startVertex);

  std::shared_ptr<PoolTracker> tracker_;
  std::unique_ptr<DeviceState> state_;
  Ref<Surface9> backBuffer_;
  Ref<Surface9> depthSurface_;
  Presenter* window_ = nullptr;
  bool inScene_ = false;
  HRESULT status_ = D3D_OK;             // D3D_OK, D3DERR_DEVICELOST or D3DERR_DEVICENOTRESET
  int frame_ = 1;                       // the frame being made, counted from 1
  int lostFrame_ = 0, resetFrame_ = 0;  // device-loss seam; 0 when off
  bool lossDone_ = false;
  std::string dumpDir_;
  std::vector<DrawCall>* recorder_ = nullptr;
};

}  // namespace orv::d3d9
