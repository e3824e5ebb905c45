/*
 * Checks the services around the backend client: stored connection sets, the registrar of
 * services, the RPC logger and the handler that sends and receives moves. The connection tests
 * reopen the database to see what was stored. The move test joins WordHandler to Relay, which
 * returns what it is sent within the call itself, so sending, sorting by op code and hearing the
 * move happen in one pass without stepping.
 */
#include <gmock/gmock.h>

#include "backend/connection/korvex_connection_database.h"
#include "backend/connection/korvex_connection_database_provider.h"
#include "backend/logging/rpc_logger.h"
#include "backend/moves/korvex_move_handler_async.h"
#include "backend/services/service_registrar.h"
#include "foundation/preferences/player_prefs_store.h"
#include "platform/sdk/stand_in.h"
#include "support/engine/engine_test.h"

namespace tresk::backend {
namespace {

using testing::ElementsAre;
using BackendServices = EngineTest;

// Each call makes a new provider, so what a second database knows has come through the stored
// preferences. One environment is marked live, as the provider expects exactly one.
Ref<IKorvexConnectionDatabase> OpenDatabase() {
  const auto provider = MakeRef<KorvexConnectionDatabaseProvider>();
  provider->environments[0].parameters.live = true;
  return provider->Get();
}

TEST_F(BackendServices, CustomConnectionSetsAreStoredAndChecked) {
  const auto database = OpenDatabase();
  const KorvexConnectionParameters mine{.host = "192.168.1.2"};
  // A custom set may not take the name of a built-in one, lack its parameters or be live, and a
  // set has to be stored before it can be selected.
  EXPECT_THROW(database->SetCustomParameters("default", mine), ArgumentError);
  EXPECT_THROW(database->SetCustomParameters("mine", {}), ArgumentNullError);
  EXPECT_THROW(database->SetCustomParameters("mine", KorvexConnectionParameters{.live = true}),
               ArgumentError);
  EXPECT_THROW(database->SetCurrentSetName("mine"), ArgumentError);
  EXPECT_EQ(database->CurrentSetName(), "default");

  // Storing a set also selects it: nothing else here changes the current name, and the next
  // database opens on mine.
  database->SetCustomParameters("mine", mine);
  EXPECT_THAT(OpenDatabase()->SetNames(), ElementsAre("default", "mine"));
  EXPECT_EQ(OpenDatabase()->CurrentParameterSet().host, "192.168.1.2");

  // Stored text that cannot be read puts the database back on its default set instead of failing.
  PlayerPrefsStore::Instance().SetString(KorvexConnectionDatabase::CustomParametersKey, "{broken");
  EXPECT_EQ(OpenDatabase()->CurrentSetName(), "default");
  EXPECT_EQ(OpenDatabase()->CurrentParameterSet().host, "localhost");
}

TEST_F(BackendServices, BadEnvironmentsAreReported) {
  const auto provider = MakeRef<KorvexConnectionDatabaseProvider>();
  provider->environments = {{"test"}, {"test"}, {""}};
  provider->defaultSetNameInEditor = "test";
  provider->OnValidate();
  EXPECT_THAT(provider->validationErrors,
              ElementsAre("Empty set names detected.", "Duplicate set names detected: test (2).",
                          "There should be exactly one environment marked as Live.",
                          "defaultSetNameOnDevice is not valid."));
  EXPECT_THROW(provider->Get(), ArgumentError);
}

struct Lamp : RefCounted {};

TEST_F(BackendServices, ARegistrarLeavesALaterOnesProvidersAlone) {
  const auto spawn = [this](bool force) {
    return Spawn<ServiceRegistrar>([force](ServiceRegistrar& registrar) {
      registrar.forceServiceCreation = force;
      // The null entry must be skipped and not stop the provider after it.
      registrar.services = {nullptr,
                            MakeRef<DefaultServiceProvider<Lamp>>([] { return MakeRef<Lamp>(); })};
    });
  };
  // Without force a provider is registered but makes no Lamp yet, so Exists is false. With force
  // the Lamp is made at once.
  const auto first = spawn(false);
  EXPECT_FALSE(Services::Exists<Lamp>());
  const auto second = spawn(true);
  // second has taken over the registration by now, so removing first must leave it alone; only
  // removing second clears it.
  first->Remove();
  Step();
  EXPECT_TRUE(Services::Exists<Lamp>());
  second->Remove();
  Step();
  EXPECT_FALSE(Services::IsRegistered<Lamp>());
}

TEST_F(BackendServices, TheRpcLoggerReportsOnlyListedCalls) {
  auto& logger = Shared<RpcLogger>();
  List<std::string> issues;
  logger.IssueLogged.Subscribe(this,
                               [&](const auto&, const auto& message) { issues.Add(message); });
  // With no Config set, nothing is reported. Later, names are matched with their case, so endmatch
  // is dropped although EndMatch is listed.
  logger.LogRpcEvent("EndMatch", "without a configuration");
  logger.Config = [] { return Task<RpcLogConfig>::FromResult(RpcLogConfig{true, {"EndMatch"}}); };
  logger.LogRpcEvent("endmatch", "not listed");
  logger.LogRpcEvent("EndMatch", "try {0}", 2);
  logger.LogRpcException("EndMatch", TimeoutError("late"), "gave up");
  EXPECT_THAT(issues,
              ElementsAre("try 2", "message: gave up, exception: late, stack: TimeoutError: late"));
  // Both listed calls reach IssueLogged, but only the exception goes on to the crash context.
  EXPECT_TRUE(TakeError("[Rpc Logger]: message: gave up"));
  EXPECT_THAT(sdk::StandIn("crash-context").Calls(),
              ElementsAre("Log rpc exception: message: gave up, exception: late, stack: "
                          "TimeoutError: late"));
}

struct Seat : RefCounted {
  Seat(std::string id, std::string name, int peerId, Json data)
      : PlayerId(id), Name(name), PeerId(peerId), CustomData(data) {}
  std::string ToString() const { return Name; }
  bool Connected() const { return true; }
  bool Paused() const { return false; }
  int Status() const { return 0; }

  std::string PlayerId, Name;
  int PeerId;
  Json CustomData;
};

struct Word {
  std::string ToString() const { return text; }

  std::string text;
  Ref<Seat> Sender;
};

/// A match service that relays every message straight back.
struct Relay : RefCounted {
  struct Data {
    void SetString(int index, const std::string& text) { values[index] = text; }
    void SetInt(int index, int number) { values[index] = number; }
    Optional<std::string> GetString(int index) const { return values.At(index).AsString(); }
    Optional<int> GetInt(int index) const { return values.At(index).AsInt(); }
    std::string ToString() const { return Format("{0} values", values.Count()); }

    OrderedMap<int, Json> values;
  };
  struct MatchState {
    int64_t OpCode;
    Data State;
    Optional<net::UserPresence> UserPresence;
  };

  Task<> SendMatchStateAsync(int64_t opCode, Data data, List<net::UserPresence>, bool reliable) {
    sent.Add(Format("{0} {1}", opCode, reliable));
    // Another op code comes first with the same data. A handler that did not compare codes would
    // hear each word twice.
    ReceivedMatchState.Raise({opCode + 1, data});
    ReceivedMatchState.Raise({opCode, data});
    return Task<>::Completed();
  }

  Event<const MatchState&> ReceivedMatchState;
  List<std::string> sent;
};

class WordHandler final : public KorvexMoveHandlerAsync<Word, Relay> {
  using KorvexMoveHandlerAsync::KorvexMoveHandlerAsync;

  // Only the text travels, at index 0, where Deserialize expects it; Sender is lost on the way.
  Data Serialize(const Word& word) override { return {{{0, word.text}}}; }
  Word Deserialize(const Data& data, const Optional<net::UserPresence>&) override {
    return {*data.GetString(0)};
  }
};

TEST_F(BackendServices, AMoveHandlerCarriesTheMovesOfItsOpCode) {
  const auto relay = MakeRef<Relay>();
  Services::RegisterInstance<Relay>(relay);
  const struct {
    int Value = 2;
  } group;
  const auto handler = MakeRef<WordHandler>(group, true);
  List<std::string> words;
  handler->MoveReceived.Subscribe(this, [&](const Word& word) {
    words.Add(word.text);
    // The word is noted before the throw, and two still arriving shows that a failing listener
    // does not end the subscription.
    if (word.text == "one") throw Error("A careless listener");
  });
  const auto seat = MakeRef<Seat>("id", "Anna", 3, Json::Object({{"level", 7}}));

  handler->Send({"one", seat}).Forget();
  handler->Send({"two"}, false).Forget();
  // Disposing stops the receiving and not the sending: three reaches the relay as the last 8 True
  // but is not heard.
  handler->Dispose();
  handler->Send({"three"}).Forget();
  EXPECT_THAT(words, ElementsAre("one", "two"));
  EXPECT_THAT(relay->sent, ElementsAre("8 True", "8 False", "8 True"));
  EXPECT_TRUE(TakeError("A careless listener"));

  const auto copy = WordHandler::DecodePlayer<Seat>(WordHandler::EncodePlayer(*seat));
  EXPECT_EQ(Format("{0} {1} {2}", copy, copy->PeerId, copy->CustomData), R"(Anna 3 {"level":7})");
}

}  // namespace
}  // namespace tresk::backend
