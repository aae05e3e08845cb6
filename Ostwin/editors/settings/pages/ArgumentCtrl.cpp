/*
 * Paints a function declaration as one line of text on white: the return type in orange, the name
 * in bold blue, then the argument types in parentheses. The cell control paints its own copy of a
 * declaration through the same routine.
 */
#include "ArgumentCtrl.h"

#include "Draw.h"
#include "DrawHelpers.h"
#include "Font.h"
#include "ShownText.h"

namespace ORV {

void ArgumentCtrl::Paint(Upp::Draw& w) { PaintDeclaration(w, QRect(QPoint(0, 0), GetSize()), decl); }

void PaintDeclaration(Upp::Draw& w, const QRect& r, const FunctionDeclaration& decl) {
  w.DrawRect(r, Qt::white);
  // With an empty name only the white background is drawn.
  if (decl.name.empty()) return;
  const QFont plain = Upp::StdFont();
  const QFont bold = Upp::StdFontBold();
  const QColor orange(255, 85, 0), blue(0, 0, 255), black(0, 0, 0);
  // Centres the text vertically, for example a 22-pixel row with a 16-pixel font puts y 3 pixels
  // below the top.
  const int y = r.y() + (r.height() - Upp::GetFontHeight(plain)) / 2;
  int x = r.x();
  // Each piece starts where the previous one ended, because x moves on by the width of the text
  // just drawn.
  auto put = [&](const QString& text, const QFont& font, QColor ink) {
    w.DrawText(x, y, text, font, ink);
    x += GUI_EX::GetTextWidth(font, text);
  };
  put(QString::fromLatin1(TypeWord(decl.returnType)), plain, orange);
  put(QStringLiteral(" ") + GUI_EX::ShownText(decl.name), bold, blue);
  put(QStringLiteral("("), plain, black);
  for (std::size_t i = 0; i < decl.args.size(); ++i) {
    // The separator comes only before the second and later arguments.
    if (i) put(QStringLiteral(", "), plain, black);
    put(QString::fromLatin1(TypeWord(decl.args[i])), plain, orange);
  }
  put(QStringLiteral(")"), plain, black);
}

}  // namespace ORV
