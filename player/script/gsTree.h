// Syntax tree of one compiled source text.
//
// The parser builds the tree, the code generator walks it once, and the
// compile entry frees it. A list (statements, parameters, arguments, targets,
// identifiers, methods) is a chain of nodes linked through next; its first
// node stands for the whole list. A node owns its four children and
// every node after it in its list; its text lives in the thread's node text
// room (gsNodeText) and goes with the thread's nodes.
#pragma once

#include <cstddef>
#include <cstdint>

enum gsNodeKind : int32_t {
  NODE_BLOCK = 1,
  NODE_BREAK = 2,
  NODE_CALL = 3,
  NODE_CAST = 4,
  NODE_OPCODE = 5,
  NODE_CONTINUE = 6,
  NODE_FUNCTION = 7,
  NODE_OBJECT = 8,
  NODE_VAR = 9,
  NODE_DO = 12,
  NODE_FOR = 13,
  NODE_READ = 14,
  NODE_GOTO = 15,
  NODE_IDD = 16,
  NODE_INDEX = 17,
  NODE_IF = 18,
  NODE_CND = 19,
  NODE_LABEL = 20,
  NODE_UNARY = 21,
  NODE_BINARY = 22,
  NODE_RETURN = 23,
  NODE_ASG = 24,
  NODE_STEP = 25,
  NODE_ASGOP = 26,
  NODE_VALUE = 27,
  NODE_WHILE = 28,
};

// Sub-kinds of NODE_VALUE.
enum : int32_t { VALUE_NUMBER = 0, VALUE_TABLE = 2, VALUE_STRING = 3 };

// Nodes come from blocks kept per thread, not one allocation each: a
// compile builds and frees a node for nearly every token. A thread's blocks
// (and its node texts) go back to the system when its last node is freed,
// so a node must be freed on the thread that made it. Children and list
// successors are freed by gsFreeTree, never by deleting a node.
class gsNode final {
 public:
  static void* operator new(std::size_t size);
  static void operator delete(void* node) noexcept;

  int32_t kind = 0;
  int32_t line = 0;      // scanner line when the node was built
  int32_t subKind = 0;   // meaning depends on the kind; 0 where it has none
  float value = 0.0f;    // number literal, or table-builder mode
  char* text = nullptr;  // NUL-terminated, from gsNodeText; not owned
  gsNode* next = nullptr;
  gsNode* child[4] = {nullptr, nullptr, nullptr, nullptr};
  // Only meaningful on the first node of a list: a node at or before the end
  // of the list, so that appending does not walk the whole list each time.
  gsNode* tail = nullptr;
};

// Constructors. Each sets every field it does not mention to 0 or null.
gsNode* gsNewNode(int32_t kind, int32_t line, int32_t subKind, gsNode* c1 = nullptr, gsNode* c2 = nullptr,
                  gsNode* c3 = nullptr, gsNode* c4 = nullptr);
// `text` comes from gsNodeText (gsCopyText).
gsNode* gsNewNamedNode(int32_t kind, int32_t line, int32_t subKind, char* text, gsNode* c1 = nullptr,
                       gsNode* c2 = nullptr);
gsNode* gsNewNumberNode(int32_t subKind, int32_t number, gsNode* c1 = nullptr);
gsNode* gsNewFloatNode(float number);

// Appends `node` (and the nodes after it) to the end of `list`; returns the
// list. A null node leaves the list unchanged; a null list makes node the list.
gsNode* gsAppendNode(gsNode* list, gsNode* node);

// Frees a tree: children, list successors and the node itself. Iterative, so
// arbitrarily long lists and deep trees cannot exhaust the C stack.
void gsFreeTree(gsNode* node);
// The nodes alive on this thread.
std::size_t gsLiveNodes();
// Frees every node of this thread, and their texts, at once without visiting
// them: only for the holder of every live node (a compile that found none
// alive when it began and made no node it does not hold).
void gsFreeEveryNode();

// Room for `size` bytes of node text on this thread, kept until the thread's
// last node is freed (never freed on its own): give it to a node before any
// node is freed. Names and strings of a compile are taken here one after the
// other instead of one allocation each.
char* gsNodeText(std::size_t size);
// A NUL-terminated copy of `length` bytes, in node text room.
char* gsCopyText(const char* text, int32_t length);
