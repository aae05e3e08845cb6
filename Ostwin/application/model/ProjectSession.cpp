/*
 * Keeps the modified flag as a comparison of the model's revision with saved_. Open and Save
 * record the current revision through Saved, only on success. Clear records it directly, and
 * SetModified sets or clears the flag by hand.
 */
#include "ProjectSession.h"

#include "model/ImageHelpers.h"

namespace ORV {

OpenResult ProjectSession::Open(const std::string& path, Progress& progress, MessageSink& messages) {
  if (path.empty()) return OpenResult::Ok;
  const OpenResult result = OpenProject(path, project_, progress, messages, &pictures_);
  if (result != OpenResult::Ok) return result;
  Saved(path);
  recent_.Add(path);
  return result;
}

void ProjectSession::Clear() {
  project_.Clear();
  pictures_.Clear();
  path_.clear();
  title_.clear();
  saved_ = project_.Revision();
}

void ProjectSession::SetModified(bool modified) {
  // An empty saved_ matches no revision, so Modified stays true until the next successful save,
  // open or clear.
  if (modified)
    saved_.reset();
  else
    saved_ = project_.Revision();
}

SaveResult ProjectSession::Save(const std::string& path, Progress& progress, MessageSink& messages) {
  const SaveResult result = SaveProject(path, project_, progress, messages, &pictures_);
  if (result == SaveResult::Ok) Saved(path);
  return result;
}

void ProjectSession::Saved(const std::string& path) {
  path_ = path;
  title_ = FileTitle(path);
  saved_ = project_.Revision();
}

std::string ProjectSession::WindowTitle() const {
  std::string text = "Orvane";
  if (!title_.empty()) text += " - [" + title_ + "]";
  if (Modified()) text += "*";
  return text;
}

}  // namespace ORV
