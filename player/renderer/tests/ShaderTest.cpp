// Pixel shaders through the renderer: selection mid-frame and across frames,
// and the exception for every stream the device refuses.
#include <cstring>
#include <string>

#include "base/Exception.h"
#include "RendererFixture.h"

using namespace shasm;

namespace {

// Builds pixel shaders from GreyShader's token stream, passed as bytes (four per token), and
// selects them with SetPixelShader. One test shows a selection applies to draws after it, lasts
// into later frames, and ends with nullptr. The other feeds damaged streams that must raise and
// stay out of PixelShaderList, while bytes after the end token are ignored.
class ShaderTest : public RendererFixture {};

TEST_F(ShaderTest, TextureTimesConstantHalvesAWhiteQuadFromItsSelectionOn) {
  const std::vector<uint32_t> grey = GreyShader();
  // A successful creation makes the shader the head of PixelShaderList.
  PixelShaderHandle* shader = renderer_->CreatePixelShader(grey.data(), grey.size() * 4);
  EXPECT_EQ(renderer_->PixelShaderList(), shader);
  Texture9* white = renderer_->TextureCreate(4, 4);
  auto* texels = static_cast<uint32_t*>(renderer_->TextureLock(white, false));
  // All-white opaque texels make the grey from the shader easy to tell from the unshaded white.
  for (int i = 0; i < 16; ++i) texels[i] = 0xFFFFFFFFu;
  white->UnlockRect(0);

  Begin();
  // The quad drawn before SetPixelShader stays white, so selection takes effect only for draws
  // after it.
  renderer_->RenderTexture(white, 0xFFFFFFFFu, 0, 0);  // before: white
  renderer_->SetPixelShader(shader);
  renderer_->RenderTexture(white, 0xFFFFFFFFu, 10, 0);  // after: grey
  renderer_->EndScene();
  EXPECT_EQ(Pixel(1, 1), 0xFFFFFFu);
  ExpectGrey(Pixel(11, 1));

  Begin();  // the selection persists into the next frame
  renderer_->RenderTexture(white, 0xFFFFFFFFu, 20, 0);
  renderer_->SetPixelShader(nullptr);
  renderer_->RenderTexture(white, 0xFFFFFFFFu, 30, 0);
  renderer_->EndScene();
  ExpectGrey(Pixel(21, 1));
  EXPECT_EQ(Pixel(31, 1), 0xFFFFFFu);
  renderer_->TextureFree(white);
}

TEST_F(ShaderTest, RefusedStreamsRaiseCantCreatePixelShader) {
  std::vector<uint32_t> noEnd = GreyShader();
  noEnd.pop_back();
  std::vector<uint32_t> badVersion = GreyShader();
  // Only the version token is replaced; the rest of the stream stays valid.
  badVersion[0] = Version(3, 0);
  std::vector<uint32_t> undeclaredSampler = GreyShader();
  undeclaredSampler[undeclaredSampler.size() - 9] = Src(S, 5);  // texld's sampler operand
  std::vector<uint32_t> readOnly = GreyShader();
  readOnly[readOnly.size() - 3] = Dst(C, 0);  // mov c0, r0
  const std::vector<uint32_t> whole = GreyShader();
  const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 's', 'h'};
  struct Case {
    const char* name;
    const void* bytes;
    size_t size;
  };
  // "empty file" passes a non-null pointer with size 0; "partial token" drops the last byte,
  // leaving the final token incomplete.
  const Case cases[] = {
      {"no bytes", nullptr, 0},
      {"empty file", text.data(), 0},
      {"text", text.data(), text.size()},
      {"partial token", whole.data(), whole.size() * 4 - 1},
      {"missing end token", noEnd.data(), noEnd.size() * 4},
      {"ps_3_0", badVersion.data(), badVersion.size() * 4},
      {"undeclared sampler", undeclaredSampler.data(), undeclaredSampler.size() * 4},
      {"write to a constant", readOnly.data(), readOnly.size() * 4},
  };
  for (const Case& c : cases) {
    try {
      renderer_->CreatePixelShader(c.bytes, c.size);
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Error(), "Can't create pixel shader") << c.name;
      EXPECT_EQ(e.Function(), "Renderer::CreatePixelShader");
      EXPECT_EQ(e.File(), ".\\Renderer\\Direct3D9\\ShaderD3D9");
    }
  }
  // No refused stream is added to the shader list.
  EXPECT_EQ(renderer_->PixelShaderList(), nullptr);

  // Bytes after the end token are never read, whole tokens or not.
  std::vector<uint8_t> padded(whole.size() * 4 + 7, 0xAB);
  // The 7 extra bytes are one whole token and three loose bytes, all after the copied end token.
  std::memcpy(padded.data(), whole.data(), whole.size() * 4);
  EXPECT_NE(renderer_->CreatePixelShader(padded.data(), padded.size()), nullptr);
}

}  // namespace
