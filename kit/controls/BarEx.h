#pragma once
// GUI_EX::BarEx: the list of menu items a context menu is built from. Whoever
// wants a menu passes a function that fills a BarEx; the menu measures, draws
// and runs the items. A plain structure: it owns its items (in the order they
// were added) and is filled once per popup.
//
// An item may carry accelerator keys: the first is shown as a hint at the
// right of its row, and RunKey runs the enabled item that has the key, so a
// control's menu function is also its key table.
#include <QFont>
#include <QImage>
#include <QString>
#include <vector>

#include "Event.h"
#include "KeyCodes.h"
#include "LabelEx.h"

namespace GUI_EX {

struct BarEx {
  struct Item {
    LabelEx label;  // text, image, font, ink, enabled flag; its rect is set by each paint
    Upp::Event<> action;
    bool separator = false;        // no text, no image, no action
    std::vector<Upp::dword> keys;  // accelerators; the first is shown
  };

  std::vector<Item> items;

  BarEx& Add(bool enabled, const QString& text, Upp::Event<> action);
  BarEx& Add(bool enabled, const QString& text, const QImage& image, Upp::Event<> action);
  BarEx& Add(const QString& text, Upp::Event<> action) { return Add(true, text, std::move(action)); }
  BarEx& Add(const QString& text, const QImage& image, Upp::Event<> action) {
    return Add(true, text, image, std::move(action));
  }
  BarEx& Separator();
  // Adds an accelerator to the last item.
  BarEx& Key(Upp::dword key);
  // Runs the enabled item that has the key: true when one ran.
  bool RunKey(Upp::dword key);

  // Text width plus 15, or plus the image width plus 19 when the item has an
  // image; an item with a key hint is wider by the hint and a gap.
  int GetItemWidth(int i) const;
  void SetItemFont(int i, const QFont& font, QColor ink);
  // The hint of an item's first key ("Ctrl+Z"), empty without keys.
  QString GetKeyHint(int i) const;
  static constexpr int kKeyGap = 24;  // between the text and the hint
};

// The name of a key as menus show it: "Ctrl+Shift+Z", "Del", "F3".
QString GetKeyDesc(Upp::dword key);

}  // namespace GUI_EX
