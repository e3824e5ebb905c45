#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tresk::net {

/// Wakes the frame loop once one of the sockets that it is given is ready as asked, or once the
/// moment that it is given comes, and then waits to be given them again: the frame that follows
/// does what is due.
class SocketWatch {
 public:
  using Moment = std::chrono::steady_clock::time_point;

  struct Wait {
    int handle = -1;
    /// As `poll` has them: POLLIN, POLLOUT or both.
    short events = 0;
    bool operator==(const Wait&) const = default;
  };

  /// When the clock's real time comes to `realTime`; nothing for a moment that never comes by
  /// itself, as any on stepped time, which moves only with the frames.
  static std::optional<Moment> At(double realTime);

  SocketWatch();
  ~SocketWatch();

  /// Nothing to wait for leaves the loop to what else wakes it.
  void Watch(std::vector<Wait> waits, std::optional<Moment> until);

 private:
  void Interrupt() const;
  void Run();

  const int interrupt_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Wait> waits_;
  std::optional<Moment> until_;
  bool armed_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace tresk::net
