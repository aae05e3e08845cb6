// What the generated parser shares with its driver (gsParser.cpp).
#pragma once

#include "gsTree.h"

// Records a syntax error: sets the error flag and the message (cut to 255
// characters).
void gsSetParseMessage(const char* message);
// Production 1 stores the finished tree here.
void gsSetParseRoot(gsNode* root);
// The generated automaton; 0 when it accepted.
int gsRunParser();
