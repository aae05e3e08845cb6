// The language's codes, in one list: the statuses of a compilation, the
// codes of the error records the compiler reports, and the statuses a run
// ends with besides 0 and a native's own.
#pragma once

#include <cstdint>

// Compilation statuses (gsCompileFile, gsCompileString, gsCompileBuffer): 0
// is success (also for a missing file or an empty text). Every code from
// ERR_PARSE on but ERR_INTRINSIC also reaches the context's error callback
// as one record (gsError) with that code.
enum gsErrorCode : int32_t {
  ERR_BUFFER = 1,  // a buffer not ending in two NUL bytes; nothing reported
  ERR_PARSE = 3,
  ERR_NODE = 4,
  ERR_OUTSIDE_LOOP = 5,
  ERR_REDEFINITION = 6,
  ERR_UNDEFINED_LABEL = 7,
  ERR_DUPLICATE_LABEL = 8,
  ERR_UNKNOWN_NAME = 9,
  ERR_NAME_TOO_LONG = 10,
  ERR_INTRINSIC = 11,
  // A function, table or call that does not fit the fields of the
  // instruction word (more than 65,535 locals, globals, string constants,
  // labels, elements or arguments, a jump target past word 65,534, more than
  // 127 results): the compile fails with this code instead of emitting wrong
  // code.
  ERR_LIMIT = 12,
};

// Run statuses (gsCall, gsExecute): a run that executed `stop`, and one that
// nested compilations from running scripts past GS_MAX_COMPILE_NESTING.
constexpr int32_t GS_STATUS_STOP = 24;
constexpr int32_t GS_STATUS_NESTING = 25;
