#include "platform/base/async/wait.h"

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "platform/base/async/completion_state.h"
#include "platform/base/async/running_owner.h"
#include "platform/base/static.h"

namespace tresk::detail {
namespace {

// One result settles the next from inside its own release. Beyond this depth the rest of a chain is
// run by a loop instead, so that no length of chain overflows the stack.
constexpr int kMaxReleaseDepth = 100;

// How many ownerless links (conversions, combinators) may lie between an owner and itself.
constexpr int kMaxSelfWaitLinks = 8;

struct Registry {
  Waits suspended;
  std::uint64_t lastId = 0;
  int releaseDepth = 0;
  std::deque<Ref<CompletionState>> tooDeep;
  bool resumingLeftover = false;
  bool dismantling = false;
  // The owner of the wait being resumed or dropped, innermost first.
  Owner running;
};

const Static<Registry> registry;

}  // namespace

Wait::Wait(Owner owner) : owner_(std::move(owner)), keptAlive_(owner_.KeepAlive()) {}

Wait::~Wait() { EndSuspension(); }

void Wait::SuspendOn(const Completion& awaited) {
  const CompletionState& state = *awaited.state_;
  if (state.status != CompletionState::Status::Pending) return Resume();
  if (state.IsOver()) return Drop();
  Suspend();
  awaited_ = awaited.state_;
  awaited_->waiters.emplace(id_, this);
}

void Wait::Suspend() {
  EndSuspension();
  id_ = ++registry->lastId;
  registry->suspended.emplace(id_, this);
}

void Wait::EndSuspension() {
  if (id_ == 0) return;
  registry->suspended.erase(id_);
  if (awaited_) awaited_->waiters.erase(id_);
  id_ = 0;
  awaited_.Reset();
}

void Wait::Release(Ref<CompletionState> state) {
  if (state->waiters.empty()) return;
  Registry& all = *registry;
  if (all.releaseDepth == kMaxReleaseDepth) return all.tooDeep.push_back(std::move(state));
  ++all.releaseDepth;
  ReleaseNow(*state);
  while (!all.tooDeep.empty()) {
    state = std::move(all.tooDeep.front());
    all.tooDeep.pop_front();
    ReleaseNow(*state);
  }
  --all.releaseDepth;
}

void Wait::ReleaseNow(CompletionState& state) {
  while (!state.waiters.empty()) {
    Wait* wait = state.waiters.begin()->second;
    wait->EndSuspension();
    // The wait may be gone when it returns.
    const Owner outerOwner = std::exchange(registry->running, wait->owner_);
    // Only an owner that is not shared (a local, a slot) can be freed under its waits.
    if (state.status == CompletionState::Status::Pending || wait->owner_.IsFreed()) {
      wait->Drop();
    } else {
      bool& resuming = registry->resumingLeftover;
      const bool outer = std::exchange(resuming, wait->leftover_);
      wait->Resume();
      resuming = outer;
    }
    registry->running = outerOwner;
  }
}

// Dropping one wait runs destructors that may end or start others, so each is looked up afresh.
template <class F>
void Wait::DropWhile(F doomed) {
  if (!registry.Peek()) return;
  Waits& suspended = registry->suspended;
  for (auto next = suspended.begin(); next != suspended.end();) {
    const auto [id, wait] = *next;
    if (doomed(*wait)) {
      wait->EndSuspension();
      const Owner outerOwner = std::exchange(registry->running, wait->owner_);
      wait->Drop();
      registry->running = outerOwner;
    }
    next = suspended.upper_bound(id);
  }
}

void Wait::DropThoseThatCannotEnd() {
  std::vector<Owner> stuck;
  for (const auto& [id, wait] : registry->suspended) {
    if (wait->owner_.IsDestroyed()) stuck.push_back(wait->owner_);
  }
  if (stuck.empty()) return;
  for (const auto& [id, wait] : registry->suspended) {
    const Owner& owner = wait->owner_;
    if (owner.IsDestroyed() && !wait->DependsOnlyOn(owner, 0)) std::erase(stuck, owner);
  }
  if (stuck.empty()) return;
  DropWhile([&, newest = registry->lastId](const Wait& wait) {
    return wait.id_ <= newest && std::ranges::count(stuck, wait.owner_) > 0;
  });
}

void Wait::DropThoseOfDestroyedOwners() {
  DropWhile([](const Wait& wait) { return wait.owner_.IsDestroyed(); });
}

void Wait::MarkThoseThatOutliveTheRun() {
  if (!registry.Peek()) return;
  for (const auto& [id, wait] : registry->suspended) wait->leftover_ = true;
}

void Wait::SetDismantling(bool dismantling) { registry->dismantling = dismantling; }

bool Wait::Dismantling() {
  const Registry* all = registry.Peek();
  return all && all->dismantling;
}

bool Wait::ResumingALeftover() {
  const Registry* all = registry.Peek();
  return all && all->resumingLeftover;
}

bool RunningForADestroyedOwner() {
  const Registry* all = registry.Peek();
  return all && all->running.IsDestroyed();
}

RefCounted* RunningObject() {
  const Registry* all = registry.Peek();
  if (!all || all->running.IsNone() || all->running.IsDestroyed()) return nullptr;
  // The wait being resumed keeps its owner alive.
  return all->running.KeepAlive().Get();
}

void Wait::DropAll() {
  DropWhile([](const Wait&) { return true; });
}

int Wait::Count() { return static_cast<int>(registry->suspended.size()); }

bool Wait::Holds(const Completer* completer) const {
  const std::span<const std::byte> memory = Memory();
  const auto start = reinterpret_cast<std::uintptr_t>(memory.data());
  return reinterpret_cast<std::uintptr_t>(completer) - start < memory.size();
}

// Whether everything that could end this wait is a field of `owner`, or is held by its waits.
bool Wait::DependsOnlyOn(const Owner& owner, int depth) const {
  if (!awaited_ || depth > kMaxSelfWaitLinks) return false;
  return std::ranges::all_of(awaited_->completers, [&](const Completer* completer) {
    if (owner.Contains(completer)) return true;
    for (const auto& [id, holder] : registry->suspended) {
      if (!holder->Holds(completer)) continue;
      return holder->owner_ == owner ||
             (holder->owner_.IsNone() && holder->DependsOnlyOn(owner, depth + 1));
    }
    return false;
  });
}

}  // namespace tresk::detail
