/*
 * Encodes a list of control records into the "gui" bytes and decodes them back. Malformed input is
 * rejected as a whole rather than read in part.
 */
#include "GuiClipboard.h"

#include <bytestream.h>

namespace ORV::GUIEDITOR {

namespace {
// Kind, id, lock, four edges and the shortest text's length byte.
constexpr std::size_t kMinRecordSize = 4 + 4 + 1 + 4 * 4 + 1;
}  // namespace

std::optional<std::string> WriteGuiClipboard(const std::vector<GuiControlRecord>& controls) {
  if (controls.empty()) return std::nullopt;
  GUI_EX::ByteWriter w;
  // The count is stored minus one, which is why an empty list has no encoding.
  w.Put32(static_cast<std::uint32_t>(controls.size() - 1));
  for (const GuiControlRecord& c : controls) {
    w.Put32(static_cast<std::uint32_t>(c.kind));
    w.Put32(static_cast<std::uint32_t>(c.id));
    w.Put8(c.lock ? 1 : 0);
    for (int v : {c.rect.left, c.rect.top, c.rect.right, c.rect.bottom})
      w.Put32(static_cast<std::uint32_t>(v));
    w.PutPackedString(c.text);
  }
  return w.Take();
}

std::optional<std::vector<GuiControlRecord>> ReadGuiClipboard(std::string_view bytes) {
  GUI_EX::ByteReader r(bytes);
  // Widened to 64 bits so that 0xFFFFFFFF + 1 does not wrap to 0.
  const std::uint64_t count = std::uint64_t{r.Get32()} + 1;
  // Each record takes at least 26 bytes, so 52 remaining bytes allow at most 2 records; a larger
  // count is refused before the loop starts.
  if (!r.Ok() || count > r.Remaining() / kMinRecordSize) return std::nullopt;
  std::vector<GuiControlRecord> controls;
  for (std::uint64_t i = 0; i < count; ++i) {
    GuiControlRecord c;
    c.kind = r.GetI32();
    c.id = r.GetI32();
    c.lock = r.Get8() != 0;
    const int left = r.GetI32(), top = r.GetI32(), right = r.GetI32(), bottom = r.GetI32();
    // Out-of-range edges are clamped rather than refused.
    c.rect = ClampEdges({left, top, right, bottom});
    c.text = r.GetPackedString();
    // Checked once per record, after all of its fields are read; one unknown kind rejects the
    // whole data.
    if (!r.Ok() || GuiKindName(c.kind) == nullptr) return std::nullopt;
    controls.push_back(std::move(c));
  }
  // Bytes left after the last record count as damage too.
  if (!r.AtEnd()) return std::nullopt;
  return controls;
}

}  // namespace ORV::GUIEDITOR
