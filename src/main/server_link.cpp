/*
 * Picks the server that the game talks to: the address in the settings if there is one, or else a
 * server built into the process. The built-in one lives in a shared slot that stays empty until
 * something needs it, and the deferred start, the repair after stored-data trouble and the
 * `collected` command all look into that same slot. When its data or configuration stops it, the
 * reason is left for the start-up's check instead of ending the game. The remaining driver
 * commands act on the network and work with either server.
 */
#include "main/server_link.h"

#include "analytics/remote_log/aws_helper.h"
#include "app/loading/operations.h"
#include "main/built_in_server.h"
#include "platform/base/crypto.h"
#include "platform/base/date_time.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/driver/driver.h"
#include "platform/engine/services/profile.h"
#include "platform/engine/services/settings.h"
#include "platform/net/network.h"
#include "platform/sdk/store.h"
#include "server/features.h"
#include "server/purchasing/receipts.h"
#include "server/telemetry/telemetry.h"

namespace tresk {
namespace {

using net::FaultKind;
using net::Network;

/// Unless the settings have a key pair for the storage, the game and its own server agree on one
/// for this run.
server::StorageKeys AgreeOnStorageKeys() {
  using analytics::AwsHelper;
  // Only the secret decides. If it is missing, both halves are replaced, so a lone access key from
  // the settings is not paired with a random secret. Writing them to the settings lets whatever
  // reads these settings later get the same pair: 20 hex digits and 40 Base64 characters.
  if (!Settings::Find(AwsHelper::kSecretKeySetting)) {
    Settings::Set(AwsHelper::kAccessKeySetting, ToUpper(ToHex(SecureRandomBytes(10))));
    Settings::Set(AwsHelper::kSecretKeySetting, ToBase64(SecureRandomBytes(30)));
  }
  // The settings may hold a secret without an access key, which the test above lets through, hence
  // the empty fallback.
  return {Settings::Get(AwsHelper::kAccessKeySetting, ""),
          Settings::Get(AwsHelper::kSecretKeySetting)};
}

/// The store's receipts are signed with a key that never ships: the one of the environment, or
/// else one that the built-in server makes once and keeps in its data folder.
server::ReceiptKey AgreeOnReceiptKey(const std::string& dataDirectory) {
  // The environment's key wins, then the kept file, then a new key.
  server::ReceiptKey key = server::ReceiptKey::FromEnvironment();
  if (key.secret.empty()) {
    const std::string path = dataDirectory + "/store_receipt.key";
    if (auto kept = TryReadFile(path)) {
      key.secret = *kept;
    } else {
      CreateDirectories(dataDirectory);
      // The 64 hex digits themselves are the secret, not the 32 bytes behind them, so the file can
      // be read back as it stands.
      key.secret = ToHex(SecureRandomBytes(32));
      // Without the file, the next run would make another key, and receipts signed in this one
      // would no longer match.
      WriteFile(path, key.secret);
    }
  }
  // The store signs with the very key that is returned to the server for checking, whichever way
  // it was found.
  sdk::PlatformStore::SetReceiptKey(key.secret);
  return key;
}

// An empty `type` lets every event through. The moves are listed whole in either case.
Json ListCollected(server::Server& server, const std::string& type) {
  Json events = Json::Array();
  Json answer;
  // The function fills local variables by reference, so it has to finish before `Run` returns.
  server.Run("", [&](server::Call& call) {
    const Json all = server::CollectedEvents(call);
    for (const Json& event : all.Items()) {
      if (type.empty() || event["data"]["type"].StringOr("") == type) events.Add(event);
    }
    answer = Json::Object({{"events", events}, {"moves", server::CollectedMoves(call)}});
  });
  return answer;
}

/// The built-in server, once it runs.
using ServerSlot = std::shared_ptr<std::shared_ptr<server::Server>>;

// The slot is assigned only once the server is complete. If its construction throws, the slot
// keeps what it held before.
void MakeBuiltInServer(const ServerSlot& slot) {
  const server::Server::Options options{.dataDirectory = Profile::Path("server"),
                                        .configDirectory = Settings::Get("server.config", "")};
  *slot = std::make_shared<server::Server>(options, [options](server::ServerBuilder& builder) {
    server::InstallFeatures(builder);
    builder.Use<server::StorageKeys>() = AgreeOnStorageKeys();
    builder.Use<server::ReceiptKey>() = AgreeOnReceiptKey(options.dataDirectory);
  });
}

// Builds the server first and only then gives it to the network, so a failure here reaches the
// caller with the network unchanged.
void StartBuiltInServer(const ServerSlot& slot) {
  MakeBuiltInServer(slot);
  Network::Get().UseBuiltInServer(std::make_shared<BuiltInServer>(*slot));
}

/// Moves the file, and the log and index that SQLite keeps beside it.
void SetAside(const std::string& file, const std::string& keptAs) {
  // The log may hold changes that are not yet in the main file, so the three must travel together.
  // A log left behind would also end up beside the new file of the same name.
  for (const char* end : {"", "-wal", "-shm"}) {
    // SQLite does not always leave the two companions behind, so whatever is absent is skipped.
    if (FileExists(file + end) || DirectoryExists(file + end)) MoveFile(file + end, keptAs + end);
  }
}

app::StoredDataTrouble TroubleOf(const server::StoredDataError& error, const ServerSlot& slot) {
  using Problem = server::StoredDataError::Problem;
  using Kind = app::StoredDataTrouble::Kind;
  const auto file = error.File();
  // The name is settled once, so the name in the report is the one the files later get. The time
  // in it keeps files set aside earlier from being overwritten.
  const auto keptAs = file + ".damaged-" + DateTime::UtcNow().ToString("yyyyMMdd-HHmmss");
  const Kind kind = error.Kind() == Problem::Newer        ? Kind::Newer
                    : error.Kind() == Problem::Unwritable ? Kind::Unwritable
                                                          : Kind::Damaged;
  // Nothing is moved until this action runs. The old files must go first, or the new server would
  // open the same ones and fail again. The action holds its own share of the slot.
  return {kind, file, keptAs, [slot, file, keptAs] {
            SetAside(file, keptAs);
            StartBuiltInServer(slot);
          }};
}

/// Starts the built-in server, or keeps why it cannot for the start-up's check to tell; the
/// start-up starts it afresh only if the player agrees.
std::shared_ptr<server::Server> TryStartBuiltInServer(const ServerSlot& slot) {
  // Only these two kinds of error become a report; others pass on to the caller.
  try {
    MakeBuiltInServer(slot);
  } catch (const server::StoredDataError& error) {
    LogError("The built-in server cannot use its data: {0}", error.Message());
    *app::ProfileCheckOperation::storedData = TroubleOf(error, slot);
  } catch (const server::ConfigError& error) {
    // A configuration error has no data file, so its message travels in `file`. No repair action
    // is set, as moving data aside would not help.
    LogError("The built-in server refuses its configuration: {0}", error.Message());
    *app::ProfileCheckOperation::storedData = app::StoredDataTrouble{
        .kind = app::StoredDataTrouble::Kind::Broken, .file = error.Message()};
  }
  // Null if the server could not be made and the slot was empty.
  return *slot;
}

void ChooseServer(AppBuilder& app) {
  // With an address set, the stored-data hooks and the `collected` command are left out as well,
  // since they concern only the built-in server.
  if (const auto url = Settings::Get(Settings::kServerUrl, ""); !url.empty()) {
    return Network::Get().UseServer(url);
  }
  // The outer pointer is shared by all users and the inner one is replaced, so a server started by
  // the repair shows up for each of them.
  const auto slot = std::make_shared<std::shared_ptr<server::Server>>();
  // Reading its data and configuration takes a while, which the window's first frame need not
  // wait for: the start-up's check of the stored data starts it, unless a request comes first.
  const auto builtIn =
      std::make_shared<BuiltInServer>([slot] { return TryStartBuiltInServer(slot); });
  Network::Get().UseBuiltInServer(builtIn);
  *app::ProfileCheckOperation::readStoredData = [builtIn] { builtIn->Start(); };
  app.Add(DriverCommand{"collected",
                        "[TYPE]: the events and the moves that the built-in server has stored",
                        [slot, builtIn](Driver&, const std::string& type) {
                          // The command may come before the start-up's check, so it starts the
                          // server itself.
                          builtIn->Start();
                          // The slot is tested, not `builtIn`, because a repair puts a new server
                          // there under another `BuiltInServer`.
                          if (!*slot)
                            throw InvalidOperationError("The built-in server is not running");
                          return ListCollected(**slot, type);
                        }});
}

// Wraps an action that has nothing to report: the driver is ignored and the answer is an empty
// `Json`.
DriverCommand Command(std::string name, std::string usage,
                      std::function<void(const std::string&)> run) {
  return {std::move(name), std::move(usage), [run](Driver&, const std::string& arguments) {
            run(arguments);
            return Json();
          }};
}

// The words are target, times and status. "/login 2 503" makes the fault for /login twice with
// status 503, while "/login always 503" leaves the fault's default count in place. Omitted words
// keep the defaults too.
DriverCommand FaultCommand(std::string name, FaultKind kind, std::string usage) {
  return Command(std::move(name), std::move(usage), [kind](const std::string& arguments) {
    const auto words = Split(arguments, ' ', EmptyParts::Drop);
    if (words.IsEmpty()) throw ArgumentError("Name a call's id, an operation, a /path, or *");
    net::Fault fault{words[0], kind};
    if (words.Count() > 1 && words[1] != "always") fault.times = ParseInt(words[1]);
    if (words.Count() > 2) fault.status = ParseInt(words[2]);
    Network::Get().faults.Add(fault);
  });
}

// Without a target it ends every fault, otherwise only those of that target. It does not undo
// "offline", which takes "online".
void Heal(const std::string& target) {
  auto& faults = Network::Get().faults;
  target.empty() ? faults.Clear() : faults.Clear(target);
}

}  // namespace

void InstallServerLink(AppBuilder& app) {
  ChooseServer(app);
  app.Add(FaultCommand("fail", FaultKind::Fail,
                       "CALL [TIMES|always [STATUS]]: fails a call, an operation, a /path or *"));
  app.Add(FaultCommand("stall", FaultKind::Stall, "CALL [TIMES]: holds it back until \"heal\""));
  app.Add(FaultCommand("lose", FaultKind::LoseAnswer, "CALL [TIMES]: lets it run, unanswered"));
  app.Add(FaultCommand("late", FaultKind::Late,
                       "CALL [TIMES]: lets it run and holds its answer back until \"heal\""));
  app.Add(Command("heal", "[CALL]: ends the faults", Heal));
  app.Add(Command("cut", "cuts the socket", [](auto&) { Network::Get().CutSockets(); }));
  app.Add(
      Command("offline", "turns the network off", [](auto&) { Network::Get().SetOffline(true); }));
  app.Add(Command("online", "turns it on again", [](auto&) { Network::Get().SetOffline(false); }));
}

}  // namespace tresk
