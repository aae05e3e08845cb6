#pragma once
// ORV::AnimationView: the window of an animation item: bodies, pictures of
// the project's sprite frames, placed on a checkered canvas, moved and
// rotated by dragging, stacked with the "Body" tab's commands, over a frame
// ruler (ORV::ANIMATION::TimeLine). Animations do not reach the game: the
// window shows nothing of the item's data (its AnimationWindow hands that
// back as it came). Only
// choosing another frame marks the window modified; placing, moving,
// rotating, stacking and deleting bodies do not.
//
// Ownership: owned by its AnimationWindow for one opening; reads the
// project's sprites, which outlive it. Its controls are
// members; the time line is docked in the splitter frame, the ribbon at the
// top; the canvas is the window's own view.
//
// Invariants: the chosen sprite and frame name a picture whenever "Add Body"
// is enabled; the add mode is armed only then.
#include <QPoint>

#include "AnimationModel.h"
#include "DropListEx.h"
#include "ImageView.h"
#include "OptionEx.h"
#include "Ribbon.h"
#include "RibbonButton.h"
#include "RibbonButtonOption.h"
#include "RibbonGroupBox.h"
#include "SplitterFrameEx.h"
#include "TimeLine.h"
#include "TopWindowEx.h"

namespace ORV {

class AnimationView : public GUI_EX::TopWindowEx {
 public:
  enum Action {
    kExit = 0,
    kSave = 1,
    kChooseSprite = 2,
    kChooseFrame = 3,
    kAddBody = 4,
    kFullSelect = 5,
    kMoveUp = 7,
    kMoveDown = 8,
    kMoveToFront = 9,
    kMoveToBack = 10,
    kToolMove = 11,
    kToolRotate = 12,
    kToolScale = 13,
  };

  // `sprites`: the project's, read whenever the lists are filled.
  explicit AnimationView(const std::vector<SpriteRecord>& sprites);
  ~AnimationView() override;

  // The title and the close question.
  void SetItemName(const std::string& name);
  void SetModify(bool modify);
  void OnAction(int id);
  // Fills the sprite lists from the project.
  void RefillSprites();

  void Paint(Upp::Draw& w) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  void RightUp(QPoint p, Upp::dword keyflags) override;
  QCursor CursorImage(QPoint p, Upp::dword keyflags) override;
  bool Key(Upp::dword key, int count) override;

  ANIMATION::AnimationModel model;
  int chosenSprite = 0;
  int chosenFrame = 0;
  bool addMode = false;
  bool collisionCheck = true;
  int tool = kToolMove;

  GUI_EX::Ribbon ribbon;
  GUI_EX::RibbonGroupBox actions, body, transform, order, setting;
  GUI_EX::RibbonButton save, exit, addBody;
  GUI_EX::ImageView preview;
  GUI_EX::DropListEx sprites, frames;
  GUI_EX::RibbonButtonOption moveTool, rotateTool, scaleTool;
  GUI_EX::RibbonButton moveUp, moveDown, moveToFront, moveToBack;
  GUI_EX::OptionEx fullSelect;
  GUI_EX::SplitterFrameEx splitter;
  ANIMATION::TimeLine timeLine;

 private:
  void BuildHomeTab();
  void BuildBodyTab();
  void BuildSettingTab();
  void ChooseSprite();
  void ChooseFrame();
  // Fills the frame list for the chosen sprite; without frames it shows
  // "(null)" and disables the list and "Add Body".
  void FillFrames();
  void ChooseTool(int id);
  void RefreshBody(int index);

  QString name_;
  bool loaded_ = false;
  QPoint press_;
  QPoint pressBody_;
};

}  // namespace ORV
