#pragma once

#include <string>

#include "cloud/records/delta_response.h"
#include "cloud/records/reward_records.h"
#include "data/config/records/tombola_config.h"
#include "data/currency/currency.h"
#include "data/user/tresk_user.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/ordered_map.h"

// The records of a tombola draw as the server plays it, and the cards that the game builds of it.
namespace tresk::tombola {

/// A player's progress towards the prize played for.
struct TopPlayer {
  void Fields(Archive& field);

  /// A user id; empty or blank where nobody stands.
  std::string player;
  int filled = 0;
};

/// One number out of the sack.
struct Extraction {
  void Fields(Archive& field);

  int number = 0;
  /// This number won the prize played for, for somebody.
  bool winners = false;
  List<TopPlayer> topPlayers;
};

struct TombolaPrize {
  void Fields(Archive& field);

  /// Also the text key of its name. "consolation" leaves the cards' headers alone.
  std::string name;
  /// The player's share: 0 when the player did not win it.
  float multiplier = 0;
  List<data::SerializationCurrency> prizes;
  List<std::string> winners;
  /// Marked numbers in one row up to 14; in the whole card from 15.
  int target = 0;
};

/// The whole draw, as "Tombola_Play" answers it.
struct TombolaMatch {
  static constexpr int kCardSize = 15;

  void Fields(Archive& field);

  /// `cards` cut into cards of fifteen; numbers beyond the last whole card are left out.
  List<List<int>> Cards() const;
  /// The players that the draw names, by id.
  const OrderedMap<std::string, data::BaseTreskUser>& FeaturedPlayers() const;
  /// False too when `golden` is missing or does not match `cards`.
  bool IsGoldenNumber(int cardIdx, int cellIdx) const;

  List<data::BaseTreskUser> featuredPlayers;
  List<Extraction> extraction;
  List<TombolaPrize> prizes;
  List<int> cards;
  List<int> golden;
  int players = 0;
  int totalGolden = 0;
  /// The draw's id: the key of its redeem.
  std::string startTime;
  int bots = 0;
  int totalCards = 0;
  /// The card type of the player's cards: those of the seat she holds in the slot, which may not
  /// be the type she asked for. Empty from a server that does not name it.
  std::string cardType;

 private:
  mutable Optional<OrderedMap<std::string, data::BaseTreskUser>> featuredById_;
};

/// The holder of one draw, the value of the draw screens' context.
struct Tombola {
  TombolaMatch match;
};

/// A number paired with the prize played for when it came out.
struct TombolaExtraction {
  Extraction extraction;
  TombolaPrize currentPrize;
};

/// The join screen's context: matches towards the next free card, and golden numbers held.
/// A draw that the server played and the player has not redeemed, with what it pays.
struct UnredeemedDraw {
  void Fields(Archive& field);

  std::string startTime;
  int coins = 0;
  int tokens = 0;
  int xp = 0;
  int golden = 0;
};

/// The seat that the server holds for the player in the slot under way or the next, as bought.
struct TombolaSeat {
  void Fields(Archive& field);

  std::string startTime;
  std::string cardType;
  int quantity = 0;
};

struct TombolaStatus : RefCounted, navigation::IPanelContext {
  void Fields(Archive& field);

  int played = 0;
  int golden = 0;
  Optional<UnredeemedDraw> unredeemed;
  Optional<TombolaSeat> seat;
  /// The tombola's configuration, which the game fills once the status has come.
  Ref<data::KorvexTombolaConfig> config;
};

struct TombolaJoinResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);

  Optional<TombolaMatch> matchData;
};

/// The redeem's answer carries nothing of its own.
struct TombolaRedeemOverride {
  void Fields(Archive&) {}
};

/// The payload of "Tombola_Redeem".
struct StartTime {
  void Fields(Archive& field);

  std::string startTimeAt;
};

struct TombolaBox {
  int value = 0;
  int row = 0;
  int column = 0;
  bool marked = false;
  bool golden = false;
  /// The card's place in the draw's list.
  int cardIdx = 0;
};

struct TombolaCard {
  /// `totalMarked` below 2, else the most marked numbers of one row.
  int GetMaxMarkByRow() const;

  List<TombolaBox> boxes;
  int totalMarked = 0;
  int rowMarked = 0;
  /// The place in the draw's list plus one.
  int id = 0;
  /// The number printed on the card.
  int idDisplay = 0;
};

// The previous backend's records, which nothing sends any longer.

struct Tombola_JoinResponse : backend::ServerCallResponse {
  void Fields(Archive& field);

  data::TreskUser UserDelta;
  std::string start;
  std::string challengeId;
};

struct Tombola_Join : backend::ServerCallData, cloud::IDeltaQuery<Tombola_JoinResponse> {
  void Fields(Archive& field);

  int quantity = 0;
  std::string cardType;
  std::string challengeId;
};

struct Tombola_ConfirmMatchResponse : cloud::KorvexDeltaServerResponse {};

struct Tombola_ConfirmMatch : backend::ServerCallData,
                              cloud::IDeltaQuery<Tombola_ConfirmMatchResponse> {
  void Fields(Archive& field);

  std::string challengeId;
};

struct Tombola_GetStatus : backend::ServerCallData {};

struct Tombola_GetStatusResponse : backend::ServerCallResponse {
  void Fields(Archive& field);

  int played = 0;
  int golden = 0;
  /// The newest unredeemed draw that may still be recovered, if any.
  Optional<UnredeemedDraw> unredeemed;
  Optional<TombolaSeat> seat;
};

}  // namespace tresk::tombola
