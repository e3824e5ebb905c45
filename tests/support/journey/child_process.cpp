#include "support/journey/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <utility>

#include "platform/base/files.h"

namespace tresk {
namespace {

// Generous: one command may play a whole match, under the sanitizers, on a busy machine.
constexpr int kHangMilliseconds = 10 * 60 * 1000;

/// The games' stores sign their receipts with the key that the server checks them by, and their
/// uploads to the storage (the help desk's pictures, the log archives) with the key pair that its
/// storage checks, so that each journey's servers and games agree on them. Those set by whoever
/// runs the tests hold.
constexpr std::pair<const char*, const char*> kSharedKeys[] = {
    {"TRESK_STORE_RECEIPT_KEY", "receipts-of-the-journeys"},
    {"TRESK_STORAGE_ACCESSKEY", "JOURNEYSSTORAGE00001"},
    {"TRESK_STORAGE_SECRETKEY", "uploads/of/the/journeys/signed+with+this"}};

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const List<std::string>& arguments,
                           const std::string& logPath) {
  std::vector<std::string> words =
      List<std::string>{JoinPath(ExecutableDirectory(), program)}.Concat(arguments).Items();
  if (!FileExists(words[0])) throw IoError("The program " + words[0] + " is not built");
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
  for (const auto& [name, value] : kSharedKeys) {
    if (!std::getenv(name)) variables.push_back(std::string(name) + "=" + value);
  }
  std::vector<char*> envp;
  for (auto& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0 || (pid_ = fork()) < 0) {
    throw IoError("Cannot start " + program);
  }
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(ends[1], STDIN_FILENO);
    dup2(ends[1], STDOUT_FILENO);
    dup2(open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600), STDERR_FILENO);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(ends[1]);
  socket_ = ends[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close(socket_);
}

void ChildProcess::WriteLine(const std::string& line) const {
  // A program that has gone shows at the next read.
  const std::string bytes = line + '\n';
  send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

Optional<std::string> ChildProcess::ReadLine() {
  while (unread_.find('\n') == std::string::npos) {
    pollfd readable{.fd = socket_, .events = POLLIN};
    if (poll(&readable, 1, kHangMilliseconds) == 0) throw TimeoutError("The program hangs");
    char chunk[4096];
    const ssize_t count = read(socket_, chunk, sizeof chunk);
    if (count <= 0) return {};
    unread_.append(chunk, static_cast<std::size_t>(count));
  }
  std::string line = unread_.substr(0, unread_.find('\n'));
  unread_.erase(0, line.size() + 1);
  return line;
}

int ChildProcess::Finish() {
  shutdown(socket_, SHUT_WR);
  while (ReadLine()) continue;
  if (ended_) return *ended_ < 128 ? *ended_ : -1;
  int status = 0;
  waitpid(std::exchange(pid_, -1), &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Optional<int> ChildProcess::Ended() {
  int status = 0;
  if (!ended_ && pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
    ended_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return ended_;
}

}  // namespace tresk
