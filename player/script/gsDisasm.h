// Text form of code words, one instruction per line, for tests and debugging.
#pragma once

#include <cstdint>
#include <string>

struct gsFunction;

// The opcode's name ("OP_PUSHK"), or "OP_BREAK" for 31 and above.
const char* gsOpcodeName(uint32_t opcode);

// One line per instruction, each ending in '\n':
//   "<index>: <NAME>[ a=<a>][ s][ b=<b>][ <extras>]"
// a and b are shown when non-zero, s when set. Extras: float immediates as
// " k=<gsFormatNumber>", destination slots as " d=<slot>", the right local
// of OP_LOCOPL as " r=<slot>" (then " d=<slot>" when s is set). An
// instruction cut short by the end of the code shows " <truncated>".
std::string gsDisassemble(const uint32_t* code, int count);
std::string gsDisassemble(const gsFunction* function);
