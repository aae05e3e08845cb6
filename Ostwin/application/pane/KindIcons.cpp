/*
 * Maps a page number or an Other-row number to an editor icon through two fixed tables of getter
 * functions. Every lookup passes the same range check first, so an out-of-range number gives a
 * null QImage rather than an index outside a table. The tables hold getters, not images, so an
 * icon is fetched only when a caller asks for it.
 */
#include "KindIcons.h"

#include "EditorImg.h"
#include "model/ResourceKind.h"

namespace ORV {

namespace {

using Getter = QImage (*)();

// Two getters per page: list for the pane's rows, small for menus and tabs. Pages 2, 3, 8 and 9
// use one getter for both.
struct Icons {
  Getter list, small;
};

// By page.
constexpr std::array<Icons, 10> kKindIcons{{{EditorImg::Bimage, EditorImg::m_image},
                                            {EditorImg::Bsprite, EditorImg::m_sprite},
                                            {EditorImg::m_animation, EditorImg::m_animation},
                                            {EditorImg::m_particle, EditorImg::m_particle},
                                            {EditorImg::Bfont, EditorImg::m_font},
                                            {EditorImg::Bsound, EditorImg::m_sound},
                                            {EditorImg::Bscript, EditorImg::m_script},
                                            {EditorImg::Bobject, EditorImg::m_object},
                                            {EditorImg::m_layer, EditorImg::m_layer},
                                            {EditorImg::info, EditorImg::info}}};

// By Other entry: pictures of what each settings page is about.
constexpr std::array<Getter, 10> kOtherIcons{
    EditorImg::Colors, EditorImg::Bscript, EditorImg::info,        EditorImg::os,     EditorImg::icon,
    EditorImg::Grid,   EditorImg::Bfont,   EditorImg::icon_button, EditorImg::Bimage, EditorImg::m_plugin};

// Both tables are indexed after this check alone, and each holds ten entries, so kKindCount must
// not exceed ten for the lookups to stay inside them.
bool InTable(int i) { return i >= 0 && i < kKindCount; }

}  // namespace

QImage KindListIcon(int page) { return InTable(page) ? kKindIcons[std::size_t(page)].list() : QImage(); }
QImage KindSmallIcon(int page) { return InTable(page) ? kKindIcons[std::size_t(page)].small() : QImage(); }
// Other rows share the page bound: entry 3 calls the fourth getter of kOtherIcons, and entry -1
// gives a null image.
QImage OtherRowIcon(int entry) { return InTable(entry) ? kOtherIcons[std::size_t(entry)]() : QImage(); }

}  // namespace ORV
