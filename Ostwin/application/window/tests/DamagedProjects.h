#pragma once
// Project files that do not open, as a person meets them, each with the
// line its message says why with: the sample project cut after its first
// 800 bytes (a copy or a download that stopped), the sample as a newer
// version writes it, and a file whose one script claims 50 MB that it does
// not hold.
#include <gtest/gtest.h>

#include <bytestream.h>

#include <string>
#include <vector>

#include "CraftedFiles.h"
#include "projectfile/FileBytes.h"

namespace ORV::testing {

struct DamagedProject {
  const char* name;  // a file name of its own
  std::string bytes;
  std::string why;  // the message's line after the path and " Error file"
};

inline std::vector<DamagedProject> DamagedProjects() {
  const std::string sample = ReadFileBytes(ORV_SAMPLE_PROJECT).value_or("");
  EXPECT_GT(sample.size(), 800u);
  // The signature, the version and the body's length: 0xFF and 32 bits.
  const std::size_t head = 3 + 2 + 5, cut = 800;
  std::string newer = sample;
  newer[3] = 2;

  const std::string text = "a = 1;";
  std::string container = CraftedContainer({.scripts = {{"s", text}}});
  GUI_EX::ByteWriter claim;
  claim.Put8(0xFF);
  claim.Put32(50'000'000);
  container.replace(container.find(char(text.size()) + text), 1, claim.Take());

  return {
      {"truncated.orv", sample.substr(0, cut),
       "This file is truncated: its header announces " + std::to_string(sample.size() - head) +
           " bytes of project, and only " + std::to_string(cut - head) + " follow."},
      {"newer.orv", newer,
       "This file was made by a newer version of Orvane: it is a version 2 project file, and this editor "
       "opens up to version 1."},
      {"claims.orv", ProjectFile(container),
       "This file is damaged: a length or count in it claims more than the file holds."},
  };
}

}  // namespace ORV::testing
