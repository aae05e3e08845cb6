// The player program: no command line; everything it needs lies in its own
// folder. An Exception, or anything else thrown, ends it with a message box
// and exit code 1, without the shut-down. SIGINT, SIGTERM and SIGHUP end it
// too (QuitSignal.h).
#include "base/Exception.h"
#include "base/Log.h"
#include "PlayerLogLines.h"
#include "platform/sdl/MessageBox.h"
#include "platform/sdl/QuitSignal.h"
#include "engine/System.h"

#include <exception>
#include <string>

namespace {

// The box of an error the game cannot go on after. Once the person has
// closed it, the log's last line says so: the editor that started the game
// then knows it was told why and adds no box of its own. Where no box could
// be shown, the error goes to standard error and to the log, without that
// line, so the editor tells of the failure itself. A signal that closed the
// box ends the program by that signal.
int EndWithBox(const std::string& text, const std::string& caption) {
  switch (ShowMessageBox(text, caption, true)) {
    case BoxEnd::Closed:
      LogOwnBoxShown(caption);
      break;
    case BoxEnd::NotShown:
      LogPrint("%s\n%s", caption.c_str(), text.c_str());
      break;
    case BoxEnd::Quit:
      EndByQuitSignal();
      break;
  }
  return orv::contract::kExitAfterOwnBox;
}

}  // namespace

int main() {
  InstallQuitSignals();
  try {
    g_engine = EngineImpl::GetSingleton();
    g_engine->Start();
  } catch (const Exception& e) {
    return EndWithBox(e.Text(), "Orvane exception");
  } catch (const std::exception& e) {
    return EndWithBox(e.what(), "Std exception");
  } catch (...) {
    return EndWithBox("GetErrorMessage()", "Unknown exception");
  }
  return 0;
}
