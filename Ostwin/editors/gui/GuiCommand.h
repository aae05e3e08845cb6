#pragma once
// The GUI designer page's command numbers: every ribbon button, menu item,
// list and field callback and the canvas reach the page through one handler
// taking these.
namespace ORV::GUIEDITOR {

enum GuiCommand : int {
  kCmdExit = 0,
  kCmdSave = 1,
  kCmdAddManager = 2,
  kCmdChooseManager = 3,
  kCmdSnapEdited = 4,
  kCmdGridToggled = 5,
  kCmdMoveUp = 6,
  kCmdMoveDown = 7,
  kCmdMoveToFront = 8,
  kCmdMoveToBack = 9,
  kCmdRefreshRibbon = 10,
  kCmdDeleteSelection = 11,
  kCmdToggleLock = 12,
  kCmdContextMenu = 13,
  kCmdShowProperties = 14,
  kCmdHideProperties = 15,
  kCmdFillProperties = 17,
  kCmdSizeEdited = 18,
  kCmdDeleteAll = 19,
  kCmdDuplicate = 20,
  kCmdCut = 21,
  kCmdPaste = 22,
  kCmdCopy = 23,
  kCmdUndo = 24,
  kCmdRedo = 25,
  kCmdSelectAll = 26,
  kCmdDeleteManager = 27,
  // 100 + kind arms the creation of a control of that kind.
  kCmdCreate = 100,
  // 300 + kind: the Label row of the property pane was edited.
  kCmdLabelEdited = 300,
};

}  // namespace ORV::GUIEDITOR
