#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/base/json.h"
#include "platform/base/list.h"

namespace tresk::server {

/// A text for one socket: `head`, then `body`, then `tail`. The body of a push is made once, and
/// shared by every socket that receives it.
struct SocketText {
  size_t Size() const { return head.size() + (body ? body->size() : 0) + tail.size(); }
  std::string ToString() const;

  std::string head;
  std::shared_ptr<const std::string> body;
  std::string tail;
};

/// One signed-in socket. A player has one for each device on which the game is running.
struct Connection {
  /// The presence record by which clients know it.
  Json Presence() const;

  std::string sessionId;
  std::string userId;
  std::string username;
  std::string langTag;
  bool appearOnline = true;
  /// Where the caller's requests come from; empty over the direct transport.
  std::string address;
};

/// The open sockets. Features look here to see who is online, and send through their Call.
class Connections {
 public:
  using SocketId = uint64_t;

  /// Null once the socket has closed.
  const Connection* Find(std::string_view sessionId) const;
  List<Connection> OfUser(std::string_view userId) const;

 private:
  friend class Server;

  struct Socket {
    bool IsSignedIn() const { return !connection.sessionId.empty(); }

    std::function<void(SocketText)> deliver;
    std::function<void()> close;
    double acceptedAt = 0;
    std::string address;
    Connection connection;
    int64_t lastPush = 0;
    /// Said by a client on stepped time whose company tells it whenever another client sends.
    bool toldOfOthers = false;
  };

  Socket* At(SocketId id);
  Socket* WithSession(std::string_view sessionId);
  SocketId Add(Socket socket);
  void SignIn(SocketId id, Connection connection);
  Socket Remove(SocketId id);

  /// Looks a text up without copying it.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  template <class V>
  using ByText = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;

  std::unordered_map<SocketId, Socket> sockets_;
  /// Those that have not signed in yet.
  std::unordered_set<SocketId> greeting_;
  ByText<SocketId> bySession_;
  ByText<List<SocketId>> byUser_;
  SocketId lastId_ = 0;
};

}  // namespace tresk::server
