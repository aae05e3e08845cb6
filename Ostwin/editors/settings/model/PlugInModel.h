#pragma once
// The plug-in page's lists apart from widgets: the plug-ins in order, the
// selected plug-in and, per plug-in, the selected function. Owns its data.
// Invariants: selected is -1 or a valid plug-in; each cursor is -1 or a valid
// function of its plug-in; names and argument lists always fit their
// one-byte lengths; counts fit 16 bits.
#include <string>
#include <string_view>
#include <vector>

#include "PlugInDeclarations.h"

namespace ORV {

class PlugInModel {
 public:
  // Commands of the page, numbered as its buttons issue them; 0 and 1 go to
  // the host window, 5 needs the dialog's declaration (AddFunction).
  enum Command : int {
    kSave = 0,
    kExit = 1,
    kRefresh = 2,
    kAddPlugIn = 3,
    kRowsInserted = 4,
    kAddFunction = 5,
    kShowSelected = 6,
    kDeleteFunction = 7,
    kDeletePlugIn = 8,
    kClearPlugIns = 9,
    kClearFunctions = 10,
  };

  struct Buttons {
    bool libDelete = false, libClear = false, fnAdd = false, fnDelete = false, fnClear = false;
    bool operator==(const Buttons&) const = default;
  };

  // Appends the entry's plug-ins; a damaged entry appends those read before
  // the damage and returns false. Loading never marks modified.
  bool Load(std::string_view entry);
  std::string Store() const { return WritePlugIns(plugIns_); }

  const std::vector<PlugIn>& PlugIns() const { return plugIns_; }
  int Selected() const { return selected_; }
  void Select(int plugIn);
  int FunctionCursor(int plugIn) const;
  void SelectFunction(int function);  // in the selected plug-in

  // Commands 3, 7, 8, 9, 10 (2, 4 and 6 change no data). Returns false when
  // the command did nothing.
  bool Action(int command);
  Buttons ButtonStates() const;

  // Adds to the selected plug-in. Refused (false) without a selection, for
  // an empty name, a declaration that does not fit, or a full list.
  bool AddFunction(const FunctionDeclaration& decl);
  // Replaces a declaration (double-click edit), same refusals.
  bool EditFunction(int plugIn, int function, const FunctionDeclaration& decl);
  // Renames in place; a name past 255 bytes is refused.
  bool Rename(int plugIn, const std::string& name);

  bool Modified() const { return modified_; }
  void ClearModified() { modified_ = false; }

 private:
  std::vector<PlugIn> plugIns_;
  std::vector<int> cursors_;  // one per plug-in
  int selected_ = -1;
  bool modified_ = false;
};

}  // namespace ORV
