/*
 * Keeps no open file, only the log's path in g_logPath. CreateLogFile empties the file with "wb",
 * and each LogPrint reopens it with "ab", writes one line and closes it, so while the path is
 * empty every write does nothing.
 */
#include "Log.h"

#include <cstdarg>
#include <cstdio>

#include "PlayerLogLines.h"
#include "RunFolderFiles.h"

namespace {
std::string g_logPath;
}

bool CreateLogFile(const std::string& folder) {
  // The path is kept even when the file cannot be created, so later LogPrint calls still try to
  // open it.
  g_logPath = folder + orv::contract::kPlayerLog;
  std::FILE* f = std::fopen(g_logPath.c_str(), "wb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

void LogPrint(const char* format, ...) {
  if (g_logPath.empty()) return;
  std::FILE* f = std::fopen(g_logPath.c_str(), "ab");
  if (!f) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(f, format, args);
  va_end(args);
  std::fputc('\n', f);
  std::fclose(f);
}

void LogScriptNotLoaded() { LogPrint("%s", orv::contract::kScriptNotLoaded.data()); }

void LogScriptError(const std::string& script, int line, const std::string& what) {
  // Without a '/' find_last_of gives npos and npos + 1 wraps to 0, so "main.gs" stays whole, while
  // "data/main.gs" becomes "main.gs".
  const std::string name = script.substr(script.find_last_of('/') + 1);
  LogPrint("%s", orv::contract::ScriptErrorRecord(name, line, what).c_str());
}

void LogOwnBoxShown(const std::string& caption) {
  LogPrint("%s%s", orv::contract::kOwnBoxShown.data(), caption.c_str());
}

void FreeLog() { g_logPath.clear(); }

const std::string& LogPath() { return g_logPath; }
