#pragma once
// What the dialog tests share: an 8 x 8 fixture, values typed into fields
// and mouse clicks as a user gives them (real Qt events), and a modal run
// that a script drives instead of a person.
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "EditIntExt.h"
#include "MouseInput.h"
#include "TopWindowEx.h"

namespace ORV::testing {

// Every pixel different; alpha from 0 to 255; pixel (1, 0) is the opaque
// colour (10, 20, 30) and pixel (2, 0) is opaque black.
inline QImage Fixture() {
  QImage img(8, 8, QImage::Format_RGBA8888);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      uchar* p = img.scanLine(y) + 4 * x;
      p[0] = uchar(x * 33 + y * 3);
      p[1] = uchar(y * 31 + x * 2);
      p[2] = uchar((x + y) * 17);
      p[3] = uchar(x == 0 && y == 0 ? 0 : 255 - ((x * 11 + y * 29) % 256) / 2);
    }
  const uchar special[2][4] = {{10, 20, 30, 255}, {0, 0, 0, 255}};
  for (int i = 0; i < 2; ++i) std::copy(special[i], special[i] + 4, img.scanLine(0) + 4 * (i + 1));
  return img;
}

// Replaces the field's text by typing the value, key by key.
inline void TypeInto(GUI_EX::EditIntExt& field, const QString& text) {
  field.Line().selectAll();
  QTest::keyClick(&field.Line(), Qt::Key_Delete);
  QTest::keyClicks(&field.Line(), text);
}
inline void TypeInto(GUI_EX::EditIntExt& field, int value) { TypeInto(field, QString::number(value)); }

using kittest::ClickOn;

// Shows the window with its layout done, as a user would see it.
inline void Show(GUI_EX::TopWindowEx& w) {
  w.show();
  w.SyncLayout();
}

// Runs the dialog modally; `script` plays the user inside the run. The
// result is the run's exit code.
inline int RunScripted(GUI_EX::TopWindowEx& dialog, const std::function<void()>& script) {
  kittest::ScopedModalDriver driver([&](Upp::Ctrl& w) {
    static_cast<GUI_EX::TopWindowEx&>(w).SyncLayout();
    script();
  });
  return dialog.Execute();
}

}  // namespace ORV::testing
