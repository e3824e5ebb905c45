/*
 * Keeps two generators seeded from the system and a per-thread pointer that, while set, redirects
 * Shared() but leaves OfDeals() alone.
 */
#include "platform/base/random.h"

#include <random>
#include <utility>

#include "platform/base/errors.h"
#include "platform/base/static.h"

namespace tresk {
namespace {

const Static<Random> shared(Random::FromSystem);
const Static<Random> ofDeals(Random::FromSystem);
thread_local Random* ofThisThread = nullptr;

}  // namespace

Random Random::FromSystem() {
  std::random_device device;
  return Random(std::uint64_t{device()} << 32 | device());
}

Random& Random::Shared() { return ofThisThread ? *ofThisThread : *shared; }

Random& Random::OfDeals() { return *ofDeals; }

RandomScope::RandomScope(Random& source) : previous_(std::exchange(ofThisThread, &source)) {}

// Nested scopes must end in reverse order, on the thread that made them, because each puts back
// the source it found.
RandomScope::~RandomScope() { ofThisThread = previous_; }

void Random::ThrowEmptyRange() {
  throw ArgumentOutOfRangeError("max", "The upper bound is below the lower one.");
}

void detail::SetRandomOfThisThread(Random* source) { ofThisThread = source; }

}  // namespace tresk
