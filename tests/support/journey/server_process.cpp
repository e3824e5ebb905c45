#include "support/journey/server_process.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/base/format.h"
#include "platform/base/json.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "support/journey/first_run.h"

namespace tresk {
namespace {

/// Ports below the range the system hands out to outgoing connections: a port that the system
/// chose for us could be taken by another test's connection while the server is down for a
/// restart, and the restart at the same address would then fail. TRESK_TEST_PORTS ("20000-32000")
/// names another range.
std::pair<int, int> PortRange() {
  constexpr std::pair<int, int> kStandard = {20000, 32000};
  const char* asked = std::getenv("TRESK_TEST_PORTS");
  if (!asked) return kStandard;
  const auto ends = Split(asked, '-');
  const auto low = ends.Count() == 2 ? TryParseInt(ends[0]) : Optional<int>();
  const auto high = ends.Count() == 2 ? TryParseInt(ends[1]) : Optional<int>();
  if (!low || !high || *low < 1 || *high > 65535 || *low > *high) {
    throw Error(Format("TRESK_TEST_PORTS is \"{0}\": give a range such as 20000-32000", asked));
  }
  return {*low, *high};
}

int RandomPort() {
  static std::mt19937 random{std::random_device{}()};
  static const auto range = PortRange();
  return std::uniform_int_distribution(range.first, range.second)(random);
}

}  // namespace

ServerProcess::PortClaim::~PortClaim() {
  if (descriptor >= 0) close(descriptor);
}

bool ServerProcess::Claim(int port) {
  // Another test's server, drawing from the same range, could take the port while this one is
  // down for a restart: each port drawn is held by a lock on a file of its own until the test ends.
  const auto folder = std::filesystem::temp_directory_path() / "tresk-test-ports";
  std::filesystem::create_directories(folder);
  const auto file = folder / std::to_string(port);
  PortClaim claim{open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)};
  if (claim.descriptor < 0 || flock(claim.descriptor, LOCK_EX | LOCK_NB) != 0) return false;
  std::swap(claim.descriptor, claim_.descriptor);
  return true;
}

ServerProcess::ServerProcess(Time time, bool firstRun, const std::string& ftueMode) : time_(time) {
  CreateDirectories(folder_.Path("config"));
  if (!firstRun) WriteFirstRunOff(folder_.Path("config"));
  if (firstRun && !ftueMode.empty()) WriteFirstRunMode(folder_.Path("config"), ftueMode);
  // Another test may hold the port drawn: draw again.
  for (int attempt = 0; !process_; ++attempt) {
    if (attempt == 100) throw Error("No port of the tests' range was free for the server");
    const int port = RandomPort();
    if (!Claim(port)) continue;
    address_ = "http://127.0.0.1:" + std::to_string(port);
    Launch();
  }
}

ServerProcess::~ServerProcess() { Kill(); }

void ServerProcess::Kill() {
  // What it said as it ended is told in the failure; its folder is kept if the test failed.
  if (!process_) return;
  if (const auto status = process_->Ended()) {
    // A sanitizer's report is long: what it found comes first, and the frames that matter next.
    constexpr std::size_t kShown = 12000;
    const std::string log = TryReadFile(folder_.Path("server.log")).ValueOrDefault();
    const std::size_t found = std::min(log.find("runtime error:"), log.find("ERROR: "));
    std::size_t from = log.size() > kShown ? log.size() - kShown : 0;
    if (found != std::string::npos) from = log.rfind('\n', found) + 1;  // npos + 1 is the start
    ADD_FAILURE() << "The server at " << address_ << " ended by itself, with status " << *status
                  << ". Its log:\n"
                  << log.substr(from, kShown);
  }
  process_.reset();
}

void ServerProcess::Start() {
  // A restart keeps its address, which the games hold. No other test draws it meanwhile, but a
  // connection that is closing may still hold it for a moment.
  for (int attempt = 0; !Launch(); ++attempt) {
    if (attempt == 50)
      throw Error("The server did not start: " + ReadFile(folder_.Path("server.log")));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

void ServerProcess::StartRefusingReceipts() {
  Kill();
  const char* const outer = std::getenv("TRESK_STORE_RECEIPT_KEY");
  const std::string kept = outer ? outer : "";
  setenv("TRESK_STORE_RECEIPT_KEY", "a-key-that-no-game-signs-with", 1);
  Start();
  if (kept.empty()) {
    unsetenv("TRESK_STORE_RECEIPT_KEY");
  } else {
    setenv("TRESK_STORE_RECEIPT_KEY", kept.c_str(), 1);
  }
}

bool ServerProcess::Launch() {
  Kill();
  List<std::string> arguments = {"--listen", Split(address_, "://").Last(),
                                 "--data",   folder_.Path("data"),
                                 "--config", folder_.Path("config")};
  if (time_ == Time::Stepped) arguments.Add("--stepped");
  const auto log = folder_.Path("server.log");
  const auto logged = FileExists(log) ? ReadFile(log).size() : 0;
  process_ = std::make_unique<ChildProcess>("tresk_server", arguments, log);
  // The server tells where its data is, then where it listens.
  auto greeting = process_->ReadLine();
  while (greeting && !greeting->starts_with("Listening on ")) greeting = process_->ReadLine();
  if (greeting) {
    address_ = Split(*greeting, ' ').Last();
    return true;
  }
  process_.reset();  // it said why it could not start
  const std::string said = ReadFile(log).substr(logged);
  if (!Contains(said, "Address already in use")) throw Error("The server did not start: " + said);
  return false;
}

void ServerProcess::WriteConfig(const std::string& fileName, std::string_view text) {
  WriteFile(folder_.Path("config/" + fileName), text);
}

void ServerProcess::WriteDevelopers(const List<std::string>& userIds) {
  tresk::WriteDevelopers(folder_.Path("config"), userIds);
}

void ServerProcess::UnlockAt(const std::string& lockId, int level) {
  WriteUnlockAt(folder_.Path("config"), lockId, level);
}

void ServerProcess::DealFrom(int seed) {
  Json settings = Json::Parse(
      ReadFile(JoinPath(ExecutableDirectory(), "../assets/server/config/multiplayer_server.json")));
  Json content = settings["content"];
  settings.Set("content", content.Set("dealSeed", seed));
  WriteConfig("multiplayer_server.json", settings.ToString());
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
