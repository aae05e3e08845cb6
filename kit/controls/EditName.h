#pragma once
// GUI_EX::EditName: the one-line field a list view lays over an item's name
// while the user renames it. A plain QLineEdit (the text editing is Qt's)
// with the kit's thin border drawn around it; Enter runs WhenEnter and
// losing the focus ends its owner's rename. The list view holds it by value
// as a hidden Qt child and sets `owner` once; the field never outlives it.
#include <QLineEdit>

#include "Event.h"

namespace GUI_EX {

class ListView;

class EditName : public QLineEdit {
 public:
  EditName();

  ListView* owner = nullptr;
  Upp::Event<> WhenEnter;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace GUI_EX
