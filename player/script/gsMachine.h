// The stack machine: contexts, call frames and the loop over code words.
//
// All evaluation state lives in a context: a value stack of gsValue cells
// (arguments, locals and temporaries) and a frame stack, one gsFrame per
// active call. Every cell between the stack base and the stack top owns its
// reference; every frame owns its `self` reference. Run-time faults pause the
// run silently: the position and stack top are kept, the frames stay for
// gsCall to remove.
#pragma once

#include <cstdint>

#include "gsHeap.h"
#include "gsStatus.h"
#include "gsValue.h"

// Built on the reporter's stack; valid during the callback only.
struct gsError {
  int32_t code;
  int32_t detail;    // node kind (4), earlier parameter count, label number; else 0
  int32_t reserved;  // always 0
  const char* text;  // parser message (3), else the name concerned, or null
  int32_t line;
  const char* source;  // source name of the compilation, null for texts
};

using gsErrorCallback = void (*)(gsContext* context, gsError* error);

// One per active call, script or host function.
struct gsFrame {
  gsFunction* callerFunction;
  const uint32_t* callerPosition;  // the word after the call
  gsValue* callerBase;
  gsValue* arguments;  // the callee's frame base; results go here
  gsValue self;        // `this` of the call (one reference)
  int32_t resultsWanted;
  uintptr_t callerTable;  // the machine's handler-table shift of the
                          // caller when a script function made the
                          // call from the machine; 0 otherwise
};

constexpr int32_t GS_STACK_CAPACITY = 0x100000;
constexpr int32_t GS_FRAME_CAPACITY = 0x100000;

struct gsContext {
  gsFunction* function;      // running function; null: nothing to run
  const uint32_t* position;  // next instruction word
  gsValue* top;              // first free cell
  gsValue* base;             // slot 0 of the running function
  int32_t stackCapacity;
  gsValue* stack;
  int32_t frameCount;
  int32_t entryLevel;  // frame count where the innermost gsCall started
  int32_t frameCapacity;
  gsFrame* frames;
  gsState* heap;
  int32_t status;      // 0 running; GS_STATUS_STOP; a native's failure
  int32_t debugLevel;  // 3; set by `debug`, read by nothing
  gsErrorCallback errorCallback;
  int32_t fault;  // set by an operator handler that could not
                  // produce its result; the machine pauses
};

// ---- Contexts ------------------------------------------------------------------
// A context on the heap with empty stacks of the standard capacities and an
// error callback that does nothing. Null when memory runs out.
gsContext* gsNewContext(gsState* heap);
// Releases every cell and frame still held and frees the context.
void gsFreeContext(gsContext* context);

// ---- Running -------------------------------------------------------------------
// Calls the value on the stack top with no arguments and no results: 0 when
// it returned or paused (the run's frames and cells are removed), 24 after
// `stop`, or a native's status. The value is consumed in every case.
int gsCall(gsContext* context);
// Runs from the context's position until the run ends: 0 (returned to the
// entry level, or paused), 24 (`stop`), or a native's non-zero status.
int gsExecute(gsContext* context);
// Calls the function value on the stack top with `argc` arguments below it.
// A call that cannot be made pops and releases the callee and its arguments
// and pushes `wanted` zero values. 0, or a native's non-zero status.
int gsCallValue(gsContext* context, int argc, int wanted);
// [args..., index, table]: calls the table's element as a method with `this`
// = the table; not callable: as for gsCallValue.
int gsCallMethod(gsContext* context, int argc, int wanted);
// Pushes a frame (self gains a reference) and enters the function: a script
// function continues in the machine (0); a native runs at once (0 or its
// status). Returns -1, having done nothing, when the stack has no room for
// the callee's locals.
int gsEnterFunction(gsContext* context, int argc, gsValue self, gsFunction* function, int wanted);
// Pops the running frame with `count` result cells on the stack top: 0, or 1
// when the frame count already equals the entry level (nothing is done).
int gsReturn(gsContext* context, int count);

// ---- Values ----------------------------------------------------------------------
// Converts the cell in place: target 3 (to string) of a number or integer,
// target 0 (to number) of a string; everything else is left unchanged. A
// format (may be null) is used only when it is text with exactly one
// conversion fitting the value; otherwise it counts as no format.
void gsCast(gsContext* context, gsValue* cell, int target, const gsString* format);
// container[index] for reading; the result replaces the container cell and
// both operands' references are consumed. False (operands released) on a
// fault: bad index or container.
bool gsGetIndex(gsContext* context, gsValue* container, gsValue* index);
// container[index] = value; all three references consumed. False (operands
// released) on a fault.
bool gsSetIndex(gsContext* context, gsValue* container, gsValue* index, gsValue* value);
// The read for a container that is not a table: byte i of a string. False on
// a fault; both operands are consumed.
bool gsIndexValue(gsContext* context, gsValue* container, gsValue* index);

// The table library's `tabpush`. The machine appends within a table's room
// itself when a call names this function with two arguments and wants no
// result, to the same effect.
void gsTabPush(gsContext* context);
