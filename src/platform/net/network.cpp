/*
 * Carries HTTP requests and socket links to either the built-in server or a real one, and applies
 * arranged faults on the way. Send makes a Flight and Launch gives its exchange to a transport,
 * which leaves the response there. Poll runs once a frame, advances the flights and completes the
 * tasks of those that landed, so a caller gets its response from Poll and not from within Send.
 */
#include "platform/net/network.h"

#include <algorithm>
#include <limits>

#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/static.h"
#include "platform/base/text.h"
#include "platform/net/api_errors.h"
#include "platform/net/transport/direct_transport.h"
#include "platform/net/transport/wire_transport.h"

namespace tresk::net {
namespace {

// The top-level name "invalid" is reserved and never resolves; TransportFor compares this host to
// pick the direct transport.
constexpr std::string_view kBuiltInUrl = "http://built-in.invalid:7350";
constexpr const char* kUnreachable = "Cannot connect to destination host";

bool IsThisMachine(const Url& url) {
  return url.host == "localhost" || url.host == "127.0.0.1" || url.host == "[::1]";
}

HttpResponse ArrangedFailure(const Fault& fault) {
  if (fault.status == 0) return {.networkError = kUnreachable};
  return {.status = fault.status, .body = R"({"message":"Arranged failure"})"};
}

}  // namespace

/// A request from its sending until its caller has the response.
struct Network::Flight {
  bool Suffers(FaultKind kind) const { return fault && fault->kind == kind; }

  // Shared with the transport, so that it can outlive a flight that has timed out.
  std::shared_ptr<Exchange> exchange = std::make_shared<Exchange>();
  Url url;
  Optional<Fault> fault;
  // Stays infinite for a request without a positive timeout, which then never runs out of time.
  double deadline = std::numeric_limits<double>::infinity();
  TaskCompletionSource<HttpResponse> source;
};

Task<HttpResponse> SendHttp(HttpRequest request) {
  return Network::Get().Send(std::move(request), {});
}

Network& Network::Get() { return Singleton<Network>(); }

// The posted step calls Get(), so it must run after this constructor is done, not within it.
Network::Network() : serverUrl_(Url::Parse(kBuiltInUrl)) { PollNextFrame(); }

// Defined here because destroying the flights needs the complete Flight.
Network::~Network() = default;

// Without a server the built-in address stays set, but requests to it fail as unreachable.
void Network::UseBuiltInServer(std::shared_ptr<LocalServer> server) {
  serverUrl_ = Url::Parse(kBuiltInUrl);
  direct_ = server ? std::make_unique<DirectTransport>(std::move(server)) : nullptr;
}

void Network::UseServer(std::string_view url) {
  auto parsed = Url::Parse(url);
  if (parsed.scheme != "http" && parsed.scheme != "https") {
    throw ArgumentError("The server's address must begin with http:// or https://");
  }
  // Assigned after the check, so a refused address leaves the former one in use.
  serverUrl_ = std::move(parsed);
}

void Network::UseWire(std::unique_ptr<Transport> wire) { wire_ = std::move(wire); }

void Network::MapHost(std::string_view host, std::string pathPrefix) {
  hostMap_.Set(ToLower(host), std::move(pathPrefix));
}

// Sends a mapped host's requests to the game server in use at that moment. With the prefix
// "/files", the target "/a.png" becomes "/files/a.png" there; other hosts pass unchanged.
Url Network::Resolve(std::string_view address) const {
  const auto url = Url::Parse(address);
  const auto* prefix = hostMap_.Find(url.host);
  if (!prefix) return url;
  auto mapped = serverUrl_;
  mapped.target = *prefix + url.target;
  return mapped;
}

Transport& Network::TransportFor(const Url& url) {
  if (offline_) throw ConnectionError(kUnreachable);
  if (url.host == Url::Parse(kBuiltInUrl).host) {
    if (!direct_) throw ConnectionError(kUnreachable);
    return *direct_;
  }
  // While the clock is stepped, only this machine and the game server's host can be reached over
  // the wire.
  if (Clock::IsStepped() && !IsThisMachine(url) && url.host != serverUrl_.host) {
    throw ConnectionError("Cannot resolve destination host");
  }
  if (!wire_) wire_ = std::make_unique<WireTransport>();
  return *wire_;
}

Task<HttpResponse> Network::Send(HttpRequest request, std::string_view name) {
  Clock::Wake();
  // The flight is allocated on its own, so the reference holds when the vector grows.
  auto& flight = *flights_.emplace_back(std::make_unique<Flight>());
  // Counted from the sending, so time spent in a stall uses it up too.
  if (request.timeoutSeconds > 0) flight.deadline = Clock::RealTime() + request.timeoutSeconds;
  try {
    flight.url = Resolve(request.url);
    request.url = flight.url.Origin() + flight.url.target;
    flight.exchange->request = std::move(request);
    flight.fault = faults.Strike(name, flight.url.target);
    if (!flight.Suffers(FaultKind::Stall)) Launch(flight);
  } catch (const ArgumentError& error) {
    // A bad address becomes a network error in the response instead of an exception from Send.
    flight.exchange->response = {.networkError = error.Message()};
  }
  return flight.source.GetTask();
}

void Network::Launch(Flight& flight) {
  if (flight.Suffers(FaultKind::Fail)) {
    flight.exchange->response = ArrangedFailure(*flight.fault);
    return;
  }
  try {
    TransportFor(flight.url).Start(flight.exchange);
  } catch (const ConnectionError& error) {
    flight.exchange->response = {.networkError = error.Message()};
  }
}

std::shared_ptr<Link> Network::Open(Url url) {
  Clock::Wake();
  auto link = std::make_shared<Link>(Link{.url = std::move(url)});
  try {
    TransportFor(link->url).Open(link);
  } catch (const ConnectionError& error) {
    link->lost = error.Message();
  }
  // The list holds weak references: a link lives as long as its users keep it, and dead entries
  // are dropped here.
  std::erase_if(links_, [](const auto& known) { return known.expired(); });
  links_.push_back(link);
  return link;
}

void Network::SetOffline(bool offline) {
  offline_ = offline;
  if (!offline) return;
  CutSockets();
  for (const auto& flight : flights_) {
    // Without this, a Late or LoseAnswer fault would hold back the network error set next.
    flight->fault.Reset();
    flight->exchange->response = {.networkError = kUnreachable};
  }
}

void Network::CutSockets() {
  for (const auto& known : std::exchange(links_, {})) {
    // A link that is already lost keeps its first reason.
    if (const auto link = known.lock(); link && !link->lost) link->lost = "The connection was cut";
  }
}

// Every frame polls; one that nothing else calls for comes while something is under way.
void Network::PollNextFrame() {
  Clock::PostQuietly({kNoOwner, [] { Get().Poll(); }});
}

// A flight that its transport carries is as busy as that; one that a fault holds waits on frames.
bool Network::IsBusy() const {
  return std::ranges::any_of(flights_,
                             [](const auto& flight) { return flight->fault.HasValue(); }) ||
         (direct_ && direct_->IsBusy()) || (wire_ && wire_->IsBusy());
}

void Network::Poll() {
  // Posted before the work, so that polling goes on even if something below throws.
  PollNextFrame();
  // Transports go first, so that a response they set now can land in this same frame.
  if (direct_) direct_->Poll();
  if (wire_) wire_->Poll();

  // Set apart first, so that what is sent from here on waits for the next frame.
  std::vector<std::unique_ptr<Flight>> landed;
  for (auto& flight : std::exchange(flights_, {})) {
    (Advance(*flight) ? landed : flights_).push_back(std::move(flight));
  }
  // Handlers of Polled run before any waiting caller gets its response.
  Polled.RaiseGuarded();
  for (const auto& flight : landed) {
    flight->source.TrySetResult(std::move(*flight->exchange->response));
  }
  if (IsBusy()) Clock::Wake();
}

/// Returns whether the flight has its response.
bool Network::Advance(Flight& flight) {
  auto& response = flight.exchange->response;
  // Checked ahead of the deadline: an answer that has come and is held back does not time out.
  if (response && flight.Suffers(FaultKind::Late)) return !faults.StillHolds(*flight.fault);
  // A lost answer is passed over here, so the flight goes on to its deadline and ends as a
  // timeout, even if the fault is cleared meanwhile.
  if (response && !flight.Suffers(FaultKind::LoseAnswer)) return true;
  if (Clock::RealTime() >= flight.deadline) {
    response = {.networkError = "Request timeout"};
    return true;
  }
  if (flight.Suffers(FaultKind::Stall) && !faults.StillHolds(*flight.fault)) {
    // Reset so that the flight is launched once. Even if the launch fails at once, the response
    // lands at a later poll.
    flight.fault.Reset();
    Launch(flight);
  }
  return false;
}

}  // namespace tresk::net
