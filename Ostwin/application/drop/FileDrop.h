#pragma once
// ORV::FileDrop: files dropped onto the main window. A project file opens as
// the current project (after the save question, as Open asks it; Cancel ends
// the whole drop) and ends the drop: later files are not looked at. An image
// becomes a new item of the Image or Sprite page, whichever is current,
// named after its file, and opens in its editor; the next file is handled
// when that editor has closed. On any other page images are ignored, and so
// is every file that is neither a project nor a raster image (by content).
//
// The drop event itself only copies the paths and returns, since the file
// manager waits for it to finish; the work runs right after it, queued on
// the handler's thread. While one drop is being worked through, another is
// refused.
//
// Ownership: a QObject that its window owns (Qt parent); the host must
// outlive it. A queued drop dies with the handler.
#include <QMimeData>
#include <QObject>
#include <QString>
#include <QStringList>

#include "DropHost.h"

namespace ORV {

class FileDrop : public QObject {
 public:
  explicit FileDrop(DropHost& host, QObject* parent = nullptr);

  // Drag enter and move: whether the data offers local files to take now.
  bool CanAccept(const QMimeData* data) const;
  // The drop: copies the local file paths and queues their handling.
  // True when taken (answer the drop with the copy action then).
  bool Drop(const QMimeData* data);
  // Handles the queued paths now (the queued call; tests call it directly).
  void RunPending();
  bool IsBusy() const { return busy_; }

  // The local file paths that the data carries, in order.
  static QStringList LocalFiles(const QMimeData* data);

 private:
  // Handles one file; false when the drop ends with it.
  bool HandleFile(const QString& path);
  void AddImage(ResourceKind kind, const QString& path, const QImage& image);

  DropHost& host_;
  QStringList pending_;
  bool busy_ = false;
};

}  // namespace ORV
