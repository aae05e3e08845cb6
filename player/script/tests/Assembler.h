// A small test-side assembler: builds gsFunction records from code words
// written by hand, so the machine can be tested without the front end.
//
//   Assembler as(heap);
//   as.pushK(2).pushK(3).op(OP_BINOP, BOP_ADD).op(OP_RET, 1);
//   gsFunction* f = as.build("add", 0, 0);   // global "add" holds it
//
// The record is linked in the heap's function list and freed with the heap.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gsHeap.h"
#include "gsOpcodes.h"

class Assembler {
 public:
  explicit Assembler(gsState* heap) : heap_(heap) {}

  // One instruction word.
  Assembler& op(uint32_t opcode, uint32_t a = 0, uint32_t b = 0, bool s = false) {
    code_.push_back(gsMakeWord(opcode, a, b, s));
    return *this;
  }
  // Raw extra words: a float immediate, or a slot word.
  Assembler& k(float value) {
    code_.push_back(gsFloatWord(value));
    return *this;
  }
  Assembler& word(uint32_t value) {
    code_.push_back(value);
    return *this;
  }
  Assembler& pushK(float value) { return op(OP_PUSHK).k(value); }
  Assembler& pushL(uint32_t slot) { return op(OP_PUSHL, 0, slot); }
  Assembler& popL(uint32_t slot) { return op(OP_POPL, 0, slot); }
  Assembler& pushS(const std::string& text) { return op(OP_PUSHS, 0, str(text)); }
  Assembler& pushG(const std::string& name) { return op(OP_PUSHG, 0, global(name)); }
  Assembler& popG(const std::string& name) { return op(OP_POPG, 0, global(name)); }
  Assembler& binop(uint32_t bop) { return op(OP_BINOP, bop); }
  Assembler& call(uint32_t args, uint32_t wanted) { return op(OP_CALL, wanted, args); }
  Assembler& ret(uint32_t count) { return op(OP_RET, count); }

  // Index of the next word (a jump target).
  uint32_t here() const { return static_cast<uint32_t>(code_.size()); }
  // Sets field b of the word at `at`.
  void patch(uint32_t at, uint32_t target) { code_[at] = gsWithB(code_[at], target); }

  // Index of a string constant of the function being built.
  uint32_t str(const std::string& text) {
    for (size_t i = 0; i < strings_.size(); ++i)
      if (strings_[i] == text) return static_cast<uint32_t>(i);
    strings_.push_back(text);
    return static_cast<uint32_t>(strings_.size() - 1);
  }
  // Index of a global (defined when absent).
  uint32_t global(const std::string& name) {
    return static_cast<uint32_t>(gsDefineGlobal(heap_, static_cast<int>(name.size()), name.data()));
  }

  const std::vector<uint32_t>& code() const { return code_; }

  // The record of the words so far; with a name, the global of that name
  // holds it as a function (flags: function). The assembler starts empty.
  gsFunction* build(const std::string& name, int params, int locals) {
    gsString* nameRecord = nullptr;
    int index = -1;
    if (!name.empty()) {
      index = gsDefineGlobal(heap_, static_cast<int>(name.size()), name.data());
      nameRecord = heap_->globals[index].name;
    }
    gsFunction* f = gsNewFunction(heap_, nameRecord);
    f->params = params;
    f->locals = locals;
    f->codeCount = static_cast<int>(code_.size());
    f->code = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * (code_.size() + 1)));
    if (!code_.empty()) std::memcpy(f->code, code_.data(), sizeof(uint32_t) * code_.size());
    f->stringCount = static_cast<int>(strings_.size());
    f->strings = static_cast<gsString**>(std::malloc(sizeof(gsString*) * (strings_.size() + 1)));
    for (size_t i = 0; i < strings_.size(); ++i)
      f->strings[i] = gsInternString(heap_, static_cast<int>(strings_[i].size()), strings_[i].data());
    if (index >= 0) {
      heap_->globals[index].value = gsMakeFunction(f);
      heap_->globals[index].flags |= GS_GLOBAL_FUNCTION;
    }
    code_.clear();
    strings_.clear();
    return f;
  }

 private:
  gsState* heap_;
  std::vector<uint32_t> code_;
  std::vector<std::string> strings_;
};
