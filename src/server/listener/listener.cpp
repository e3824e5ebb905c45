#include "server/listener/listener.h"

#include <algorithm>
#include <array>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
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
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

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

/// The address of the other end, or empty for a socket that has already closed.
std::string PeerOf(const tcp::socket& socket) {
  error_code error;
  const auto endpoint = socket.remote_endpoint(error);
  return error ? std::string() : endpoint.address().to_string();
}

constexpr std::string_view kSocketPath = "/v1/socket";
constexpr std::string_view kSyncMarker = "sync ";
constexpr std::string_view kToldOfOthers = " told";
constexpr auto kTickInterval = 20ms;
constexpr auto kRequestLimit = 60s;
constexpr auto kIdleLimit = 30s;
constexpr size_t kMaxQueuedBytes = 32 << 20;
constexpr size_t kMaxDrainedBytes = 8 << 20;
constexpr size_t kDrainBufferBytes = 16384;
constexpr int kMaxThreads = 4;

/// Runs `io` until it runs out of work or is stopped. A fault in one connection ends that
/// connection, not the server.
void Serve(asio::io_context& io, size_t (asio::io_context::*run)()) {
  for (;;) {
    try {
      (io.*run)();
      return;
    } catch (const std::exception&) {
      Server::Report(ErrorPtr::Current());
    }
  }
}

/// What all connections share. Whatever touches the Server goes through `OnServer`.
struct Host {
  bool IsStepped() const { return setClock != nullptr; }

  template <class Work>
  void OnServer(Work&& work) {
    asio::post(core, std::forward<Work>(work));
  }

  /// On the server's thread.
  void StepTo(std::string_view clock) {
    int64_t ticks = 0;
    if (!IsStepped() || std::from_chars(clock.begin(), clock.end(), ticks).ec != std::errc())
      return;
    setClock(ticks);
    server.Tick();
  }

  Server& server;
  std::function<void(int64_t)> setClock;
  asio::io_context& core;
};

/// The connection under a WebSocket. What is written to it waits until the carrier's turn is over,
/// then goes out in one system call with all else that was written meanwhile: the messages of the
/// server, each framed here, and the stream's own frames (its handshake, pongs, pings, close), in
/// the order written. A client that reads no more is dropped before it fills the server's memory.
class BatchedSocket {
 public:
  using executor_type = tcp::socket::executor_type;

  explicit BatchedSocket(tcp::socket socket) : out_(std::make_shared<Outbox>(std::move(socket))) {}
  BatchedSocket(const BatchedSocket&) = delete;
  BatchedSocket& operator=(const BatchedSocket&) = delete;
  ~BatchedSocket() { Close(); }

  executor_type get_executor() { return out_->socket.get_executor(); }
  tcp::socket& next_layer() { return out_->socket; }

  template <class Buffers, class Token>
  auto async_read_some(const Buffers& buffers, Token&& token) {
    return out_->socket.async_read_some(buffers, std::forward<Token>(token));
  }

  /// Takes all of `buffers` at once, for the next batch.
  template <class Buffers, class Token>
  auto async_write_some(const Buffers& buffers, Token&& token) {
    return asio::async_initiate<Token, void(error_code, size_t)>(
        [out = out_](auto handler, const Buffers& pieces) {
          const error_code error = out->failed;
          size_t size = 0;
          if (!error) {
            std::string bytes;
            for (auto piece = asio::buffer_sequence_begin(pieces);
                 piece != asio::buffer_sequence_end(pieces); ++piece) {
              const asio::const_buffer part(*piece);
              bytes.append(static_cast<const char*>(part.data()), part.size());
            }
            size = bytes.size();
            out->Add({.text = {.head = std::move(bytes)}});
          }
          asio::post(out->socket.get_executor(),
                     beast::bind_front_handler(std::move(handler), error, size));
        },
        token, buffers);
  }

  /// A whole text message. False once the client has fallen too far behind, or is gone.
  bool Send(SocketText text) {
    Frame frame{.text = std::move(text)};
    const size_t size = frame.text.Size();
    frame.header[0] = static_cast<char>(0x81);  // the last frame of a text message
    frame.headerSize = size < 126 ? 2 : size <= 0xffff ? 4 : 10;
    frame.header[1] = static_cast<char>(size < 126 ? size : size <= 0xffff ? 126 : 127);
    for (size_t i = 2; i < frame.headerSize; ++i) {
      frame.header[i] = static_cast<char>((size >> (8 * (frame.headerSize - 1 - i))) & 0xff);
    }
    out_->Add(std::move(frame));
    return !out_->failed && out_->waitingBytes <= kMaxQueuedBytes;
  }

  void CloseWhenSent() {
    out_->closeWhenSent = true;
    out_->Flush();
  }
  void Close() { out_->Close(); }

  /// Runs `then` once all that was written has gone out, or could not.
  template <class Then>
  void WhenSent(Then then) {
    out_->whenSent.push_back([shared = std::make_shared<Then>(std::move(then))] { (*shared)(); });
    out_->Flush();
  }

 private:
  /// A frame's header, if it needs one here, and its bytes, which are not copied.
  struct Frame {
    std::array<char, 10> header{};
    size_t headerSize = 0;
    SocketText text;
  };

  /// Lives as long as a write of it is under way, which keeps its frames and its socket.
  struct Outbox : std::enable_shared_from_this<Outbox> {
    explicit Outbox(tcp::socket connection) : socket(std::move(connection)) {}

    void Add(Frame frame) {
      waitingBytes += frame.headerSize + frame.text.Size();
      pending.push_back(std::move(frame));
      if (std::exchange(flushDue, true)) return;
      asio::post(socket.get_executor(), [self = shared_from_this()] {
        self->flushDue = false;
        self->Flush();
      });
    }

    void Flush() {
      if (writing) return;
      if (pending.empty() || failed) return Drained();
      sending.swap(pending);
      buffers.clear();
      for (const Frame& frame : sending) {
        buffers.push_back(asio::buffer(frame.header.data(), frame.headerSize));
        buffers.push_back(asio::buffer(frame.text.head));
        if (frame.text.body) buffers.push_back(asio::buffer(*frame.text.body));
        buffers.push_back(asio::buffer(frame.text.tail));
      }
      writing = true;
      asio::async_write(socket, buffers, [self = shared_from_this()](error_code error, size_t) {
        self->writing = false;
        for (const Frame& frame : self->sending) {
          self->waitingBytes -= frame.headerSize + frame.text.Size();
        }
        self->sending.clear();
        if (error) self->failed = error;
        self->Flush();
      });
    }

    void Drained() {
      for (auto& then : std::exchange(whenSent, {})) then();
      if (closeWhenSent) Close();
    }

    void Close() {
      error_code ignored;
      socket.close(ignored);
      failed = asio::error::operation_aborted;
    }

    tcp::socket socket;
    std::vector<Frame> pending;
    std::vector<Frame> sending;
    std::vector<asio::const_buffer> buffers;
    size_t waitingBytes = 0;
    bool flushDue = false;
    bool writing = false;
    bool closeWhenSent = false;
    error_code failed;
    std::vector<std::function<void()>> whenSent;
  };

  std::shared_ptr<Outbox> out_;
};

/// The stream's close handshake ends with this, once its close frame has gone out.
template <class Handler>
void async_teardown(beast::role_type role, BatchedSocket& socket, Handler&& handler) {
  socket.WhenSent([role, &socket, handler = std::forward<Handler>(handler)]() mutable {
    beast::websocket::async_teardown(role, socket.next_layer(), std::move(handler));
  });
}

class SocketSession;

/// A thread that carries connections, or the server's own thread when there are no others. What
/// the server hands its sockets in one turn goes over to it in one step, in the order given.
class Carrier {
 public:
  Carrier(asio::io_context& core, bool ownThread) : core_(core) {
    if (!ownThread) return;
    own_.emplace(1);
    work_.emplace(asio::make_work_guard(*own_));
    thread_ = std::thread([this] { Serve(*own_, &asio::io_context::run); });
  }
  ~Carrier() { Stop(); }

  /// Drops what was not handed on yet, whose sockets belong to a context that may go first.
  void Stop() {
    if (own_) {
      work_.reset();
      own_->stop();
      if (thread_.joinable()) thread_.join();
    }
    stopped_ = true;
    const std::scoped_lock lock(mutex_);
    handed_.clear();
    delivering_.clear();
  }

  asio::io_context& Io() { return own_ ? *own_ : core_; }

  /// A connection that this carrier carries. Whichever thread lets go of it last, it ends on the
  /// carrier's thread: its socket's operations run there, and closing it on another would race
  /// them.
  template <class Session>
  std::shared_ptr<Session> Make(Host& host, tcp::socket socket) {
    return {new Session(host, *this, std::move(socket)), [this](Session* session) {
              std::unique_ptr<Session> ended(session);
              if (stopped_ || !own_ || own_->get_executor().running_in_this_thread()) return;
              asio::post(*own_, [ended = std::move(ended)] {});
            }};
  }

  /// From the server's thread: a text for `socket`, or with `close`, the end of it.
  void Hand(std::shared_ptr<SocketSession> socket, SocketText text, bool close);

 private:
  struct Handed {
    std::shared_ptr<SocketSession> socket;
    SocketText text;
    bool close = false;
  };

  void Deliver();

  asio::io_context& core_;
  std::optional<asio::io_context> own_;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work_;
  std::thread thread_;
  /// Once its thread has ended, whoever lets a connection go ends it.
  bool stopped_ = false;

  std::mutex mutex_;
  std::vector<Handed> handed_;
  bool deliveryDue_ = false;
  /// What the carrier's thread is handing on, kept for its room.
  std::vector<Handed> delivering_;
};

/// A WebSocket. It reads, frames and writes on its carrier's thread.
class SocketSession : public std::enable_shared_from_this<SocketSession> {
 public:
  SocketSession(Host& host, Carrier& carrier, tcp::socket socket)
      : host_(host), carrier_(carrier), address_(PeerOf(socket)), socket_(std::move(socket)) {}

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
    host_.OnServer([self = shared_from_this()] { self->Introduce(); });
    Read();
  }

  /// On the server's thread, which alone knows `id_`.
  void Introduce() {
    const auto weak = weak_from_this();
    id_ = host_.server.Accept(
        [weak](SocketText text) {
          if (const auto self = weak.lock()) self->carrier_.Hand(self, std::move(text), false);
        },
        [weak] {
          if (const auto self = weak.lock()) self->carrier_.Hand(self, {}, true);
        },
        address_);
  }

  void Read() {
    socket_.async_read(buffer_, [self = shared_from_this()](error_code error, size_t) {
      if (error) return self->host_.OnServer([self] { self->host_.server.Disconnect(self->id_); });
      // The carrier reads the JSON, which is much of the work.
      auto message = beast::buffers_to_string(self->buffer_.data());
      auto parsed = message.starts_with(kSyncMarker) ? Optional<Json>() : Json::TryParse(message);
      self->host_.OnServer(
          [self, message = std::move(message), parsed = std::move(parsed)]() mutable {
            self->OnMessage(message, std::move(parsed));
          });
      self->buffer_.clear();
      self->Read();
    });
  }

  /// On the server's thread. The answer to a sync marker follows all that the step has pushed, and
  /// says until when the server will be quiet, if it knows.
  void OnMessage(const std::string& message, Optional<Json> parsed) {
    if (!message.starts_with(kSyncMarker))
      return host_.server.Receive(id_, message, std::move(parsed));
    host_.StepTo(std::string_view(message).substr(kSyncMarker.size()));
    // "sync TICKS told" comes from a client whose company tells it of the others' messages.
    const bool told = message.ends_with(kToldOfOthers);
    const auto quiet =
        host_.IsStepped() ? host_.server.QuietUntil(id_, told) : Optional<DateTime>();
    carrier_.Hand(shared_from_this(),
                  {.head = quiet ? message + " " + std::to_string(quiet->Ticks()) : message},
                  false);
  }

 public:
  /// On the carrier's thread.
  void Take(SocketText text, bool close) {
    if (close) return CloseWhenSent();
    Send(std::move(text));
  }

 private:
  void Send(SocketText message) {
    if (!socket_.next_layer().Send(std::move(message))) Cut();
  }

  void CloseWhenSent() { socket_.next_layer().CloseWhenSent(); }

  void Cut() { socket_.next_layer().Close(); }

  Host& host_;
  Carrier& carrier_;
  std::string address_;
  beast::websocket::stream<BatchedSocket, false> socket_;
  beast::flat_buffer buffer_;
  Server::SocketId id_ = 0;
};

/// Wakes the carrier once for all that the server hands it before the end of its turn.
void Carrier::Hand(std::shared_ptr<SocketSession> socket, SocketText text, bool close) {
  const std::scoped_lock lock(mutex_);
  handed_.push_back({std::move(socket), std::move(text), close});
  if (std::exchange(deliveryDue_, true)) return;
  asio::post(core_, [this] { asio::post(Io(), [this] { Deliver(); }); });
}

void Carrier::Deliver() {
  {
    const std::scoped_lock lock(mutex_);
    delivering_.swap(handed_);
    deliveryDue_ = false;
  }
  for (auto& [socket, text, close] : delivering_) socket->Take(std::move(text), close);
  delivering_.clear();
}

/// An HTTP connection. It reads and writes on its own thread, and the server answers on its own.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(Host& host, Carrier& carrier, tcp::socket socket)
      : host_(host),
        carrier_(carrier),
        address_(PeerOf(socket)),
        socket_(std::move(socket)),
        deadline_(socket_.get_executor()) {}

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
    if (error == http::error::body_limit) return Refuse(TooLarge("The request is too large"));
    if (error == http::error::header_limit) {
      draining_ = true;
      return Refuse(HeadersTooLarge("The headers are too large"));
    }
    if (error) return;
    auto request = parser_->release();
    if (beast::websocket::is_upgrade(request) && request.target() == kSocketPath) {
      return carrier_.Make<SocketSession>(host_, std::move(socket_))->Start(request);
    }
    host_.OnServer([self = shared_from_this(), request = std::move(request)]() mutable {
      self->Answer(request);
    });
  }

  /// Answers a request that was not read whole. The server's thread describes the refusal.
  template <class Refusal>
  void Refuse(Refusal refusal) {
    host_.OnServer([self = shared_from_this(), refusal] {
      self->Reply(Server::ErrorResponse(refusal), false);
    });
  }

  /// On the server's thread.
  void Answer(WireRequest& wire) {
    host_.StepTo(wire["X-Tresk-Clock"]);
    auto request = Convert(wire);
    // Said by the listener alone, whatever the client sent.
    request.headers.Set(std::string(Server::kPeerHeader), address_);
    auto response = host_.server.Handle(request);
    if (wire.method() == http::verb::head) response.body.clear();
    Reply(std::move(response), wire.keep_alive());
  }

  static HttpRequest Convert(WireRequest& wire) {
    HttpRequest request{
        .method = wire.method_string(), .url = wire.target(), .body = std::move(wire.body())};
    for (const auto& header : wire) request.headers.Set(header.name_string(), header.value());
    return request;
  }

  /// From the server's thread, back to the connection's own.
  void Reply(HttpResponse response, bool keepAlive) {
    asio::post(socket_.get_executor(),
               [self = shared_from_this(), response = std::move(response), keepAlive]() mutable {
                 self->Write(std::move(response), keepAlive);
               });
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
                        self->ForgetExchange();
                        if (!error && keepAlive) self->Read();
                        if (!error && self->draining_) self->Drain();
                      });
  }

  /// A connection that waits for its next request keeps nothing of the last: clients keep many
  /// of them open.
  void ForgetExchange() {
    response_ = {};
    if (buffer_.size() == 0) buffer_.shrink_to_fit();
  }

  /// Reads what is left of a refused request before closing, or the client, still sending it,
  /// would have the connection reset before it reads the answer.
  void Drain() {
    error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_send, ignored);
    // Only a refused connection needs it, and an idle one would keep it.
    if (discarded_.empty()) discarded_.resize(kDrainBufferBytes);
    socket_.async_read_some(asio::buffer(discarded_),
                            [self = shared_from_this()](error_code error, size_t size) {
                              self->drained_ += size;
                              if (!error && self->drained_ < kMaxDrainedBytes) self->Drain();
                            });
  }

  Host& host_;
  Carrier& carrier_;
  std::string address_;
  tcp::socket socket_;
  asio::steady_timer deadline_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> response_;
  bool draining_ = false;
  std::vector<char> discarded_;
  size_t drained_ = 0;
};

}  // namespace

int Listener::DefaultThreads() {
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, kMaxThreads);
}

/// The carriers stop first. Then the server's own context goes, since what waits in it may hold
/// connections of theirs; then the carriers' contexts, and last the host that all connections know.
struct Listener::State {
  State(Server& server, Options options) : host{server, std::move(options.setClock), io} {
    const int threads = std::max(options.threads, 0);
    for (int i = 0; i < std::max(threads, 1); ++i) {
      carriers.push_back(std::make_unique<Carrier>(io, threads > 0));
    }
    Bind(options.host, std::to_string(options.port));
    Accept();
    if (!host.IsStepped()) Tick();
  }

  ~State() {
    for (const auto& carrier : carriers) carrier->Stop();
  }

  void Bind(const std::string& address, const std::string& port) {
    try {
      acceptor = tcp::acceptor(io, tcp::resolver(io).resolve(address, port).begin()->endpoint());
    } catch (const boost::system::system_error& error) {
      throw IoError("Cannot listen on " + address + ":" + port + ": " + error.code().message());
    }
  }

  /// Each connection goes to the next carrier in turn.
  void Accept() {
    Carrier& carrier = *carriers[nextCarrier++ % carriers.size()];
    acceptor.async_accept(carrier.Io(), [this, &carrier](error_code error, tcp::socket socket) {
      if (error) return AcceptLater();
      socket.set_option(tcp::no_delay(true), error);
      const auto session = carrier.Make<HttpSession>(host, std::move(socket));
      asio::post(carrier.Io(), [session] { session->Read(); });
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

  Host host;
  std::vector<std::unique_ptr<Carrier>> carriers;
  size_t nextCarrier = 0;
  asio::io_context io{1};
  tcp::acceptor acceptor{io};
  asio::steady_timer acceptTimer{io};
  asio::steady_timer tickTimer{io};
};

Listener::Listener(Server& server, Options options)
    : state_(std::make_unique<State>(server, std::move(options))) {}

Listener::~Listener() = default;

int Listener::Port() const { return state_->acceptor.local_endpoint().port(); }

void Listener::Poll() { Serve(state_->io, &asio::io_context::poll); }

void Listener::Run() {
  asio::signal_set signals(state_->io, SIGINT, SIGTERM);
  signals.async_wait([this](error_code, int) { state_->io.stop(); });
  Serve(state_->io, &asio::io_context::run);
}

}  // namespace tresk::server
