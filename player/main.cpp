// The player program: no command line; everything it needs lies in its own
// folder. An Exception, or anything else thrown, ends it with a message box
// and exit code 1, without the shut-down.
#include "base/Exception.h"
#include "base/Log.h"
#include "PlayerLogLines.h"
#include "platform/sdl/MessageBox.h"
#include "engine/System.h"

#include <exception>
#include <string>

namespace {

// The box of an error the game cannot go on after. Once the person has
// closed it, the log's last line says so: the editor that started the game
// then knows it was told why and adds no box of its own.
int EndWithBox(const std::string& text, const std::string& caption) {
  ShowMessageBox(text, caption, true);
  LogOwnBoxShown(caption);
  return orv::contract::kExitAfterOwnBox;
}

}  // namespace

int main() {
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
