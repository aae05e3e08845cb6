#include "gsTree.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "gsScanner.h"

gsNodeChain* gsAllocChain = nullptr;

gsNode::~gsNode() { std::free(text); }

static gsNode* track(gsNode* n) {
  if (gsAllocChain) {
    n->chain = gsAllocChain->head;
    gsAllocChain->head = n;
  }
  return n;
}

gsNode* gsNewNode(int32_t kind, int32_t line, int32_t subKind, gsNode* c1, gsNode* c2, gsNode* c3,
                  gsNode* c4) {
  gsNode* n = new gsNode;
  n->kind = kind;
  n->line = line;
  n->subKind = subKind;
  n->child[0] = c1;
  n->child[1] = c2;
  n->child[2] = c3;
  n->child[3] = c4;
  return track(n);
}

gsNode* gsNewNamedNode(int32_t kind, int32_t line, int32_t subKind, char* text, gsNode* c1, gsNode* c2) {
  gsNode* n = gsNewNode(kind, line, subKind, c1, c2);
  n->text = text;
  return n;
}

gsNode* gsNewNumberNode(int32_t subKind, int32_t number, gsNode* c1) {
  gsNode* n = gsNewNode(NODE_VALUE, gsLineNumber, subKind, c1);
  n->value = static_cast<float>(number);
  return n;
}

gsNode* gsNewFloatNode(float number) {
  gsNode* n = gsNewNode(NODE_VALUE, gsLineNumber, VALUE_NUMBER);
  n->value = number;
  return n;
}

gsNode* gsAppendNode(gsNode* list, gsNode* node) {
  if (!node) return list;
  if (!list) {
    node->previous = nullptr;
    return node;
  }
  gsNode* last = list->tail ? list->tail : list;
  while (last->next) last = last->next;
  last->next = node;
  node->previous = last;
  gsNode* end = node->tail ? node->tail : node;
  while (end->next) end = end->next;
  list->tail = end;
  return list;
}

void gsFreeTree(gsNode* node) {
  std::vector<gsNode*> pending;
  if (node) pending.push_back(node);
  while (!pending.empty()) {
    gsNode* n = pending.back();
    pending.pop_back();
    for (gsNode* c : n->child)
      if (c) pending.push_back(c);
    if (n->next) pending.push_back(n->next);
    delete n;
  }
}

void gsDestroyChain(gsNodeChain* chain) {
  gsNode* n = chain->head;
  while (n) {
    gsNode* after = n->chain;
    delete n;
    n = after;
  }
  chain->head = nullptr;
}

char* gsCopyText(const char* text, int32_t length) {
  char* copy = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
  if (length > 0) std::memcpy(copy, text, static_cast<size_t>(length));
  copy[length] = '\0';
  return copy;
}
