#include "projectfile.h"

#include <QFile>
#include <QSaveFile>

#include <bytestream.h>

#include "zcodec.h"

namespace ORV {

namespace {

constexpr std::string_view kSignature = "orv";

std::optional<std::string> ReadWholeFile(const std::string& path) {
  QFile f(QString::fromStdString(path));
  // A project's compressed bytes can never exceed what one inflate may yield.
  if (!f.open(QIODevice::ReadOnly) || f.size() > static_cast<qint64>(kInflateCap)) return std::nullopt;
  QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) return std::nullopt;
  return bytes.toStdString();
}

}  // namespace

bool IsProjectFile(std::string_view bytes) {
  GUI_EX::ByteReader r(bytes);
  bool isOrv = r.GetRaw(kSignature.size()) == kSignature;
  int version = r.Get16();
  return isOrv && r.Ok() && version < 2;
}

ContainerResult EncodeProjectFile(const ProjectModel& model, Progress& progress, std::string& out) {
  std::string container;
  ContainerResult res = WriteProjectContainer(model, progress, container);
  if (res != ContainerResult::Ok) return res;
  GUI_EX::ByteWriter w;
  w.PutRaw(kSignature);
  w.Put16(kProjectVersion);
  w.PutPackedString(ZCompress(container));
  out = w.Take();
  return ContainerResult::Ok;
}

OpenResult OpenProject(const std::string& path, ProjectModel& model, Progress& progress,
                       MessageSink& messages) {
  if (path.empty()) return OpenResult::Ok;
  std::optional<std::string> file = ReadWholeFile(path);
  GUI_EX::ByteReader r(file ? std::string_view(*file) : std::string_view{});
  if (!file || r.GetRaw(kSignature.size()) != kSignature) {
    messages.Show(path + "\n Error file");
    return OpenResult::BadSignature;
  }
  int version = r.Get16();
  if (!r.Ok()) return OpenResult::Damaged;
  if (version > kProjectVersion) return OpenResult::BadVersion;
  std::string packed = r.GetPackedString();
  if (!r.Ok()) return OpenResult::Damaged;
  // The open project stays as it is unless the whole file reads.
  DecodeBudget budget(file->size());
  const auto refuse = [&] {
    messages.Show(path + "\n This file expands to far more data than a project file of its size can hold. " +
                  "It is damaged or was made to exhaust memory, and is not opened.");
    return OpenResult::TooLarge;
  };
  std::optional<std::string> container = ZInflate(packed, budget);
  if (budget.Exceeded()) return refuse();
  if (!container) return OpenResult::Damaged;
  ProjectModel fresh;
  switch (ReadProjectContainer(*container, fresh, progress, &budget)) {
    case ContainerResult::Ok:
      break;
    case ContainerResult::TooLarge:
      return refuse();
    case ContainerResult::Cancelled:
      return OpenResult::Cancelled;
    case ContainerResult::Damaged:
      return OpenResult::Damaged;
  }
  model = std::move(fresh);
  return OpenResult::Ok;
}

SaveResult SaveProject(const std::string& path, const ProjectModel& model, Progress& progress,
                       MessageSink& messages) {
  if (std::string why = model.CheckLimits(); !why.empty()) {
    messages.Show(why);
    return SaveResult::Refused;
  }
  std::string bytes;
  if (EncodeProjectFile(model, progress, bytes) != ContainerResult::Ok) return SaveResult::Cancelled;

  // QSaveFile writes a temporary file beside the target and renames it over
  // the target on commit; until then the old file is untouched.
  QSaveFile f(QString::fromStdString(path));
  bool ok = f.open(QIODevice::WriteOnly) &&
            f.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
            f.commit();
  if (!ok) {
    messages.Show("Cannot save " + path + ": " + f.errorString().toStdString());
    f.cancelWriting();
    return SaveResult::Failed;
  }
  return SaveResult::Ok;
}

}  // namespace ORV
