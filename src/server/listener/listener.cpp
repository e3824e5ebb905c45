#include "server/listener/listener.h"

#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <charconv>
#include <deque>

#include "server/core/server.h"

namespace tresk::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;
using beast::error_code;
using namespace std::chrono_literals;
using WireRequest = http::request<http::string_body>;

constexpr std::string_view kSocketPath = "/v1/socket";
constexpr std::string_view kSyncMarker = "sync ";
constexpr auto kTickInterval = 20ms;
constexpr auto kRequestLimit = 60s;
constexpr auto kIdleLimit = 30s;
// A client that reads no more is dropped before it fills the server's memory.
constexpr size_t kMaxQueuedBytes = 32 << 20;
constexpr size_t kMaxDrainedBytes = 8 << 20;

/// What all connections share.
struct Host {
  bool IsStepped() const { return setClock != nullptr; }

  void StepTo(std::string_view clock) {
    int64_t ticks = 0;
    if (!IsStepped() || std::from_chars(clock.begin(), clock.end(), ticks).ec != std::errc())
      return;
    setClock(ticks);
    server.Tick();
  }

  Server& server;
  std::function<void(int64_t)> setClock;
};

class SocketSession : public std::enable_shared_from_this<SocketSession> {
 public:
  SocketSession(Host& host, tcp::socket socket) : host_(host), socket_(std::move(socket)) {}

  void Start(const WireRequest& upgrade) {
    using Timeout = beast::websocket::stream_base::timeout;
    if (!host_.IsStepped()) socket_.set_option(Timeout{kRequestLimit, kIdleLimit, true});
    socket_.read_message_max(2 * Server::kMaxCallBytes);
    socket_.async_accept(upgrade, [self = shared_from_this()](error_code error) {
      if (!error) self->OnAccepted();
    });
  }

 private:
  void OnAccepted() {
    const auto weak = weak_from_this();
    id_ = host_.server.Accept(
        [weak](SocketText message) {
          if (const auto self = weak.lock()) self->Send(std::move(message));
        },
        [weak] {
          if (const auto self = weak.lock()) self->CloseWhenSent();
        });
    Read();
  }

  void Read() {
    socket_.async_read(buffer_, [self = shared_from_this()](error_code error, size_t) {
      if (error) return self->host_.server.Disconnect(self->id_);
      self->OnMessage(beast::buffers_to_string(self->buffer_.data()));
      self->buffer_.clear();
      self->Read();
    });
  }

  void OnMessage(std::string message) {
    if (!message.starts_with(kSyncMarker)) return host_.server.Receive(id_, message);
    host_.StepTo(std::string_view(message).substr(kSyncMarker.size()));
    Send({.head = std::move(message)});
  }

  void Send(SocketText message) {
    queuedBytes_ += message.Size();
    if (queuedBytes_ > kMaxQueuedBytes) return Cut();
    queue_.push_back(std::move(message));
    if (queue_.size() == 1) Write();
  }

  void Write() {
    const SocketText& text = queue_.front();
    const std::array<asio::const_buffer, 3> pieces = {
        asio::buffer(text.head), text.body ? asio::buffer(*text.body) : asio::const_buffer(),
        asio::buffer(text.tail)};
    socket_.async_write(pieces, [self = shared_from_this()](error_code error, size_t) {
      error ? self->Cut() : self->OnWritten();
    });
  }

  void OnWritten() {
    queuedBytes_ -= queue_.front().Size();
    queue_.pop_front();
    if (!queue_.empty()) return Write();
    if (closing_) Cut();
  }

  void CloseWhenSent() {
    closing_ = true;
    if (queue_.empty()) Cut();
  }

  void Cut() {
    error_code ignored;
    socket_.next_layer().close(ignored);
  }

  Host& host_;
  beast::websocket::stream<tcp::socket, false> socket_;
  beast::flat_buffer buffer_;
  std::deque<SocketText> queue_;
  size_t queuedBytes_ = 0;
  bool closing_ = false;
  Server::SocketId id_ = 0;
};

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(Host& host, tcp::socket socket)
      : host_(host), socket_(std::move(socket)), deadline_(socket_.get_executor()) {}

  void Read() {
    CloseIfSlow();
    parser_.emplace().body_limit(Server::kMaxUploadBytes);
    http::async_read(
        socket_, buffer_, *parser_,
        [self = shared_from_this()](error_code error, size_t) { self->OnRead(error); });
  }

 private:
  void CloseIfSlow() {
    if (host_.IsStepped()) return;
    deadline_.expires_after(kRequestLimit);
    deadline_.async_wait([weak = weak_from_this()](error_code cancelled) {
      const auto self = weak.lock();
      if (self && !cancelled) self->socket_.close(cancelled);
    });
  }

  void OnRead(error_code error) {
    if (error == http::error::body_limit)
      return Write(Server::ErrorResponse(TooLarge("The request is too large")), false);
    if (error == http::error::header_limit) {
      draining_ = true;
      return Write(Server::ErrorResponse(HeadersTooLarge("The headers are too large")), false);
    }
    if (error) return;
    auto request = parser_->release();
    if (beast::websocket::is_upgrade(request) && request.target() == kSocketPath) {
      return std::make_shared<SocketSession>(host_, std::move(socket_))->Start(request);
    }
    host_.StepTo(request["X-Tresk-Clock"]);
    auto response = host_.server.Handle(Convert(request));
    if (request.method() == http::verb::head) response.body.clear();
    Write(std::move(response), request.keep_alive());
  }

  static HttpRequest Convert(WireRequest& wire) {
    HttpRequest request{
        .method = wire.method_string(), .url = wire.target(), .body = std::move(wire.body())};
    for (const auto& header : wire) request.headers.Set(header.name_string(), header.value());
    return request;
  }

  void Write(HttpResponse response, bool keepAlive) {
    response_ = {};
    response_.result(response.status);
    for (const auto& [name, value] : response.headers) response_.set(name, value);
    response_.body() = std::move(response.body);
    response_.keep_alive(keepAlive);
    response_.prepare_payload();
    http::async_write(socket_, response_,
                      [self = shared_from_this(), keepAlive](error_code error, size_t) {
                        if (!error && keepAlive) self->Read();
                        if (!error && self->draining_) self->Drain();
                      });
  }

  /// Reads what is left of a refused request before closing, or the client, still sending it,
  /// would have the connection reset before it reads the answer.
  void Drain() {
    error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_send, ignored);
    socket_.async_read_some(asio::buffer(discarded_),
                            [self = shared_from_this()](error_code error, size_t size) {
                              self->drained_ += size;
                              if (!error && self->drained_ < kMaxDrainedBytes) self->Drain();
                            });
  }

  Host& host_;
  tcp::socket socket_;
  asio::steady_timer deadline_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> response_;
  bool draining_ = false;
  std::array<char, 16384> discarded_;
  size_t drained_ = 0;
};

}  // namespace

struct Listener::State {
  State(Server& server, Options options) : host{server, std::move(options.setClock)} {
    Bind(options.host, std::to_string(options.port));
    Accept();
    if (!host.IsStepped()) Tick();
  }

  void Bind(const std::string& address, const std::string& port) {
    try {
      acceptor = tcp::acceptor(io, tcp::resolver(io).resolve(address, port).begin()->endpoint());
    } catch (const boost::system::system_error& error) {
      throw IoError("Cannot listen on " + address + ":" + port + ": " + error.code().message());
    }
  }

  void Accept() {
    acceptor.async_accept([this](error_code error, tcp::socket socket) {
      if (error) return AcceptLater();
      socket.set_option(tcp::no_delay(true), error);
      std::make_shared<HttpSession>(host, std::move(socket))->Read();
      Accept();
    });
  }

  /// Out of descriptors, most likely: trying again at once would only spin.
  void AcceptLater() {
    acceptTimer.expires_after(kTickInterval);
    acceptTimer.async_wait([this](error_code) { Accept(); });
  }

  void Tick() {
    host.server.Tick();
    tickTimer.expires_after(kTickInterval);
    tickTimer.async_wait([this](error_code) { Tick(); });
  }

  /// A fault in one connection ends that connection, not the server.
  void Serve(size_t (asio::io_context::*run)()) {
    for (;;) {
      try {
        (io.*run)();
        return;
      } catch (const std::exception&) {
        Server::Report(ErrorPtr::Current());
      }
    }
  }

  Host host;
  asio::io_context io{1};
  tcp::acceptor acceptor{io};
  asio::steady_timer acceptTimer{io};
  asio::steady_timer tickTimer{io};
};

Listener::Listener(Server& server, Options options)
    : state_(std::make_unique<State>(server, std::move(options))) {}

Listener::~Listener() = default;

int Listener::Port() const { return state_->acceptor.local_endpoint().port(); }

void Listener::Poll() { state_->Serve(&asio::io_context::poll); }

void Listener::Run() {
  asio::signal_set signals(state_->io, SIGINT, SIGTERM);
  signals.async_wait([this](error_code, int) { state_->io.stop(); });
  state_->Serve(&asio::io_context::run);
}

}  // namespace tresk::server
