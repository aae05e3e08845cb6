#include "gsTree.h"

#include <sys/mman.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "gsScanner.h"

namespace {

// A block of node slots or texts. The first of a compile comes from the
// allocator, small and usually warm; a compile that needs more is large and
// touches every byte of its blocks, so those come from the system in 2 MB
// pieces, backed by huge pages where the system has them and filled in one
// go: taken a 4 KB page at a time, a 1 MB script's tree costs thousands of
// page faults, which cost more than the compile itself.
class Block {
 public:
  Block(std::size_t bytes, bool large) : bytes_(large ? kLargeBlock : bytes) {
    if (large) {
      void* p = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (p != MAP_FAILED) {
        madvise(p, bytes_, MADV_HUGEPAGE);
        madvise(p, bytes_, MADV_POPULATE_WRITE);  // else the pages come at first touch
        data_ = static_cast<char*>(p);
        mapped_ = true;
        return;
      }
      bytes_ = bytes;
    }
    data_ = new char[bytes_];
  }
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  ~Block() {
    if (mapped_)
      munmap(data_, bytes_);
    else
      delete[] data_;
  }
  char* Data() const { return data_; }
  std::size_t Bytes() const { return bytes_; }

  static constexpr std::size_t kLargeBlock = 2 << 20;

 private:
  std::size_t bytes_;
  char* data_ = nullptr;
  bool mapped_ = false;
};

// Slots are handed out in block order; freed ones are kept in a list
// threaded through them and handed out first. Node texts are cut one after
// the other from blocks of their own and go with the slots.
class NodePool {
 public:
  void* Take() {
    ++live_;
    if (Slot* slot = free_) {
      free_ = slot->next;
      return slot;
    }
    if (blocks_.empty() || used_ == slotsInBlock_) {
      blocks_.push_back(std::make_unique<Block>(kFirstSlots * sizeof(Slot), !blocks_.empty()));
      slotsInBlock_ = blocks_.back()->Bytes() / sizeof(Slot);
      used_ = 0;
    }
    return reinterpret_cast<Slot*>(blocks_.back()->Data()) + used_++;
  }
  void Give(void* node) {
    Slot* slot = static_cast<Slot*>(node);
    slot->next = free_;
    free_ = slot;
    if (--live_ == 0) Clear();  // nothing points into the blocks any more
  }
  std::size_t Live() const { return live_; }
  void Clear() {
    free_ = nullptr;
    blocks_.clear();
    texts_.clear();
    bigTexts_.clear();
    textRoom_ = 0;
    live_ = 0;
  }
  char* Text(std::size_t size) {
    if (size > kTextBlock / 4) {  // a long string: a block of its own
      bigTexts_.emplace_back(new char[size]);
      return bigTexts_.back().get();
    }
    if (size > textRoom_) {
      texts_.push_back(std::make_unique<Block>(kTextBlock, !texts_.empty()));
      textRoom_ = texts_.back()->Bytes();
    }
    char* room = texts_.back()->Data() + (texts_.back()->Bytes() - textRoom_);
    textRoom_ -= size;
    return room;
  }

 private:
  union Slot {
    Slot* next;
    alignas(gsNode) unsigned char bytes[sizeof(gsNode)];
  };
  static_assert(alignof(Slot) <= alignof(std::max_align_t));
  // Small enough for the allocator's heap, so a first block comes back warm.
  static constexpr std::size_t kFirstSlots = 96 * 1024 / sizeof(Slot);
  static constexpr std::size_t kTextBlock = 32 * 1024;

  std::vector<std::unique_ptr<Block>> blocks_;
  std::size_t slotsInBlock_ = 0;  // slots of the last block
  std::size_t used_ = 0;          // slots of the last block handed out
  // Text blocks; the last one is being cut while textRoom_ > 0.
  std::vector<std::unique_ptr<Block>> texts_;
  std::vector<std::unique_ptr<char[]>> bigTexts_;
  std::size_t textRoom_ = 0;
  Slot* free_ = nullptr;
  std::size_t live_ = 0;  // slots taken and not given back
};

thread_local NodePool gNodePool;

}  // namespace

void* gsNode::operator new(std::size_t) { return gNodePool.Take(); }  // final: always one node

void gsNode::operator delete(void* node) noexcept {
  if (node) gNodePool.Give(node);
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
  return n;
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
  if (!list) return node;
  gsNode* last = list->tail ? list->tail : list;
  while (last->next) last = last->next;
  last->next = node;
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

std::size_t gsLiveNodes() { return gNodePool.Live(); }

void gsFreeEveryNode() { gNodePool.Clear(); }

char* gsNodeText(std::size_t size) { return gNodePool.Text(size); }

char* gsCopyText(const char* text, int32_t length) {
  char* copy = gsNodeText(static_cast<size_t>(length) + 1);
  if (length > 0) std::memcpy(copy, text, static_cast<size_t>(length));
  copy[length] = '\0';
  return copy;
}
