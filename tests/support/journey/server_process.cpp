#include "support/journey/server_process.h"

#include "platform/base/json.h"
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

void ServerProcess::WriteTable(const std::string& id,
                               std::initializer_list<std::string_view> fields) {
  Json table = Json::Parse(R"({"playMode": "Multiplayer", "players": 2, "visible": true,
      "canRematch": true, "betWinMulti": 2,
      "bet": {"type": "Coins", "value": 100}, "fee": {"type": "Tokens", "value": 0}})");
  table.Set("_id", id).Set("material", "Table_1").Set("sortOrder", id.back() - '0');
  for (const std::string_view layer : fields) {
    const Json changes = Json::Parse(layer);
    for (const auto& [key, value] : changes.Members()) table.Set(key, value);
  }
  Json file = Json::Parse(R"({"type": "table", "tags": ["startup"]})");
  WriteConfig(id + ".json", file.Set("name", id).Set("content", table).ToString());
}

}  // namespace tresk
