/*
 * Reads and writes the older edition's match counters in the preferences, and converts them to and
 * from two forms: by name, and by index. Everything hangs on the order of the Counter enumeration,
 * which picks both the store key and the compressed key. The comparisons decide which of two
 * copies is better by games played, counting single and multi games for two and four players and
 * nothing else.
 */
#include "accounts/legacy/legacy_statistics.h"

#include <array>

#include "foundation/preferences/better_prefs.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/log.h"

namespace tresk::accounts::old {
namespace {

using Counter = Statistics::Counter;

// The position in this table is the Counter's number, so both must change together. The names
// differ for the hand counters: SingleHandsPlayed2p, number 38, is stored as "SinglePlayed2pH".
// One key too many fails to compile, but one too few leaves an empty key at the end.
constexpr std::array<std::string_view, Statistics::INDEX_MAX + 1> kStoreKeys = {
    "SinglePlayed2p",  "SinglePlayed4p",     "SingleTreskonePlayed",
    "MultiPlayed2p",   "MultiPlayed4p",      "MultiTreskonePlayed",
    "BTPlayed2p",      "BTPlayed4p",         "SingleWins2p",
    "SingleWins4p",    "SingleTreskoneWins", "MultiWins2p",
    "MultiWins4p",     "MultiTreskoneWins",  "BTWins2p",
    "BTWins4p",        "SingleTreske",       "MultiTreske",
    "BTTreske",        "SingleDenari",       "MultiDenari",
    "BTDenari",        "SinglePrimiera",     "MultiPrimiera",
    "BTPrimiera",      "SingleCarte",        "MultiCarte",
    "BTCarte",         "SingleSette",        "MultiSette",
    "BTSette",         "SingleRe",           "MultiRe",
    "SingleDrawn",     "MultiDrawn",         "SingleWonHard",
    "PlayedT",         "ChatSent",           "SinglePlayed2pH",
    "SinglePlayed4pH", "SingleWins2pH",      "SingleWins4pH",
    "MultiPlayed2pH",  "MultiPlayed4pH",     "MultiWins2pH",
    "MultiWins4pH",    "BTPlayed2pH",        "BTPlayed4pH",
    "BTWins2pH",       "BTWins4pH"};

int Sum(Counter twoPlayers, Counter fourPlayers) {
  return Statistics::Get(twoPlayers) + Statistics::Get(fourPlayers);
}

std::string IndexKey(int index) { return Format("{0}", index); }

// Gives 0 for a missing member, for one that is not a number, and for JSON that is no object, so
// callers need no checks.
int Member(const Json& json, std::string_view key) {
  const Json* member = json.IsObject() ? json.Find(key) : nullptr;
  return member && member->IsNumber() ? member->AsInt() : 0;
}

// Adds the same two counters as SinglePlayed does for the local side, which keeps the comparison
// fair.
int SingleGames(const Json& json) {
  return Member(json, "SinglePlayed2p") + Member(json, "SinglePlayed4p");
}

int MultiGames(const Json& json) {
  return Member(json, "MultiPlayed2p") + Member(json, "MultiPlayed4p");
}

int LocalGamesPlayed() { return Statistics::SinglePlayed() + Statistics::MultiPlayed(); }

}  // namespace

std::string_view Statistics::StoreKey(Counter counter) {
  // Checked access: an index outside 0 to 49 throws, where plain indexing would read past the
  // table.
  return kStoreKeys.at(static_cast<size_t>(counter));
}

int Statistics::Get(Counter counter) { return BetterPrefs::GetInt(StoreKey(counter), 0); }

// The bulk overwrites go through here, so they save after each counter: 38 times for the named
// form, 50 for the compressed one.
void Statistics::Set(Counter counter, int value) {
  BetterPrefs::SetInt(StoreKey(counter), value, true);
}

int Statistics::SinglePlayed() { return Sum(Counter::SinglePlayed2p, Counter::SinglePlayed4p); }
int Statistics::MultiPlayed() { return Sum(Counter::MultiPlayed2p, Counter::MultiPlayed4p); }
int Statistics::BTPlayed() { return Sum(Counter::BTPlayed2p, Counter::BTPlayed4p); }
int Statistics::SingleWon() { return Sum(Counter::SingleWins2p, Counter::SingleWins4p); }
int Statistics::MultiWon() { return Sum(Counter::MultiWins2p, Counter::MultiWins4p); }
int Statistics::BTWon() { return Sum(Counter::BTWins2p, Counter::BTWins4p); }
int Statistics::SingleHandsPlayed() {
  return Sum(Counter::SingleHandsPlayed2p, Counter::SingleHandsPlayed4p);
}
int Statistics::MultiHandsPlayed() {
  return Sum(Counter::MultiHandsPlayed2p, Counter::MultiHandsPlayed4p);
}
int Statistics::BTHandsPlayed() { return Sum(Counter::BTHandsPlayed2p, Counter::BTHandsPlayed4p); }
int Statistics::SingleHandsWon() {
  return Sum(Counter::SingleHandsWon2p, Counter::SingleHandsWon4p);
}
int Statistics::MultiHandsWon() { return Sum(Counter::MultiHandsWon2p, Counter::MultiHandsWon4p); }
int Statistics::BTHandsWon() { return Sum(Counter::BTHandsWon2p, Counter::BTHandsWon4p); }

Json Statistics::CreateStatsJSON() {
  Json json = Json::Object();
  for (int index = 0; index <= kLastNamed; ++index) {
    json.Set(StoreKey(index), Get(static_cast<Counter>(index)));
  }
  return json;
}

Statistics::Dictionary Statistics::CreateStatsDictionary() {
  Dictionary dictionary;
  for (int index = 0; index <= kLastNamed; ++index) {
    dictionary.Set(std::string(StoreKey(index)), Get(static_cast<Counter>(index)));
  }
  return dictionary;
}

// JSON that is no object counts as one with every member missing, so it sets all 38 named counters
// to 0.
void Statistics::OverWriteStatsFromJSON(const Json& json) {
  for (int index = 0; index <= kLastNamed; ++index) {
    Set(static_cast<Counter>(index), Member(json, StoreKey(index)));
  }
}

bool Statistics::IsLocalBetterThanJSON(const Json& json) {
  LogInfo("Check if local is better than json {0} > {1}? && {2} > {3}?", SinglePlayed(),
          SingleGames(json), MultiPlayed(), MultiGames(json));
  // Only the sums decide. With 10 single and 0 multi games here against 4 and 5 in the JSON, local
  // is better, 10 to 9.
  return LocalGamesPlayed() > GamesPlayed(json);
}

Optional<Json> Statistics::GetBestStats(const List<Json>& stats) {
  if (stats.IsEmpty()) return {};
  LogInfo("get best stats {0}", stats.Count());
  // A pointer into the list avoids copying a whole JSON at each better find; only the winner is
  // copied, on return.
  const Json* best = &stats[0];
  for (int i = 1; i < stats.Count(); ++i) {
    if (GamesPlayed(stats[i]) > GamesPlayed(*best)) {
      LogInfo("IS BETTER");
      best = &stats[i];
    }
  }
  return *best;
}

void Statistics::OverWriteStatsFromCompressedDictionary(const Dictionary& d) {
  for (int index = 0; index <= INDEX_MAX; ++index) {
    const auto counter = static_cast<Counter>(index);
    // The fallback is the counter's present value, so an index that is missing is written back
    // unchanged.
    Set(counter, TryGetValue(d, IndexKey(index), Get(counter)));
  }
}

int Statistics::TryGetValue(const Dictionary& d, const std::string& key, int fallback) {
  return d.GetOr(key, fallback);
}

Statistics::Dictionary Statistics::CreateCompressedLocalDictionary() {
  Dictionary dictionary;
  for (int index = 0; index <= INDEX_MAX; ++index) {
    dictionary.Set(IndexKey(index), Get(static_cast<Counter>(index)));
  }
  return dictionary;
}

Json Statistics::CreateCompressedJSON() {
  Json json = Json::Object();
  for (int index = 0; index <= INDEX_MAX; ++index) {
    json.Set(IndexKey(index), Get(static_cast<Counter>(index)));
  }
  return json;
}

Json Statistics::CreateCompressedJSON(const Dictionary& data) {
  Json json = Json::Object();
  for (int index = 0; index <= INDEX_MAX; ++index) AddNonZero(json, index, data);
  return json;
}

Json& Statistics::AddNonZero(Json& json, int index, const Dictionary& data) {
  const std::string key = IndexKey(index);
  // Zero and negative values are left out to keep the form short: {"0": 5, "1": 0} becomes {"0":
  // 5}. ParseCompressedJSON puts the zeros back.
  if (const int* value = data.Find(key); value && *value > 0) {
    json.Set(key, *value);
  }
  return json;
}

// Filling in every index matters when the result is used to overwrite: a counter absent from the
// JSON is then set to 0, where a sparse dictionary would leave it as it was.
Statistics::Dictionary Statistics::ParseCompressedJSON(const Json& j) {
  Dictionary dictionary;
  for (int index = 0; index <= INDEX_MAX; ++index) {
    const std::string key = IndexKey(index);
    dictionary.Set(key, TryGetValue(j.IsObject() ? j.Find(key) : nullptr, 0));
  }
  return dictionary;
}

int Statistics::TryGetValue(const Json* j, int fallback) {
  if (!j || j->IsNull()) return fallback;
  // A value of the wrong type costs only its own counter; the error is logged and the other
  // indexes are still read.
  try {
    return j->AsInt();
  } catch (const Error& error) {
    LogError("{0}", error.Message());
    return fallback;
  }
}

bool Statistics::IsLocalBetterThanDynamo(const Optional<Dictionary>& d) {
  // A missing dictionary counts as -1, so local wins even with 0 games. An empty one counts as 0,
  // and then local needs at least one game.
  return GamesPlayed(d) < LocalGamesPlayed();
}

int Statistics::GamesPlayed(const Optional<Dictionary>& stats) {
  if (!stats) return -1;
  int games = 0;
  // These are the indexes of SinglePlayed2p, SinglePlayed4p, MultiPlayed2p and MultiPlayed4p; 2
  // and 5, the Treskone games, are passed over. So {"0": 7, "2": 9, "3": 1} gives 8.
  for (const char* key : {"0", "1", "3", "4"}) games += stats->GetOr(key, 0);
  return games;
}

int Statistics::GamesPlayed(const Json& json) { return SingleGames(json) + MultiGames(json); }

}  // namespace tresk::accounts::old
