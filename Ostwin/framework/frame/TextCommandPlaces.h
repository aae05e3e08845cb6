#pragma once
// The text commands every window with a text pane puts on its ribbon (the
// script and object windows, the settings' Info page): the "Clipboard"
// group (Paste, Cut, Copy) and the "Editing" group (Undo, Redo, then after
// a separator Find, Replace, Select All), written once. Each row takes the
// command number of the window that places it.
#include "EditorImg.h"
#include "RibbonButtonPlace.h"

namespace ORV::TextCommandPlaces {

inline constexpr int kClipboardWidth = 107;
inline constexpr int kEditingWidth = 151;
inline constexpr int kEditingSeparator = 65;

constexpr RibbonButtonPlace Paste(int command) {
  return {
      8,      4, 42, 66, "Paste", "Paste(Ctrl+V)\nPaste the contents of the\nClipboard.", &EditorImg::Paste,
      command};
}
constexpr RibbonButtonPlace Cut(int command) {
  return {50,
          4,
          44,
          22,
          "Cut",
          "Cut(Ctrl+X)\nCut the selection from, the\nscript and put it on the\nClipboard.",
          &EditorImg::Cut,
          command};
}
constexpr RibbonButtonPlace Copy(int command) {
  return {50,
          26,
          52,
          22,
          "Copy",
          "Copy(Ctrl+C)\nCopy the selection and put it on the\nClipboard",
          &EditorImg::Copy,
          command};
}
constexpr RibbonButtonPlace Undo(int command) {
  return {8, 4, 55, 22, "Undo", "Undo(Ctrl+Z)\nUndo the last action", &EditorImg::Undo, command};
}
constexpr RibbonButtonPlace Redo(int command) {
  return {8,      26, 55, 22, "Redo", "Redo(Ctrl+Y)\nRedo the previously undone action", &EditorImg::Redo,
          command};
}
constexpr RibbonButtonPlace Find(int command) {
  return {70, 4, 72, 22, "Find", "Find(Ctrl+F)Find the specifiec text", &EditorImg::Find, command};
}
constexpr RibbonButtonPlace Replace(int command) {
  return {70,
          26,
          72,
          22,
          "Replace",
          "Replace(Ctrl+H)\nReplace specifiec text with different\ntext",
          &EditorImg::Replace,
          command};
}
constexpr RibbonButtonPlace SelectAll(int command) {
  return {70,
          48,
          72,
          22,
          "Select All",
          "Select All(Ctrl+A)\nSelect the entire script",
          &EditorImg::Select_all,
          command};
}

}  // namespace ORV::TextCommandPlaces
