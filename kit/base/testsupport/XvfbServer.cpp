#include "XvfbServer.h"

#include <QStandardPaths>

namespace kittest {

XvfbServer::XvfbServer(const QString& screen) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  installed_ = !xvfb.isEmpty();
  if (!installed_) return;
  // The server picks a free display and writes its number on the given
  // descriptor once it accepts clients.
  server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), screen, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  if (!server_.waitForStarted(10000)) return;
  QByteArray number;
  while (!number.contains('\n') && server_.waitForReadyRead(10000)) number += server_.readAllStandardOutput();
  if (!number.trimmed().isEmpty()) display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
}

XvfbServer::~XvfbServer() {
  if (server_.state() == QProcess::NotRunning) return;
  server_.terminate();
  server_.waitForFinished(10000);
}

}  // namespace kittest
