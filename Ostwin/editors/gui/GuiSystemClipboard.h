#pragma once
// The system clipboard under the designer's private format "gui", so that
// controls copied in one running editor paste in another. The bytes are the
// "gui" clipboard codec's; whatever is read back is untrusted and goes
// through that codec's reader. Plain functions over the application's
// clipboard.
#include <QString>
#include <optional>
#include <string>

namespace ORV::GUIEDITOR {

// The MIME name under which the format travels: where the system's
// clipboard names its formats, Qt puts the data there as the format "gui"
// itself; elsewhere it is the target name.
QString GuiClipboardMime();

// Empties the clipboard, then puts the bytes on it.
void PutGuiClipboard(const std::string& bytes);
// Nothing when the clipboard holds no "gui" data.
std::optional<std::string> GetGuiClipboard();
bool HasGuiClipboard();

}  // namespace ORV::GUIEDITOR
