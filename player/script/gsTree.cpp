#include "gsTree.h"

#include <sys/mman.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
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

// Nodes are cut from blocks one after the other; freed ones are kept in a
// list per size, threaded through them, and handed out first. Node texts
// are cut one after the other from blocks of their own and go with the
// nodes.
class NodePool {
 public:
  void* Take(std::size_t bytes) {
    ++live_;
    if (Free* node = free_[SizeIndex(bytes)]) {
      free_[SizeIndex(bytes)] = node->next;
      return node;
    }
    if (bytes > room_) {
      blocks_.push_back(std::make_unique<Block>(kFirstBlock, !blocks_.empty()));
      room_ = blocks_.back()->Bytes();
    }
    char* node = blocks_.back()->Data() + (blocks_.back()->Bytes() - room_);
    room_ -= bytes;
    return node;
  }
  void Give(void* node, std::size_t bytes) {
    Free* freed = static_cast<Free*>(node);
    freed->next = free_[SizeIndex(bytes)];
    free_[SizeIndex(bytes)] = freed;
    if (--live_ == 0) Clear();  // nothing points into the blocks any more
  }
  std::size_t Live() const { return live_; }
  void Clear() {
    free_ = {};
    blocks_.clear();
    room_ = 0;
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

  // The bytes of a node with room for `children` links.
  static constexpr std::size_t NodeBytes(int children) {
    return sizeof(gsNode) + sizeof(gsNode*) * static_cast<std::size_t>(children);
  }

 private:
  struct Free {
    Free* next;
  };
  static constexpr std::size_t kSizes = 5;  // nodes of 0 to 4 children
  static std::size_t SizeIndex(std::size_t bytes) { return (bytes - sizeof(gsNode)) / sizeof(gsNode*); }
  static_assert(sizeof(gsNode) % alignof(gsNode) == 0 && sizeof(gsNode*) % alignof(gsNode) == 0,
                "nodes cut one after the other stay aligned");
  // Small enough for the allocator's heap, so a first block comes back warm.
  static constexpr std::size_t kFirstBlock = 96 * 1024;
  static constexpr std::size_t kTextBlock = 32 * 1024;

  std::vector<std::unique_ptr<Block>> blocks_;
  std::size_t room_ = 0;  // bytes of the last block not handed out
  std::array<Free*, kSizes> free_{};
  // Text blocks; the last one is being cut while textRoom_ > 0.
  std::vector<std::unique_ptr<Block>> texts_;
  std::vector<std::unique_ptr<char[]>> bigTexts_;
  std::size_t textRoom_ = 0;
  std::size_t live_ = 0;  // nodes taken and not given back
};

thread_local NodePool gNodePool;

}  // namespace

gsNode* gsNewNode(int32_t kind, int32_t line, int32_t subKind, gsNode* c1, gsNode* c2, gsNode* c3,
                  gsNode* c4) {
  gsNode* const given[] = {c1, c2, c3, c4};
  int children = 4;
  while (children > 0 && !given[children - 1]) --children;
  gsNode* n = new (gNodePool.Take(NodePool::NodeBytes(children))) gsNode(children);
  n->kind = static_cast<uint8_t>(kind);
  n->line = line;
  n->subKind = static_cast<int16_t>(subKind);
  for (int i = 0; i < children; ++i) n->SetChild(i, given[i]);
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
    for (int i = 0; i < n->children; ++i)
      if (gsNode* c = n->Child(i)) pending.push_back(c);
    if (n->next) pending.push_back(n->next);
    const int children = n->children;
    n->~gsNode();
    gNodePool.Give(n, NodePool::NodeBytes(children));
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
