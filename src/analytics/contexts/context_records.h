#pragma once

#include <array>

#include "analytics/client/records.h"

namespace tresk::analytics {

enum class DeviceCtx_OsName { iOS, Android, WebGL, Windows, OSX, Unknown };
TRESK_ENUM_NAMES(DeviceCtx_OsName, iOS, Android, WebGL, Windows, OSX, Unknown);

TRESK_ANALYTICS_CONTEXT(AdvCtx, "depot:com.quillfen/analytics/adv_ctx/1-0-0",
                        (std::string, advertising_id), (std::string, attribution_campaign),
                        (std::string, attribution_type), (bool, is_tracking));
TRESK_ANALYTICS_CONTEXT(AppCtx, "depot:com.quillfen/analytics/app_ctx/1-0-0", (std::string, bundle),
                        (std::string, v));
TRESK_ANALYTICS_CONTEXT(AudienceCtx, "depot:com.quillfen/analytics/audience_ctx/1-0-0",
                        (List<std::string>, audiences));
TRESK_ANALYTICS_CONTEXT(DeviceCtx, "depot:com.quillfen/analytics/device_ctx/1-0-0",
                        (std::string, id), (std::string, lang), (std::string, model),
                        (DeviceCtx_OsName, os_name), (std::string, os_version));
TRESK_ANALYTICS_CONTEXT(FeatureCtx, "depot:com.quillfen/analytics/feature_ctx/1-0-0",
                        (std::string, id));
TRESK_ANALYTICS_CONTEXT(GameCtx, "depot:com.quillfen.tresk/analytics/game_ctx/1-2-0",
                        (std::string, match_id), (std::string, play_mode), (int64_t, players),
                        (int64_t, humans), (int64_t, jackpot), (std::string, table_id),
                        (std::string, rules), (int64_t, target_score), (int64_t, our_score),
                        (int64_t, their_score), (int64_t, team_id), (int64_t, multiplier));
TRESK_ANALYTICS_CONTEXT(OfferCtx, "depot:com.quillfen/analytics/offer_ctx/1-0-0",
                        (std::string, id));

TRESK_ANALYTICS_VALUE(TestingCtx_Tests, (std::string, name), (std::string, variant));
TRESK_ANALYTICS_CONTEXT(TestingCtx, "depot:com.quillfen/analytics/testing_ctx/1-0-0",
                        (List<TestingCtx_Tests>, tests));

/// How much the player has of each ingredient.
struct UserCtx_Food {
  static constexpr std::array kIngredients = {
      "alcol",  "burro",    "cacao",     "carne",  "cipolla", "farina",  "formaggio",   "latte",
      "legumi", "limone",   "molluschi", "olio",   "pane",    "panna",   "pasta",       "patate",
      "pesce",  "pomodoro", "riso",      "spezie", "uova",    "verdura", "vino_bianco", "zucchero"};

  void Fields(Archive& field);

  std::array<int64_t, kIngredients.size()> counts{};
};
TRESK_ANALYTICS_VALUE(UserCtx_Boosters, (int64_t, division));
TRESK_ANALYTICS_VALUE(UserCtx_Tickets, (int64_t, extra), (int64_t, game));
TRESK_ANALYTICS_VALUE(UserCtx_Tombola, (int64_t, free_cards), (int64_t, paid_cards),
                      (int64_t, token_cards));
/// `join_ts` is a date in the round-trip format.
TRESK_ANALYTICS_CONTEXT(UserCtx, "depot:com.quillfen.tresk/analytics/user_ctx/2-2-0",
                        (std::string, id), (std::string, name), (std::string, join_ts),
                        (std::string, nakama_id), (UserCtx_Boosters, boosters),
                        (std::string, club_division), (std::string, club_id), (int64_t, coins),
                        (int64_t, exp), (UserCtx_Food, food), (int64_t, golden_pass_table_tickets),
                        (bool, is_developer), (std::string, league), (int64_t, level),
                        (int64_t, money_spent), (int64_t, spins), (UserCtx_Tickets, tickets),
                        (int64_t, tokens), (UserCtx_Tombola, tombola), (int64_t, club_badges),
                        (int64_t, heroic_league_badges), (int64_t, warbomb), (int64_t, gems),
                        (int64_t, pickaxes));

/// What one transaction gave and took: each key at most once, in the order in which it was last
/// set.
class TransactionCtx : public AnalyticsContext {
 public:
  TRESK_ANALYTICS_VALUE(Map, (std::string, key), (int64_t, value));
  TRESK_ANALYTICS_VALUE(Meta, (bool, vertical));

  /// Throws ArgumentError for a key that the schema does not have.
  TransactionCtx& With(std::string_view name, int64_t value);
  TransactionCtx& With(const List<Map>& values);

  void Fields(Archive& field);

 private:
  List<Map> _map;
  Meta _meta{.vertical = true};
};

}  // namespace tresk::analytics
