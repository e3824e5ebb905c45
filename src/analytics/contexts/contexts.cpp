#include "analytics/contexts/contexts.h"

#include "analytics/contexts/game_context.h"
#include "analytics/contexts/motra_ads_manager.h"
#include "analytics/external/i_apps_flyer_service.h"
#include "analytics/suppliers.h"
#include "data/currency/inventory_delta.h"
#include "data/user/tresk_user.h"
#include "foundation/device/platform.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/engine/application/application.h"
#include "platform/engine/services/device.h"

namespace tresk::analytics {
namespace {

/// The strongest kind of division booster that `count` finds any of; 0 for none.
template <class Count>
int64_t DivisionBooster(Count count) {
  const auto divisions = Supplied<IDivisionFacts>();
  const auto types = divisions ? divisions->Boosters() : IDivisionFacts::BoosterTypes();
  if (count(types.x3) > 0) return 3;
  return count(types.x2) > 0 ? 2 : 0;
}

/// The records count food from a larger pantry than the truck's, by names of their own. Each of
/// the truck's ingredients counts under the food it is; strawberry and pistachio have none there.
/// An ingredient whose id is the food's own name counts under it as well.
constexpr std::pair<std::string_view, std::string_view> kFoodOfIngredient[] = {
    {"anchovies", "pesce"}, {"chocolate", "cacao"},   {"eggs", "uova"},
    {"flour", "farina"},    {"milk", "latte"},        {"mozzarella", "formaggio"},
    {"potato", "patate"},   {"ricotta", "formaggio"}, {"sugar", "zucchero"},
    {"tomato", "pomodoro"}};

/// The sum of `quantity` over the ingredients that count under `food`.
template <class Quantity>
int64_t FoodCount(std::string_view food, Quantity quantity) {
  int64_t count = quantity(food);
  for (const auto& [ingredient, under] : kFoodOfIngredient) {
    if (under == food) count += quantity(ingredient);
  }
  return count;
}

}  // namespace

DeviceCtx_OsName GetOS() {
  switch (ThisPlatform::Value()) {
    case Platform::iOS:
      return DeviceCtx_OsName::iOS;
    case Platform::Android:
      return DeviceCtx_OsName::Android;
    case Platform::Web:
      return DeviceCtx_OsName::WebGL;
    default:
      return DeviceCtx_OsName::Unknown;
  }
}

AppCtx GetAppCtx() {
  return AppCtx::Get(std::string(Application::kIdentifier), std::string(Application::Version()));
}

DeviceCtx GetDeviceCtx() {
  return DeviceCtx::Get(ReportedDeviceId(), Device::SystemLanguage(), std::string(Device::kModel),
                        GetOS(), PlatformHelper::GetOSVersion());
}

UserCtx GetUserCtx(const data::TreskUser& user) {
  auto context =
      UserCtx::Get(user.PlatformId(), user.name, user.JoinDate().ToString("O"), user.UserId);
  context.boosters.division =
      DivisionBooster([&](const auto& type) { return user.GetItemCount(type); });
  if (user.HasTeam()) {
    context.club_division = user.Team().Division();
    context.club_id = user.Team().id;
    context.club_badges = user.Team().scudetti;
  }
  context.coins = user.Coins();
  context.exp = user.Experience();
  context.food = GetUserCtxFood(user);
  context.golden_pass_table_tickets = user.GoldenPassTableTickets();
  context.is_developer = user.IsDeveloper();
  context.league = ToText(user.League().CurrentLeague());
  context.level = user.Level();
  context.money_spent = user.MoneySpent();
  context.tickets = {user.GetCurrency("tickets.extra"), user.GetCurrency("tickets.game")};
  context.tokens = user.Tokens();
  context.tombola = {user.GetCurrency("tombola.freeCard"), user.GetCurrency("tombola.paidCard"),
                     user.GetCurrency("tombola.tokenCard")};
  context.heroic_league_badges = user.Badges();
  context.warbomb = user.GetCurrency("warbomb");
  context.gems = user.GetCurrency("currency.gems");
  context.pickaxes = user.Pickaxe();
  return context;
}

UserCtx_Food GetUserCtxFood(const data::TreskUser& user) {
  UserCtx_Food food;
  std::ranges::transform(food.kIngredients, food.counts.begin(), [&](std::string_view name) {
    return FoodCount(name, [&](std::string_view id) {
      return user.GetCurrency("ingredients." + std::string(id));
    });
  });
  return food;
}

TestingCtx GetTestingCtx(const data::TreskUser& user) {
  TestingCtx context;
  for (const auto& test : user.variants) context.tests.Add({test.definition, test.variant});
  return context;
}

AudienceCtx GetAudienceCtx(const data::TreskUser& user) { return AudienceCtx::Get(user.audiences); }

AdvCtx GetAdvCtx(const data::TreskUser&) {
  const auto device = ServiceLocator::MotraAdsManager();
  auto context = AdvCtx::Get(device ? device->AdvertisingId : "not_set");
  context.is_tracking = device && device->TrackingEnabled;
  if (const auto attribution = Services::GetIfRegistered<IAppsFlyerService>()) {
    context.attribution_type = attribution->LatestAcquisitionChannel();
    context.attribution_campaign = attribution->LatestAcquisitionCampaign();
  }
  return context;
}

TransactionCtx GetTransactionCtx(const data::UserTransactionKorvex& info) {
  constexpr std::pair<const char*, const char*> kCurrencies[] = {
      {"coins", "coins"},
      {"tokens", "tokens"},
      {"xp", "xp"},
      {"spins", "spins"},
      {"tickets.extra", "tickets.extra"},
      {"tickets.game", "tickets.game"},
      {"pickaxes", "currency.pickaxe"},
      {"gems", "currency.gems"},
      {"tombola.freecard", "tombola.freeCard"},
      {"tombola.paidcard", "tombola.paidCard"},
      {"tombola.tokencard", "tombola.tokenCard"},
      {"golden_pass_table_tickets", "seasonpass"}};
  constexpr std::array kIngredientsInOrder = {
      "farina",  "uova",  "burro",   "olio",      "zucchero",  "cacao",
      "pesce",   "carne", "pasta",   "pomodoro",  "formaggio", "spezie",
      "verdura", "riso",  "cipolla", "pane",      "patate",    "limone",
      "alcol",   "latte", "legumi",  "molluschi", "panna",     "vino_bianco"};

  TransactionCtx context;
  const auto add = [&](std::string_view key, int64_t delta) {
    if (delta != 0) context.With(key, delta);
  };
  for (const auto& [key, id] : kCurrencies) add(key, info.GetByCurrencyId(id));
  add("boosters.division",
      DivisionBooster([&](const auto& type) { return info.GetByItemId(type); }));
  add("warbomb", info.GetByCurrencyId("warbomb"));
  for (const std::string food : kIngredientsInOrder) {
    add("food." + food,
        FoodCount(food, [&](std::string_view id) { return info.GetIngredientValue(id); }));
  }
  return context;
}

GameCtx GetGameCtx(const Analytics_GameContext& gcCtx) {
  return GameCtx::Get(gcCtx.match_id(), gcCtx.play_mode(), gcCtx.players(), gcCtx.humans(),
                      gcCtx.jackpot(), gcCtx.table_id(), gcCtx.rules(), gcCtx.target_score(),
                      gcCtx.our_score(), gcCtx.their_score(), gcCtx.teamIndex(),
                      gcCtx.match_multiplier());
}

}  // namespace tresk::analytics
