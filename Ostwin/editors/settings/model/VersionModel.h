#pragma once
// The Version page's ten rows ("Major" ... "Version") over one VersionInfo it
// owns; every changed value marks the model modified.
#include <array>
#include <string>
#include <string_view>

#include "VersionInfo.h"

namespace ORV {

class VersionModel {
 public:
  static constexpr int kRowCount = 10;
  static const std::array<std::string_view, kRowCount> kRowNames;

  // Rows 0..3 and 9 hold numbers, 4..8 texts.
  static constexpr bool IsNumberRow(int row) { return row < 4 || row == 9; }

  // A damaged entry keeps the values read before the damage, gives the
  // defaults for the rest and returns false; never modified.
  bool Load(std::string_view entry);
  std::string Store() const { return WriteVersionInfo(info_); }
  const VersionInfo& Info() const { return info_; }

  // The value of a row as the table shows it.
  std::string Cell(int row) const;
  // Number rows take a non-negative decimal number and refuse anything else;
  // text rows take any text. False when refused or out of range.
  bool SetCell(int row, const std::string& text);

  bool Modified() const { return modified_; }
  void ClearModified() { modified_ = false; }

 private:
  VersionInfo info_;
  bool modified_ = false;
};

}  // namespace ORV
