#include "platform/engine/graphics/picture_helper.h"

#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <numeric>

#include "platform/base/log.h"
#include "platform/base/static.h"

extern char** environ;

namespace tresk {
namespace {

/// What the game asks, followed by the document.
struct Request {
  std::uint32_t width;
  std::uint32_t height;
  std::uint64_t bytes;
};

/// What the helper answers, followed by the pixels when it drew them.
struct Answer {
  std::uint32_t drawn;
};

constexpr int kLargestSide = 8192;

bool SendAll(int socket, const void* data, size_t size) {
  const auto* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t sent = send(socket, at, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    at += sent;
    size -= static_cast<size_t>(sent);
  }
  return true;
}

bool ReceiveAll(int socket, void* data, size_t size) {
  auto* at = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t got = recv(socket, at, size, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    at += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

/// Documents on their way to a helper, and its answers on their way back.
struct Exchange {
  struct Piece {
    const char* data;
    size_t size;
  };

  std::vector<size_t> documents;  // of those wanted, in the order sent
  std::vector<Request> requests;
  std::vector<Piece> outgoing;
  size_t piece = 0;  // being sent, and how much of it is
  size_t sent = 0;
  size_t answered = 0;  // the answer being read: its head, then its pixels
  size_t got = 0;
  Answer answer{};
  bool headRead = false;
  Bitmap picture;

  void Add(size_t document, std::string_view text, int width, int height) {
    documents.push_back(document);
    requests.push_back(
        {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), text.size()});
  }
  /// Once all are added, as the requests stay in place.
  void Seal(std::span<const PictureHelper::Wanted> wanted) {
    for (size_t i = 0; i < documents.size(); ++i) {
      outgoing.push_back({reinterpret_cast<const char*>(&requests[i]), sizeof(Request)});
      outgoing.push_back(
          {wanted[documents[i]].document.data(), wanted[documents[i]].document.size()});
    }
  }
  bool Done() const { return answered == documents.size(); }
};

class Helper {
 public:
  ~Helper() { End(); }

  void Use(std::string program) {
    const std::scoped_lock lock(mutex_);
    End();
    program_ = std::move(program);
    broken_ = false;
  }

  /// One document at a time, once `start` says yes, for the pictures drawn aside.
  std::optional<std::optional<Bitmap>> Draw(std::string_view document, int width, int height,
                                            const std::function<bool()>& start) {
    const std::scoped_lock lock(mutex_);
    if (program_.empty() || broken_) return {};
    if (!start()) return std::optional<Bitmap>();
    if (socket_ < 0 && !Start()) return {};
    const Request request{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                          document.size()};
    Answer answer{};
    Bitmap picture(width, height);
    if (!SendAll(socket_, &request, sizeof request) ||
        !SendAll(socket_, document.data(), document.size()) ||
        !ReceiveAll(socket_, &answer, sizeof answer) ||
        (answer.drawn && !ReceiveAll(socket_, picture.pixels.data(),
                                     picture.pixels.size() * sizeof(std::uint32_t)))) {
      // It ended on this document, which the game then does without; the next starts it again.
      LogWarning("The picture helper ended while it drew a picture");
      End();
      return std::optional<Bitmap>();
    }
    if (!answer.drawn) return std::optional<Bitmap>();
    return std::optional<Bitmap>(std::move(picture));
  }

  /// For the main thread, which draws a frame's documents with the helpers that can take them.
  std::unique_lock<std::mutex> Lock() { return std::unique_lock(mutex_); }
  std::unique_lock<std::mutex> LockIfIdle() { return std::unique_lock(mutex_, std::try_to_lock); }
  /// Whether it can draw now, once locked, started if `start` says so.
  bool Ready(bool start) {
    return !program_.empty() && !broken_ && (socket_ >= 0 || (start && Start()));
  }
  int Socket() const { return socket_; }
  /// It leaves when its socket closes. False if it was not running.
  bool End() {
    if (socket_ < 0) return false;
    close(std::exchange(socket_, -1));
    while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
    return true;
  }
  int CountRoundTrip() { return ++roundTrips_; }

  /// Goes on with the exchange as far as the socket lets it without waiting, once `poll` has said
  /// what it is ready for. False when the helper ended, on the document that it was drawing: the
  /// game does without that one, and the next document starts it again.
  bool Continue(Exchange& exchange, short ready, std::span<const PictureHelper::Wanted> wanted,
                std::vector<std::optional<std::optional<Bitmap>>>& drawn) {
    const auto failed = [&] {
      LogWarning("The picture helper ended while it drew a picture");
      End();
      drawn[exchange.documents[exchange.answered]].emplace();
      exchange.answered = exchange.documents.size();
      return false;
    };
    const auto again = [](ssize_t result) {
      return result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    };
    if ((ready & POLLOUT) && exchange.piece < exchange.outgoing.size()) {
      const auto& [data, size] = exchange.outgoing[exchange.piece];
      const ssize_t wrote =
          send(socket_, data + exchange.sent, size - exchange.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (wrote < 0 && !again(wrote)) return failed();
      exchange.sent += static_cast<size_t>(std::max<ssize_t>(wrote, 0));
      for (; exchange.piece < exchange.outgoing.size() &&
             exchange.sent == exchange.outgoing[exchange.piece].size;
           ++exchange.piece) {
        exchange.sent = 0;
      }
    }
    if (!(ready & (POLLIN | POLLHUP | POLLERR))) return true;
    Bitmap& picture = exchange.picture;
    char* into = exchange.headRead ? reinterpret_cast<char*>(picture.pixels.data())
                                   : reinterpret_cast<char*>(&exchange.answer);
    const size_t size =
        exchange.headRead ? picture.pixels.size() * sizeof(std::uint32_t) : sizeof exchange.answer;
    const ssize_t read = recv(socket_, into + exchange.got, size - exchange.got, MSG_DONTWAIT);
    if (read == 0 || (read < 0 && !again(read))) return failed();
    exchange.got += static_cast<size_t>(std::max<ssize_t>(read, 0));
    if (exchange.got < size) return true;
    exchange.got = 0;
    const size_t document = exchange.documents[exchange.answered];
    if (!exchange.headRead && exchange.answer.drawn) {
      exchange.headRead = true;
      picture = Bitmap(wanted[document].width, wanted[document].height);
      return true;
    }
    drawn[document].emplace(exchange.headRead ? std::optional<Bitmap>(std::move(picture))
                                              : std::optional<Bitmap>());
    exchange.headRead = false;
    ++exchange.answered;
    return true;
  }

  int RoundTrips() {
    const std::scoped_lock lock(mutex_);
    return roundTrips_;
  }

  void Prepare() {
    const std::scoped_lock lock(mutex_);
    if (!program_.empty() && !broken_ && socket_ < 0) Start();
  }

  bool Rest() {
    const std::scoped_lock lock(mutex_);
    return End();
  }

 private:
  bool Start() {
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) return Broken(errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The helper's end is its standard input, and it has nothing else of the game's.
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDIN_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    std::string name(PictureHelper::kProgram);
    char* arguments[] = {name.data(), nullptr};
    const int failed =
        posix_spawn(&child_, program_.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(sockets[1]);
    if (failed) {
      close(sockets[0]);
      return Broken(failed);
    }
    socket_ = sockets[0];
    return true;
  }

  bool Broken(int error) {
    LogWarning("The picture helper cannot start ({0}): pictures are drawn in the game",
               std::generic_category().message(error));
    broken_ = true;
    return false;
  }

  std::mutex mutex_;
  std::string program_;
  bool broken_ = false;
  int socket_ = -1;
  pid_t child_ = 0;
  int roundTrips_ = 0;
};

/// The main thread's documents have a helper of their own, so that a frame never waits for a
/// picture drawn aside; those drawn aside share the other one, one at a time.
struct Helpers {
  Helper main;
  Helper aside;
};

Helpers& TheHelpers() { return Singleton<Helpers>(); }

}  // namespace

void PictureHelper::Use(std::string program) {
  TheHelpers().main.Use(program);
  TheHelpers().aside.Use(std::move(program));
}

std::string PictureHelper::Installed() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : (self.parent_path() / kProgram).string();
}

std::optional<std::optional<Bitmap>> PictureHelper::Draw(std::string_view document, int width,
                                                         int height) {
  const Wanted wanted{document, width, height};
  return std::move(DrawAll({&wanted, 1}).front());
}

// The main thread's helper takes them, and the other too where it is running and draws nothing
// aside now: the larger first, each to the one with the fewest pixels to draw, and both draw at
// once. Each gets its requests as its socket takes them while its answers are read as they come,
// so that neither side waits for the other to empty its buffer.
std::vector<std::optional<std::optional<Bitmap>>> PictureHelper::DrawAll(
    std::span<const Wanted> wanted) {
  std::vector<std::optional<std::optional<Bitmap>>> drawn(wanted.size());
  Helper& main = TheHelpers().main;
  const auto mainLock = main.Lock();
  if (wanted.empty() || !main.Ready(true)) return drawn;
  main.CountRoundTrip();
  std::vector<Helper*> helpers{&main};
  auto asideLock = TheHelpers().aside.LockIfIdle();
  if (wanted.size() > 1 && asideLock.owns_lock() && TheHelpers().aside.Ready(false)) {
    helpers.push_back(&TheHelpers().aside);
  }
  std::vector<size_t> order(wanted.size());
  std::iota(order.begin(), order.end(), size_t{0});
  const auto pixels = [&](size_t i) { return std::int64_t{wanted[i].width} * wanted[i].height; };
  std::ranges::stable_sort(order, std::greater<>(), pixels);
  std::vector<Exchange> exchanges(helpers.size());
  std::vector<std::int64_t> load(helpers.size());
  for (const size_t i : order) {
    const auto least = std::ranges::min_element(load) - load.begin();
    exchanges[least].Add(i, wanted[i].document, wanted[i].width, wanted[i].height);
    load[least] += pixels(i);
  }
  for (Exchange& exchange : exchanges) exchange.Seal(wanted);
  std::vector<pollfd> sockets(helpers.size());
  for (;;) {
    std::vector<size_t> polled;
    sockets.clear();
    for (size_t h = 0; h < helpers.size(); ++h) {
      if (exchanges[h].Done()) continue;
      const bool sending = exchanges[h].piece < exchanges[h].outgoing.size();
      sockets.push_back(
          {helpers[h]->Socket(), static_cast<short>(POLLIN | (sending ? POLLOUT : 0)), 0});
      polled.push_back(h);
    }
    if (polled.empty()) break;
    if (poll(sockets.data(), sockets.size(), -1) < 0 && errno != EINTR) {
      // What they still send would answer the next documents: they start again with those.
      for (const size_t h : polled) helpers[h]->End();
      break;
    }
    for (size_t at = 0; at < polled.size(); ++at) {
      const size_t h = polled[at];
      if (sockets[at].revents != 0) {
        helpers[h]->Continue(exchanges[h], sockets[at].revents, wanted, drawn);
      }
    }
  }
  return drawn;
}

int PictureHelper::RoundTrips() { return TheHelpers().main.RoundTrips(); }

std::optional<std::optional<Bitmap>> PictureHelper::DrawAside(std::string_view document, int width,
                                                              int height,
                                                              const std::function<bool()>& start) {
  return TheHelpers().aside.Draw(document, width, height, start);
}

void PictureHelper::Prepare() {
  // A screen that a tap opens is drawn aside first, as it comes in.
  TheHelpers().main.Prepare();
  TheHelpers().aside.Prepare();
}

bool PictureHelper::Rest() {
  const bool main = TheHelpers().main.Rest();
  return TheHelpers().aside.Rest() || main;
}

int PictureHelper::Serve(int socket) {
  // The renderer's libraries load before the first document arrives.
  Bitmap::FromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1"/>)", 1, 1);
  Request request{};
  while (ReceiveAll(socket, &request, sizeof request)) {
    std::string document(request.bytes, '\0');
    if (!ReceiveAll(socket, document.data(), document.size())) break;
    const int width = static_cast<int>(request.width), height = static_cast<int>(request.height);
    std::optional<Bitmap> picture;
    if (width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide) {
      picture = Bitmap::FromSvg(document, width, height);
    }
    const Answer answer{picture.has_value()};
    if (!SendAll(socket, &answer, sizeof answer) ||
        (picture && !SendAll(socket, picture->pixels.data(),
                             picture->pixels.size() * sizeof(std::uint32_t)))) {
      break;
    }
  }
  return 0;
}

}  // namespace tresk
