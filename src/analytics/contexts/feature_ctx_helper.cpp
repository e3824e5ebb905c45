/*
 * Attributes ids to features of the game by searching them for known words. Nearly all the lookups
 * hand an ordered list of rules to FirstMatch, and the one for tables adds a search for month
 * names. No state is kept, so a result depends on the arguments alone. Words are found anywhere in
 * the text, so the order of a list is part of its meaning. Text without a known word, empty text
 * included, gives none.
 */
#include "analytics/contexts/feature_ctx_helper.h"

#include "platform/base/text.h"

namespace tresk::analytics {
namespace {

using enum FeatureCtxType;

// A rule whose applies is false is skipped and the rest keep their order, so one list can serve
// several cases.
struct Rule {
  std::string_view word;
  FeatureCtxType feature;
  bool applies = true;
};

FeatureCtxType FirstMatch(std::string_view id, std::initializer_list<Rule> rules) {
  // Only the id is lowered, so a rule's word must itself be in lower case or it can never match.
  const std::string lower = ToLower(id);
  for (const Rule& rule : rules) {
    if (rule.applies && Contains(lower, rule.word)) return rule.feature;
  }
  return none;
}

// Where words overlap, order decides: teamwar must stand before team, or team war goods would
// count as team_mission. Tournament_Ticket gives ticket_free, because ticket comes before
// tournament. With isType the word wordgame is searched, and without it vowel and consonants are
// searched instead.
FeatureCtxType FromGood(std::string_view text, bool isType) {
  return FirstMatch(text, {{"aycw", aycw},
                           {"goldenpass", seasonpass_free},
                           {"seasonpass", seasonpass_free},
                           {"adventure", adventure},
                           {"division", division},
                           {"fatrace", fatrace},
                           {"donation", token_donation},
                           {"league", league},
                           {"teamwar", teamwar},
                           {"tombola", tombola_light},
                           {"ticket", ticket_free},
                           {"tournament", tournament},
                           {"team", team_mission},
                           {"foodtruck", streetfood},
                           {"piggy", piggy},
                           {"wordgame", guess_the_word, isType},
                           {"vowel", guess_the_word, !isType},
                           {"consonants", guess_the_word, !isType}});
}

}  // namespace

// isFree matters only for passes, tickets and tombola: Ticket_5 gives ticket_free when it is true
// and ticket_paid when it is false.
FeatureCtxType AnalyticsV3_FeatureCtxHelper::GetFeatureContextFromShortCode(
    std::string_view shortcode, bool isFree) {
  const auto pass = isFree ? seasonpass_free : seasonpass_paid;
  return FirstMatch(shortcode, {{"aycw", aycw},
                                {"adventure", adventure},
                                {"division", division},
                                {"foodtruck", streetfood},
                                {"goldenpass", pass},
                                {"seasonpass", pass},
                                {"ticket", isFree ? ticket_free : ticket_paid},
                                {"league", league},
                                {"marketslot", streetfood},
                                {"piggy", piggy},
                                {"tombola", isFree ? tombola_light : tombola_paid},
                                {"tournament", tournament},
                                {"vowel", guess_the_word},
                                {"donation", token_donation},
                                {"fatrace", fatrace}});
}

FeatureCtxType AnalyticsV3_FeatureCtxHelper::GetFeatureContextFromTableId(
    std::string_view tableId) {
  const auto named = FirstMatch(
      tableId,
      {{"tournament", tournament}, {"adventure", adventure}, {"aycw", aycw}, {"vegas", vegas}});
  // The four named kinds win over the months: adventure_may gives adventure, while season_march
  // has none of those words and goes on to the month search.
  if (named != none) return named;
  // The tables of a season carry the name of its month.
  const std::string lower = ToLower(tableId);
  for (const char* month : {"january", "february", "march", "april", "may", "june", "july",
                            "august", "september", "october", "november", "december"}) {
    if (Contains(lower, month)) return seasonpass_free;
  }
  return none;
}

FeatureCtxType AnalyticsV3_FeatureCtxHelper::GetFeatureContextFromPrizeType(
    std::string_view prizeId, std::string_view prizeType) {
  // The words standard and extra count only in a type that also contains seasonpass:
  // SeasonPass_Extra gives seasonpass_paid, while Extra alone gives none.
  const bool isPass = Contains(ToLower(prizeType), "seasonpass");
  // This is the one use of the prize id, and it matters only if the ticket rule is the first to
  // match the type.
  const auto ticket = Contains(ToLower(prizeId), "game") ? ticket_free : ticket_paid;
  return FirstMatch(prizeType, {{"aycw", aycw},
                                {"adventure", adventure},
                                {"division", division},
                                {"fatrace", fatrace},
                                {"foodtruck", streetfood},
                                {"league", league},
                                {"standard", seasonpass_free, isPass},
                                {"extra", seasonpass_paid, isPass},
                                {"ticket", ticket},
                                {"vegas", vegas},
                                {"teamwar", teamwar},
                                {"tombola", tombola_light},
                                {"tournament", tournament},
                                {"team", team_mission}});
}

FeatureCtxType AnalyticsV3_FeatureCtxHelper::GetFeatureContextFromSpecialEventType(
    std::string_view special_event_type) {
  return FirstMatch(special_event_type, {{"aycw", aycw},
                                         {"adventure", adventure},
                                         {"tournament", tournament},
                                         {"teamwar", teamwar},
                                         {"vegas", vegas},
                                         {"fatrace", fatrace},
                                         {"division", division},
                                         {"league", league}});
}

FeatureCtxType AnalyticsV3_FeatureCtxHelper::GetFeatureContextFromVirtualGood(
    std::string_view itemId, std::string_view itemType) {
  // The type has precedence, and the id is searched only when the type gives none: type Bundle
  // with id vowel_pack gives guess_the_word through the id.
  const auto byType = FromGood(itemType, true);
  return byType != none ? byType : FromGood(itemId, false);
}

}  // namespace tresk::analytics
