#pragma once
// ORV::ArgumentCtrl: the cell of a plug-in's function list that shows one
// declaration: "string abcd(real, string)" with the types in orange, the name
// in bold blue and the punctuation in black, on white. Holds a copy of the
// declaration; owned by its function list.
#include "Ctrl.h"
#include "PlugInDeclarations.h"

namespace ORV {

class ArgumentCtrl : public Upp::Ctrl {
 public:
  FunctionDeclaration decl;

  void Paint(Upp::Draw& w) override;
};

// Draws a declaration as the function lists show it, on white.
void PaintDeclaration(Upp::Draw& w, const QRect& r, const FunctionDeclaration& decl);

}  // namespace ORV
