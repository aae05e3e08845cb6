/*
 * A particle item's window: one Home tab with the Actions group over a plain grey paint. Both
 * buttons and WhenSave go through OnAction.
 */
#include "ParticleView.h"

#include "EditorImg.h"
#include "ItemWindowFrame.h"

namespace ORV {

ParticleView::ParticleView() {
  SetUpItemWindow(*this, ribbon, {QStringLiteral("Home")});
  BuildSaveExit(actions,
                {save, EditorImg::SaveSprite(), QStringLiteral("Save and Exit"), [this] { OnAction(kSave); }},
                {exit, [this] { OnAction(kExit); }});
  ribbon.Add(0, actions);
  // Whatever raises WhenSave ends the run as Exit does, with IDCANCEL, and reports success.
  WhenSave = [this] {
    OnAction(kExit);
    return true;
  };
}

ParticleView::~ParticleView() { RemoveFrame(ribbon); }

void ParticleView::SetItemName(const std::string& name) { NameWindow(*this, name); }

void ParticleView::OnAction(int id) {
  switch (id) {
    case kExit:
      Break(Upp::IDCANCEL);
      Close();
      break;
    case kSave:
      // Only closes; unlike Exit it sets no Break code.
      Close();
      break;
  }
}

void ParticleView::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  w.DrawRect(0, 0, sz.width(), sz.height(), QColor(204, 204, 204));
}

}  // namespace ORV
