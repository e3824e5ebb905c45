#pragma once

#include <cstdint>

#include "platform/base/event.h"
#include "platform/base/optional.h"
#include "platform/base/static.h"

namespace tresk {

struct RuntimeOptions {
  /// Real time moves only with the frames, and each frame waits for the background jobs.
  bool stepped = false;
  /// The seed of `Random::Shared()` and `Random::OfDeals()`; drawn from the system when absent.
  Optional<std::uint64_t> seed;
};

/// The life of every `Static` slot and of every suspended wait. `main` makes one before anything
/// else, and so does each unit test; when it goes, nothing of that run is left.
class Runtime {
 public:
  explicit Runtime(const RuntimeOptions& options = {});
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// Raises `Exiting`, ends the background jobs, drops every wait, and then destroys the slots,
  /// the newest first.
  ~Runtime();

  /// For an orderly shutdown, while every slot is still there.
  static Event<>& Exiting();

  /// For the start of a hard reset, before it takes the run apart: the waits suspended now belong
  /// to the run that it ends. Those that the dismantling itself resumes (a request that the closing
  /// of its connection ends) find the player, the connection and the screens going, and what they
  /// log until `DropWaitsOfDestroyedOwners` is a debug entry: that run is over.
  static void EndTheRun();

  /// For the end of a hard reset: destroys, unresumed, every suspended coroutine and pending
  /// continuation whose owner is destroyed. The others go on, for the slots that outlive the
  /// reset, but belong to the run that it ended: where one of them touches what is destroyed, it
  /// has merely been closed, as a closed screen has. Call it outside any of them.
  static void DropWaitsOfDestroyedOwners();

  /// How many coroutines and continuations are waiting.
  static int WaitCount();

 private:
  static void Clear();
};

}  // namespace tresk
