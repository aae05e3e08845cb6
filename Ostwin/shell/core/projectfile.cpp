#include "projectfile.h"

#include <QFile>
#include <QSaveFile>

#include <optional>

#include <bytestream.h>

#include "zcodec.h"

namespace ORV {

namespace {

constexpr std::string_view kSignature = "orv";

std::optional<std::string> ReadWholeFile(const std::string& path) {
  QFile f(QString::fromStdString(path));
  // A project's compressed bytes can never exceed what one inflate may yield.
  if (!f.open(QIODevice::ReadOnly) || f.size() > static_cast<qint64>(kInflateCap)) return std::nullopt;
  std::string bytes;
  ResizeLarge(bytes, static_cast<std::size_t>(f.size()));
  if (f.read(bytes.data(), f.size()) != f.size()) return std::nullopt;
  return bytes;
}

}  // namespace

bool IsProjectFile(std::string_view bytes) {
  GUI_EX::ByteReader r(bytes);
  bool isOrv = r.GetRaw(kSignature.size()) == kSignature;
  int version = r.Get16();
  return isOrv && r.Ok() && version < 2;
}

namespace {

// The file as its header with the body's length, then the body: the
// compressed container as slices, the pictures' among them shared with the
// container rather than copied.
struct EncodedFile {
  std::vector<ContainerPiece> container;  // first: the body's slices point into it
  std::optional<ZPiecesStream> body;
  std::string head;
};

ContainerResult EncodeProjectFileParts(const ProjectModel& model, Progress& progress, EncodedFile& file,
                                       PictureStrings* strings = nullptr) {
  ContainerResult res = WriteProjectContainer(model, progress, file.container, strings);
  if (res != ContainerResult::Ok) return res;
  // The pictures are zlib streams already: deflating them again would take
  // most of the save's time for a gain of a few percent.
  std::vector<ZPiece> pieces;
  for (const ContainerPiece& p : file.container) pieces.push_back({p.bytes.bytes, p.picture});
  file.body.emplace(pieces);
  GUI_EX::ByteWriter w;
  w.PutRaw(kSignature);
  w.Put16(kProjectVersion);
  w.PutPackedLength(file.body->Size());
  file.head = w.Take();
  return ContainerResult::Ok;
}

}  // namespace

ContainerResult EncodeProjectFile(const ProjectModel& model, Progress& progress, std::string& out) {
  EncodedFile file;
  ContainerResult res = EncodeProjectFileParts(model, progress, file);
  if (res != ContainerResult::Ok) return res;
  out = std::move(file.head);
  out += file.body->Join();
  return ContainerResult::Ok;
}

OpenResult OpenProject(const std::string& path, ProjectModel& model, Progress& progress,
                       MessageSink& messages, PictureStrings* strings) {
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
  const std::string_view packed = r.GetPackedView();
  if (!r.Ok()) return OpenResult::Damaged;
  // The open project stays as it is unless the whole file reads.
  DecodeBudget budget(file->size());
  const auto refuse = [&] {
    messages.Show(path + "\n This file expands to far more data than a project file of its size can hold. " +
                  "It is damaged or was made to exhaust memory, and is not opened.");
    return OpenResult::TooLarge;
  };
  std::optional<std::string> inflated = ZInflate(packed, budget);
  if (budget.Exceeded()) return refuse();
  if (!inflated) return OpenResult::Damaged;
  const SharedBytes container = SharedBytes::Own(std::move(*inflated));
  ProjectModel fresh;
  PictureStrings loaded;
  switch (ReadProjectContainer(container, fresh, progress, &budget, loaded)) {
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
  if (strings) *strings = std::move(loaded);
  return OpenResult::Ok;
}

SaveResult SaveProject(const std::string& path, const ProjectModel& model, Progress& progress,
                       MessageSink& messages, PictureStrings* strings) {
  if (std::string why = model.CheckLimits(); !why.empty()) {
    messages.Show(why);
    return SaveResult::Refused;
  }
  EncodedFile file;
  if (EncodeProjectFileParts(model, progress, file, strings) != ContainerResult::Ok)
    return SaveResult::Cancelled;

  // QSaveFile writes a temporary file beside the target and renames it over
  // the target on commit; until then the old file is untouched.
  QSaveFile f(QString::fromStdString(path));
  const auto write = [&f](std::string_view bytes) {
    return f.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
  };
  bool ok = f.open(QIODevice::WriteOnly) && write(file.head);
  for (const std::string_view slice : file.body->Slices()) ok = ok && write(slice);
  // A stream zlib could not make is never written as a project.
  const bool compressed = file.body->Size() > 0;
  ok = ok && compressed && f.commit();
  if (!ok) {
    messages.Show("Cannot save " + path + ": " +
                  (compressed ? f.errorString().toStdString() : std::string("out of memory")));
    f.cancelWriting();
    return SaveResult::Failed;
  }
  return SaveResult::Ok;
}

}  // namespace ORV
