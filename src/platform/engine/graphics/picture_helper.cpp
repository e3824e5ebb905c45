#include "platform/engine/graphics/picture_helper.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <mutex>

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

class Helper {
 public:
  ~Helper() { End(); }

  void Use(std::string program) {
    const std::scoped_lock lock(mutex_);
    End();
    program_ = std::move(program);
    broken_ = false;
  }

  std::optional<std::optional<Bitmap>> Draw(std::string_view document, int width, int height,
                                            const std::function<bool()>* start) {
    const std::scoped_lock lock(mutex_);
    if (program_.empty() || broken_) return {};
    if (start && !(*start)()) return std::optional<Bitmap>();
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

  bool End() {
    if (socket_ < 0) return false;
    // It leaves when its socket closes.
    close(std::exchange(socket_, -1));
    while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
    return true;
  }

  std::mutex mutex_;
  std::string program_;
  bool broken_ = false;
  int socket_ = -1;
  pid_t child_ = 0;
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
  return TheHelpers().main.Draw(document, width, height, nullptr);
}

std::optional<std::optional<Bitmap>> PictureHelper::DrawAside(std::string_view document, int width,
                                                              int height,
                                                              const std::function<bool()>& start) {
  return TheHelpers().aside.Draw(document, width, height, &start);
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
