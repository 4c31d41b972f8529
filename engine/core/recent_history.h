#pragma once
// RecentHistory<T>: the recent end of a record that would otherwise grow for the whole session (the
// headless sound backend's events, the ad stand-in's requests). Each item has a running sequence
// number (the first ever is 1); a reader keeps the last number it saw and asks for what came since, so
// it loses nothing between looks while the history holds at least `keep` of the newest items.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class RecentHistory {
 public:
  explicit RecentHistory(size_t keep = 4096) : keep_(keep) {}

  void Push(T item) {
    // Trimmed a block at a time, so a push stays cheap and items() stays one contiguous list.
    if (items_.size() >= 2 * keep_) {
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(keep_));
      first_ += keep_;
    }
    items_.push_back(std::move(item));
  }

  // The items still held, oldest first: at least the newest `keep` of them.
  const std::vector<T>& items() const { return items_; }
  // The sequence number of items()[i] is firstSequence() + i.
  uint64_t firstSequence() const { return first_; }
  // Of the newest item; 0 before the first.
  uint64_t lastSequence() const { return first_ + items_.size() - 1; }

  // The items after sequence number `since` (0 for all); `missed`, when given, counts those that
  // were dropped before this look.
  std::vector<T> Since(uint64_t since, uint64_t* missed = nullptr) const {
    const uint64_t from = since + 1 < first_ ? first_ : since + 1;
    if (missed) *missed = from - (since + 1);
    if (from > lastSequence()) return {};
    return std::vector<T>(items_.begin() + static_cast<std::ptrdiff_t>(from - first_), items_.end());
  }

  // Forgets every item held; the numbering goes on.
  void Clear() {
    first_ += items_.size();
    items_.clear();
  }

 private:
  size_t keep_;
  std::vector<T> items_;
  uint64_t first_ = 1;
};

}  // namespace engine
