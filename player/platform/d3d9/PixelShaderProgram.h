// A pixel shader of the software device: a token stream validated and decoded
// once at creation into an internal program, then interpreted per pixel.
//
// Invariant: a PixelShaderProgram only exists for a stream that passed every
// check, so running it never reads or writes outside its own registers, the
// caller's constant table (ConstantCount() entries) or the sampler stages the
// stream declared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orv::d3d9 {

// per pixel inputs, interpolated by the rasteriser
struct ShaderInputs {
  float color[2][4];
  float texcoord[8][4];
};  // v0 diffuse, v1 specular (zero), t0..t7 (unused zero)

// The device samples stage `stage` with its states and bound texture; a missing
// texture reads opaque white; out is RGBA 0..1.
class ShaderSampler {
 public:
  virtual void Sample(int stage, const float coord[4], float out[4]) const = 0;

 protected:
  ~ShaderSampler() = default;
};

struct DecodedShader;  // the internal program, private to the implementation

class PixelShaderProgram {
 public:
  // Null when the stream is rejected; `reason` (if given) then says why.
  static std::unique_ptr<PixelShaderProgram> Create(const uint32_t* tokens, size_t tokenCount,
                                                    std::string* reason);
  // False when texkill discards the pixel; otherwise out = oC0.
  // `constants` holds at least ConstantCount() float4 entries.
  bool Run(const ShaderInputs& in, const float (*constants)[4], const ShaderSampler& sampler,
           float out[4]) const;
  // Number of float constants (c#) the program may read from the caller.
  size_t ConstantCount() const;

  ~PixelShaderProgram();
  PixelShaderProgram(const PixelShaderProgram&) = delete;
  PixelShaderProgram& operator=(const PixelShaderProgram&) = delete;

 private:
  explicit PixelShaderProgram(std::unique_ptr<DecodedShader> program);
  std::unique_ptr<DecodedShader> program_;
};

}  // namespace orv::d3d9
