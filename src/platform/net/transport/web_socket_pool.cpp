/*
 * Each link gets a connection that resolves, connects, does the TLS handshake if the URL is
 * secure, and upgrades to a WebSocket; after that one read is kept pending and messages are
 * written one at a time. All handlers run on the thread that calls Poll or Wait, so the queues
 * need no locks. Round trips work by sending "sync" markers among the messages and counting the
 * answers, which may also say how long the server will stay quiet.
 */
#include "platform/net/transport/web_socket_pool.h"

#include <poll.h>

#include <algorithm>
#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace tresk::net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using asio::ip::tcp;
using beast::error_code;
using TlsStream = asio::ssl::stream<tcp::socket>;

// Incoming messages that start with this are taken as answers to markers and do not reach the
// link's owner.
constexpr std::string_view kSyncMarker = "sync ";
// With keep-alive on, Beast pings a silent peer within this time and fails the connection if
// nothing comes back.
constexpr auto kIdleLimit = std::chrono::seconds(20);

class Connection {
 public:
  explicit Connection(std::shared_ptr<Link> link) : link_(std::move(link)) {}
  virtual ~Connection() = default;

  /// Acts on what the link's owner has done since the last time.
  virtual void Pump() = 0;

  bool IsLost() const { return link_->lost.has_value(); }
  // A lost link counts as synced, so a round trip does not wait for answers that cannot come. One
  // that is hanging up holds the round trip until it is lost.
  bool IsSynced() const { return IsLost() || (openSyncs_ == 0 && !link_->hangUp); }

  // Every marker queued here must be matched by one answer, which Deliver counts off.
  void Sync(const std::string& note, bool first) {
    auto& queue = link_->outgoing;
    queue.insert(first ? queue.begin() : queue.end(), std::string(kSyncMarker) + note);
    ++openSyncs_;
  }

  bool HasOutgoing() const { return !link_->outgoing.empty(); }
  double AnswerBy() const { return link_->answerBy; }
  /// Whether only what its server says can move it on, so that the loop may sleep until that comes.
  virtual bool IsWaitingToRead() const = 0;
  /// The socket that its server's words come on, or -1.
  virtual int Handle() = 0;
  /// Whether the server will see something of it at the next round trip that it has not seen.
  bool HasNews() const { return HasOutgoing() || link_->hangUp || IsLost(); }

  /// What the server said in its answer to the last marker, while nothing else is under way.
  std::optional<int64_t> QuietUntil() const {
    if (!IsSynced() || IsLost() || HasOutgoing() || link_->hangUp) return std::nullopt;
    return quietUntil_;
  }

 protected:
  void Deliver(std::string message) {
    if (!message.starts_with(kSyncMarker)) return link_->incoming.push_back(std::move(message));
    --openSyncs_;
    // "sync NOTE", or "sync NOTE QUIET" from a server that knows until when it is quiet; the note
    // may have words of its own.
    const std::string_view words = std::string_view(message).substr(kSyncMarker.size());
    const auto space = words.rfind(' ');
    int64_t until = 0;
    const auto quiet =
        space == std::string_view::npos ? std::string_view() : words.substr(space + 1);
    const bool read =
        !quiet.empty() &&
        std::from_chars(quiet.data(), quiet.data() + quiet.size(), until).ec == std::errc();
    quietUntil_ = read ? std::optional(until) : std::nullopt;
  }

  std::shared_ptr<Link> link_;

 private:
  int openSyncs_ = 0;
  std::optional<int64_t> quietUntil_;
};

// Handlers hold a shared pointer to the connection, so it must be made with make_shared, and it
// outlives its removal from the pool until its last handler has run.
template <class Stream>
class ConnectionOver final : public Connection,
                             public std::enable_shared_from_this<ConnectionOver<Stream>> {
 public:
  template <class... Tls>
  ConnectionOver(std::shared_ptr<Link> link, asio::io_context& io, Tls&... tls)
      : Connection(std::move(link)), resolver_(io), socket_(io, tls...) {}

  void Open(bool keepAlive) {
    using Timeout = beast::websocket::stream_base::timeout;
    const auto never = beast::websocket::stream_base::none();
    // Neither case limits the opening handshake. Without keep-alive an idle connection is left
    // open and sends no pings.
    socket_.set_option(keepAlive ? Timeout{never, kIdleLimit, true} : Timeout{never, never, false});
    resolver_.async_resolve(link_->url.BareHost(), std::to_string(link_->url.port),
                            Then(&ConnectionOver::OnResolved));
  }

  bool IsWaitingToRead() const override {
    // While it is opening or writing, progress does not depend on reading alone, so the loop must
    // not sleep on this socket.
    return open_ && !writing_ && !HasOutgoing() && !link_->hangUp && !IsLost();
  }

  int Handle() override {
    auto& socket = beast::get_lowest_layer(socket_);
    return socket.is_open() ? socket.native_handle() : -1;
  }

  // Starts at most one write, as a WebSocket stream allows no second one before the first
  // completes. Messages queued before the connection opens stay in `outgoing`; OnOpened and
  // OnWritten call this again to go on with them.
  void Pump() override {
    if (IsLost()) return Cut();
    // Nothing can be sent yet, so hanging up does not wait for `outgoing` here.
    if (!open_ && link_->hangUp) return Lose("Closed");
    if (!open_ || writing_) return;
    if (link_->outgoing.empty()) {
      // Reached only with the queue empty and no write under way, so the last message has gone out
      // before the link closes.
      if (link_->hangUp) Lose("Closed");
      return;
    }
    writing_ = true;
    // The text moves into a member because the buffer must stay valid until the write completes.
    written_ = std::move(link_->outgoing.front());
    link_->outgoing.pop_front();
    socket_.async_write(asio::buffer(written_), Then(&ConnectionOver::OnWritten));
  }

 private:
  /// A completion handler that goes on with `next` unless the step failed or the link is gone.
  template <class... Results>
  auto Then(void (ConnectionOver::*next)(Results...)) {
    // An operation cancelled by Cut comes back here with an error and ends in Lose, which keeps
    // the reason already set.
    return [self = this->shared_from_this(), next](error_code error, Results... results) {
      if (error) return self->Lose(error.message());
      if (!self->IsLost()) (*self.*next)(std::move(results)...);
    };
  }

  void OnResolved(tcp::resolver::results_type addresses) {
    asio::async_connect(beast::get_lowest_layer(socket_), addresses,
                        Then(&ConnectionOver::OnConnected));
  }

  void OnConnected(tcp::endpoint) {
    error_code ignored;
    // Sends small messages at once instead of letting TCP collect them. A failure here costs only
    // delay, so it is ignored.
    beast::get_lowest_layer(socket_).set_option(tcp::no_delay(true), ignored);
    if constexpr (std::is_same_v<Stream, TlsStream>) {
      auto& tls = socket_.next_layer();
      auto host = link_->url.BareHost();
      // Names the host in the TLS greeting, so that a server with several certificates can pick
      // the right one. It has to come before the handshake.
      SSL_ctrl(tls.native_handle(), SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
               host.data());
      tls.set_verify_mode(asio::ssl::verify_peer);
      // Checking the chain alone would accept a valid certificate issued for another host; this
      // ties it to the host of the URL.
      tls.set_verify_callback(asio::ssl::host_name_verification(host));
      tls.async_handshake(TlsStream::client, Then(&ConnectionOver::Upgrade));
    } else {
      Upgrade();
    }
  }

  void Upgrade() {
    const auto& url = link_->url;
    socket_.async_handshake(url.host + ":" + std::to_string(url.port), url.target,
                            Then(&ConnectionOver::OnOpened));
  }

  void OnOpened() {
    // Set before Pump, which sends nothing until the connection is open.
    open_ = true;
    Read();
    Pump();
  }

  void Read() { socket_.async_read(buffer_, Then(&ConnectionOver::OnRead)); }

  void OnRead(size_t) {
    Deliver(beast::buffers_to_string(buffer_.data()));
    // Beast appends to the buffer, so without this the next message would begin with the text of
    // this one.
    buffer_.clear();
    Read();
  }

  void OnWritten(size_t) {
    writing_ = false;
    Pump();
  }

  // The first reason stands, including one that the owner set.
  void Lose(std::string reason) {
    if (!IsLost()) link_->lost = std::move(reason);
    Cut();
  }

  // Closes the socket without a closing handshake. Pending operations then complete with an error,
  // and calling it again does no harm.
  void Cut() {
    error_code ignored;
    resolver_.cancel();
    beast::get_lowest_layer(socket_).close(ignored);
  }

  tcp::resolver resolver_;
  beast::websocket::stream<Stream, false> socket_;
  beast::flat_buffer buffer_;
  std::string written_;
  bool open_ = false;
  bool writing_ = false;
};

}  // namespace

struct WebSocketPool::State {
  template <class Stream, class... Tls>
  void Open(std::shared_ptr<Link> link, bool keepAlive, Tls&... context) {
    auto connection = std::make_shared<ConnectionOver<Stream>>(std::move(link), io, context...);
    // Separate from the constructor, since shared_from_this works only once a shared pointer owns
    // the object.
    connection->Open(keepAlive);
    connections.push_back(std::move(connection));
  }

  /// Made on demand, since reading the system's certificates takes a while.
  asio::ssl::context& TlsContext() {
    if (!tls) tls.emplace(asio::ssl::context::tls_client).set_default_verify_paths();
    return *tls;
  }

  // Declared before `io` and so destroyed after it: handlers left in `io` may still hold TLS
  // connections.
  std::optional<asio::ssl::context> tls;
  asio::io_context io{1};
  // Without this the context would count as stopped whenever it ran out of work, and later polls
  // would do nothing.
  asio::executor_work_guard<asio::io_context::executor_type> neverStops{io.get_executor()};
  std::vector<std::shared_ptr<Connection>> connections;
};

WebSocketPool::WebSocketPool() : state_(std::make_unique<State>()) {}
WebSocketPool::~WebSocketPool() = default;

void WebSocketPool::Open(std::shared_ptr<Link> link, bool keepAlive) {
  if (link->url.IsSecure()) {
    state_->Open<TlsStream>(std::move(link), keepAlive, state_->TlsContext());
  } else {
    state_->Open<tcp::socket>(std::move(link), keepAlive);
  }
}

bool WebSocketPool::IsEmpty() const { return state_->connections.empty(); }

void WebSocketPool::Poll() {
  // Pumping a lost link closes its socket before the pool lets go of it. A link lost during the
  // `io.poll` below is removed by the next Poll.
  std::erase_if(state_->connections, [](const auto& connection) {
    connection->Pump();
    return connection->IsLost();
  });
  state_->io.poll();
}

std::optional<SocketWatch::Moment> WebSocketPool::AddWaits(
    std::vector<SocketWatch::Wait>& waits) const {
  // One connection with other work to do means no waits at all; the caller cannot sleep on the
  // rest.
  if (!IsWaitingToRead()) return std::nullopt;
  double answerBy = std::numeric_limits<double>::infinity();
  for (const auto& connection : state_->connections) {
    waits.push_back({.handle = connection->Handle(), .events = POLLIN});
    answerBy = std::min(answerBy, connection->AnswerBy());
  }
  return SocketWatch::At(answerBy);
}

bool WebSocketPool::IsWaitingToRead() const {
  // The check for emptiness matters because all_of is true for an empty list.
  return !state_->connections.empty() &&
         std::ranges::all_of(state_->connections, &Connection::IsWaitingToRead);
}

// Blocks until one handler has run or the limit is up, whichever comes first.
void WebSocketPool::Wait(std::chrono::microseconds limit) { state_->io.run_one_for(limit); }

// With "a" waiting and the note "7", the queue becomes "sync 7", "a", "sync 7" and two answers are
// due. With nothing waiting, a single marker is enough.
void WebSocketPool::StartRoundTrip(const std::string& note) {
  for (const auto& connection : state_->connections) {
    // The note also goes ahead of the waiting messages, which are to be handled in its light.
    if (connection->HasOutgoing()) connection->Sync(note, true);
    connection->Sync(note, false);
  }
}

std::optional<int64_t> WebSocketPool::QuietUntil() const {
  if (state_->connections.empty()) return std::nullopt;
  int64_t until = std::numeric_limits<int64_t>::max();
  for (const auto& connection : state_->connections) {
    const auto quiet = connection->QuietUntil();
    if (!quiet) return std::nullopt;
    // The earliest time wins: 900 and 1200 give 900. One connection without a known time makes the
    // whole answer unknown.
    until = std::min(until, *quiet);
  }
  return until;
}

bool WebSocketPool::HasNews() const {
  return std::ranges::any_of(state_->connections, &Connection::HasNews);
}

bool WebSocketPool::IsRoundTripOver() const {
  return std::ranges::all_of(state_->connections, &Connection::IsSynced);
}

}  // namespace tresk::net
