// A renderer on the software device with a memory presenter and a draw-call
// recorder, for tests that look at batches and pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "device/tests/ShaderAssembler.h"
#include "device/Presenter.h"
#include "renderer/RendererD3D9.h"

class RendererFixture : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }

  // `loss` is the ORV_SIM_DEVICE_LOST schedule, or null for none.
  void Start(const char* loss = nullptr) {
    if (loss)
      setenv("ORV_SIM_DEVICE_LOST", loss, 1);
    else
      unsetenv("ORV_SIM_DEVICE_LOST");
    unsetenv("ORV_FRAME_DUMP");
    renderer_ = std::make_unique<Renderer>();
    renderer_->width = 64;
    renderer_->height = 48;
    renderer_->window = &presenter_;
    ASSERT_TRUE(renderer_->Init());
    unsetenv("ORV_SIM_DEVICE_LOST");
    renderer_->Device()->SetDrawRecorder(&calls_);
  }
  void TearDown() override {
    if (renderer_ && renderer_->Device()) renderer_->Device()->SetDrawRecorder(nullptr);
  }

  // Opens a frame cleared to `background`.
  void Begin(uint32_t background = 0xFF000000u) {
    ASSERT_TRUE(renderer_->BeginScene());
    renderer_->Clear(background);
  }
  uint32_t Pixel(int x, int y) const { return presenter_.Pixel(x, y) & 0xFFFFFFu; }

  orv::d3d9::MemoryPresenter presenter_;
  std::unique_ptr<Renderer> renderer_;
  std::vector<orv::d3d9::DrawCall> calls_;
};

// ps_2_0: oC0 = the texture at t0 times c0, with c0 defined as half grey.
inline std::vector<uint32_t> GreyShader() {
  using namespace shasm;
  Stream s;
  s({Version(2, 0)}).Def(0, 0.5f, 0.5f, 0.5f, 1.f).DclT(0).DclSampler(0);
  s({Ins(TEX, 3), Dst(R, 0), Src(T, 0), Src(S, 0)});
  s({Ins(MUL, 3), Dst(R, 0), Src(R, 0), Src(C, 0)});
  s({Ins(MOV, 2), Dst(OC, 0), Src(R, 0)}).End();
  return s.t;
}

// White halved: 127 or 128 in every channel, whichever way the device rounds.
inline void ExpectGrey(uint32_t rgb) {
  for (int shift : {16, 8, 0}) EXPECT_NEAR(int(rgb >> shift & 0xFF), 127.5, 0.6) << std::hex << rgb;
}
