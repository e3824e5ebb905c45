#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/event.h"
#include "platform/base/http_message.h"
#include "platform/base/ordered_map.h"
#include "platform/base/task.h"
#include "platform/net/faults.h"

namespace tresk::net {

class LocalServer;
class Transport;
struct Link;

/// Sends a web request, and gives its response in a later frame. The task never fails: a network
/// error, a time-out and a malformed address are all in `HttpResponse::networkError`.
Task<HttpResponse> SendHttp(HttpRequest request);

/// The game's one way out: it knows where the game server is, picks the transport for each
/// address, and moves everything at the start of each frame. On stepped time it reaches the game
/// server and this machine, and nothing else.
class Network {
 public:
  static Network& Get();

  Network();
  ~Network();

  /// From now on the game server is one in this process, at an address that no network has.
  void UseBuiltInServer(std::shared_ptr<LocalServer> server);
  /// From now on the game server is at `url`. Throws ArgumentError unless that is HTTP or HTTPS.
  void UseServer(std::string_view url);
  /// Replaces the transport for the real network.
  void UseWire(std::unique_ptr<Transport> wire);
  const Url& ServerUrl() const { return serverUrl_; }

  /// Serves a web service from the game server: after `MapHost("help.tresk.test", "/help")`, a
  /// request for "https://help.tresk.test/faq" goes to its route "/help/faq".
  void MapHost(std::string_view host, std::string pathPrefix = {});

  /// Like `SendHttp`, with the name by which a fault can aim at the request.
  Task<HttpResponse> Send(HttpRequest request, std::string_view name);
  /// A link that cannot be opened comes back lost.
  std::shared_ptr<Link> Open(Url url);

  /// While offline, every request fails with a network error and no socket stays open.
  void SetOffline(bool offline);
  bool IsOffline() const { return offline_; }
  void CutSockets();

  Faults faults;
  /// Raised in each frame once the transports have moved, and before any response is given.
  Event<> Polled;

 private:
  struct Flight;

  void PollNextFrame();
  void Poll();
  bool IsBusy() const;
  void Launch(Flight& flight);
  bool Advance(Flight& flight);
  Url Resolve(std::string_view address) const;
  /// Throws ConnectionError when the address is out of reach.
  Transport& TransportFor(const Url& url);

  Url serverUrl_;
  OrderedMap<std::string, std::string> hostMap_;
  std::unique_ptr<Transport> direct_;
  std::unique_ptr<Transport> wire_;
  std::vector<std::unique_ptr<Flight>> flights_;
  std::vector<std::weak_ptr<Link>> links_;
  bool offline_ = false;
};

}  // namespace tresk::net
