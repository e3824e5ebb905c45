#include "support/journey/server_process.h"

#include "platform/base/text.h"

namespace tresk {

ServerProcess::ServerProcess(Time time) : time_(time) {
  CreateDirectories(folder_.Path("config"));
  Start();
}

void ServerProcess::Start() {
  Kill();
  List<std::string> arguments = {"--listen", Split(address_, "://").Last(),
                                 "--data",   folder_.Path("data"),
                                 "--config", folder_.Path("config")};
  if (time_ == Time::Stepped) arguments.Add("--stepped");
  const auto log = folder_.Path("server.log");
  process_ = std::make_unique<ChildProcess>("tresk_server", arguments, log);
  const auto greeting = process_->ReadLine();
  if (!greeting) throw Error("The server did not start: " + ReadFile(log));
  address_ = Split(*greeting, ' ').Last();
}

void ServerProcess::WriteConfig(const std::string& fileName, std::string_view text) {
  WriteFile(folder_.Path("config/" + fileName), text);
}

}  // namespace tresk
