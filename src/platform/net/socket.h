#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/net/client.h"
#include "platform/net/faults.h"
#include "platform/net/socket_events.h"
#include "platform/net/socket_operations.h"

namespace tresk::net {

struct Link;

/// The realtime connection to the game server; `Client::CreateSocket` makes one. Messages are
/// handled in the order in which the server sent them, and whoever waits for an answer has resumed
/// before the next message is looked at. It does not connect again by itself.
class Socket : public RefCounted, public SocketEvents, public SocketOperations {
 public:
  explicit Socket(Ref<Client> client);
  ~Socket() override;

  bool IsConnected() const { return !sessionId_.empty(); }
  bool IsConnecting() const { return link_ && !IsConnected(); }
  /// The server's name for this connection; empty while there is none.
  const std::string& SessionId() const { return sessionId_; }

  /// Ends the connection that there may be, and makes a new one.
  Task<> ConnectAsync(Ref<Session> session, bool appearOnline = true, int connectTimeout = 30,
                      std::string langTag = "en");
  /// What was sent before still goes out; unanswered requests fail.
  void Close();

  Task<Json> Request(SocketRequest request) override;

  /// Ends when the push of that number has been raised, or the connection is gone.
  Task<> WhenDispatched(int64_t push);

 private:
  struct Pending {
    std::string text;
    bool awaitsAnswer = true;
    Optional<Fault> fault;
    double deadline = 0;
    TaskCompletionSource<Json> source;
  };

  Task<Json> Send(const SocketRequest& request, std::string_view name, int timeout);
  void OnPolled();
  void Dispatch(const Json& message);
  void RaisePush(std::string_view type, const Json& body);
  void OnAnswer(const Json& message);
  void Advance(int64_t cid);
  void Disconnect(const std::string& reason);

  Ref<Client> client_;
  std::shared_ptr<Link> link_;
  std::string sessionId_;
  int64_t lastCid_ = 0;
  std::map<int64_t, Pending> pending_;
  int64_t lastPush_ = 0;
  std::multimap<int64_t, TaskCompletionSource<>> waitingForPush_;
};

}  // namespace tresk::net
