#pragma once
// ORV::ObjectView: the modal editor window of one object item: its four
// event scripts ("Create", "Run", "Draw", "End", which become the object's
// OnInit, OnRun, OnDraw and OnEnd), the sprite and frame that show it, its
// depth and visibility, and its collision shape drawn over the frame. An
// outlook bar on the left picks the page: one script editing pane per
// event, or the collision canvas with the point list on the right. A fifth
// pane is never shown or stored: it is what the text commands act on while
// the collision page is current (their buttons are disabled there).
//
// Every control runs one command of OnAction. After loading, every change
// that reaches the project or the game (texts, sprite, frame, depth,
// "Visible", the shape and its points, collision on or off) marks the
// window modified, so that "Exit" and Escape ask before dropping it; the
// view settings (zoom, grid, snapping) are kept without that. "Save" ends
// the run with 1; the close question's Yes saves too.
//
// Ownership: built on the stack of the shell's opening; every control is a
// member (the panes through unique pointers, as they take the catalogue).
// The project and the catalogue are the caller's and outlive the window;
// the window only reads the project, and the sprite callbacks (the shell's)
// are what may change it while the window runs.
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ButtonEx.h"
#include "DropListEx.h"
#include "EditingButtons.h"
#include "ColideView.h"
#include "EditIntExt.h"
#include "ImageView.h"
#include "LabelCtrl.h"
#include "OptionEx.h"
#include "OutLook.h"
#include "PointGrid.h"
#include "Ribbon.h"
#include "RibbonButton.h"
#include "RibbonGroupBox.h"
#include "ScriptEdit.h"
#include "SliderZoom.h"
#include "SplitterFrameEx.h"
#include "StatusBarEx.h"
#include "TopWindowEx.h"
#include "savedformats/ObjectBlob.h"
#include "model/ProjectModel.h"
#include "resources/ScriptApi.h"

namespace ORV {

class ObjectView : public GUI_EX::TopWindowEx {
 public:
  enum Action : int {
    kEnabled = -2,
    kExit = 0,
    kSave = 1,
    kPage = 2,
    kSprite = 9,
    kCollision = 10,
    kDeletePoint = 11,
    kFrame = 12,
    kPointsChanged = 13,
    kShape = 14,
    kMoveToGrid = 15,
    kShowGrid = 16,
    kSnap = 17,
    kNewSprite = 18,
    kEditSprite = 19,
    kClearSprite = 20,
    kUndo = 21,
    kRedo = 22,
    kPaste = 23,
    kCut = 24,
    kCopy = 25,
    kReplace = 27,
    kSelectAll = 28,
    kTextButtons = 30,
    kDepth = 31,
    kVisible = 32,
    kTextChanged = 200,
    kZoom = 1000,
    kLineNumbers = 3000,
    kColorCoding = 3001,
  };
  static constexpr int kPaneCount = 5;
  static constexpr int kCollisionPage = 4;
  static constexpr int kSideWidth = 150;
  static constexpr int kSnapMax = 2048;
  static constexpr int kDepthMax = 65535;

  ObjectView(const ProjectModel& project, const ScriptApiCatalogue& catalogue);
  ~ObjectView() override;

  // The shell's ways into the sprite editor; empty ones do nothing.
  std::function<void()> WhenNewSprite;
  std::function<void(int spriteIndex)> WhenEditSprite;

  // The row's name: the title and the close question.
  void SetTitle(const QString& name);
  // Loads an ObjectBlob and the record's values; the sprite is an index
  // into the project's sprite list (-1 none). A damaged blob keeps the
  // event texts that could be read whole.
  void SetObject(const std::string& blob, int spriteIndex, int frame, int depth, bool visible);
  std::string GetObjectBlob() const;
  int GetSpriteId() const;
  std::uint16_t GetFrame() const { return std::uint16_t(frame_); }
  std::uint16_t GetDepth() const;
  bool IsVisible() const { return visible.checked; }
  int GetSpriteIndex() const { return spriteIndex_; }
  int GetPage() const { return page_; }

  void OnAction(int id);
  // Once loaded: the window's modified flag, and "*" behind the name while
  // the window reports itself modified.
  void SetModify(bool value);

  ScriptEdit& Pane(int i) { return *panes_[std::size_t(i)]; }
  ScriptEdit& CurrentPane() { return Pane(page_); }

  GUI_EX::Ribbon ribbon;
  GUI_EX::RibbonGroupBox actions, spriteGroup, settingGroup;
  GUI_EX::RibbonGroupBox collisionAction, collisionEdit, gridGroup;
  GUI_EX::RibbonButton save, exit;
  EditingButtons edit;
  GUI_EX::RibbonButton newSprite, editSprite, deletePoint, clearPoints;
  GUI_EX::ButtonEx clearSprite;
  GUI_EX::ImageView preview;
  GUI_EX::DropListEx spriteList, frameList, shapeList;
  GUI_EX::LabelCtrl depthLabel, snapXLabel, snapYLabel;
  GUI_EX::EditIntExt depth, snapX, snapY;
  GUI_EX::OptionEx visible, collision, moveToGrid, showGrid;
  GUI_EX::OutLook outlook;
  GUI_EX::SplitterFrameEx leftFrame, rightFrame;
  OBJECTVIEW::ColideView canvas;
  OBJECTVIEW::PointGrid pointGrid;
  GUI_EX::StatusBarEx statusBar;
  GUI_EX::LabelCtrl status;
  GUI_EX::SliderZoom zoom;

 private:
  void BuildTextPage();
  void BuildHomePage();
  void BuildCollisionPage();
  void BuildGridPage();
  void BuildSettingGroup();
  void BuildStatusBar();

  // Back to a new object's state (no sprite, no points, collision off).
  void Clear();
  void LoadCollision(const ObjectBlob& blob);
  void FillSpriteLists(int force);
  void FillFrameList();
  void ShowFrame();
  void ChooseSprite();
  void ChooseFrame();
  void ClearSpriteChoice();
  void ShowPage();
  void ApplyDepth();
  void ApplySnap();
  void SyncPointGrid(int mode, int index);
  void OnPointDeleted(int index);
  void ClearPoints();
  void ShowPointStatus(QPoint p, QSize frame);
  void EditPoint(int row, int column, int value);
  const SpriteRecord* Sprite() const;

  const ProjectModel& project_;
  std::array<std::unique_ptr<ScriptEdit>, kPaneCount> panes_;
  QString name_;
  bool loaded_ = false;
  bool pendingModified_ = false;
  int spriteIndex_ = -1;
  int frame_ = 0;
  int page_ = 0;
  bool gridFrame_ = false;  // the point grid's frame is in the chain
};

// The collision canvas's zoom for a zoom slider position 0..7 (clamped).
float ObjectZoomFactor(int position);

}  // namespace ORV
