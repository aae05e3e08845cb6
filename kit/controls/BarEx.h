#pragma once
// GUI_EX::BarEx: the list of menu items a context menu is built from. Whoever
// wants a menu passes a function that fills a BarEx; the menu measures, draws
// and runs the items. A plain structure: it owns its items (in the order they
// were added) and is filled once per popup.
#include <QFont>
#include <QImage>
#include <QString>
#include <vector>

#include "Event.h"
#include "LabelEx.h"

namespace GUI_EX {

struct BarEx {
  struct Item {
    LabelEx label;  // text, image, font, ink, enabled flag; its rect is set by each paint
    Upp::Event<> action;
    bool separator = false;  // no text, no image, no action
  };

  std::vector<Item> items;

  BarEx& Add(bool enabled, const QString& text, Upp::Event<> action);
  BarEx& Add(bool enabled, const QString& text, const QImage& image, Upp::Event<> action);
  BarEx& Add(const QString& text, Upp::Event<> action) { return Add(true, text, std::move(action)); }
  BarEx& Add(const QString& text, const QImage& image, Upp::Event<> action) {
    return Add(true, text, image, std::move(action));
  }
  BarEx& Separator();

  // Text width plus 15, or plus the image width plus 19 when the item has an
  // image.
  int GetItemWidth(int i) const;
  void SetItemFont(int i, const QFont& font, QColor ink);
};

}  // namespace GUI_EX
