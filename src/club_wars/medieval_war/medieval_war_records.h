#pragma once

#include <string>

#include "cloud/records/delta_response.h"
#include "club_wars/intermediate_prizes/intermediate_prizes.h"
#include "clubs/model/war_history.h"
#include "data/config/config_object.h"
#include "data/user/team_user_data.h"
#include "events/framework/unified_special_event.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/date_time.h"
#include "platform/base/time_span.h"
#include "ui/time/date_range.h"

namespace tresk::data {
class TableConfig;
class TreskUser;
}  // namespace tresk::data

// The records in which the server describes one medieval war to one player.
namespace tresk::club_wars {

// A club's war history has the shape that the club's information screen reads.
using MedievalWarStatsHistory = clubs::MedievalWarStatsHistory;
using MedievalWarStats_War = clubs::War;
using MedievalWarStats_Team = clubs::WarTeam;
using MedievalWarStats_TeamInfo = clubs::WarTeamData;
using MedievalWarStats_Stats = clubs::WarStats;

enum class MedievalWarDragonStatus { idle = 0, cooldown = 1, attack = 2, ended = 3 };
TRESK_ENUM_NAMES(MedievalWarDragonStatus, idle, cooldown, attack, ended);

enum class MedievalWarDragonChoice { none = 0, feed = 1, attack = 2 };
TRESK_ENUM_NAMES(MedievalWarDragonChoice, none, feed, attack);

enum class MedievalWarCastleStatus { idle = 0, toRepair = 1, repairing = 2 };
TRESK_ENUM_NAMES(MedievalWarCastleStatus, idle, toRepair, repairing);

enum class MedievalWarTableType { NORMAL = 0, DRAGON = 1, BOOSTTIME = 2 };
TRESK_ENUM_NAMES(MedievalWarTableType, NORMAL, DRAGON, BOOSTTIME);

/// The id of the club that the signed-in player belongs to; empty without one.
std::string CurrentClubId();

/// A war's broadcast of free bombs, as the server's notification carries it: the reward id that
/// redeems it, what it pays, and its own texts, which when empty are the war's.
struct MedievalWarBroadcastContent {
  void Fields(Archive& field);

  std::string rewardId;
  std::string title;
  std::string content;
  std::string buttonLabelText;
  int coinsPrize = 0;
  int tokensPrize = 0;
  int bombPrize = 0;
};

struct MedievalWarTeamData {
  using MedievalWarCastleStatus = club_wars::MedievalWarCastleStatus;
  void Fields(Archive& field);

  /// `idle` for a text that names no status exactly.
  MedievalWarCastleStatus CastleStatus() const;

  std::string clubId;
  std::string clubName;
  data::EmblemData clubLogo;
  int castleHP = 0;
  std::string castleStatus;
  DateTime repairStartTime;
  DateTime repairEndTime;
  int rank = 0;
};

struct MedievalWarOwnTeamMembersData {
  void Fields(Archive& field);

  std::string userId;
  int points = 0;
  int donations = 0;
  bool excluded = false;
  bool inTeam = false;
  Ref<data::TreskUser> userData;
};

struct MedievalWarRepairData {
  void Fields(Archive& field);

  /// One ingredient prize: the price of a block.
  PrizeList BlockCost() const;
  /// The blocks that this player has given.
  int DonatedBy(std::string_view userId) const;

  int hpLessThan = 0;
  int hpRecovered = 0;
  std::string duration;
  int blocksNeeded = 0;
  Json blockCost;
  DateTime startTime;
  DateTime endTime;
  List<std::string> blocksDonated;
};

struct MedievalWarOwnTeamData {
  void Fields(Archive& field);

  std::string roundId;
  List<MedievalWarOwnTeamMembersData> members;
  Optional<MedievalWarRepairData> repair;
};

struct MedievalWarPlayerData {
  void Fields(Archive& field);
  void SetLastMessageId(std::string msgId) { lastMessageId = std::move(msgId); }

  int lastMatchDamage = 0;
  /// -1 unfinished, 0 a draw, 1 won, 2 lost.
  int lastMatchOutcome = -1;
  std::string lastMatchId;
  std::string lastAttackTo;
  int totalAttacks = 0;
  int totalPoints = 0;
  bool redeemed = false;
  std::string lastMessageId;
  int playerRedeemThresold = 0;
  int gemsLimit = 0;
};

struct MedievalWarPrizesData {
  void Fields(Archive& field);
  PrizeList Prizes() const { return data::ReadPrizes(prizes); }

  int rank = 0;
  List<Json> prizes;
};

struct MedievalWarBoostTime {
  void Fields(Archive& field);
  /// Strictly inside the period, by the device's UTC time.
  bool IsBoostTime() const;

  DateTime start;
  DateTime end;
  int boostMultiplier = 0;
};

/// One ingredient and how much of it: the dragon's price of one feeding.
struct FoodTruckIngredientCost {
  void Fields(Archive& field);

  std::string type;
  std::string ingredientId;
  int64_t value = 0;
};

struct MedievalWarDragonConfig {
  void Fields(Archive& field);

  TimeSpan DamageFrequency() const { return TimeSpan::FromSeconds(damageFrequency); }
  int64_t TotalIngredientNeeded() const { return feedQuantity * feedCost.value; }

  std::string dragonId;
  int hp = 0;
  int damageValue = 0;
  double damageFrequency = 0;
  int hpRecovered = 0;
  int feedQuantity = 0;
  FoodTruckIngredientCost feedCost;
  int aboutToDragonTime = 0;
};

struct MedievalWarDragonStatusData {
  void Fields(Archive& field);

  DateTime OnClubStartTime() const { return onClubStartTime.ToUniversalTime(); }
  DateTime OnClubEndTime() const { return onClubEndTime.ToUniversalTime(); }

  std::string clubId;
  MedievalWarDragonChoice clubChoice = MedievalWarDragonChoice::none;
  std::string clubChoiceTargetId;
  DateTime onClubStartTime;
  DateTime onClubEndTime;
  int dragonHp = 0;
  int ingredientsDonated = 0;
  List<std::string> ingredientsDonator;
  bool clubChoiceEndedInTime = false;
};

struct MedievalWarDragonData {
  void Fields(Archive& field);

  bool DragonOnMe() const;
  bool IsDragonOnTeam(std::string_view id) const { return current.clubId == id; }
  int64_t TotalIngredientDonated() const {
    return current.ingredientsDonated * config.feedCost.value;
  }
  Optional<MedievalWarDragonStatusData> LastHistory() const;
  Optional<std::string> LastHistoryTeamId() const;
  TimeSpan AboutToDragonTime() const { return TimeSpan::FromSeconds(config.aboutToDragonTime); }
  /// The later of the start and the cooldown's end: when the dragon comes next.
  DateTime NextArrival() const;
  bool IsAboutDragonTime() const;

  DateTime start;
  DateTime end;
  DateTime cooldownEndTime;
  MedievalWarDragonStatus status = MedievalWarDragonStatus::idle;
  MedievalWarDragonConfig config;
  MedievalWarDragonStatusData current;
  List<MedievalWarDragonStatusData> history;
};

struct MedievalWarRound {
  void Fields(Archive& field);

  const std::string& RoundId() const { return roundId; }
  const std::string& ChatId() const { return chatId; }
  List<MedievalWarTeamData> Teams() const { return teams; }
  List<MedievalWarTeamData> OtherTeams() const;
  Optional<MedievalWarTeamData> OwnTeam() const;
  Optional<MedievalWarTeamData> GetTeamData(std::string_view teamId) const;

  std::string roundId;
  std::string chatId;
  std::string logId;
  std::string division;
  List<MedievalWarTeamData> teams;
  MedievalWarDragonData dragon;
};

struct MedievalWarTableCostConfig {
  using TABLE_TYPE = MedievalWarTableType;

  std::string tableType;
  std::string tableId;
  int warBombCost = 0;
  int tokenCost = 0;
};

/// The whole war as the current player sees it.
struct MedievalWarStatus {
  void Fields(Archive& field);

  events::EventStatus WarStatus() const;
  bool HasPlayerData() const { return player.HasValue(); }
  bool HasRepairData() const { return team && team->repair; }
  /// The paid track has prizes to open: the club is in a round, and the round is running or,
  /// once it has ended, paid prizes that the player reached wait to be taken.
  bool SellsPaidTrack() const {
    return warAvailable && (WarStatus() != events::EventStatus::Ended ||
                            intermediatePrizes.TotalIapRedeemable() > 0);
  }
  /// The earliest date on both ends when the server sends none: such a range holds no instant.
  ui::DateRange GemsMineTime() const;
  ui::DateRange GemsUseTime() const;
  const IntermediatePrizes& GetIntermediatePrizes() const { return intermediatePrizes; }
  MedievalWarTableCostConfig GetTableCost(MedievalWarTableType tableType) const;
  MedievalWarTableCostConfig GetTableCost(std::string_view tableType) const;

  bool warAvailable = false;
  std::string warStatus;
  MedievalWarRound round;
  Optional<MedievalWarOwnTeamData> team;
  Optional<MedievalWarPlayerData> player;
  List<MedievalWarPrizesData> prizes;
  IntermediatePrizes intermediatePrizes;
  Optional<MedievalWarBoostTime> boostTime;
  Optional<ui::DateRange> gemsMineTime;
  Optional<ui::DateRange> gemsUseTime;
};

struct MedievalWarTableBoostConfig {
  void Fields(Archive& field);

  int boostMultiplier = 0;
  std::string tableId;
};

struct MedievalWarShortCode {
  void Fields(Archive& field);

  std::string shortcode;
  int quantityShared = 0;
};

/// A season's own war tables, from the season's custom details of "medievalWar".
struct SeasonalityCustomDataMedievalWar {
  void Fields(Archive& field);

  std::string tableIdDragon;
  List<MedievalWarTableBoostConfig> tableIdsBoost;
};

/// The war's configuration: "medievalWar" named "default".
struct MedievalWarConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"medievalWar"};
  void Fields(Archive& field) override;

  /// Each grade by name; a text that names none counts as `Member`.
  List<data::TeamGrade> ChatGradeEnabled() const;
  TimeSpan AboutToEndTimespan() const { return TimeSpan::FromSeconds(aboutToEndTime); }
  const List<int>& CastlesLifeThreshold() const { return castlesLifeThresholds; }
  int GameplayMAXHp() const { return gameplay_maxHp; }
  int GameplayPointsForAttack() const { return gameplay_pointsForAttack; }
  int GameplayPointsForAttackDraw() const { return gameplay_pointsForAttack_Draw; }
  int MINTeamSize() const { return minTeamSize; }
  bool IsWarTable(std::string_view id) const;

  std::string virtualGoodCurrency = "warbomb";
  List<std::string> chatGradeEnabled;
  std::string tableId;
  std::string tableIdDragon;
  List<MedievalWarTableBoostConfig> tableIdsBoost;
  List<MedievalWarShortCode> shortcodes;
  int gameplay_maxHp = 10000;
  int gameplay_pointsForAttack = 0;
  int gameplay_pointsForAttack_Draw = 0;
  bool tutorialEnabled = false;
  int repairMaxDonationPlayer = 0;
  int chatMessageLimit = 20;
  int logMessageLimit = 20;
  List<std::string> divisionAllowed;
  int warBombMaxQuantity = 0;
  int minTeamSize = 0;
  std::string infoUrlWebSite;
  List<int> castlesLifeThresholds;
  std::string intermediatePrizeReset;
  std::string intermediatePrizeIAP;
  double aboutToEndTime = 0;
  std::string dragonBundleUrl;
  List<std::string> bombPacksPurchasingIds;
  double donationFailedDelaySeconds = 1.5;
};

/// The cached configuration, or none.
Ref<MedievalWarConfig> CurrentMedievalWarConfig();

// The war log.
enum class MedievalWarLogMessageType {
  none = 0,
  attack = 1,
  defense = 2,
  repair_started = 3,
  repair_completed = 4,
  donation = 5,
  donationStore = 6,
  dragonDonation = 7,
  dragonUserAttack = 8,
  dragonAttackCastle = 9,
  dragonStart = 10,
  dragonEnd = 11,
  gemsAttack = 12,
  gemsDefense = 13
};
TRESK_ENUM_NAMES(MedievalWarLogMessageType, none, attack, defense, repair_started, repair_completed,
                 donation, donationStore, dragonDonation, dragonUserAttack, dragonAttackCastle,
                 dragonStart, dragonEnd, gemsAttack, gemsDefense);

enum class DragonEndReason { none = 0, bribed = 1, injured = 2, bored = 3 };
TRESK_ENUM_NAMES(DragonEndReason, none, bribed, injured, bored);

struct MedievalWarLogMessageDataAttack {
  void Fields(Archive& field);
  std::string clubAtkId;
  std::string clubDefId;
  int damage = 0;
  int repair = 0;
  std::string playerId;
  std::string playerName;
};

struct MedievalWarLogMessageDataRepair {
  void Fields(Archive& field);
  std::string status;
};

struct MedievalWarLogMessageDataDonation {
  void Fields(Archive& field);
  std::string playerId;
  std::string playerName;
  std::string repairId;
};

struct MedievalWarLogMessageDataDonationStore {
  void Fields(Archive& field);
  std::string playerId;
  std::string warBombDonated;
};

struct MedievalWarLogMessageDataDragonStart {
  void Fields(Archive& field);
  std::string onClubId;
};

struct MedievalWarLogMessageDataDragonEnd {
  void Fields(Archive& field);
  std::string fromClubId;
  std::string toClubId;
  std::string reason;
};

struct MedievalWarLogMessageDataDragonUserAttack {
  void Fields(Archive& field);
  std::string playerId;
  std::string playerName;
  int damage = 0;
};

struct MedievalWarLogMessageDataDragonAttackCastle {
  void Fields(Archive& field);
  int damage = 0;
};

struct MedievalWarLogMessageDataDragonDonation {
  void Fields(Archive& field);
  std::string playerId;
  std::string playerName;
  std::string ingredientId;
};

struct MedievalWarLogMessageData {
  void Fields(Archive& field);

  /// `none` for a text that names no kind; a number is taken as the kind.
  MedievalWarLogMessageType LogType() const;
  DateTime When() const;

  std::string messageId;
  std::string when;
  std::string type;
  Optional<MedievalWarLogMessageDataAttack> dataAttack;
  Optional<MedievalWarLogMessageDataRepair> dataRepair;
  Optional<MedievalWarLogMessageDataDonation> dataDonation;
  Optional<MedievalWarLogMessageDataDonationStore> dataDonationStore;
  Optional<MedievalWarLogMessageDataDragonStart> dataDragonStart;
  Optional<MedievalWarLogMessageDataDragonEnd> dataDragonEnd;
  Optional<MedievalWarLogMessageDataDragonUserAttack> dataDragonUserAttack;
  Optional<MedievalWarLogMessageDataDragonAttackCastle> dataDragonAttackCastle;
  Optional<MedievalWarLogMessageDataDragonDonation> dataDragonDonation;
};

/// The round-trip form, then "yyyy-MM-dd", then the device's culture; else the earliest date.
DateTime ParseStringToDate(std::string_view text);

}  // namespace tresk::club_wars
