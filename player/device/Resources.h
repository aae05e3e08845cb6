// The resources of the software device: textures, surfaces, vertex and index
// buffers and pixel shaders. Each is reference counted (Unknown) and owns its
// memory. Resources in the default pool are counted by the device that made
// them, because a device reset is refused while any of them is alive.
#pragma once

#include <memory>
#include <vector>

#include "Types.h"
#include "Unknown.h"

namespace orv::d3d9 {

class PixelShaderProgram;

// Colour surfaces and textures keep this many unused 32-bit values past their
// last pixel, so the span kernel may gather texel pairs past a texture's end.
constexpr size_t kPadding = 8;

// Shared between a device and its resources, so resources may outlive the
// device that made them.
struct PoolTracker {
  int defaultPoolObjects = 0;
};

class PooledResource : public Unknown {
 protected:
  PooledResource(std::shared_ptr<PoolTracker> tracker, D3DPOOL pool);
  ~PooledResource() override;

 public:
  D3DPOOL Pool() const { return pool_; }

 private:
  std::shared_ptr<PoolTracker> tracker_;
  D3DPOOL pool_;
};

// A surface the device renders to: the back buffer (32-bit pixels) or the
// depth buffer (16-bit depths). Only the device writes it; fetching it with
// GetRenderTarget / GetDepthStencilSurface adds a reference that must be
// released before a reset.
class Surface9 : public Unknown {
 public:
  Surface9(uint32_t width, uint32_t height, D3DFORMAT format);
  HRESULT GetDesc(D3DSURFACE_DESC* desc) const;

  uint32_t Width() const { return width_; }
  uint32_t Height() const { return height_; }
  D3DFORMAT Format() const { return format_; }
  uint32_t* Pixels() { return pixels_.data(); }
  const uint32_t* Pixels() const { return pixels_.data(); }
  uint16_t* Depths() { return depths_.data(); }

 private:
  uint32_t width_, height_;
  D3DFORMAT format_;
  std::vector<uint32_t> pixels_;  // colour surfaces: width * height, rows from the top
  std::vector<uint16_t> depths_;  // depth surfaces: width * height
};

// A one-level 32-bit texture (A8R8G8B8 or X8R8G8B8), rows from the top,
// tightly packed (pitch = width * 4).
class Texture9 : public PooledResource {
 public:
  Texture9(std::shared_ptr<PoolTracker> tracker, uint32_t width, uint32_t height, D3DFORMAT format,
           D3DPOOL pool);

  uint32_t GetLevelCount() const { return 1; }
  HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) const;
  // Only the whole level can be locked (rect must be null); one lock at a time.
  HRESULT LockRect(uint32_t level, D3DLOCKED_RECT* locked, const D3DRECT* rect, uint32_t flags);
  HRESULT UnlockRect(uint32_t level);

  uint32_t Width() const { return width_; }
  uint32_t Height() const { return height_; }
  D3DFORMAT Format() const { return format_; }
  const uint32_t* Texels() const { return texels_.data(); }
  // Every texel is opaque (alpha 255, or a format without alpha), as of the
  // last unlock.
  bool Opaque() const { return opaque_; }

 private:
  uint32_t width_, height_;
  D3DFORMAT format_;
  bool locked_ = false;
  bool opaque_;
  std::vector<uint32_t> texels_;
};

// Vertex and index buffers: plain bytes; one lock at a time. A draw call reads
// the buffer when it is made, so writing after the call does not change it.
class Buffer9 : public PooledResource {
 public:
  // offset and size in bytes; size 0 locks from offset to the end.
  HRESULT Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
  HRESULT Unlock();

  uint32_t Size() const { return static_cast<uint32_t>(bytes_.size()); }
  bool Locked() const { return locked_; }
  const uint8_t* Bytes() const { return bytes_.data(); }

 protected:
  Buffer9(std::shared_ptr<PoolTracker> tracker, uint32_t size, D3DPOOL pool);

 private:
  bool locked_ = false;
  std::vector<uint8_t> bytes_;
};

class VertexBuffer9 : public Buffer9 {
 public:
  VertexBuffer9(std::shared_ptr<PoolTracker> tracker, uint32_t size, uint32_t fvf, D3DPOOL pool);
  uint32_t Fvf() const { return fvf_; }

 private:
  uint32_t fvf_;
};

class IndexBuffer9 : public Buffer9 {
 public:
  IndexBuffer9(std::shared_ptr<PoolTracker> tracker, uint32_t size, D3DPOOL pool);
  const uint16_t* Indices() const { return reinterpret_cast<const uint16_t*>(Bytes()); }
};

// A validated pixel shader; survives device resets.
class PixelShader9 : public Unknown {
 public:
  explicit PixelShader9(std::unique_ptr<PixelShaderProgram> program);
  ~PixelShader9() override;
  const PixelShaderProgram& Program() const { return *program_; }

 private:
  std::unique_ptr<PixelShaderProgram> program_;
};

}  // namespace orv::d3d9
