// A script file in the temporary folder for as long as the object lives.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class TempScript {
 public:
  explicit TempScript(std::string_view text) {
    static int counter = 0;
    path_ = (std::filesystem::temp_directory_path() /
             ("orv_script_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + ".script"))
                .string();
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~TempScript() { std::filesystem::remove(path_); }
  TempScript(const TempScript&) = delete;
  TempScript& operator=(const TempScript&) = delete;

  const char* path() const { return path_.c_str(); }

 private:
  std::string path_;
};
