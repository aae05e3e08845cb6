#include "projectfile/ProjectFile.h"

#include <cerrno>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

#include <bytestream.h>

#include "projectfile/FileBytes.h"
#include "projectfile/ProjectLimits.h"
#include "projectfile/ZCodec.h"

namespace ORV {

namespace {

constexpr std::string_view kSignature = "orv";

// What a refusal names as too large.
std::string CarriedNoun(Carried what) {
  switch (what) {
    case Carried::Reading:
      return "data";
    case Carried::Pictures:
      return "pictures";
    case Carried::Records:
      return "items and frames";
    case Carried::Names:
      return "name text";
    case Carried::Scripts:
      return "script text";
    case Carried::Maps:
      return "map data";
    case Carried::Data:
      return "item data";
  }
  return "data";
}

// Why an open refuses a file whose account passes what it backs: what it
// was charged the most for.
std::string TooLargeReason(Carried what) {
  if (what == Carried::Reading) return "This file expands to far more data than it holds.";
  return "This file holds more " + CarriedNoun(what) + " than a project can hold.";
}

// What a person is told of a file that does not open: its path, "Error
// file", and why.
std::string ErrorFile(const std::string& path, const std::string& why) {
  return path + "\n Error file\n" + why;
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
  DecodeBudget reading;  // what reading the container takes, and what its pictures back
};

ContainerResult EncodeProjectFile(const ProjectModel& model, Progress& progress, EncodedFile& file,
                                  PictureStrings* strings) {
  ContainerResult res = WriteProjectContainer(model, progress, file.container, strings, file.reading);
  if (res != ContainerResult::Ok) return res;
  // The pictures are zlib streams already: deflating them again would take
  // most of the save's time for a gain of a few percent.
  std::vector<ZPiece> pieces;
  for (const ContainerPiece& p : file.container) pieces.push_back({p.bytes.bytes, p.picture, p.checksum});
  file.body.emplace(pieces);
  GUI_EX::ByteWriter w;
  w.PutRaw(kSignature);
  w.Put16(kProjectVersion);
  w.PutPackedLength(file.body->Size());
  file.head = w.Take();
  return ContainerResult::Ok;
}

OpenResult OpenProjectFile(const std::string& path, ProjectModel& model, Progress& progress,
                           MessageSink& messages, PictureStrings* strings);

}  // namespace

OpenResult OpenProject(const std::string& path, ProjectModel& model, Progress& progress,
                       MessageSink& messages, PictureStrings* strings) {
  if (path.empty()) return OpenResult::Ok;
  // Memory runs out only on a huge file: the open fails, the editor stays.
  try {
    return OpenProjectFile(path, model, progress, messages, strings);
  } catch (const std::bad_alloc&) {
    messages.Show(ErrorFile(
        path, std::string("There is not enough memory to open it: ") + std::strerror(ENOMEM) + "."));
    return OpenResult::Cancelled;
  }
}

namespace {

OpenResult OpenProjectFile(const std::string& path, ProjectModel& model, Progress& progress,
                           MessageSink& messages, PictureStrings* strings) {
  // Only a regular file: a pipe would block and a device never end. The
  // file is read as it inflates, never held whole.
  std::string unreadable;
  std::optional<FileReader> file = FileReader::Open(path, SIZE_MAX, &unreadable);
  // The signature, the version and the body's packed length: at most ten bytes.
  char head[kMaxProjectHeadBytes];
  const std::size_t headSize = file ? file->Read(head, sizeof head) : 0;
  if (file && file->Error() != 0) unreadable = std::strerror(file->Error());
  const auto fail = [&](OpenResult result, const std::string& why) {
    messages.Show(ErrorFile(path, why));
    return result;
  };
  if (!unreadable.empty())
    return fail(OpenResult::BadSignature, "This file cannot be read: " + unreadable + ".");
  GUI_EX::ByteReader r(std::string_view(head, headSize));
  if (r.GetRaw(kSignature.size()) != kSignature)
    return fail(OpenResult::BadSignature, "This file is not an Orvane project file.");
  constexpr const char* kHeadCut = "This file is truncated: it ends inside its header.";
  int version = r.Get16();
  if (!r.Ok()) return fail(OpenResult::Damaged, kHeadCut);
  if (version > kProjectVersion)
    return fail(OpenResult::BadVersion, "This file was made by a newer version of Orvane: it is a version " +
                                            std::to_string(version) +
                                            " project file, and this editor opens up to version " +
                                            std::to_string(kProjectVersion) + ".");
  // As a PackedString's length: a first byte of 0xFF is followed by 32
  // bits, whose top bit writers of the long form may set on any length. Only
  // a file that holds all 32 bits' worth has a body that long.
  const std::uint32_t claimed = r.GetPacked();
  const std::size_t bodyAt = r.Position();
  if (!r.Ok()) return fail(OpenResult::Damaged, kHeadCut);
  const std::size_t rest = file->Size() - bodyAt;
  const std::size_t body = claimed <= rest ? claimed : claimed & kMaxBodyBytes;
  const auto refuse = [&](const char* why) {
    messages.Show(path + "\n " + why + " It is damaged or was made to exhaust memory, and is not opened.");
    return OpenResult::TooLarge;
  };
  constexpr const char* kTooLong = "This file is longer than any project file can be.";
  // What reading keeps is taken from a budget that the body backs.
  DecodeBudget budget(body);
  if (JudgeProjectFile(body, budget) == ProjectFileVerdict::BodyTooLong) return refuse(kTooLong);
  if (body > rest)
    return fail(OpenResult::Damaged, "This file is truncated: its header announces " + std::to_string(body) +
                                         " bytes of project, and only " + std::to_string(rest) + " follow.");
  // The head read may have taken the first bytes of the body already.
  std::string_view early(head + bodyAt, std::min(body, headSize - bodyAt));
  std::size_t left = body - early.size();
  ZInflater inflater([&](char* to, std::size_t n) {
    std::size_t got = std::min(n, early.size());
    std::copy_n(early.data(), got, to);
    early.remove_prefix(got);
    if (got < n && left > 0) {
      const std::size_t read = file->Read(to + got, std::min(n - got, left));
      left -= read;
      got += read;
    }
    return got;
  });
  const ZSource container = [&inflater](char* to, std::size_t n) { return inflater.Read(to, n); };
  // The open project stays as it is unless the whole file reads.
  ProjectModel fresh;
  PictureStrings loaded;
  ContainerResult read = ReadProjectContainer(container, fresh, progress, budget, loaded);
  // Whatever follows the container (ReadProjectContainer inflates it), the
  // stream must end whole.
  if (read == ContainerResult::Ok && !inflater.Ended()) read = ContainerResult::Damaged;
  switch (read) {
    case ContainerResult::Ok:
      break;
    case ContainerResult::TooLarge:
      return refuse(TooLargeReason(budget.Largest()).c_str());
    case ContainerResult::Cancelled:
      return OpenResult::Cancelled;
    case ContainerResult::Damaged:
      if (file->Error() != 0)
        return fail(OpenResult::Damaged,
                    "This file cannot be read: " + std::string(std::strerror(file->Error())) + ".");
      // A sound zlib stream holds a project whose lengths or counts claim
      // more than it does.
      if (!inflater.Ok())
        return fail(OpenResult::Damaged,
                    "This file is damaged: its compressed project is corrupt or cut short.");
      return fail(OpenResult::Damaged,
                  "This file is damaged: a length or count in it claims more than the file holds.");
  }
  model = std::move(fresh);
  if (strings) *strings = std::move(loaded);
  return OpenResult::Ok;
}

}  // namespace

SaveResult SaveProject(const std::string& path, const ProjectModel& model, Progress& progress,
                       MessageSink& messages, PictureStrings* strings) {
  std::string why = model.CheckLimits();
  if (why.empty()) why = model.CheckPictureSizes();
  if (!why.empty()) {
    messages.Show(why);
    return SaveResult::Refused;
  }
  EncodedFile file;
  if (EncodeProjectFile(model, progress, file, strings) != ContainerResult::Ok) return SaveResult::Cancelled;

  // A stream zlib could not make is never written as a project.
  if (file.body->Size() == 0) {
    messages.Show("Cannot save " + path + ": " + std::strerror(ENOMEM));
    return SaveResult::Failed;
  }
  // Nothing is written that the reader would refuse.
  if (JudgeProjectFile(file.body->Size(), file.reading) != ProjectFileVerdict::Admitted) {
    messages.Show("Cannot save " + path + ": the project holds more " + CarriedNoun(file.reading.Largest()) +
                  " than a project file can hold.");
    return SaveResult::Refused;
  }
  std::vector<std::string_view> parts{file.head};
  parts.insert(parts.end(), file.body->Slices().begin(), file.body->Slices().end());
  if (const std::string why = WriteFileReplacing(path, parts); !why.empty()) {
    messages.Show("Cannot save " + path + ": " + why);
    return SaveResult::Failed;
  }
  return SaveResult::Ok;
}

}  // namespace ORV
