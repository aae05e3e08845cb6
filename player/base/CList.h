#pragma once

// A fixed list of up to 2048 owned pointers, addressed by position: the
// engine's sprites, a switch's labels, a tab bar's tabs. Scripts keep
// positions as plain numbers (sprite handles, tab indexes), so positions stay
// stable as long as nothing is removed.
//
// Invariants: 0 <= Count() <= kCapacity; every slot from Count() on is null.
// The list owns its elements: Clear, Empty and RemoveAt delete them. The destructor
// does not; owners call Clear when the elements should go with them.
template <typename T>
class CList {
 public:
  static constexpr int kCapacity = 2048;

  CList() = default;
  virtual ~CList() = default;
  CList(const CList&) = delete;
  CList& operator=(const CList&) = delete;

  // Appends the element; a full list drops it (and keeps ownership with the
  // caller). False when dropped.
  bool Add(T* element) {
    if (count_ >= kCapacity) return false;
    items_[count_++] = element;
    return true;
  }

  // The element at the position; null at or beyond Count() or below 0.
  T* operator[](int position) const {
    return position >= 0 && position < count_ ? items_[position] : nullptr;
  }

  int Count() const { return count_; }

  // Deletes every element (null slots among them are skipped) and empties
  // the list.
  void Clear() {
    for (int i = 0; i < count_; ++i) {
      delete items_[i];
      items_[i] = nullptr;
    }
    count_ = 0;
  }

  // Deletes the element at the position and leaves its slot empty: the other
  // elements keep their positions. A position outside 0 ... Count() - 1 does
  // nothing.
  void Empty(int position) {
    if (position < 0 || position >= count_) return;
    delete items_[position];
    items_[position] = nullptr;
  }

  // Deletes the element at the position and closes the gap; a position
  // outside 0 ... Count() - 1 does nothing.
  void RemoveAt(int position) {
    if (position < 0 || position >= count_) return;
    delete items_[position];
    for (int i = position; i + 1 < count_; ++i) items_[i] = items_[i + 1];
    items_[--count_] = nullptr;
  }

 private:
  T* items_[kCapacity] = {};
  int count_ = 0;
};
