/*
 * Handles dropped files after the drop event has returned. Drop keeps the local paths and queues
 * RunPending, and busy_ refuses other drops until the run ends. A project file brings up the save
 * question and is then opened. On the Image or Sprite page, each loadable raster becomes a new
 * item named after its file and opened in its editor.
 */
#include "FileDrop.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <utility>

#include "ImageLoader.h"
#include "projectfile/ProjectFile.h"

namespace ORV {
namespace {

// IsProjectFile looks at the signature and the version only.
constexpr qint64 kProjectHeaderBytes = 5;

// Reads at most five bytes. A path that is not a file, or cannot be opened, is not a project.
bool IsProjectFilePath(const QString& path) {
  if (!QFileInfo(path).isFile()) return false;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = f.read(kProjectHeaderBytes);
  return IsProjectFile(std::string_view(head.constData(), size_t(head.size())));
}

}  // namespace

FileDrop::FileDrop(DropHost& host, QObject* parent) : QObject(parent), host_(host) {}

QStringList FileDrop::LocalFiles(const QMimeData* data) {
  QStringList paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths.push_back(url.toLocalFile());
  return paths;
}

bool FileDrop::CanAccept(const QMimeData* data) const { return !busy_ && !LocalFiles(data).isEmpty(); }

bool FileDrop::Drop(const QMimeData* data) {
  if (!CanAccept(data)) return false;
  pending_ = LocalFiles(data);
  busy_ = true;
  // Queued, because the save question and the editors block, and the drop event should not wait
  // for them.
  QMetaObject::invokeMethod(this, &FileDrop::RunPending, Qt::QueuedConnection);
  return true;
}

void FileDrop::RunPending() {
  const QStringList paths = std::exchange(pending_, {});
  for (const QString& path : paths)
    if (!HandleFile(path)) break;
  busy_ = false;
}

bool FileDrop::HandleFile(const QString& path) {
  if (IsProjectFilePath(path)) {
    if (!host_.AskSaveQuestion()) return false;
    if (host_.OpenProject(path)) host_.SetModified(false);
    // A project file ends the run, whether it was cancelled, failed or opened. Later paths are not
    // handled.
    return false;
  }
  const int page = host_.CurrentPage();
  // On other pages, non-project files are skipped and the run goes on.
  if (page != PageOf(ResourceKind::Image) && page != PageOf(ResourceKind::Sprite)) return true;
  const LoadedImage loaded = LoadRasterFile(path);
  if (loaded.image.isNull()) return true;
  AddImage(static_cast<ResourceKind>(page), path, loaded.image);
  return true;
}

void FileDrop::AddImage(ResourceKind kind, const QString& path, const QImage& image) {
  ProjectModel& model = host_.Project();
  const int row = model.NewItem(kind, host_.Cursor(kind));
  // A negative row means no item was made, so nothing is named or opened.
  if (row < 0) return;
  if (kind == ResourceKind::Image)
    model.At<ResourceKind::Image>(row).picture = image;
  else
    model.At<ResourceKind::Sprite>(row).frames = {image};
  // The name rules take the file title themselves; the file name goes in
  // whole so that a title with dots keeps them (as '_').
  model.SetItemName(kind, row, QFileInfo(path).fileName().toStdString());
  host_.ItemAdded(kind, row);
  // Blocks until the editor closes, so each following file waits for it.
  host_.OpenItem(kind, row);
}

}  // namespace ORV
