#pragma once

#include <string>

#include "platform/base/json.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/ordered_map.h"

namespace tresk::accounts::old {

/// The older edition's match counters. It keeps nothing itself: each counter is an integer of the
/// enciphered preferences under a fixed key, read and written there at each call. Besides the
/// counters it speaks the older edition's two exchange forms: a JSON object by counter name, and a
/// compressed one by index, "0" to "49".
class Statistics {
 public:
  /// In index order; the compressed key of each is its number as text.
  enum class Counter {
    SinglePlayed2p,
    SinglePlayed4p,
    SingleTreskonePlayed,
    MultiPlayed2p,
    MultiPlayed4p,
    MultiTreskonePlayed,
    BTPlayed2p,
    BTPlayed4p,
    SingleWins2p,
    SingleWins4p,
    SingleTreskoneWins,
    MultiWins2p,
    MultiWins4p,
    MultiTreskoneWins,
    BTWins2p,
    BTWins4p,
    SingleTreske,
    MultiTreske,
    BTTreske,
    SingleDenari,
    MultiDenari,
    BTDenari,
    SinglePrimiera,
    MultiPrimiera,
    BTPrimiera,
    SingleCarte,
    MultiCarte,
    BTCarte,
    SingleSette,
    MultiSette,
    BTSette,
    SingleRe,
    MultiRe,
    SingleDrawn,
    MultiDrawn,
    SingleWonHard,
    PlayedT,
    ChatSent,
    SingleHandsPlayed2p,
    SingleHandsPlayed4p,
    SingleHandsWon2p,
    SingleHandsWon4p,
    MultiHandsPlayed2p,
    MultiHandsPlayed4p,
    MultiHandsWon2p,
    MultiHandsWon4p,
    BTHandsPlayed2p,
    BTHandsPlayed4p,
    BTHandsWon2p,
    BTHandsWon4p,
  };
  using Dictionary = OrderedMap<std::string, int>;

  static constexpr int INDEX_MAX = 49;
  /// The counters up to this index have a name in the full JSON form; the hand counters have not.
  static constexpr int kLastNamed = 37;

  /// The key of the store, of the full JSON form and of the current statistics' property.
  static std::string_view StoreKey(Counter counter);
  static std::string_view StoreKey(int index) { return StoreKey(static_cast<Counter>(index)); }

  static int Get(Counter counter);
  /// Saved to disk at once.
  static void Set(Counter counter, int value);

  // Two-player and four-player together; the team variant is not counted.
  static int SinglePlayed();
  static int MultiPlayed();
  static int BTPlayed();
  static int SingleWon();
  static int MultiWon();
  static int BTWon();
  static int SingleHandsPlayed();
  static int MultiHandsPlayed();
  static int BTHandsPlayed();
  static int SingleHandsWon();
  static int MultiHandsWon();
  static int BTHandsWon();

  static Json CreateStatsJSON();
  static Dictionary CreateStatsDictionary();
  /// A missing member sets its counter to 0; the hand counters stay.
  static void OverWriteStatsFromJSON(const Json& json);
  static bool IsLocalBetterThanJSON(const Json& json);
  /// The copy with the most games; the earlier one of a tie. None for none.
  static Optional<Json> GetBestStats(const List<Json>& stats);

  /// A missing index leaves its counter as it is.
  static void OverWriteStatsFromCompressedDictionary(const Dictionary& d);
  static int TryGetValue(const Dictionary& d, const std::string& key, int fallback);
  static Dictionary CreateCompressedLocalDictionary();
  /// All 50 counters, zeros too.
  static Json CreateCompressedJSON();
  /// Only the entries above 0.
  static Json CreateCompressedJSON(const Dictionary& data);
  static Json& AddNonZero(Json& json, int index, const Dictionary& data);
  /// Always all 50 indexes.
  static Dictionary ParseCompressedJSON(const Json& j);
  /// The fallback for an absent value, and, logged, for one that is no integer.
  static int TryGetValue(const Json* j, int fallback);
  static bool IsLocalBetterThanDynamo(const Optional<Dictionary>& d);
  /// -1 for no dictionary.
  static int GamesPlayed(const Optional<Dictionary>& stats);
  static int GamesPlayed(const Json& json);
};

}  // namespace tresk::accounts::old
