#pragma once
// ORV::ParticleView: the window of a particle item: "Save" and "Exit" over an
// empty grey area. Particle systems do not reach the game: the window shows
// nothing of the item, and neither way out ends with 1 ("Exit" ends with 2;
// "Save" closes the unchanged window, which ends with 9999), so the item and
// the project stay as they were.
//
// Ownership: owned by its ParticleWindow for one opening; its controls are
// members.
#include <string>

#include "Ribbon.h"
#include "RibbonButton.h"
#include "RibbonGroupBox.h"
#include "TopWindowEx.h"

namespace ORV {

class ParticleView : public GUI_EX::TopWindowEx {
 public:
  enum Action { kExit = 0, kSave = 1 };

  ParticleView();
  ~ParticleView() override;

  // The title and the close question.
  void SetItemName(const std::string& name);
  void OnAction(int id);

  void Paint(Upp::Draw& w) override;

  GUI_EX::Ribbon ribbon;
  GUI_EX::RibbonGroupBox actions;
  GUI_EX::RibbonButton save, exit;
};

}  // namespace ORV
