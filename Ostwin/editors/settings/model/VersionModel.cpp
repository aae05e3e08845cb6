/*
 * Maps the Version page's ten table rows onto one VersionInfo. Cell formats a row for display, and
 * SetCell parses a row's text and stores it. The model is marked modified only when a stored value
 * actually changes.
 */
#include "VersionModel.h"

#include <charconv>

namespace ORV {

const std::array<std::string_view, VersionModel::kRowCount> VersionModel::kRowNames{
    "Major",   "Minor",     "Release",     "Build", "Company",
    "Product", "Copyright", "Description", "Autor", "Version"};

bool VersionModel::Load(std::string_view entry) {
  modified_ = false;
  bool whole = false;
  info_ = ReadVersionInfoReadable(entry, whole);
  return whole;
}

namespace {

// The number field of a number row (const or not, as the info is).
template <class Info>
auto& NumberOf(Info& info, int row) {
  // This is only called for number rows, so any row past 3 here is row 9, the version.
  return row == 0   ? info.major
         : row == 1 ? info.minor
         : row == 2 ? info.release
         : row == 3 ? info.build
                    : info.version;
}

}  // namespace

std::string VersionModel::Cell(int row) const {
  if (row < 0 || row >= kRowCount) return {};
  if (IsNumberRow(row)) return std::to_string(NumberOf(info_, row));
  // Text rows 4..8 map to texts[0..4].
  return info_.texts[std::size_t(row - 4)];
}

bool VersionModel::SetCell(int row, const std::string& text) {
  if (row < 0 || row >= kRowCount) return false;
  if (IsNumberRow(row)) {
    // The page's integer fields hold non-negative 32-bit signed numbers.
    std::int32_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // A parse error, trailing characters or a negative number is refused. For example, "3e" stops
    // at 'e' and fails the end check, and any value above 2147483647 overflows int32 and fails the
    // parse.
    if (ec != std::errc{} || end != text.data() + text.size() || v < 0) return false;
    std::uint32_t& n = NumberOf(info_, row);
    if (n != std::uint32_t(v)) modified_ = true;
    n = std::uint32_t(v);
    return true;
  }
  std::string& s = info_.texts[std::size_t(row - 4)];
  if (s != text) modified_ = true;
  s = text;
  return true;
}

}  // namespace ORV
