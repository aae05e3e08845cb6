/*
 * Keeps the plug-in page's state: the plug-ins, a cursor vector indexed like them that holds each
 * plug-in's selected function, the selected plug-in and a modified flag. Load appends the plug-ins
 * it reads and Store writes them all. Select and SelectFunction move the selection, Action runs
 * the page's list commands, and AddFunction, EditFunction and Rename change single entries. Every
 * push or erase on plugIns_ is matched on cursors_ at the same index, so the two vectors keep the
 * same length. ButtonStates reads the same state to decide which buttons are enabled.
 */
#include "PlugInModel.h"

namespace ORV {

bool PlugInModel::Load(std::string_view entry) {
  bool whole = false;
  for (PlugIn& p : ReadPlugInsReadable(entry, whole)) {
    // Plug-ins past kPlugInsMax are dropped without changing the returned flag.
    if (plugIns_.size() >= kPlugInsMax) break;
    plugIns_.push_back(std::move(p));
    cursors_.push_back(-1);
  }
  return whole;
}

void PlugInModel::Select(int plugIn) {
  // Any out-of-range index, negative or past the end, clears the selection to -1.
  selected_ = plugIn >= 0 && plugIn < int(plugIns_.size()) ? plugIn : -1;
}

int PlugInModel::FunctionCursor(int plugIn) const {
  return plugIn >= 0 && plugIn < int(cursors_.size()) ? cursors_[std::size_t(plugIn)] : -1;
}

void PlugInModel::SelectFunction(int function) {
  if (selected_ < 0) return;
  const int count = int(plugIns_[std::size_t(selected_)].functions.size());
  cursors_[std::size_t(selected_)] = function >= 0 && function < count ? function : -1;
}

bool PlugInModel::Action(int command) {
  const bool sel = selected_ >= 0;
  switch (command) {
    case kAddPlugIn:
      // A nameless last row is reused rather than piling up empty rows.
      if (!plugIns_.empty() && plugIns_.back().name.empty()) {
        selected_ = int(plugIns_.size()) - 1;
        return true;
      }
      if (plugIns_.size() >= kPlugInsMax) return false;
      plugIns_.push_back({});
      cursors_.push_back(-1);
      selected_ = int(plugIns_.size()) - 1;
      break;
    case kDeleteFunction: {
      if (!sel || cursors_[std::size_t(selected_)] < 0) return false;
      auto& fns = plugIns_[std::size_t(selected_)].functions;
      int& cur = cursors_[std::size_t(selected_)];
      fns.erase(fns.begin() + cur);
      // The cursor stays on the same index or falls back to the new last function, and deleting
      // the only function leaves -1. With functions f and g and the cursor on g (1), g is erased
      // and the cursor becomes 0.
      if (cur >= int(fns.size())) cur = int(fns.size()) - 1;
      break;
    }
    case kDeletePlugIn:
      if (!sel) return false;
      plugIns_.erase(plugIns_.begin() + selected_);
      cursors_.erase(cursors_.begin() + selected_);
      // Keeping the same index selects the next plug-in. After deleting the last plug-in the
      // selection moves up one, and an emptied list gives -1.
      Select(selected_ < int(plugIns_.size()) ? selected_ : selected_ - 1);
      break;
    case kClearPlugIns:
      plugIns_.clear();
      cursors_.clear();
      selected_ = -1;
      break;
    case kClearFunctions:
      if (!sel) return false;
      plugIns_[std::size_t(selected_)].functions.clear();
      cursors_[std::size_t(selected_)] = -1;
      break;
    default:
      return false;
  }
  modified_ = true;
  return true;
}

PlugInModel::Buttons PlugInModel::ButtonStates() const {
  Buttons b;
  b.libClear = !plugIns_.empty();
  b.libDelete = b.fnAdd = selected_ >= 0;
  if (selected_ >= 0) {
    b.fnDelete = cursors_[std::size_t(selected_)] >= 0;
    b.fnClear = !plugIns_[std::size_t(selected_)].functions.empty();
  }
  return b;
}

bool PlugInModel::AddFunction(const FunctionDeclaration& decl) {
  if (selected_ < 0 || decl.name.empty() || !decl.Fits()) return false;
  auto& fns = plugIns_[std::size_t(selected_)].functions;
  if (fns.size() >= kFunctionsMax) return false;
  fns.push_back(decl);
  cursors_[std::size_t(selected_)] = int(fns.size()) - 1;
  modified_ = true;
  return true;
}

bool PlugInModel::EditFunction(int plugIn, int function, const FunctionDeclaration& decl) {
  if (plugIn < 0 || plugIn >= int(plugIns_.size()) || decl.name.empty() || !decl.Fits()) return false;
  auto& fns = plugIns_[std::size_t(plugIn)].functions;
  if (function < 0 || function >= int(fns.size())) return false;
  // Comparing before assigning means an edit that changes nothing leaves the model unmodified.
  if (fns[std::size_t(function)] != decl) modified_ = true;
  fns[std::size_t(function)] = decl;
  return true;
}

bool PlugInModel::Rename(int plugIn, const std::string& name) {
  if (plugIn < 0 || plugIn >= int(plugIns_.size()) || name.size() > kDeclNameMax) return false;
  std::string& n = plugIns_[std::size_t(plugIn)].name;
  if (n != name) modified_ = true;
  n = name;
  return true;
}

}  // namespace ORV
