/*
 * Moves the designer's "gui" bytes to and from the application clipboard under one MIME name built
 * from kGuiClipboardFormat. Put replaces whatever the clipboard held; Get and Has look for that
 * name only.
 */
#include "GuiSystemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "GuiClipboard.h"

namespace ORV::GUIEDITOR {

QString GuiClipboardMime() {
  return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(QLatin1String(kGuiClipboardFormat));
}

void PutGuiClipboard(const std::string& bytes) {
  auto* data = new QMimeData;
  // The size is passed explicitly so that embedded zero bytes survive.
  data->setData(GuiClipboardMime(), QByteArray(bytes.data(), qsizetype(bytes.size())));
  // The clipboard takes ownership of the QMimeData.
  QGuiApplication::clipboard()->setMimeData(data);
}

std::optional<std::string> GetGuiClipboard() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasFormat(GuiClipboardMime())) return std::nullopt;
  const QByteArray bytes = data->data(GuiClipboardMime());
  // The bytes are copied out unchecked; ReadGuiClipboard has to validate them.
  return std::string(bytes.constData(), std::size_t(bytes.size()));
}

bool HasGuiClipboard() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data != nullptr && data->hasFormat(GuiClipboardMime());
}

}  // namespace ORV::GUIEDITOR
