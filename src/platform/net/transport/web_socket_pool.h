#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/transport/socket_watch.h"
#include "platform/net/transport/transport.h"

namespace tresk::net {

/// The WebSocket connections on the real network, driven from the frame loop without a thread.
class WebSocketPool {
 public:
  WebSocketPool();
  ~WebSocketPool();

  /// With `keepAlive`, a peer that stays silent in spite of pings counts as lost.
  void Open(std::shared_ptr<Link> link, bool keepAlive);
  /// Reads what has come.
  void Poll();
  /// Whether every connection is open with nothing to send, so that only its server moves it on.
  bool IsWaitingToRead() const;
  /// While every connection waits for its server, what is to wake the loop when one has something
  /// to read; returns the moment when an owner gives up waiting for an answer, if any.
  std::optional<SocketWatch::Moment> AddWaits(std::vector<SocketWatch::Wait>& waits) const;
  /// Sleeps until a connection has something to do, or for `limit`.
  void Wait(std::chrono::microseconds limit);

  /// Sends the marker "sync `note`" behind everything sent so far, on every connection. The server
  /// returns it behind everything that it has to say by then; the link's owner never sees it.
  void StartRoundTrip(const std::string& note);
  bool IsRoundTripOver() const;
  /// The moment, in the clock's ticks, before which no server will say anything unasked, as each
  /// told in its answer to the last marker; nothing unless each did, and nothing is left to send.
  std::optional<int64_t> QuietUntil() const;
  /// Whether a connection has something to send, or is closing or lost.
  bool HasNews() const;
  bool IsEmpty() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tresk::net
