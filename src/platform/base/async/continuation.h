#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "platform/base/async/completion.h"
#include "platform/base/async/wait.h"

namespace tresk::detail {

/// Which outcomes a block is for. Any other passes on to the next result untouched.
struct Trigger {
  bool onValue = false;
  bool onError = false;
  /// Narrows `onError` to some kinds of error.
  bool (*accepts)(const ErrorPtr&) = nullptr;
  /// The library's own plumbing does not wait for a `BlockRunner`.
  bool direct = false;
};

/// A block chained on one result, which settles the next. What it throws rejects that one.
class Continuation : public Wait {
 public:
  /// Takes over `made`, and runs it now if `source` is settled.
  static void Start(Continuation* made, const Completion& source, Trigger trigger, Completer next);
  /// The same with a new next result, on the runner of the source.
  static Completion Chain(Continuation* made, const Completion& source, Trigger trigger);

 protected:
  using Wait::Wait;

  virtual void Run(const Completion& settled, const Completer& next) = 0;

 private:
  void Resume() final;
  void Drop() final;
  void RunIfAccepted(std::shared_ptr<Continuation> self);
  void RunGuarded();

  Completion source_;
  Trigger trigger_;
  std::optional<Completer> next_;
};

template <class F>
class ContinuationOf final : public Continuation {
 public:
  ContinuationOf(Owner owner, F block) : Continuation(std::move(owner)), block_(std::move(block)) {}

 private:
  void Run(const Completion& settled, const Completer& next) override { block_(settled, next); }
  std::span<const std::byte> Memory() const override {
    return {reinterpret_cast<const std::byte*>(this), sizeof(*this)};
  }

  F block_;
};

/// Calls `block(settled, next)` when the trigger fires, and returns the result that `next` writes.
template <class F>
Completion Chain(const Completion& source, Owner owner, Trigger trigger, F block) {
  return Continuation::Chain(new ContinuationOf<F>(std::move(owner), std::move(block)), source,
                             trigger);
}

/// For combinators: calls `block(settled, next)` however `source` settles.
template <class F>
void Observe(const Completion& source, const Completer& next, F block) {
  Continuation::Start(new ContinuationOf<F>(kNoOwner, std::move(block)), source,
                      {.onValue = true, .onError = true, .direct = true}, next);
}

}  // namespace tresk::detail
