/*
 * Builds table configurations from a server record, the player's own rule settings or a tutorial
 * number, and works out what a match pays. The constructor settles alternative fields of the
 * record once, so later methods read one bet, one fee and one list of video multipliers. Jackpot
 * and the video methods then derive amounts from these. A weighted table can't compute its jackpot
 * from the bet, so SetJackpot must supply it first.
 */
#include "data/tables/table_config.h"

#include "backend/records/date_range.h"
#include "data/config/records/tutorial_config_data.h"
#include "data/config/tresk_config.h"
#include "data/tables/rule_settings.h"
#include "platform/base/numbers.h"
#include "platform/base/saturate.h"
#include "platform/base/static.h"

namespace tresk::data {
namespace {

constexpr int kTutorial2023 = 4;

Optional<WeightedList<double>> WeightsOf(
    const Optional<List<SerializationWeightedMultiplier>>& entries) {
  // A missing list stays missing, which callers can tell from a list with entries.
  if (!entries) return {};
  return WeightedList<double>(
      entries->Select([](const auto& entry) { return WeightedMultipliers{entry.w, entry.v}; }));
}

List<VideoMultiplier> VideoMultipliersOf(const SerializationTableConfig& record) {
  // This list wins whenever it is present, even if empty; the other is read only in its absence.
  if (record.videoMultipliers) {
    return record.videoMultipliers->Select([](const auto& entry) {
      return VideoMultiplier{Currency(SerializationCurrency{entry.type}).type, entry.value};
    });
  }
  return record.korvexVideoMultipliers.Select([](const auto& entry) {
    return VideoMultiplier{CurrencyConversion::GetCurrencyType(entry.id), entry.amount};
  });
}

// The name must match exactly; an unknown one gives the enum's default value.
PlayMode PlayModeNamed(const std::string& name) {
  return EnumValues<PlayMode>().FirstOrDefault(
      [&](PlayMode mode) { return EnumName(mode) == name; });
}

// Takes an amount already divided by 100: 12.6 becomes 13, and so 1300.
int64_t RoundToHundreds(double hundreds) { return RoundToInt64(hundreds) * 100; }

}  // namespace

// For bet and fee, the korvex amount wins when the record has one. A record without a matchmaking
// group gets one from its id, so table "7" is matched in "Table_7".
TableConfig::TableConfig(const SerializationTableConfig& record)
    : id(record.id),
      matchmakingGroup(record.matchmakingGroup.empty() ? Format("Table_{0}", record.id)
                                                       : record.matchmakingGroup),
      assetBundleUrl(record.assetBundleUrl),
      playMode(PlayModeNamed(record.playMode)),
      rules{.Napola = record.napola,
            .GoldKing = record.rebello,
            .Treskone = record.treskone,
            .AceTakesAll = record.ace},
      pointsToWin(record.points),
      material(record.material),
      maxPlayers(record.players),
      free(record.free),
      visible(record.visible),
      sortOrder(record.sortOrder),
      fallbackToOffline(record.fallbackToOffline),
      chat(record.chat),
      inactiveForLeagues(record.inactiveForLeagues),
      canRematch(record.canRematch),
      canInvite(record.canInvite),
      missionDisabled(record.missionDisabled),
      bet(record.korvexBet ? Currency(*record.korvexBet) : Currency(record.bet)),
      fee(record.korvexFee ? Currency(*record.korvexFee) : Currency(record.fee)),
      tableExtraCost(record.tableExtraCost.Select([](const auto& cost) { return Currency(cost); })),
      betWinMultiplier(record.betWinMulti),
      betType(record.betType),
      betWinMultipliersWeighted(WeightsOf(record.betWinMultiWeighted)),
      feeWinMultipliers(WeightsOf(record.feeWinMulti)),
      unlockDate(ParseStringToDate(record.unlockDate)),
      expirationDate(ParseStringToDate(record.expirationDate)),
      videoMultipliers(VideoMultipliersOf(record)),
      foodTruckIngredients(record.foodTruckIngredients),
      overrideTimerMMTresk(record.overrideTimerMMTresk),
      overrideTimerMMTreskone(record.overrideTimerMMTreskone) {
  // An action that fails validation is left out, and the member keeps its default.
  if (record.unlockAction.Validate()) unlockAction = record.unlockAction;
}

Ref<TableConfig> TableConfig::CreateTreskBaseConfig(PlayMode playMode) {
  const auto table = MakeRef<TableConfig>();
  table->playMode = playMode;
  table->maxPlayers = 2;
  if (playMode == PlayMode::SinglePlayer) {
    const auto& settings = Singleton<RuleSettings>();
    table->free = true;
    // Any other length keeps the default points.
    if (settings.MatchLength.Value() == 1) table->pointsToWin = 21;
    table->rules = {
        .Napola = settings.Napola, .GoldKing = settings.Rebello, .AceTakesAll = settings.Asso};
  }
  // Built last, because it contains the points chosen above: two players to 21 give
  // "mmgroup_2_21".
  table->matchmakingGroup = Format("mmgroup_{0}_{1}", table->maxPlayers, table->pointsToWin);
  return table;
}

// Copies the stakes and the permissions that go with them; id, rules, mode and matchmaking group
// stay this table's own.
void TableConfig::TakeStakesOf(const TableConfig& other) {
  bet = other.bet;
  fee = other.fee;
  betWinMultiplier = other.betWinMultiplier;
  feeWinMultipliers = other.feeWinMultipliers;
  missionDisabled = other.missionDisabled;
  canInvite = other.canInvite;
  canRematch = other.canRematch;
}

Ref<TableConfig> TableConfig::TutorialTable(int tutorialId) {
  // The order matters: tutorialId is the index, and TutorialOfMaterial returns the same numbers
  // for the 2020 materials.
  const List<std::string> materials = {MATERIAL_TUTORIAL_V1, MATERIAL_TUTORIAL_FTUE_2020_1,
                                       MATERIAL_TUTORIAL_FTUE_2020_2, MATERIAL_TUTORIAL_FTUE_2020_3,
                                       MATERIAL_TUTORIAL_FTUE_2023};
  const auto table = MakeRef<TableConfig>();
  table->id = tutorialId == kTutorial2023 ? "TableT_2" : "Tutorial";
  // A number outside the list falls back to the first material.
  table->material = materials.At(tutorialId).ValueOr(MATERIAL_TUTORIAL_V1);
  table->playMode = PlayMode::Tutorial;
  table->free = true;
  table->pointsToWin = 0;
  table->maxPlayers = 2;
  table->betWinMultiplier = 0;
  // One entry of value 0 makes FixedFeeJackpot return a definite 0 instead of none.
  table->feeWinMultipliers = WeightedList<double>({WeightedMultipliers{.Weight = 1, .Value = 0}});
  return table;
}

DateTime TableConfig::ParseStringToDate(std::string_view value) {
  // A local date is converted to UTC, while any other keeps its clock reading and is merely marked
  // as UTC.
  const auto date = backend::DateRange::ParseStringToDate(value);
  // A date without a zone is the same moment for every player.
  return date.Kind() == DateTimeKind::Local ? date.ToUniversalTime()
                                            : date.WithKind(DateTimeKind::Utc);
}

bool TableConfig::IsTutorialTable(std::string_view material) {
  return material == MATERIAL_TUTORIAL_FTUE_2020_1 || material == MATERIAL_TUTORIAL_FTUE_2020_2 ||
         material == MATERIAL_TUTORIAL_FTUE_2020_3;
}

int TableConfig::TutorialOfMaterial(std::string_view material) {
  if (material == MATERIAL_TUTORIAL_FTUE_2020_1) return 1;
  if (material == MATERIAL_TUTORIAL_FTUE_2020_2) return 2;
  if (material == MATERIAL_TUTORIAL_FTUE_2020_3) return 3;
  return 0;
}

// Three outcomes: a table without extra costs gives a default Currency, a listed type gives its
// cost, and a type missing from a non-empty list gives none.
Optional<Currency> TableConfig::ExtraCost(CurrencyType type) const {
  if (tableExtraCost.IsEmpty()) return Currency();
  return tableExtraCost.Find([&](const Currency& cost) { return cost.type == type; });
}

Currency TableConfig::Jackpot() const {
  if (IsTutorialFtue2023Table()) {
    const auto config = RemoteConfig();
    const auto prizes = config ? config->SyncTutorialConfig() : nullptr;
    // Until the tutorial configuration is there, the prize shows as 0 coins.
    return {CurrencyType::Coins, prizes ? prizes->GetTotalTutorialPrize().coins : 0};
  }
  // Reads 0 in the bet's currency until SetJackpot has been called.
  if (IsWeighted()) return jackpot_.ValueOr({bet.type, 0});
  // A bet of 250 at 1.9 makes 475, which is 4.75 hundreds and rounds to 500.
  return {bet.type, RoundToHundreds(static_cast<double>(bet.value) * betWinMultiplier / 100)};
}

void TableConfig::SetJackpot(const Currency& jackpot) {
  // Ignored on other tables, whose jackpot follows from the bet.
  if (IsWeighted()) jackpot_ = jackpot;
}

Optional<Currency> TableConfig::FixedFeeJackpot() const {
  // With several weighted entries the win depends on the draw, so no fixed sum exists.
  if (!feeWinMultipliers || feeWinMultipliers->Count() != 1) return {};
  const double won = static_cast<double>(fee.value) * feeWinMultipliers->GetValueAt(0).Value;
  // A fee of 200 at 1.5 gives 300; a product too large for the integer is clamped instead of
  // overflowing.
  return Currency(fee.type, SaturateToInt<int64_t>(won));
}

float TableConfig::GetVideoMultiplier(CurrencyType type) const {
  return videoMultipliers.FirstOrDefault([&](const auto& entry) { return entry.type == type; })
      .value;
}

Currency TableConfig::GetMultipliedForVideo(const Currency& currency, bool round) const {
  const float multiplied = GetVideoMultiplier(currency.type) * static_cast<float>(currency.value);
  // 150 at 1.5 makes 225, which stays 225 unrounded and becomes 200 when rounded to hundreds.
  return {currency.type, round ? RoundToHundreds(multiplied / 100) : RoundToInt64(multiplied)};
}

List<Currency> TableConfig::GetMultipliedForVideo(const List<Currency>& currencies) const {
  return currencies.Select([this](const Currency& currency) {
    // Coins are rounded to hundreds; other currencies, often held in small numbers, would round
    // down to 0.
    return GetMultipliedForVideo(currency, currency.type == CurrencyType::Coins);
  });
}

}  // namespace tresk::data
