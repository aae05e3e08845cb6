// The player program: no command line; everything it needs lies in its own
// folder. An Exception, or anything else thrown, ends it with a message box
// and exit code 1, without the shut-down.
#include "base/Exception.h"
#include "platform/sdl/MessageBox.h"
#include "engine/System.h"

#include <exception>

int main() {
  try {
    g_engine = EngineImpl::GetSingleton();
    g_engine->Start();
  } catch (const Exception& e) {
    ShowMessageBox(e.Text(), "Orvane exception", true);
    return 1;
  } catch (const std::exception& e) {
    ShowMessageBox(e.what(), "Std exception", true);
    return 1;
  } catch (...) {
    ShowMessageBox("GetErrorMessage()", "Unknown exception", true);
    return 1;
  }
  return 0;
}
