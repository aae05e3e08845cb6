#pragma once
// ORV::EditorConfig: the editor's own state between runs, kept in
// "config.cfg" in the configuration folder: the left pane's splitter, the
// ribbon's state (every control in it, in the kit's child order) and the
// recent project list. Nothing else is stored: no window geometry, page or
// zoom values.
//
// Ownership: it holds references to the main window's splitter, ribbon and
// recent list, which must outlive it; it owns nothing.
//
// The main window reads the file once, after it is fully built (read during
// construction the ribbon's controls would not line up with what was
// written), and writes it on every close that ends the window. A read is
// whole or nothing: a file that is missing, damaged, of a later version or
// of another window's layout leaves the splitter, the ribbon and the recent
// list exactly as they were.
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Stream.h"

namespace Upp {
class Ctrl;
}
namespace GUI_EX {
class SplitterFrameEx;
}

namespace ORV {

class EditorConfig {
 public:
  static constexpr std::uint32_t kVersion = 2;
  // The recent list's count is 16 bits: only the newest this many are kept.
  static constexpr std::size_t kMaxRecent = 0xFFFF;
  // A larger file is no configuration of ours and is not read.
  static constexpr qint64 kMaxFileBytes = 64LL << 20;

  EditorConfig(GUI_EX::SplitterFrameEx& leftFrame, Upp::Ctrl& ribbon, std::vector<std::string>& recent);

  // The whole file for the current state.
  std::string Store();
  // Applies a whole file; false (and nothing changed) when it does not read
  // back whole. Loaded recent paths are appended to the list, oldest first.
  bool Load(std::string_view file);

  // Writes Store() atomically (the old file stays whole on any failure),
  // creating the folder; false when it could not be written.
  bool Write(const QString& path);
  // Load() of the file at `path`; false when it is missing or unreadable.
  bool Read(const QString& path);

  // "config.cfg" in the application's configuration folder.
  static QString DefaultPath();

  // The payload codec, one function for both directions: the packed
  // version, the splitter's record, the ribbon's controls, then the recent
  // paths (16-bit count, PackedStrings). Loading, the paths go to `recent`
  // and a later version fails the stream.
  static void Serialize(Upp::Stream& s, GUI_EX::SplitterFrameEx& leftFrame, Upp::Ctrl& ribbon,
                        std::vector<std::string>& recent);

 private:
  GUI_EX::SplitterFrameEx& leftFrame_;
  Upp::Ctrl& ribbon_;
  std::vector<std::string>& recent_;
};

}  // namespace ORV
