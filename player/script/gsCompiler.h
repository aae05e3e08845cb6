// Code generator: turns a syntax tree (gsTree.h) into function and object
// class records of the value heap, filled with stack-machine code words
// (gsOpcodes.h).
//
// One gsCompiler per compilation. During a unit, each function or event
// method in turn is the current function; the local and label tables are
// emptied after each. Not re-entrant, like the parser.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gs.h"
#include "gsTree.h"

// Names of 256 characters or more are refused.
constexpr int GS_MAX_NAME = 256;

// Field b of a jump holds its target; 0xFFFF marks an unpatched placeholder,
// so the last target a function can have is 0xFFFE.
constexpr uint32_t kPlaceholder = 0xFFFF;
constexpr int kLastTarget = 0xFFFE;

inline bool isNumberLiteral(const gsNode* n) {
  return n && n->kind == NODE_VALUE && n->subKind == VALUE_NUMBER;
}

struct gsLocal {
  gsString* name;  // one reference
  int32_t next;    // next slot of the same chain, -1 at the end
};

struct gsLabel {
  const char* name;  // the label text of the syntax tree
  int32_t position;  // code index, -1 while undefined
  int32_t line;
};

// One instruction recently appended, as the emitter's rewrites see it.
struct gsEmitted {
  int32_t position;  // index of the instruction word
  uint32_t word;     // the word whose opcode decides the rewrites
};

struct gsCompiler {
  int32_t loopDepth = 0;
  // Code indexes of the break and continue jumps not yet patched, oldest
  // first. A loop patches those its body added and drops them, so nested
  // loops never walk each other's code.
  std::vector<int32_t> loopJumps;
  std::vector<gsLocal> locals;  // index = slot
  // The local index: chain heads by the top bits of the names' chain
  // hashes, -1 when empty. A power of two, at least 64, doubled whenever
  // there are more locals than chains, so that a function of many locals
  // finds each after a short chain.
  std::vector<int32_t> localChains;
  std::vector<gsLabel> labels;                               // index = label number
  std::unordered_map<std::string_view, int32_t> labelIndex;  // name -> label number
  // Room of the current function's string, code and line arrays. While a
  // function is compiled they are the compiler's, grown as it needs; when it
  // is done it gets copies of its own, just as long, and the compiler keeps
  // the arrays (spare*) for the next function; a long array it gets itself,
  // cut to its length, and the compiler keeps none.
  int32_t stringCapacity = 0, codeCapacity = 0, lineCapacity = 0;
  gsString** spareStrings = nullptr;
  uint32_t* spareCode = nullptr;
  uint32_t* spareLines = nullptr;
  // The word most recently appended as an instruction, or what a rewrite or
  // a patch put there; all ones after initialisation.
  uint32_t lastWord = 0xFFFFFFFFu;
  // Instructions appended since the last jump target, newest last. Rewrites
  // only ever look here, so they never merge words across a jump target and
  // never take an extra word for an instruction.
  std::vector<gsEmitted> recent;
  // Scratch stack of the tree walks (chains of operators, blocks, targets),
  // so that they allocate nothing per expression or statement: a walk pushes
  // above the size it found and cuts the stack back to it when it returns
  // (gsPendingFrame).
  std::vector<gsNode*> pending;
  // The instruction words the walks over a function's code have visited,
  // every function added up: a walk of the whole code for each of many
  // loops shows here, counted the same however loaded the machine is.
  int64_t wordsWalked = 0;
  gsContext* context = nullptr;  // only during gsCompileUnit
  gsState* heap = nullptr;       // only during gsCompileUnit
  gsFunction* function = nullptr;
  gsObjectClass* objectClass = nullptr;
  int32_t line = 0;
  const char* source = nullptr;
};

// The part of gsCompiler::pending that one walk pushes: from the size at
// construction on, cut back to it on destruction. Entries are read by index,
// since nested walks may move the stack.
class gsPendingFrame {
 public:
  explicit gsPendingFrame(gsCompiler* c) : stack_(c->pending), base_(c->pending.size()) {}
  ~gsPendingFrame() { stack_.resize(base_); }
  gsPendingFrame(const gsPendingFrame&) = delete;
  gsPendingFrame& operator=(const gsPendingFrame&) = delete;

  void Push(gsNode* n) { stack_.push_back(n); }
  size_t Size() const { return stack_.size() - base_; }
  gsNode* At(size_t i) const { return stack_[base_ + i]; }
  gsNode* Pop() {
    gsNode* n = stack_.back();
    stack_.pop_back();
    return n;
  }

 private:
  std::vector<gsNode*>& stack_;
  size_t base_;
};

// ---- Units, declarations, functions and objects -------------------------------
void gsInitCompiler(gsCompiler* compiler);
void gsFreeCompiler(gsCompiler* compiler);
int gsCompileUnit(gsContext* context, gsNode* root, const char* unit, gsCompiler* compiler);
int gsDeclarePass(gsCompiler* compiler, gsNode* root);
int gsFunctionPass(gsCompiler* compiler, gsNode* root);
int gsCompileFunction(gsCompiler* compiler, const char* name, gsNode* params, gsNode* body);
int gsCompileObject(gsCompiler* compiler, const char* name, gsNode* methods);
// The compiled method (or null after a failure) goes to *method.
int gsCompileEvent(gsCompiler* compiler, int event, gsNode* body, gsFunction** method);
int gsDeclareGlobal(gsCompiler* compiler, const char* name, uint32_t tag);
int gsFindDeclaredGlobal(gsCompiler* compiler, const char* name);
int gsFindLocal(gsCompiler* compiler, const char* name);
// The slot of the local named by the interned string, or -1 (also for null).
int gsFindLocalString(gsCompiler* compiler, const gsString* name);
// The slot, or minus the reported error code (ERR_NAME_TOO_LONG, ERR_LIMIT).
int gsAddLocal(gsCompiler* compiler, const char* name);
void gsClearLocals(gsCompiler* compiler);
// Builds the error record, sends it to the context's callback, returns code.
int gsReportError(gsCompiler* compiler, int code, int detail, const char* text);

// ---- Emission ------------------------------------------------------------------
// Appends one instruction word with the rewrites; returns the index of the
// last word of the code afterwards.
int gsEmit(gsCompiler* compiler, uint32_t b, uint32_t opcode, uint32_t a);
int gsEmitNumber(gsCompiler* compiler, float number);
int gsEmitWord(gsCompiler* compiler, uint32_t word);
// Sets field b of a jump word; the target becomes a barrier for rewrites.
// Fails with ERR_LIMIT when the target does not fit field b.
int gsPatchJump(gsCompiler* compiler, int position, int target);
// Marks the current code length as a jump target (a barrier for rewrites).
void gsMarkTarget(gsCompiler* compiler);
int gsCodeLength(const gsCompiler* compiler);
// Index of a new string constant holding text, or -1 (ERR_LIMIT reported).
int gsAddStringConstant(gsCompiler* compiler, const char* text);
// Checks a value against an instruction field; reports ERR_LIMIT with
// `what` when it does not fit.
int gsCheckField(gsCompiler* compiler, int64_t value, int64_t limit, const char* what);

// ---- Expressions, loads, stores, calls -------------------------------------------
struct gsName {
  int32_t index;  // local slot or global index; -1 when the lookup failed
  bool local;
  int32_t status;  // the reported error code when the lookup failed, else 0
};
gsName gsLookupName(gsCompiler* compiler, const char* name, bool create);
int gsCompileExpression(gsCompiler* compiler, gsNode* node, int wanted);
int gsCompileLoad(gsCompiler* compiler, gsNode* node);
int gsCompileStore(gsCompiler* compiler, gsNode* node);
int gsCompileCall(gsCompiler* compiler, gsNode* call, int wanted);
int gsCompileIntrinsic(gsCompiler* compiler, gsNode* call, int argc, int wanted);

// ---- Statements ------------------------------------------------------------------
int gsCompileStatements(gsCompiler* compiler, gsNode* list);
// Patches the break and continue jumps added since loopJumps held `first`
// of them, and drops them.
void gsPatchLoopJumps(gsCompiler* compiler, size_t first, int breakTarget, int continueTarget);
int gsResolveJumps(gsCompiler* compiler);
int gsFindLabel(gsCompiler* compiler, const char* name);
int gsAddLabel(gsCompiler* compiler, const char* name, int position, int line);
