/*
 * A thread of its own sleeps in `poll` on the given sockets and on an eventfd, with the deadline
 * as timeout. Watch replaces what it waits for under the mutex, then stirs it through the eventfd
 * if it is in `poll`, or the condition variable if it is disarmed. Each wake-up of the frame loop
 * disarms it until the next Watch.
 */
#include "platform/net/transport/socket_watch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/base/clock.h"

namespace tresk::net {

SocketWatch::SocketWatch()
    : interrupt_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), thread_([this] { Run(); }) {}

SocketWatch::~SocketWatch() {
  {
    const std::scoped_lock lock(mutex_);
    stopping_ = true;
  }
  Interrupt();
  changed_.notify_one();
  // The thread is joined before the descriptor is closed, as it may still be polling it.
  thread_.join();
  ::close(interrupt_);
}

std::optional<SocketWatch::Moment> SocketWatch::At(double realTime) {
  if (Clock::IsStepped() || realTime == std::numeric_limits<double>::infinity())
    return std::nullopt;
  // A time already past counts as zero seconds left, so the moment is now.
  const std::chrono::duration<double> left(std::max(realTime - Clock::RealTime(), 0.0));
  return Moment::clock::now() + std::chrono::duration_cast<Moment::duration>(left);
}

void SocketWatch::Watch(std::vector<Wait> waits, std::optional<Moment> until) {
  {
    const std::scoped_lock lock(mutex_);
    const bool armed = !waits.empty() || until;
    // Unchanged waits leave the thread asleep. After a wake-up `armed_` is false, so the same
    // waits arm it again.
    if (armed_ == armed && waits == waits_ && until == until_) return;
    waits_ = std::move(waits);
    until_ = until;
    armed_ = armed;
  }
  Interrupt();
  changed_.notify_one();
}

// The eventfd stays readable until it is read, so a call that falls between Run's unlock and its
// `poll` is not lost.
void SocketWatch::Interrupt() const {
  const uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(interrupt_, &one, sizeof one);
}

void SocketWatch::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (!armed_) {
      changed_.wait(lock);
      continue;
    }
    std::vector<pollfd> watched;
    for (const auto& [handle, events] : waits_) watched.push_back({.fd = handle, .events = events});
    watched.push_back({.fd = interrupt_, .events = POLLIN});
    int timeout = -1;
    if (until_) {
      // Rounded up, so as never to wake before the moment.
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(*until_ - Moment::clock::now());
      // With 1.2 milliseconds left this is 2; a moment already past gives 0, and `poll` returns at
      // once.
      timeout = static_cast<int>(std::clamp<int64_t>(left.count(), 0, INT32_MAX));
    }
    lock.unlock();
    ::poll(watched.data(), watched.size(), timeout);
    lock.lock();
    if (watched.back().revents) {
      uint64_t count = 0;
      [[maybe_unused]] const auto read = ::read(interrupt_, &count, sizeof count);
      // Starts over with the new waits. A socket that was ready too is still ready at the next
      // `poll`.
      continue;
    }
    armed_ = false;
    Clock::Wake();
  }
}

}  // namespace tresk::net
