/*
 * Names the features and declares the lookups that turn ids of different kinds into one of them. A
 * caller picks the lookup that fits the id it holds and gets an enum value, which
 * GetFeatureContext turns into text through the names registered below the enum.
 */
#pragma once

#include <string>
#include <string_view>

#include "platform/base/enum_names.h"

namespace tresk::analytics {

/// The feature of the game to which an event is attributed.
enum class FeatureCtxType {
  none,
  streetfood,
  fatrace,
  aycw,
  vegas,
  adventure,
  tombola_light,
  tombola_paid,
  ticket_free,
  ticket_paid,
  tournament,
  guess_the_word,
  division,
  league,
  token_donation,
  piggy,
  seasonpass_free,
  seasonpass_paid,
  teamwar,
  team_mission,
  // No lookup of the helper gives this value or the three after it, so code that wants them has to
  // name them directly.
  zarov_azar,
  medieval_war,
  gift_shop,
  tombola
};
// Keep this list in step with the enumerators above when one is added, renamed or removed.
TRESK_ENUM_NAMES(FeatureCtxType, none, streetfood, fatrace, aycw, vegas, adventure, tombola_light,
                 tombola_paid, ticket_free, ticket_paid, tournament, guess_the_word, division,
                 league, token_donation, piggy, seasonpass_free, seasonpass_paid, teamwar,
                 team_mission, zarov_azar, medieval_war, gift_shop, tombola);

/// Tells the feature from the words in an id, in any case. The first word that it knows decides.
struct AnalyticsV3_FeatureCtxHelper {
  using FeatureCtxType = analytics::FeatureCtxType;

  static std::string GetFeatureContext(FeatureCtxType ctxType) { return EnumName(ctxType); }

  static FeatureCtxType GetFeatureContextFromShortCode(std::string_view shortcode, bool isFree);
  static FeatureCtxType GetFeatureContextFromTableId(std::string_view tableId);
  // Both arguments are texts, so the compiler can't catch a swap: the id comes first, then the
  // type.
  static FeatureCtxType GetFeatureContextFromPrizeType(std::string_view prizeId,
                                                       std::string_view prizeType);
  static FeatureCtxType GetFeatureContextFromSpecialEventType(std::string_view special_event_type);
  static FeatureCtxType GetFeatureContextFromVirtualGood(std::string_view itemId,
                                                         std::string_view itemType);
};

}  // namespace tresk::analytics
