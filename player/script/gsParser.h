// Parser driver: turns one source buffer into a syntax tree (gsTree.h).
//
// Not re-entrant: the scanner, the parser and the allocation chain keep their
// state in process-wide variables, so one parse runs at a time. The message
// and the error flag keep the last failure until the next parse.
#pragma once

#include <cstddef>

#include "gsTree.h"

struct gsContext;

// Message of the last syntax error: at most 255 characters and a NUL.
extern char gsParseMessage[256];
// Set when the last parse failed.
extern bool gsParseError;

// Parses the scanner's current input. The root list on success (null for a
// text of only empty statements); null after a failure, when every node built
// has been freed.
gsNode* gsParse();

// Parses `buffer` (size bytes, the last two of them NUL). On a syntax error
// the context's error callback receives one ERR_PARSE record and 3 is
// returned; otherwise 0 and *root holds the tree (possibly null).
int gsParseBuffer(gsContext* context, const char* buffer, size_t size, gsNode** root, const char* source);
