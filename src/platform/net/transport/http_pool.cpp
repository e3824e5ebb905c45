/*
 * HTTP requests run through curl's multi-socket interface, driven wholly from Poll. Requests wait
 * until a background job has loaded the library; the first Poll after that creates the multi
 * handle and turns each of them into a Transfer. Curl reports the sockets it cares about through
 * OnSocket, Drive tells curl which of them are ready, and Poll then collects finished transfers
 * and writes their responses. IsBusy and AddWaits read the same sockets and timer to tell the
 * frame loop whether to go on at once or sleep.
 */
#include "platform/net/transport/http_pool.h"

#include <curl/curl.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

#include "platform/base/background.h"
#include "platform/base/clock.h"
#include "platform/base/errors.h"
#include "platform/base/shared_library.h"
#include "platform/base/static.h"

namespace tresk::net {
namespace {

// 256 << 20 is 268,435,456 bytes, or 256 MiB. A body of exactly that size passes; one byte more
// ends the transfer with a network error.
constexpr size_t kMaxResponseBytes = 256 << 20;

/// The HTTP library and the many it brings (each protocol's, each kind of sign-in's), loaded with
/// the first request rather than linked to the game, which needs none of them to start.
struct CurlLibrary {
  // The chain stops at the first function that cannot be bound, so an object that was built has
  // every pointer set and callers need no null checks. The exception surfaces in Poll, where the
  // library is first used.
  CurlLibrary() {
    const SharedLibrary library("libcurl.so.4");
    const bool complete = library.Bind(global_init, "curl_global_init") &&
                          library.Bind(global_cleanup, "curl_global_cleanup") &&
                          library.Bind(multi_init, "curl_multi_init") &&
                          library.Bind(multi_cleanup, "curl_multi_cleanup") &&
                          library.Bind(multi_add_handle, "curl_multi_add_handle") &&
                          library.Bind(multi_remove_handle, "curl_multi_remove_handle") &&
                          library.Bind(multi_setopt, "curl_multi_setopt") &&
                          library.Bind(multi_socket_action, "curl_multi_socket_action") &&
                          library.Bind(multi_timeout, "curl_multi_timeout") &&
                          library.Bind(multi_info_read, "curl_multi_info_read") &&
                          library.Bind(easy_init, "curl_easy_init") &&
                          library.Bind(easy_cleanup, "curl_easy_cleanup") &&
                          library.Bind(easy_setopt, "curl_easy_setopt") &&
                          library.Bind(easy_getinfo, "curl_easy_getinfo") &&
                          library.Bind(easy_strerror, "curl_easy_strerror") &&
                          library.Bind(easy_nextheader, "curl_easy_nextheader") &&
                          library.Bind(slist_append, "curl_slist_append") &&
                          library.Bind(slist_free_all, "curl_slist_free_all");
    if (!complete) throw IoError("The HTTP library libcurl.so.4 cannot be loaded");
  }

  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_global_cleanup) global_cleanup = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_setopt) multi_setopt = nullptr;
  decltype(&curl_multi_socket_action) multi_socket_action = nullptr;
  decltype(&curl_multi_timeout) multi_timeout = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_easy_nextheader) easy_nextheader = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

// The first call does the binding, so it belongs after `loaded_` is set, as in Poll; a Transfer is
// made only once `multi_` exists.
const CurlLibrary& Curl() { return Singleton<CurlLibrary>(); }

}  // namespace

// One request inside curl. It shares ownership of the exchange because curl reads the URL, body
// and callbacks' target while the transfer runs, and it is held by unique_ptr since curl keeps its
// address.
class HttpPool::Transfer {
 public:
  Transfer(CURLM* multi, std::shared_ptr<Exchange> exchange)
      : multi_(multi), easy_(Curl().easy_init()), exchange_(std::move(exchange)) {
    const auto& request = exchange_->request;
    Set(CURLOPT_URL, request.url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    // Only GET follows redirects, up to eight of them. For other methods the redirect itself is
    // the response.
    Set(CURLOPT_FOLLOWLOCATION, request.method == "GET" ? 1L : 0L);
    Set(CURLOPT_MAXREDIRS, 8L);
    // Keeps curl from using signals for its timeouts, which does not suit a program with several
    // threads.
    Set(CURLOPT_NOSIGNAL, 1L);
    // Loopback addresses are reached directly even when the environment names a proxy.
    Set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    Set(CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    Set(CURLOPT_WRITEDATA, this);
    // Poll gets from a finished curl handle back to its Transfer through this pointer.
    Set(CURLOPT_PRIVATE, this);
    SetMethodAndBody(request);
    SetHeaders(request.headers);
    // Comes last, when all options are set, since the multi handle may start the transfer from
    // here on.
    Curl().multi_add_handle(multi_, easy_);
  }

  ~Transfer() {
    // The handle leaves the multi handle before it is freed, and the header list goes last because
    // curl uses it without copying. This also aborts a transfer that is still running.
    Curl().multi_remove_handle(multi_, easy_);
    Curl().easy_cleanup(easy_);
    Curl().slist_free_all(headers_);
  }

  bool IsOver() const { return exchange_->response.has_value(); }
  /// When its caller gives it up, on the clock's real time.
  double Deadline() const { return deadline_; }

  // A response that is already there, such as one set by a caller that timed out, is kept. Any
  // curl failure becomes a networkError, while an HTTP error status counts as a response like any
  // other.
  void Finish(CURLcode result) {
    if (IsOver()) return;
    exchange_->response = result == CURLE_OK
                              ? Response()
                              : HttpResponse{.networkError = Curl().easy_strerror(result)};
  }

 private:
  template <class Value>
  void Set(CURLoption option, Value value) {
    Curl().easy_setopt(easy_, option, value);
  }

  void SetMethodAndBody(const HttpRequest& request) {
    // NOBODY makes curl expect no body after the headers. Naming HEAD as a custom method would
    // leave it waiting for one.
    if (request.method == "HEAD") return Set(CURLOPT_NOBODY, 1L);
    if (request.method != "GET" || !request.body.empty()) {
      // The explicit size lets the body hold zero bytes. Curl does not copy the data; it stays
      // valid because the exchange is held as long as the handle.
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      Set(CURLOPT_POSTFIELDS, request.body.data());
    }
    // Set after the body, whose option turns the request into a POST. A PUT with a body thus keeps
    // its body handling but goes out as PUT.
    Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }

  void SetHeaders(const HttpHeaders& headers) {
    const auto add = [this](const std::string& line) {
      headers_ = Curl().slist_append(headers_, line.c_str());
    };
    // A name and a bare colon turns off a header that curl would add by itself.
    add("Expect:");
    // Curl would otherwise label a body as form data when the caller gave no type.
    if (!headers.Has("Content-Type")) add("Content-Type:");
    // Curl drops a header written as "Name:", so an empty value is written as "Name;", which sends
    // the header with nothing in it. The list copies each line, so temporaries are fine here.
    for (const auto& [name, value] : headers) add(value.empty() ? name + ";" : name + ": " + value);
    Set(CURLOPT_HTTPHEADER, headers_);
  }

  // Curl passes the element size, which is 1, and then the byte count. Returning less than the
  // count makes curl stop the transfer with a write error, which Finish turns into a networkError.
  static size_t OnBody(char* data, size_t, size_t size, void* self) {
    auto& body = static_cast<Transfer*>(self)->body_;
    if (body.size() + size > kMaxResponseBytes) return 0;
    body.append(data, size);
    return size;
  }

  HttpResponse Response() {
    long status = 0;
    Curl().easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    HttpResponse response{.status = static_cast<int>(status), .body = std::move(body_)};
    try {
      for (curl_header* header = nullptr;
           (header = Curl().easy_nextheader(easy_, CURLH_HEADER, -1, header));) {
        response.headers.Set(header->name, header->value);
      }
    } catch (const ArgumentError& error) {
      return {.networkError = error.what()};
    }
    return response;
  }

  CURLM* multi_;
  CURL* easy_;
  curl_slist* headers_ = nullptr;
  std::shared_ptr<Exchange> exchange_;
  // Computed from `exchange_`, so it has to stay declared after it. With a timeout of 10 seconds
  // at real time 50 it is 60; zero or less means no deadline. It only wakes the loop: ending the
  // exchange is up to the caller.
  double deadline_ = exchange_->request.timeoutSeconds > 0
                         ? Clock::RealTime() + exchange_->request.timeoutSeconds
                         : std::numeric_limits<double>::infinity();
  std::string body_;
};

HttpPool::HttpPool() = default;

HttpPool::~HttpPool() {
  // Without a multi handle there are no transfers either. Otherwise they go first, because each
  // one removes itself from the multi handle.
  if (!multi_) return;
  transfers_.clear();
  Curl().multi_cleanup(multi_);
  Curl().global_cleanup();
}

void HttpPool::Start(std::shared_ptr<Exchange> exchange) {
  if (multi_) return transfers_.push_back(std::make_unique<Transfer>(multi_, std::move(exchange)));
  // Loaded for good, so that the main thread then finds it there. The flag, rather than the job's
  // end, tells when: a transport that polls until its requests are answered does so in one frame.
  if (!loaded_) {
    loaded_ = std::make_shared<std::atomic<bool>>(false);
    // The job has its own share of the flag, so it may finish after the pool is gone.
    Background::RunWithoutChance([loaded = loaded_] {
      SharedLibrary("libcurl.so.4");
      *loaded = true;
    }).Forget();
  }
  waiting_.push_back(std::move(exchange));
}

void HttpPool::Poll() {
  if (IsIdle()) return;
  if (!multi_) {
    // Being here means that requests are waiting, and Start created the flag before it queued the
    // first of them.
    if (!*loaded_) return;
    try {
      Curl().global_init(CURL_GLOBAL_DEFAULT);
      multi_ = Curl().multi_init();
      // Set before any transfer is added, so that `sockets_` hears of every socket. Curl keeps the
      // pool's address for these calls.
      Curl().multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &HttpPool::OnSocket);
      Curl().multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    } catch (const Error& error) {
      // Every waiting request is answered with the failure and the queue is emptied, so the pool
      // becomes idle. `multi_` may still be null, in which case a later request tries again.
      for (auto& exchange : std::exchange(waiting_, {})) {
        if (!exchange->response) exchange->response = HttpResponse{.networkError = error.Message()};
      }
      return;
    }
    for (auto& exchange : std::exchange(waiting_, {})) {
      // A request that its caller gave up during loading is dropped without being sent.
      if (!exchange->response) transfers_.push_back(std::make_unique<Transfer>(multi_, exchange));
    }
  }
  Drive();
  int remaining = 0;
  // Transfers are erased only after this loop, since removing a handle invalidates the message
  // that curl returned.
  while (const auto* message = Curl().multi_info_read(multi_, &remaining)) {
    void* transfer = nullptr;
    Curl().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    static_cast<Transfer*>(transfer)->Finish(message->data.result);
  }
  // Covers both finished transfers and those whose caller set a response meanwhile; destroying the
  // latter cancels them.
  std::erase_if(transfers_, [](const auto& transfer) { return transfer->IsOver(); });
}

// Curl calls this from within its own functions whenever its interest in a socket changes. For
// instance, CURL_POLL_INOUT has both bits and is stored as POLLIN | POLLOUT.
int HttpPool::OnSocket(void*, int socket, int what, void* self, void*) {
  auto& sockets = static_cast<HttpPool*>(self)->sockets_;
  if (what == CURL_POLL_REMOVE) {
    sockets.erase(socket);
  } else {
    sockets[socket] = static_cast<short>(((what & CURL_POLL_IN) ? POLLIN : 0) |
                                         ((what & CURL_POLL_OUT) ? POLLOUT : 0));
  }
  return 0;
}

void HttpPool::Drive() {
  std::vector<pollfd> ready;
  // A copy is needed because multi_socket_action can call OnSocket, which changes `sockets_`
  // during the loop below.
  for (const auto& [handle, events] : sockets_) ready.push_back({.fd = handle, .events = events});
  int running = 0;
  if (!ready.empty() && ::poll(ready.data(), ready.size(), 0) > 0) {
    for (const auto& socket : ready) {
      // A hang-up counts as readable, so that curl reads what is left and finds the end of the
      // stream itself.
      const int bits = ((socket.revents & (POLLIN | POLLHUP)) ? CURL_CSELECT_IN : 0) |
                       ((socket.revents & POLLOUT) ? CURL_CSELECT_OUT : 0) |
                       ((socket.revents & (POLLERR | POLLNVAL)) ? CURL_CSELECT_ERR : 0);
      if (bits) Curl().multi_socket_action(multi_, socket.fd, bits, &running);
    }
  }
  // A request just added is due at once.
  if (TimerMilliseconds() == 0) {
    Curl().multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
  }
}

std::optional<long> HttpPool::TimerMilliseconds() const {
  long milliseconds = -1;
  if (!multi_) return std::nullopt;
  Curl().multi_timeout(multi_, &milliseconds);
  // Curl reports -1 when it has no timer, which must not be mistaken for one that is due, reported
  // as 0.
  if (milliseconds < 0) return std::nullopt;
  return milliseconds;
}

bool HttpPool::IsBusy() const {
  if (IsIdle()) return false;
  // Loading the library, or a request that waits for neither a socket nor a timer.
  if (!multi_ || (sockets_.empty() && !TimerMilliseconds())) return true;
  return TimerMilliseconds() == 0;
}

std::optional<SocketWatch::Moment> HttpPool::AddWaits(std::vector<SocketWatch::Wait>& waits) const {
  if (IsIdle()) return std::nullopt;
  for (const auto& [handle, events] : sockets_)
    waits.push_back({.handle = handle, .events = events});
  double deadline = std::numeric_limits<double>::infinity();
  for (const auto& transfer : transfers_) deadline = std::min(deadline, transfer->Deadline());
  // Without any deadline this is infinity, for which At gives nothing, and curl's timer alone
  // decides. If a deadline is 5 seconds off and the timer 200 milliseconds, the loop wakes after
  // 200 milliseconds.
  auto until = SocketWatch::At(deadline);
  if (const auto timer = TimerMilliseconds()) {
    const auto due = SocketWatch::Moment::clock::now() + std::chrono::milliseconds(*timer);
    until = until ? std::min(*until, due) : due;
  }
  return until;
}

}  // namespace tresk::net
