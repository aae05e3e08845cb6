/*
 * Stores and restores the splitter, the ribbon's control tree and the recent list through one
 * Serialize that both writes and reads. Store runs it into a byte writer and frames the result.
 * Load unframes the file, first stores the current state as a snapshot, then reads the payload
 * into the live controls. When that read fails or leaves bytes unread, Load reads the snapshot
 * back in. Write and Read add the folder creation, the size cap and the file access around Store
 * and Load.
 */
#include "EditorConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "ConfigFraming.h"
#include "Ctrl.h"
#include "SplitterFrameEx.h"
#include "bytestream.h"
#include "projectfile/FileBytes.h"

namespace ORV {
namespace {

// A control's own record, then its children's in the order they were added.
void SerializeTree(Upp::Ctrl& c, Upp::Stream& s) {
  // The parent's record comes before its children's, so a reader must meet the same tree in the
  // same child order.
  c.Serialize(s);
  // A child's Serialize may not add or remove children, but copy to be safe.
  const std::vector<Upp::Ctrl*> children = c.GetChildren();
  for (Upp::Ctrl* child : children) {
    // Stops the walk at the first failure, so a short or damaged payload is not read further.
    if (s.IsError()) return;
    SerializeTree(*child, s);
  }
}

}  // namespace

EditorConfig::EditorConfig(GUI_EX::SplitterFrameEx& leftFrame, Upp::Ctrl& ribbon,
                           std::vector<std::string>& recent)
    : leftFrame_(leftFrame), ribbon_(ribbon), recent_(recent) {}

void EditorConfig::Serialize(Upp::Stream& s, GUI_EX::SplitterFrameEx& leftFrame, Upp::Ctrl& ribbon,
                             std::vector<std::string>& recent) {
  if (s.IsStoring()) {
    s.Writer()->PutPacked(kVersion);
  } else if (s.Reader()->GetPacked() > kVersion) {
    s.SetError();
    return;
  }
  leftFrame.Serialize(s);
  if (s.IsError()) return;
  SerializeTree(ribbon, s);
  if (s.IsError()) return;
  if (s.IsStoring()) {
    // Keeps the newest kMaxRecent entries so the count fits 16 bits. For example, 0x10001 paths
    // give first = 2, so p2 through p65536 are written.
    const std::size_t first = recent.size() > kMaxRecent ? recent.size() - kMaxRecent : 0;
    s.Writer()->Put16(static_cast<std::uint16_t>(recent.size() - first));
    for (std::size_t i = first; i < recent.size(); ++i) s.Writer()->PutPackedString(recent[i]);
    return;
  }
  GUI_EX::ByteReader& r = *s.Reader();
  const int count = r.Get16();
  for (int i = 0; i < count && r.Ok(); ++i) {
    std::string path = r.GetPackedString();
    // A path is kept only if it was read whole. A failed read can still leave earlier paths in
    // `recent`, which is why Load reads into its own vector.
    if (r.Ok()) recent.push_back(std::move(path));
  }
}

std::string EditorConfig::Store() {
  GUI_EX::ByteWriter w;
  Upp::Stream s(w);
  Serialize(s, leftFrame_, ribbon_, recent_);
  return FrameConfig(w.Bytes());
}

bool EditorConfig::Load(std::string_view file) {
  const std::optional<std::string_view> payload = UnframeConfig(file);
  if (!payload) return false;
  // The controls take what they read at once; keep their state to put back.
  GUI_EX::ByteWriter before;
  {
    Upp::Stream s(before);
    // This snapshot is taken with the same codec, so it can be read back exactly.
    Serialize(s, leftFrame_, ribbon_, recent_);
  }
  std::vector<std::string> loaded;
  GUI_EX::ByteReader r(*payload);
  Upp::Stream s(r);
  Serialize(s, leftFrame_, ribbon_, loaded);
  // The read must succeed and use up the whole payload. A trailing byte or a missing control fails
  // it.
  if (r.Ok() && r.AtEnd()) {
    // The list's own entries stay first, and the loaded ones follow in stored order.
    recent_.insert(recent_.end(), loaded.begin(), loaded.end());
    return true;
  }
  GUI_EX::ByteReader back(before.Bytes());
  Upp::Stream b(back);
  std::vector<std::string> unused;
  // Reading the snapshot puts back whatever the failed read changed in the controls. `recent_` was
  // never touched.
  Serialize(b, leftFrame_, ribbon_, unused);
  return false;
}

bool EditorConfig::Write(const QString& path) {
  const std::string bytes = Store();
  // An empty Store means the payload was too long to frame.
  if (bytes.empty() || !QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  return WriteFileChecked(QFile::encodeName(path).toStdString(), bytes);
}

bool EditorConfig::Read(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile() || info.size() > kMaxFileBytes) return false;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  // Reads one byte past the limit, so a file that grew after the size check is still refused.
  const QByteArray bytes = f.read(kMaxFileBytes + 1);
  if (bytes.size() > kMaxFileBytes) return false;
  return Load(std::string_view(bytes.constData(), size_t(bytes.size())));
}

QString EditorConfig::DefaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/config.cfg");
}

}  // namespace ORV
