// The game content on a renderer over the software device (memory presenter,
// draw-call recorder), a script context with every engine function
// registered as the player registers them, and a log in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "renderer/tests/PngFixture.h"
#include "content/Content.h"
#include "content/ContentFunctions.h"
#include "engine/EngineFunctions.h"
#include "base/Log.h"
#include "engine/tests/NativeCall.h"
#include "device/Presenter.h"
#include "base/tests/TempFolder.h"
#include "gs.h"

// A native's argument: a number or a string.
using Arg = std::variant<float, std::string>;

class ContentFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;

  void SetUp() override {
    unsetenv("ORV_FRAME_DUMP");
    unsetenv("ORV_SIM_DEVICE_LOST");
    ASSERT_TRUE(CreateLogFile(dir_.Path()));
    gsStateClear(&heap_);
    gsStateCreateTables(&heap_);
    context_ = gsNewContext(&heap_);
    RegisterEngineBuiltins(context_);
    renderer_ = std::make_unique<Renderer>();
    renderer_->width = kWidth;
    renderer_->height = kHeight;
    renderer_->window = &presenter_;
    ASSERT_TRUE(renderer_->Init());
    renderer_->Device()->SetDrawRecorder(&calls_);
    CreateContent(renderer_.get(), context_);
  }

  void TearDown() override {
    FreeContent();
    renderer_->Device()->SetDrawRecorder(nullptr);
    renderer_->Release();
    renderer_.reset();
    FreeLog();
    gsFreeContext(context_);
    gsStateFree(&heap_);
  }

  GameContent& content() { return *g_content; }

  // Compiles and runs a script text; its status.
  int Compile(const std::string& text) { return gsCompileString(context_, text.c_str(), "GLOBAL"); }

  // Calls a native as the machine does; the numbers it pushed.
  std::vector<float> Call(gsNativeFunction function, const std::vector<Arg>& args) {
    std::vector<gsValue> cells;
    for (const Arg& a : args) {
      const float* n = std::get_if<float>(&a);
      cells.push_back(n ? gsMakeNumber(*n) : InternedText(&heap_, std::get<std::string>(a).c_str()));
    }
    std::vector<float> results;
    for (gsValue& cell : CallNative(context_, function, cells)) {
      results.push_back(cell.number);
      gsReleaseValue(&heap_, &cell);
    }
    for (gsValue& cell : cells) gsReleaseValue(&heap_, &cell);
    return results;
  }

  // Opens a frame cleared to the colour; CloseFrame presents it.
  void OpenFrame(uint32_t background = 0xFF000000u) {
    ASSERT_TRUE(renderer_->BeginScene());
    renderer_->Clear(background);
  }
  void CloseFrame() { renderer_->EndScene(); }
  uint32_t Pixel(int x, int y) const { return presenter_.Pixel(x, y) & 0xFFFFFFu; }

  // One frame of the game: run the current layer, draw it.
  void GameFrame() {
    LayerFactory::GetSingleton()->RunCurrent();
    DrawLayerFrame(renderer_.get());
  }

  // The log's lines, without the ones before `from`.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::istringstream in(dir_.Read("log.log"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  bool Logged(const std::string& line) const {
    for (const std::string& l : LogLines())
      if (l == line) return true;
    return false;
  }

  // Writes a file into the temporary folder; its path.
  std::string File(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream(dir_.Path() + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return dir_.Path() + name;
  }

  TempFolder dir_;
  gsState heap_{};
  gsContext* context_ = nullptr;
  orv::d3d9::MemoryPresenter presenter_;
  std::unique_ptr<Renderer> renderer_;
  std::vector<orv::d3d9::DrawCall> calls_;
};
