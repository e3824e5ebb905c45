#include "platform/base/ordered_table.h"

#include <bit>

namespace tresk::detail {
namespace {

constexpr std::size_t kMaxUnbucketed = 8;

// Integers and pointers hash to themselves, so their bits are mixed first.
std::size_t BucketOf(std::size_t hash, std::size_t bucketCount) {
  return (hash * 0x9E3779B97F4A7C15u >> 32) & (bucketCount - 1);
}

}  // namespace

void ThrowKeyNotFound(std::string_view key) {
  throw KeyNotFoundError("The key '" + std::string(key) + "' is not present.");
}

void ThrowDuplicateKey(std::string_view key) {
  throw ArgumentError("The key '" + std::string(key) + "' has already been added.", "key");
}

int HashIndex::First(std::size_t hash) const {
  if (buckets_.empty()) return Follow(static_cast<int>(links_.size()) - 1, hash);
  return Follow(buckets_[BucketOf(hash, buckets_.size())], hash);
}

int HashIndex::Next(int position) const {
  return Follow(links_[position].previous, links_[position].hash);
}

void HashIndex::Append(std::size_t hash) {
  links_.push_back({hash, kNone});
  if (links_.size() > kMaxUnbucketed && links_.size() > buckets_.size()) return Rebuild();
  Chain(static_cast<int>(links_.size()) - 1);
}

void HashIndex::Erase(int position) {
  links_.erase(links_.begin() + position);
  Rebuild();
}

int HashIndex::Follow(int position, std::size_t hash) const {
  while (position != kNone && links_[position].hash != hash) position = links_[position].previous;
  return position;
}

void HashIndex::Chain(int position) {
  Link& link = links_[position];
  link.previous = buckets_.empty()
                      ? position - 1
                      : std::exchange(buckets_[BucketOf(link.hash, buckets_.size())], position);
}

void HashIndex::Rebuild() {
  buckets_.assign(links_.size() > kMaxUnbucketed ? std::bit_ceil(links_.size()) : 0, kNone);
  for (int position = 0; position < std::ssize(links_); ++position) Chain(position);
}

}  // namespace tresk::detail
