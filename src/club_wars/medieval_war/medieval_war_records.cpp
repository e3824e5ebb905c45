/*
 * Maps the server's records of one medieval war to members, and answers questions about them. Each
 * Fields method pairs a key with the member that holds it, so the key texts are a contract with
 * the data and not free to rename. Several statuses and dates stay as the text that was sent and
 * are parsed anew at each call, with a fallback value instead of a failure. The methods that
 * depend on the moment or the player ask the app clock and the current user each time, so their
 * answers can change while the record does not. GetTableCost also reaches out to the war
 * controller and the tables service.
 */
#include "club_wars/medieval_war/medieval_war_records.h"

#include "club_wars/medieval_war/medieval_war_controller.h"
#include "data/config/tresk_config.h"
#include "data/tables/table_config.h"
#include "data/tables/tables_service.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/base/enum_names.h"
#include "ui/time/app_clock.h"

namespace tresk::club_wars {
namespace {

DateTime UtcNow() { return ui::AppClock()->UtcNow(); }

// The range is built from texts, so the earliest date is written in the "O" form, the one that
// ParseStringToDate tries first. Both ends are equal, which leaves the range without length.
ui::DateRange EmptyRange() {
  const std::string never = DateTime::MinValue().ToString("O");
  return {never, never};
}

}  // namespace

// A missing user and a user without a team give the same empty text, so callers that look
// something up by this id have to treat empty as "no club".
std::string CurrentClubId() {
  const auto user = data::CurrentUser();
  return user && user->HasTeam() ? user->Team().id : std::string();
}

void MedievalWarBroadcastContent::Fields(Archive& field) {
  field("rewardId", rewardId);
  field("title", title);
  field("content", content);
  field("buttonLabelText", buttonLabelText);
  field("coinsPrize", coinsPrize);
  field("tokensPrize", tokensPrize);
  field("bombPrize", bombPrize);
}

void MedievalWarTeamData::Fields(Archive& field) {
  field("clubId", clubId);
  field("clubName", clubName);
  field("clubLogo", clubLogo);
  field("castleHP", castleHP);
  field("castleStatus", castleStatus);
  field("repairStartTime", repairStartTime);
  field("repairEndTime", repairEndTime);
  field("rank", rank);
}

// The raw text stays in castleStatus. A status that this enum does not know therefore looks the
// same as a real idle here, and only the text tells them apart.
MedievalWarCastleStatus MedievalWarTeamData::CastleStatus() const {
  return TryParseEnum<MedievalWarCastleStatus>(castleStatus).ValueOr(MedievalWarCastleStatus::idle);
}

void MedievalWarOwnTeamMembersData::Fields(Archive& field) {
  field("userId", userId);
  field("points", points);
  field("donations", donations);
  field("excluded", excluded);
  field("inTeam", inTeam);
  field("userData", userData);
}

void MedievalWarRepairData::Fields(Archive& field) {
  field("hpLessThan", hpLessThan);
  field("hpRecovered", hpRecovered);
  field("duration", duration);
  field("blocksNeeded", blocksNeeded);
  field("blockCost", blockCost);
  field("startTime", startTime);
  field("endTime", endTime);
  field("blocksDonated", blocksDonated);
}

PrizeList MedievalWarRepairData::BlockCost() const {
  // ReadPrizes takes a list, while a repair carries a single price, so the price is wrapped in a
  // list of one.
  return data::ReadPrizes(List<Json>{blockCost});
}

// The list holds a donor's id once for each block given, so repeats are the count: with "a", "b",
// "a" the answer for "a" is 2. Removing duplicates from the list would lose donations.
int MedievalWarRepairData::DonatedBy(std::string_view userId) const {
  return blocksDonated.Count([&](const std::string& donor) { return donor == userId; });
}

void MedievalWarOwnTeamData::Fields(Archive& field) {
  field("roundId", roundId);
  field("members", members);
  field("repair", repair);
}

void MedievalWarPlayerData::Fields(Archive& field) {
  field("lastMatchDamage", lastMatchDamage);
  field("lastMatchOutcome", lastMatchOutcome);
  field("lastMatchId", lastMatchId);
  field("lastAttackTo", lastAttackTo);
  field("totalAttacks", totalAttacks);
  field("totalPoints", totalPoints);
  field("redeemed", redeemed);
  field("lastMessageId", lastMessageId);
  field("playerRedeemThresold", playerRedeemThresold);
  field("gemsLimit", gemsLimit);
}

void MedievalWarPrizesData::Fields(Archive& field) {
  field("rank", rank);
  field("prizes", prizes);
}

void MedievalWarBoostTime::Fields(Archive& field) {
  field("start", start);
  field("end", end);
  field("boostMultiplier", boostMultiplier);
}

// Both ends are converted to UTC to be comparable with the clock. For a period from 10:00 to
// 11:00, exactly 10:00 is still outside. The multiplier plays no part in the answer.
bool MedievalWarBoostTime::IsBoostTime() const {
  const DateTime now = UtcNow();
  return now > start.ToUniversalTime() && now < end.ToUniversalTime();
}

void FoodTruckIngredientCost::Fields(Archive& field) {
  field("type", type);
  field("ingredientId", ingredientId);
  field("value", value);
}

// feedQuantity counts feedings and feedCost.value is the price of one: 5 feedings at 20 make a
// TotalIngredientNeeded of 100. After 3 donations, TotalIngredientDonated gives 60 on the same
// scale.
void MedievalWarDragonConfig::Fields(Archive& field) {
  field("dragonId", dragonId);
  field("hp", hp);
  field("damageValue", damageValue);
  field("damageFrequency", damageFrequency);
  field("hpRecovered", hpRecovered);
  field("feedQuantity", feedQuantity);
  field("feedCost", feedCost);
  field("aboutToDragonTime", aboutToDragonTime);
}

void MedievalWarDragonStatusData::Fields(Archive& field) {
  field("clubId", clubId);
  field("clubChoice", clubChoice);
  field("clubChoiceTargetId", clubChoiceTargetId);
  field("onClubStartTime", onClubStartTime);
  field("onClubEndTime", onClubEndTime);
  field("dragonHp", dragonHp);
  field("ingredientsDonated", ingredientsDonated);
  field("ingredientsDonator", ingredientsDonator);
  field("clubChoiceEndedInTime", clubChoiceEndedInTime);
}

void MedievalWarDragonData::Fields(Archive& field) {
  field("start", start);
  field("end", end);
  field("cooldownEndTime", cooldownEndTime);
  field("status", status);
  field("config", config);
  field("current", current);
  field("history", history);
}

// Stricter than IsDragonOnTeam, which compares the club alone: here the dragon must also be
// attacking at present.
bool MedievalWarDragonData::DragonOnMe() const {
  return status == MedievalWarDragonStatus::attack && current.clubId == CurrentClubId();
}

Optional<MedievalWarDragonStatusData> MedievalWarDragonData::LastHistory() const {
  // The last entry in list order, with no dates compared. An empty history asks for index -1, so
  // this relies on At answering an index out of range with no value.
  return history.At(history.Count() - 1);
}

// An empty optional means that there is no history, which stays distinct from an entry whose
// clubId is empty.
Optional<std::string> MedievalWarDragonData::LastHistoryTeamId() const {
  const auto last = LastHistory();
  return last ? Optional<std::string>(last->clubId) : Optional<std::string>();
}

// With a start at 10:00 and a cooldown that ends at 12:00 the answer is 12:00. Once the cooldown's
// end lies before the start, the start decides. The result is in UTC, as IsAboutDragonTime needs
// for its comparison with the clock.
DateTime MedievalWarDragonData::NextArrival() const {
  const DateTime from = start.ToUniversalTime();
  const DateTime cooldown = cooldownEndTime.ToUniversalTime();
  return from > cooldown ? from : cooldown;
}

bool MedievalWarDragonData::IsAboutDragonTime() const {
  const DateTime next = NextArrival();
  const DateTime now = UtcNow();
  // While idle, only the last stretch before the arrival counts: with an arrival at 12:00 and
  // aboutToDragonTime at 600 seconds, the answer is true from 11:50 until just before 12:00.
  if (status == MedievalWarDragonStatus::idle && now < next) {
    return now >= next - AboutToDragonTime();
  }
  // A cooldown counts for its whole length, whatever the warning time. An idle dragon whose
  // arrival has passed also ends here and gives false, as do attack and ended.
  return status == MedievalWarDragonStatus::cooldown;
}

void MedievalWarRound::Fields(Archive& field) {
  field("roundId", roundId);
  field("chatId", chatId);
  field("logId", logId);
  field("division", division);
  field("teams", teams);
  field("dragon", dragon);
}

// For a player without a club the own id is empty, so every team that has an id counts as another
// team.
List<MedievalWarTeamData> MedievalWarRound::OtherTeams() const {
  const std::string own = CurrentClubId();
  return teams.Where([&](const MedievalWarTeamData& team) { return team.clubId != own; });
}

Optional<MedievalWarTeamData> MedievalWarRound::OwnTeam() const {
  const std::string own = CurrentClubId();
  // Without this check the search would run with an empty id and could match a team whose clubId
  // is empty.
  if (own.empty()) return {};
  return GetTeamData(own);
}

Optional<MedievalWarTeamData> MedievalWarRound::GetTeamData(std::string_view teamId) const {
  return teams.Find([&](const MedievalWarTeamData& team) { return team.clubId == teamId; });
}

// The team, the player, the boost and the gem periods are optional, so their absence differs from
// a record full of zeros. HasPlayerData and HasRepairData test exactly that presence.
void MedievalWarStatus::Fields(Archive& field) {
  field("warAvailable", warAvailable);
  field("warStatus", warStatus);
  field("round", round);
  field("team", team);
  field("player", player);
  field("prizes", prizes);
  field("intermediatePrizes", intermediatePrizes);
  field("boostTime", boostTime);
  field("gemsMineTime", gemsMineTime);
  field("gemsUseTime", gemsUseTime);
}

events::EventStatus MedievalWarStatus::WarStatus() const {
  return events::EventStatusNamed(warStatus);
}

ui::DateRange MedievalWarStatus::GemsMineTime() const {
  return gemsMineTime ? *gemsMineTime : EmptyRange();
}

ui::DateRange MedievalWarStatus::GemsUseTime() const {
  return gemsUseTime ? *gemsUseTime : EmptyRange();
}

// First picks the table, then reads its prices. The normal table is the starting choice, and the
// other types replace it.
MedievalWarTableCostConfig MedievalWarStatus::GetTableCost(MedievalWarTableType tableType) const {
  auto& controller = Shared<MedievalWarController>();
  Ref<data::TableConfig> table = controller.MedievalWarTable();
  if (tableType == MedievalWarTableType::BOOSTTIME) {
    // No boost, or a multiplier of 0 or 1, looks for the row of 2; a multiplier of 3 looks for the
    // row of 3. Whether the boost is running now is not asked, so a price can be shown outside its
    // period.
    const int wanted = boostTime && boostTime->boostMultiplier > 1 ? boostTime->boostMultiplier : 2;
    const auto boost = controller.MedievalWarTableBoostList().Find(
        [&](const MedievalWarTableBoostConfig& row) { return row.boostMultiplier == wanted; });
    const auto tables = Services::GetIfRegistered<data::ITreskKorvexTablesService>();
    if (boost && tables) {
      // The table changes only if the row, the service and the table itself are all found.
      // Otherwise the normal table's prices are returned, still labelled BOOSTTIME.
      if (const auto found = tables->GetFromId(-1, boost->tableId)) table = found;
    }
  } else if (tableType == MedievalWarTableType::DRAGON) {
    // Unlike a boost, the dragon has no fallback: without its table the result carries no id and
    // zero costs.
    table = controller.MedievalWarTableDragon();
  }
  MedievalWarTableCostConfig cost{.tableType = std::string(EnumName(tableType))};
  // The type is already filled in, so an empty tableId, rather than a zero cost, tells callers
  // that no table was found.
  if (!table) return cost;
  cost.tableId = table->id;
  const auto bombs = table->BombTableCost();
  // A table without a bomb price costs 0 bombs, while its token fee is still read below.
  cost.warBombCost = bombs ? static_cast<int>(bombs->value) : 0;
  cost.tokenCost = static_cast<int>(table->fee.value);
  return cost;
}

// The match is exact and case-sensitive: "DRAGON" gives the dragon's table, while "dragon", an
// empty text or an unknown name gives the normal one.
MedievalWarTableCostConfig MedievalWarStatus::GetTableCost(std::string_view tableType) const {
  if (tableType == "DRAGON") return GetTableCost(MedievalWarTableType::DRAGON);
  if (tableType == "BOOSTTIME") return GetTableCost(MedievalWarTableType::BOOSTTIME);
  return GetTableCost(MedievalWarTableType::NORMAL);
}

void MedievalWarTableBoostConfig::Fields(Archive& field) {
  field("boostMultiplier", boostMultiplier);
  field("tableId", tableId);
}

void MedievalWarShortCode::Fields(Archive& field) {
  field("shortcode", shortcode);
  field("quantityShared", quantityShared);
}

void SeasonalityCustomDataMedievalWar::Fields(Archive& field) {
  field("tableIdDragon", tableIdDragon);
  field("tableIdsBoost", tableIdsBoost);
}

void MedievalWarConfig::Fields(Archive& field) {
  field("virtualGoodCurrency", virtualGoodCurrency);
  field("chatGradeEnabled", chatGradeEnabled);
  field("tableId", tableId);
  field("tableIdDragon", tableIdDragon);
  field("tableIdsBoost", tableIdsBoost);
  field("shortcodes", shortcodes);
  field("gameplay_maxHp", gameplay_maxHp);
  field("gameplay_pointsForAttack", gameplay_pointsForAttack);
  field("gameplay_pointsForAttack_Draw", gameplay_pointsForAttack_Draw);
  field("tutorialEnabled", tutorialEnabled);
  field("repairMaxDonationPlayer", repairMaxDonationPlayer);
  field("chatMessageLimit", chatMessageLimit);
  field("logMessageLimit", logMessageLimit);
  field("divisionAllowed", divisionAllowed);
  field("warBombMaxQuantity", warBombMaxQuantity);
  field("minTeamSize", minTeamSize);
  field("infoUrlWebSite", infoUrlWebSite);
  field("castlesLifeThresholds", castlesLifeThresholds);
  field("intermediatePrizeReset", intermediatePrizeReset);
  field("intermediatePrizeIAP", intermediatePrizeIAP);
  field("aboutToEndTime", aboutToEndTime);
  field("dragonBundleUrl", dragonBundleUrl);
  field("bombPacksPurchasingIds", bombPacksPurchasingIds);
  field("donationFailedDelaySeconds", donationFailedDelaySeconds);
}

// Gives one grade for each name, so the list keeps its length: two unknown names become two Member
// entries. Nothing is cached, so each call parses again and logs again.
List<data::TeamGrade> MedievalWarConfig::ChatGradeEnabled() const {
  return chatGradeEnabled.Select([](const std::string& name) {
    const auto grade = TryParseEnum<data::TeamGrade>(name);
    if (!grade) {
      ServiceLocator::Log()->Error("TeamGrade enum parse failed, returning member grade...");
      return data::TeamGrade::Member;
    }
    return *grade;
  });
}

bool MedievalWarConfig::IsWarTable(std::string_view id) const {
  // A table id that the configuration leaves unset is empty too, and an empty id would match it
  // and pass as a war table.
  if (id.empty()) return false;
  return id == tableId || id == tableIdDragon ||
         tableIdsBoost.Any(
             [&](const MedievalWarTableBoostConfig& row) { return row.tableId == id; });
}

// Null when there is no remote configuration yet, so callers check before use and bring their own
// fallback, as BombBalance does with "warbomb" and MaxBombs with 0.
Ref<MedievalWarConfig> CurrentMedievalWarConfig() {
  const auto config = data::RemoteConfig();
  return config ? config->Sync<MedievalWarConfig>() : nullptr;
}

void MedievalWarLogMessageDataAttack::Fields(Archive& field) {
  field("clubAtkId", clubAtkId);
  field("clubDefId", clubDefId);
  field("damage", damage);
  field("repair", repair);
  field("playerId", playerId);
  field("playerName", playerName);
}

void MedievalWarLogMessageDataRepair::Fields(Archive& field) { field("status", status); }

void MedievalWarLogMessageDataDonation::Fields(Archive& field) {
  field("playerId", playerId);
  field("playerName", playerName);
  field("repairId", repairId);
}

void MedievalWarLogMessageDataDonationStore::Fields(Archive& field) {
  field("playerId", playerId);
  field("warBombDonated", warBombDonated);
}

void MedievalWarLogMessageDataDragonStart::Fields(Archive& field) { field("onClubId", onClubId); }

void MedievalWarLogMessageDataDragonEnd::Fields(Archive& field) {
  field("fromClubId", fromClubId);
  field("toClubId", toClubId);
  field("reason", reason);
}

void MedievalWarLogMessageDataDragonUserAttack::Fields(Archive& field) {
  field("playerId", playerId);
  field("playerName", playerName);
  field("damage", damage);
}

void MedievalWarLogMessageDataDragonAttackCastle::Fields(Archive& field) {
  field("damage", damage);
}

void MedievalWarLogMessageDataDragonDonation::Fields(Archive& field) {
  field("playerId", playerId);
  field("playerName", playerName);
  field("ingredientId", ingredientId);
}

// The kind is told by type, and the details sit in separate optional parts. Nothing here checks
// that the two agree, so test the part itself before reading it, even when LogType names its kind.
void MedievalWarLogMessageData::Fields(Archive& field) {
  field("messageId", messageId);
  field("when", when);
  field("type", type);
  field("dataAttack", dataAttack);
  field("dataRepair", dataRepair);
  field("dataDonation", dataDonation);
  field("dataDonationStore", dataDonationStore);
  field("dataDragonStart", dataDragonStart);
  field("dataDragonEnd", dataDragonEnd);
  field("dataDragonUserAttack", dataDragonUserAttack);
  field("dataDragonAttackCastle", dataDragonAttackCastle);
  field("dataDragonDonation", dataDragonDonation);
}

MedievalWarLogMessageType MedievalWarLogMessageData::LogType() const {
  if (const auto named = TryParseEnum<MedievalWarLogMessageType>(type)) return *named;
  return MedievalWarLogMessageType::none;
}

// An unreadable text gives the earliest date, so such a message sorts before those with a real
// date.
DateTime MedievalWarLogMessageData::When() const { return ParseStringToDate(when); }

// The strict forms go first so that the device's culture cannot reinterpret them. Only other texts
// depend on it: "05/03/2024" is 5 March in an Italian culture and 3 May in a US one.
DateTime ParseStringToDate(std::string_view text) {
  if (const auto roundTrip = DateTime::TryParseExact(text, "O", DateStyle::RoundtripKind)) {
    return *roundTrip;
  }
  if (const auto day = DateTime::TryParseExact(text, "yyyy-MM-dd")) return *day;
  if (const auto general = DateTime::TryParse(text, DateStyle::None, Culture::Current())) {
    return *general;
  }
  return DateTime::MinValue();
}

}  // namespace tresk::club_wars
