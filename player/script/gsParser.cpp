#include "gsParser.h"

#include <cstring>

#include "gsMachine.h"
#include "gsParserState.h"
#include "gsScanner.h"

char gsParseMessage[256] = "";
bool gsParseError = false;

static gsNode* gRoot = nullptr;

void gsSetParseMessage(const char* message) {
  std::strncpy(gsParseMessage, message, sizeof gsParseMessage - 1);
  gsParseMessage[sizeof gsParseMessage - 1] = '\0';
  gsParseError = true;
}

void gsSetParseRoot(gsNode* root) { gRoot = root; }

gsNode* gsParse() {
  gsLineNumber = 1;
  gsParseError = false;
  gsParseMessage[0] = '\0';
  gRoot = nullptr;

  // On a failure the automaton frees the trees left on its stack (the
  // grammar's %destructor); a finished tree is no longer there.
  const int result = gsRunParser();
  if (result == 0 && !gsParseError) return gRoot;
  gsFreeTree(gRoot);
  gRoot = nullptr;
  // A failure the automaton did not describe (it has none other) still fails.
  if (!gsParseError) gsSetParseMessage("parse error");
  return nullptr;
}

int gsParseBuffer(gsContext* context, const char* buffer, size_t size, gsNode** root, const char* source) {
  gsScanBegin(buffer, size >= 2 ? size - 2 : 0);
  *root = gsParse();
  gsScanEnd();
  if (!gsParseError) return 0;
  gsError error{ERR_PARSE, 0, 0, gsParseMessage, gsLineNumber, source};
  context->errorCallback(context, &error);
  return ERR_PARSE;
}
