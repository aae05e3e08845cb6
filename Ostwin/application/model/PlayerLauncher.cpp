#include "PlayerLauncher.h"

#include <QProcess>
#include <QString>

namespace ORV {

bool ProcessLauncher::RunAndWait(const std::filesystem::path& program) {
  QProcess process;
  process.setProgram(QString::fromStdString(program.string()));
  process.setArguments({});
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.setStandardInputFile(QProcess::nullDevice());
  process.start();
  if (!process.waitForStarted(-1)) return false;
  process.waitForFinished(-1);
  return true;
}

}  // namespace ORV
