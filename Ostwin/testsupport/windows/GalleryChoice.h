#pragma once
// A ribbon gallery's item chosen as a person chooses it: clicked where it
// shows in the gallery's row or, when its row is scrolled out of sight, in
// the whole gallery opened with the gallery's expand button. Every click is
// a real press and release at the control's place in the window, so an
// item that cannot be clicked (hidden, disabled, covered, on another ribbon
// tab) is not chosen.
#include <gtest/gtest.h>

#include <cstddef>

#include "MouseInput.h"
#include "RibbonPaletteButton.h"

namespace ORV::testing {

inline void ChooseInGallery(QWidget& window, GUI_EX::RibbonPaletteButton& gallery, int index) {
  GUI_EX::ButtonEx& item = *gallery.items.at(std::size_t(index));
  const QRect itemsArea(0, 0, gallery.width() - GUI_EX::RibbonPaletteButton::kButtonWidth, gallery.height());
  if (itemsArea.contains(item.geometry())) {
    kittest::ClickOn(window, item);
    return;
  }
  kittest::ClickOn(window, gallery.expand);
  GUI_EX::PaletteButtonPopUp& popup = gallery.popup;
  ASSERT_TRUE(popup.open && popup.isVisible()) << "the gallery's expand button opens the whole gallery";
  GUI_EX::ButtonEx& shown = *popup.items.at(std::size_t(index));
  kittest::MouseInput in(popup);
  const QPoint at = shown.mapTo(&popup, shown.rect().center());
  in.Move(at);
  in.Click(at);
}

}  // namespace ORV::testing
