// The script language as a host sees it: the one header the player includes.
//
// A host creates a heap (gsStateClear, gsStateCreateTables), a context on it
// (gsNewContext), registers its constant, the three libraries and its own
// native functions, compiles scripts (each compilation with a unit name runs
// that unit's top level at once), then calls script functions with gsCall.
// At the end it frees the context (gsFreeContext), then the heap
// (gsStateFree), which takes everything the scripts made with it.
//
// Native functions (gsNativeFunction) find their arguments in place between
// the context's frame base and stack top, read them with the gsArg helpers
// and push their results with the gsPush helpers. A native given wrong
// arguments pushes nothing, so a caller that wants a value sees 0.
#pragma once

#include <string>

#include "gsValue.h"
#include "gsHeap.h"
#include "gsMachine.h"
#include "gsStatus.h"

// ---- Compilation -----------------------------------------------------------
// Status (gsStatus.h): 0 success (also for a missing file or an empty text),
// ERR_BUFFER, ERR_PARSE, a code generator error (ERR_NODE .. ERR_INTRINSIC),
// or ERR_LIMIT when a function, table or call exceeds a field of the
// instruction word; its record's text says which: "too many locals", "too
// many globals", "too many string constants", "too many labels", "too many
// elements", "too many arguments", "too many results" or "function too
// long". Every code from ERR_PARSE on but ERR_INTRINSIC reaches the
// context's error callback as one record.
int gsCompileFile(gsContext* context, const char* path, const char* unit);
int gsCompileString(gsContext* context, const char* text, const char* unit);
int gsCompileBuffer(gsContext* context, char* buffer, int size, const char* unit, const char* source);

// What a compiler record (the context's error callback gets one) says, in
// words: "unknown name 'x'", the parser's own message, "too many locals".
std::string gsErrorText(const gsError& error);

// The host's hook for the "error" message box shown when an object's OnInit
// method fails to compile (compilation then goes on). The language opens no
// windows itself: without a hook, no box appears.
using gsMessageBoxHook = void (*)(const char* text);
void gsSetMessageBoxHook(gsMessageBoxHook hook);

// How deeply compilations started from running scripts (compile_file,
// compile_string) may nest. Past it the native ends the run with the status
// GS_STATUS_NESTING (the host's gsCall returns it) instead of recursing until
// the C stack overflows.
constexpr int GS_MAX_COMPILE_NESTING = 32;

// ---- Registration ----------------------------------------------------------
// Defines the read-only number global "pi"; returns its index.
int gsRegisterConstant(gsContext* context, float value);
// Makes `name` a builtin calling `function`; an existing function global gets
// the new native. Returns the global's index, or -1 when the name is already
// a global of another kind (it is left untouched).
int gsRegisterFunction(gsContext* context, const char* name, gsNativeFunction function);
void gsRegisterTabLibrary(gsContext* context);
void gsRegisterStrLibrary(gsContext* context);
void gsRegisterBaseLibrary(gsContext* context);

// ---- Globals ---------------------------------------------------------------
// Index of the global named `name`, or -1.
int gsFindGlobal(gsContext* context, const char* name);
// Pushes a copy of the global's value; nothing for an invalid or free index.
void gsPushGlobal(gsContext* context, int index);
// Pops the stack top into the global unless the index is invalid or the
// global is a constant or a function; then the cell stays on the stack.
void gsSetGlobal(gsContext* context, int index);
// Pushes the global's name as a string; nothing for an invalid index.
void gsPushGlobalName(gsContext* context, int index);

// Reading a global's value without trusting its kind: the tag (0 number,
// 1 integer, 2 table, 3 string, 4 function, 5 object class), or -1 when the
// index names no global.
int gsGlobalTag(gsContext* context, int index);
// True and *value set when the global holds a number; false otherwise.
bool gsGlobalNumber(gsContext* context, int index, float* value);
// The global's text (valid while the global keeps it) when it holds a
// string, with its byte length in *length when given; null otherwise.
const char* gsGlobalString(gsContext* context, int index, int* length = nullptr);
// The global's name (valid while the heap lives), with its byte length in
// *length when given; null for an invalid or free index.
const char* gsGlobalName(gsContext* context, int index, int* length = nullptr);
// The class a global holds (tag 5); null for any other global or index.
gsObjectClass* gsGlobalClass(gsContext* context, int index);

// ---- Calls -------------------------------------------------------------------
// Calls a function record (such as an event method of a class) with no
// arguments and no results, as gsCall does: its status. Nothing is called,
// and 0 returned, for a null function or a full stack.
int gsCallFunction(gsContext* context, gsFunction* function);
// Runs a host function as the machine runs one: copies of the `argc` cells
// of `args` (a string or table gains a reference) lie between frame base and
// stack top. The first `capacity` cells it pushes move to `results` with
// their references; the others and the arguments are released and the stack
// is as before. The count of cells it pushed; -1, having done nothing, when
// the stack has no room for the arguments.
int gsCallNative(gsContext* context, gsNativeFunction native, const gsValue* args, int argc, gsValue* results,
                 int capacity);

// ---- Arguments of a native function ----------------------------------------
// Argument i is the cell at frame base + i. The helpers do not check i
// against gsArgCount: the native checks the count first.
int gsArgCount(gsContext* context);
// The argument's tag (0 number ... 5 object class, as for gsGlobalTag).
int gsArgTag(gsContext* context, int i);
// The number, or 0.0 for any other kind (an integer included).
float gsArgNumber(gsContext* context, int i);
// The number truncated toward zero, or 0 for any other kind.
int gsArgInt(gsContext* context, int i);
// The text of a string (NUL-terminated, valid while the argument lives; use
// gsArgLength for texts holding NUL bytes), or null for any other kind.
const char* gsArgString(gsContext* context, int i);
// The length of a string or the count of a table, else 0.
int gsArgLength(gsContext* context, int i);

// ---- Results -----------------------------------------------------------------
// Pushes are skipped when the stack is full (a reference taken is dropped).
void gsPushInt(gsContext* context, int value);
void gsPushNumber(gsContext* context, float value);
// Interns `length` bytes of text (-1: up to the NUL) and pushes the string;
// returns its record, or null when nothing was pushed (a null text, a full
// stack).
gsString* gsPushString(gsContext* context, const char* text, int length);

// ---- Tables held by arguments ------------------------------------------------
// Inserts the stack-top cell into the table of argument 0 at `position`
// (0 .. count; later elements move up) and pops it; the table takes its
// reference.
void gsTableInsert(gsContext* context, int position);
// Pushes element i (0 .. count-1) of the table of argument 0, moving its
// reference to the stack; later elements move down and the table shrinks.
void gsTableRemove(gsContext* context, int i);
// Releases element i of the table of argument `arg` and moves the stack-top
// cell into it (popped).
void gsTableSet(gsContext* context, int arg, int i);
// Pushes a copy of element i of the table of argument 0.
void gsTablePush(gsContext* context, int i);
// Copies `count` elements one by one from the first index upward; each copy
// gains a reference and each overwritten cell is released.
void gsTableCopy(gsContext* context, int sourceArg, int sourceIndex, int destArg, int destIndex, int count);

// ---- Intrinsics ----------------------------------------------------------------
// The name of intrinsic i (compiled straight to an operator, never a global),
// or null past the last.
const char* gsIntrinsicName(int i);
