/*
 * Implements the software device's resources. Each default-pool texture or buffer adds one to its
 * shared tracker's count for as long as it lives. Surfaces hold either 16-bit depths or padded
 * 32-bit pixels, chosen by format. Textures and buffers give out their storage through one lock at
 * a time, and unlocking a texture rescans its texels to refresh its opaque flag.
 */
#include "Resources.h"

#include "PixelShaderProgram.h"

namespace orv::d3d9 {

PooledResource::PooledResource(std::shared_ptr<PoolTracker> tracker, D3DPOOL pool)
    : tracker_(std::move(tracker)), pool_(pool) {
  if (pool_ == D3DPOOL_DEFAULT) ++tracker_->defaultPoolObjects;
}

PooledResource::~PooledResource() {
  if (pool_ == D3DPOOL_DEFAULT) --tracker_->defaultPoolObjects;
}

Surface9::Surface9(uint32_t width, uint32_t height, D3DFORMAT format)
    : width_(width), height_(height), format_(format) {
  const size_t count = static_cast<size_t>(width) * height;
  // D16 surfaces start every depth at 0xFFFF, the largest 16-bit value, and get no padding; every
  // other format gets count + kPadding zeroed pixels.
  if (format == D3DFMT_D16)
    depths_.assign(count, 0xFFFF);
  else
    pixels_.assign(count + kPadding, 0);
}

HRESULT Surface9::GetDesc(D3DSURFACE_DESC* desc) const {
  if (!desc) return D3DERR_INVALIDCALL;
  *desc = {format_, 0, D3DPOOL_DEFAULT, width_, height_};
  return D3D_OK;
}

Texture9::Texture9(std::shared_ptr<PoolTracker> tracker, uint32_t width, uint32_t height, D3DFORMAT format,
                   D3DPOOL pool)
    : PooledResource(std::move(tracker), pool),
      width_(width),
      height_(height),
      format_(format),
      opaque_(format == D3DFMT_X8R8G8B8),
      texels_(static_cast<size_t>(width) * height + kPadding, 0) {}

HRESULT Texture9::GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) const {
  if (level != 0 || !desc) return D3DERR_INVALIDCALL;
  *desc = {format_, 0, Pool(), width_, height_};
  return D3D_OK;
}

HRESULT Texture9::LockRect(uint32_t level, D3DLOCKED_RECT* locked, const D3DRECT* rect, uint32_t) {
  if (level != 0 || !locked || rect || locked_) return D3DERR_INVALIDCALL;
  locked_ = true;
  // Rows are tightly packed 32-bit texels, so a 64-texel-wide texture reports a pitch of 256
  // bytes.
  locked->Pitch = static_cast<int32_t>(width_ * 4);
  locked->pBits = texels_.data();
  return D3D_OK;
}

HRESULT Texture9::UnlockRect(uint32_t level) {
  if (level != 0 || !locked_) return D3DERR_INVALIDCALL;
  locked_ = false;
  uint32_t alphas = 0xFF000000u;
  // ANDing the texels with 0xFF000000 leaves that value only if every alpha byte is 0xFF; one
  // texel with alpha 0x80 leaves 0x80000000. The loop stops before the padding.
  for (size_t i = 0; i < static_cast<size_t>(width_) * height_; ++i) alphas &= texels_[i];
  opaque_ = format_ == D3DFMT_X8R8G8B8 || alphas == 0xFF000000u;
  return D3D_OK;
}

Buffer9::Buffer9(std::shared_ptr<PoolTracker> tracker, uint32_t size, D3DPOOL pool)
    : PooledResource(std::move(tracker), pool), bytes_(size, 0) {}

HRESULT Buffer9::Lock(uint32_t offset, uint32_t size, void** data, uint32_t) {
  // Testing offset first keeps bytes_.size() - offset from wrapping. For a 100-byte buffer, offset
  // 90 with size 20 is refused.
  if (!data || locked_ || offset > bytes_.size() || size > bytes_.size() - offset) return D3DERR_INVALIDCALL;
  locked_ = true;
  *data = bytes_.data() + offset;
  return D3D_OK;
}

HRESULT Buffer9::Unlock() {
  if (!locked_) return D3DERR_INVALIDCALL;
  locked_ = false;
  return D3D_OK;
}

VertexBuffer9::VertexBuffer9(std::shared_ptr<PoolTracker> tracker, uint32_t size, uint32_t fvf, D3DPOOL pool)
    : Buffer9(std::move(tracker), size, pool), fvf_(fvf) {}

IndexBuffer9::IndexBuffer9(std::shared_ptr<PoolTracker> tracker, uint32_t size, D3DPOOL pool)
    : Buffer9(std::move(tracker), size, pool) {}

PixelShader9::PixelShader9(std::unique_ptr<PixelShaderProgram> program) : program_(std::move(program)) {}
PixelShader9::~PixelShader9() = default;

}  // namespace orv::d3d9
