// Pixel shaders of the renderer: made from compiled shader files, kept in a
// list until Release, selected for everything drawn afterwards.
#include <cstring>
#include <vector>

#include "base/Exception.h"
#include "RendererD3D9.h"

using namespace orv::d3d9;

PixelShaderHandle* Renderer::CreatePixelShader(const void* bytes, size_t size) {
  // The whole 32-bit tokens of the file, copied so the stream is aligned
  // whatever buffer it came in; bytes after the end token are never read.
  std::vector<uint32_t> tokens(bytes ? size / 4 : 0);
  if (!tokens.empty()) std::memcpy(tokens.data(), bytes, tokens.size() * 4);
  PixelShader9* shader = nullptr;
  if (!device_ || tokens.empty() || Failed(device_->CreatePixelShader(tokens.data(), tokens.size(), &shader)))
    throw Exception("Can't create pixel shader", "Renderer::CreatePixelShader",
                    ".\\Renderer\\Direct3D9\\ShaderD3D9", __LINE__);
  pixelShaders_ = new PixelShaderHandle{shader, pixelShaders_};
  return pixelShaders_;
}

void Renderer::SetPixelShader(PixelShaderHandle* handle) {
  render_batch(false);
  if (device_) device_->SetPixelShader(handle ? handle->shader : nullptr);
}
