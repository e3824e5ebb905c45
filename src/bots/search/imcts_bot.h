#pragma once

#include <atomic>
#include <mutex>

#include "bots/bot.h"

namespace tresk::bots {

/// A bot that searches a tree for a number of iterations, or until it is stopped. A seat waits only
/// so long for a stopped search, so the next call may come early: calls take turns.
class IMCTSBot : public RefCounted, public IBot {
 public:
  int StopCalculate() final {
    const int done = iterationsExecuted;
    stop = true;
    return done;
  }

  int Iterations;
  double Exploration;

 protected:
  IMCTSBot(int iterations, double exploration) : Iterations(iterations), Exploration(exploration) {}

  /// Waits for the search before to return. Hold the result for as long as this one runs.
  [[nodiscard]] std::unique_lock<std::mutex> BeginSearch() {
    std::unique_lock turn(searching_);
    stop = false;
    iterationsExecuted = 0;
    return turn;
  }

  std::atomic<bool> stop = false;
  std::atomic<int> iterationsExecuted = 0;

 private:
  std::mutex searching_;
};

}  // namespace tresk::bots
