// Syntax tree of one compiled source text.
//
// The parser builds the tree, the code generator walks it once, and the
// compile entry frees it. A list (statements, parameters, arguments, targets,
// identifiers, methods) is a chain of nodes linked through next; its first
// node stands for the whole list. A node owns its children (up to four) and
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
  NODE_READ = 14,  // the value of its child, a place; of a plain name: no child, the name as text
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
//
// A node is as large as its children need: its links to them follow it in
// its block, as many as the constructor was given up to the last one that
// is not null. A child past them reads as null; only a child the node has
// room for can be set. Most nodes are names, numbers and operators of one
// or two operands, and a large text's tree is most of what its compile
// holds.
class gsNode final {
 public:
  gsNode(const gsNode&) = delete;
  gsNode& operator=(const gsNode&) = delete;

  gsNode* Child(int i) const { return i < children ? Links()[i] : nullptr; }
  // Only for i below `children`.
  void SetChild(int i, gsNode* child) { Links()[i] = child; }

  uint8_t kind = 0;        // gsNodeKind
  const uint8_t children;  // links to children that follow the node
  int16_t subKind = 0;     // meaning depends on the kind; 0 where it has none
  int32_t line = 0;        // scanner line when the node was built
  union {
    float value;           // number literal, or table-builder mode (NODE_VALUE but strings)
    char* text = nullptr;  // names and strings: NUL-terminated, from gsNodeText; not owned
  };
  gsNode* next = nullptr;
  // Only meaningful on the first node of a list: a node at or before the end
  // of the list, so that appending does not walk the whole list each time.
  gsNode* tail = nullptr;

 private:
  friend gsNode* gsNewNode(int32_t, int32_t, int32_t, gsNode*, gsNode*, gsNode*, gsNode*);
  explicit gsNode(int count) : children(static_cast<uint8_t>(count)) {}
  gsNode** Links() const { return reinterpret_cast<gsNode**>(const_cast<gsNode*>(this) + 1); }
};
static_assert(sizeof(gsNode) == 32 && alignof(gsNode) == alignof(gsNode*), "links follow the node");

// Constructors. Each sets every field it does not mention to 0 or null.
// A node has room for the children up to the last one given that is not
// null.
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
