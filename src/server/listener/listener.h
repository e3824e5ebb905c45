#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tresk::server {

class Server;

/// Serves a Server over HTTP and WebSocket on one port. The connections are spread over a few
/// threads of their own, which read, frame and write; the Server itself, and every call, runs on
/// the thread that calls `Poll` or `Run`, one at a time.
class Listener {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    /// Zero lets the system choose.
    int port = 0;
    /// When set, the server is stepped: time passes only as its clients report it, by the
    /// "X-Tresk-Clock" header or by a socket's "sync" marker, in ticks of UTC.
    std::function<void(int64_t ticks)> setClock;
    /// The threads that carry the connections. With none, they stay on the server's own thread,
    /// so that a test which polls the listener sees everything happen within `Poll`.
    int threads = 0;
  };

  /// A few, for a machine of this many cores.
  static int DefaultThreads();

  Listener(Server& server, Options options);
  ~Listener();

  int Port() const;
  /// Does what can be done now on the server's thread, and returns.
  void Poll();
  /// Serves until the process is interrupted or terminated.
  void Run();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tresk::server
