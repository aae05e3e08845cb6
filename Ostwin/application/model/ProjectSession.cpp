#include "ProjectSession.h"

#include "imagehelpers.h"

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
  modified_ = false;
}

void ProjectSession::Saved(const std::string& path) {
  path_ = path;
  title_ = FileTitle(path);
  modified_ = false;
}

std::string ProjectSession::WindowTitle() const {
  std::string text = "Orvane";
  if (!title_.empty()) text += " - [" + title_ + "]";
  if (modified_) text += "*";
  return text;
}

}  // namespace ORV
