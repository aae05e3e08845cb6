// The two image lists of the kit and their registry.
#include "DEF.h"
#include "GUI_EX_O2010B.h"

namespace {

// Each manifest row becomes {name, width, height}, in the same order as the Index enums built from
// the same macros.
#define KITLOOK_X(name, w, h) {#name, w, h},
const GUI_EX::ImageList::Entry skinEntries[] = {KITLOOK_SKIN_IMAGES(KITLOOK_X)};
const GUI_EX::ImageList::Entry defEntries[] = {KITLOOK_DEF_IMAGES(KITLOOK_X)};
#undef KITLOOK_X

// These checks stop the build if a table's length and its enum's COUNT differ.
static_assert(std::size(skinEntries) == GUI_EX_O2010B::COUNT);
static_assert(std::size(defEntries) == DEF::COUNT);

}  // namespace

const GUI_EX::ImageList& GUI_EX_O2010B::List() {
  // The ids 1 here and 2 for DEF become the green channel of each list's test colours, so probes
  // tell the lists apart.
  static const GUI_EX::ImageList list("GUI_EX_O2010B", skinEntries, COUNT, 1);
  return list;
}

const GUI_EX::ImageList& DEF::List() {
  static const GUI_EX::ImageList list("DEF", defEntries, COUNT, 2);
  return list;
}

const GUI_EX::ImageList* GUI_EX::FindImageList(std::string_view name) {
  for (const ImageList* list : {&GUI_EX_O2010B::List(), &DEF::List()})
    if (name == list->Name()) return list;
  return nullptr;
}
