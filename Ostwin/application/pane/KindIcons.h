#pragma once
// The kinds' icons by page 0..9, from the editor's icon list: the list icon
// that the pane's rows show where an item has no picture of its own, the
// small icon of the outlook bar, the "Create" tab and the context menu, and
// the icons of the Other page's fixed rows. Plain functions over the shared
// icon list (made on first use); nothing is owned here.
#include <QImage>
#include <array>

namespace ORV {

QImage KindListIcon(int page);
QImage KindSmallIcon(int page);

// The fixed rows of the Other page, in entry order.
inline constexpr std::array<const char*, 10> kOtherRows{
    "Colors",     "Static",   "Game Info",   "Game Setting", "Version",
    "Statistics", "Language", "GUI Creator", "GUI Theme",    "Plug-In"};
QImage OtherRowIcon(int entry);

}  // namespace ORV
