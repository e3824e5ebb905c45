#pragma once

#include <sys/types.h>

#include <string>

#include "platform/base/list.h"
#include "platform/base/optional.h"

namespace tresk {

/// One of the project's programs, running beside the test and spoken to in lines. It is killed when
/// this object goes, and when the test's process does.
class ChildProcess {
 public:
  /// `program` is a file beside the test's own. Its error stream is appended to `logPath`.
  ChildProcess(const std::string& program, const List<std::string>& arguments,
               const std::string& logPath);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  void WriteLine(const std::string& line) const;
  /// Nothing once the program has ended. Throws `TimeoutError` if it hangs.
  Optional<std::string> ReadLine();

  /// Ends its input and waits for its exit status, which is -1 after a signal.
  int Finish();
  /// Nothing while it runs; once it has ended by itself, its exit status, or 128 and the signal.
  Optional<int> Ended();

 private:
  pid_t pid_ = -1;
  Optional<int> ended_;
  int socket_ = -1;
  std::string unread_;
};

}  // namespace tresk
