/*
 * Keeps pairs sorted by key in one vector and finds them by binary search, so iteration runs in
 * key order. Lookup, insertion and erasure by key start from the lower bound, the first entry
 * whose key is not less than the one asked for. Adding or erasing shifts the entries behind that
 * place, so iterators and references into the map may not survive either.
 */
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

// A small ordered map kept in one vector: once grown, adding and removing keys allocates
// nothing, unlike std::map, which takes a node for every key it is given.
template <class Key, class Value>
class FlatMap {
 public:
  using Entry = std::pair<Key, Value>;
  static constexpr size_t kTypicalSize = 4;
  using iterator = typename std::vector<Entry>::iterator;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  FlatMap() { entries_.reserve(kTypicalSize); }

  // The key is not const here, and changing it through an iterator would break the order the
  // searches rely on.
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  bool contains(const Key& key) const { return find(key) != end(); }

  iterator find(const Key& key) {
    const auto at = LowerBound(key);
    // The bound may be a larger key, so equality is checked too: asking for 5 among 2 and 7 lands
    // on 7 and gives end().
    return at != entries_.end() && at->first == key ? at : entries_.end();
  }
  const_iterator find(const Key& key) const {
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), key,
                                     [](const Entry& entry, const Key& k) { return entry.first < k; });
    return at != entries_.end() && at->first == key ? at : entries_.end();
  }
  Value& operator[](const Key& key) {
    auto at = LowerBound(key);
    // Inserting at the bound keeps the order. A missing key is added with a value-initialised
    // Value, even when the caller only reads.
    if (at == entries_.end() || at->first != key) at = entries_.insert(at, Entry{key, Value{}});
    return at->second;
  }
  iterator erase(iterator at) { return entries_.erase(at); }
  size_t erase(const Key& key) {
    const auto at = find(key);
    if (at == entries_.end()) return 0;
    entries_.erase(at);
    return 1;
  }
  void clear() { entries_.clear(); }

 private:
  iterator LowerBound(const Key& key) {
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const Entry& entry, const Key& k) { return entry.first < k; });
  }

  std::vector<Entry> entries_;  // by key
};

}  // namespace engine
