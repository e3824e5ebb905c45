#include "foundation/logging/console_redirector.h"

#include <iostream>
#include <mutex>

#include "platform/base/log.h"
#include "platform/base/static.h"

namespace tresk {
namespace {

/// Stands in for a stream's buffer for as long as it lives.
class MotraTextWriter : public std::streambuf {
 public:
  MotraTextWriter(std::ostream& stream, std::string_view format)
      : stream_(stream), format_(format), original_(stream.rdbuf(this)) {}
  ~MotraTextWriter() override { stream_.rdbuf(original_); }

 private:
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    const std::scoped_lock lock(mutex_);
    buffer_.append(text, count);
    if (buffer_.ends_with('\n')) sync();
    return count;
  }

  int_type overflow(int_type character) override {
    const char byte = traits_type::to_char_type(character);
    if (character != traits_type::eof()) xsputn(&byte, 1);
    return traits_type::not_eof(character);
  }

  int sync() override {
    const std::scoped_lock lock(mutex_);
    if (!buffer_.empty()) LogInfo(format_, std::exchange(buffer_, {}));
    return 0;
  }

  std::ostream& stream_;
  std::string_view format_;
  std::streambuf* original_;
  std::recursive_mutex mutex_;
  std::string buffer_;
};

const Static<MotraTextWriter> console([] { return MotraTextWriter(std::cout, "DLLs :{0}"); });
const Static<MotraTextWriter> trace([] { return MotraTextWriter(std::clog, "{0}"); });

}  // namespace

void MotraSystemConsoleRedirector::Redirect() { console.Get(); }
void MotraTraceListener::Listen() { trace.Get(); }

}  // namespace tresk
