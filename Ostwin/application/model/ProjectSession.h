#pragma once
// The open project as the main window sees it: where it lives on disk
// (path and file title; empty for a project never saved or opened), the
// project's revision its file holds, the recent project list, and the
// compressed pictures of the last open or save, which spare the next save compressing
// unchanged pictures again. Refers to the project model, which main owns and
// which outlives the session.
//
// The one owner of "modified": the project has unsaved changes exactly when
// its revision differs from the saved one (none: differs from every one).
// Open, Save and Clear record the revision they leave.
#include <cstdint>
#include <optional>
#include <string>

#include "seams/MessageSink.h"
#include "seams/Progress.h"
#include "projectfile/ProjectFile.h"
#include "model/ProjectModel.h"
#include "RecentProjects.h"

namespace ORV {

class ProjectSession {
 public:
  explicit ProjectSession(ProjectModel& project) : project_(project) {}

  ProjectModel& Project() { return project_; }
  const ProjectModel& Project() const { return project_; }
  const std::string& Path() const { return path_; }
  const std::string& Title() const { return title_; }
  bool Modified() const { return !saved_ || *saved_ != project_.Revision(); }
  // true: no revision counts as saved any more; false: the current one does.
  void SetModified(bool modified);
  const RecentProjects& Recent() const { return recent_; }
  RecentProjects& Recent() { return recent_; }
  // What the last open or save compressed, for the next save; emptied with
  // the project.
  PictureStrings& Pictures() { return pictures_; }

  // Opens a project file in place of the open project. An empty path is a
  // success that changes nothing. On success the path, title and recent
  // list follow the file and the project is unmodified; on any failure the
  // project, its path and its modified flag stay as they were (so a later
  // save cannot write one project over another's file).
  OpenResult Open(const std::string& path, Progress& progress, MessageSink& messages);

  // A new project: empty, without a file, unmodified.
  void Clear();
  // Writes the project to `path` (SaveProject: beside it, then renamed
  // over it). On success the session follows that file and is unmodified;
  // the recent list stays as it is. On failure nothing changes.
  SaveResult Save(const std::string& path, Progress& progress, MessageSink& messages);
  // The project as it is now is the one at `path` (what Save records).
  void Saved(const std::string& path);

  // "Orvane", then " - [title]" for a project with a file, then "*" when modified.
  std::string WindowTitle() const;

 private:
  ProjectModel& project_;
  std::string path_;
  std::string title_;
  // The revision the file at path_ holds (a new project's: the empty one).
  std::optional<std::uint64_t> saved_{project_.Revision()};
  RecentProjects recent_;
  PictureStrings pictures_;
};

}  // namespace ORV
