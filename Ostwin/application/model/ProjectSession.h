#pragma once
// The open project as the main window sees it: where it lives on disk
// (path and file title; empty for a project never saved or opened), whether
// it has unsaved changes, the recent project list, and the compressed
// pictures of the last open or save, which spare the next save compressing
// unchanged pictures again. Refers to the project model, which main owns and
// which outlives the session.
#include <string>

#include "messagesink.h"
#include "progress.h"
#include "projectfile.h"
#include "projectmodel.h"
#include "RecentProjects.h"

namespace ORV {

class ProjectSession {
 public:
  explicit ProjectSession(ProjectModel& project) : project_(project) {}

  ProjectModel& Project() { return project_; }
  const ProjectModel& Project() const { return project_; }
  const std::string& Path() const { return path_; }
  const std::string& Title() const { return title_; }
  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  const RecentProjects& Recent() const { return recent_; }
  RecentProjects& Recent() { return recent_; }
  // For SaveProject; emptied with the project.
  PictureStrings& Pictures() { return pictures_; }

  // Opens a project file in place of the open project. An empty path is a
  // success that changes nothing. On success the path, title and recent
  // list follow the file and the project is unmodified; on any failure the
  // project, its path and its modified flag stay as they were (so a later
  // save cannot write one project over another's file).
  OpenResult Open(const std::string& path, Progress& progress, MessageSink& messages);

  // A new project: empty, without a file, unmodified.
  void Clear();
  // The project was written to `path`: the session follows that file and
  // is unmodified. The recent list stays as it is.
  void Saved(const std::string& path);

  // "Orvane", then " - [title]" for a project with a file, then "*" when modified.
  std::string WindowTitle() const;

 private:
  ProjectModel& project_;
  std::string path_;
  std::string title_;
  bool modified_ = false;
  RecentProjects recent_;
  PictureStrings pictures_;
};

}  // namespace ORV
