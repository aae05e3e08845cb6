#pragma once
// Reading a whole file only when it is a regular file: never a pipe, a
// device, a socket or a URL, which could block or never end.
#include <QByteArray>
#include <QString>

#include <optional>

namespace ORV {

// The file's bytes when `path` names a regular file (symbolic links are
// followed) of at most `maxBytes` bytes; nothing otherwise.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes);

}  // namespace ORV
