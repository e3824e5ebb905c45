/*
 * Builds the analytics events for special events, Streetfood, Fatrace, the medieval war, rankings,
 * tombola, the puzzle game and Zarov Azar. Every method fills an event through Get and passes it
 * to Send with a feature context. That feature is derived from the special event's type, chosen by
 * the tombola card or fixed in the method. An inventory change is attached where the method
 * receives one; otherwise the transaction is empty. The event's field order differs from the
 * parameter order in several methods.
 */
#include "analytics/analytics_manager.h"
#include "analytics/events/live_events.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace tresk::analytics {
namespace {

// An empty type does not reach the helper and gives none, so the event is still sent, just without
// a particular feature. Any other text is left to the helper to map.
FeatureCtxType OfEventType(const std::string& special_event_type) {
  return special_event_type.empty()
             ? FeatureCtxType::none
             : AnalyticsV3_FeatureCtxHelper::GetFeatureContextFromSpecialEventType(
                   special_event_type);
}

EventContexts OfEvent(const std::string& special_event_type, TransactionSource delta = {}) {
  return {.transaction = delta, .feature = OfEventType(special_event_type)};
}

// For callers that know their feature already. The source can be an inventory change alone or, as
// in SendEvent_PuzzlegameStartgame, a change and a transaction together.
EventContexts OfFeature(FeatureCtxType feature, TransactionSource delta = {}) {
  return {.transaction = delta, .feature = feature};
}

/// A paid card plays the paid tombola, any other the light one.
FeatureCtxType OfCard(const std::string& card_type) {
  // Lowercasing first makes the search ignore case, and the word may stand anywhere in the type:
  // "Card_PAID" becomes "card_paid" and gives tombola_paid, while "free" or an empty type gives
  // tombola_light.
  return Contains(ToLower(card_type), "paid") ? FeatureCtxType::tombola_paid
                                              : FeatureCtxType::tombola_light;
}

}  // namespace

void AnalyticsManagerV3::SendEvent_SpecialeventJoin(Id special_event_id, Id special_event_type,
                                                    Delta inventoryDelta) {
  Send(events::SpecialeventJoin::Get(special_event_id, special_event_type),
       OfEvent(special_event_type, inventoryDelta));
}

void AnalyticsManagerV3::SendEvent_SpecialeventAttempt(Id special_event_id, int64_t value,
                                                       Id special_event_type,
                                                       Delta inventoryDelta) {
  Send(events::SpecialeventAttempt::Get(special_event_id, value, special_event_type),
       OfEvent(special_event_type, inventoryDelta));
}

void AnalyticsManagerV3::SendEvent_SpecialeventProgress(Id special_event_id, int score,
                                                        Id special_event_type) {
  // The braces widen the score and refuse a narrowing conversion, so changing its type to a
  // floating-point one would fail to compile here rather than cut the value.
  Send(events::SpecialeventProgress::Get(special_event_id, int64_t{score}, special_event_type),
       OfEvent(special_event_type));
}

void AnalyticsManagerV3::SendEvent_SpecialeventComplete(Id special_event_id, int score,
                                                        Id special_event_type) {
  // The name is passed as a literal, prefix included, and does not follow a rename of the method.
  Send(events::SpecialeventComplete::Get(special_event_id, int64_t{score}, special_event_type),
       OfEvent(special_event_type), "SendEvent_SpecialeventComplete");
}

// special_event_type selects the feature; continue_type is only reported. Both are Id, so
// exchanging them would compile and file the event under the wrong feature.
void AnalyticsManagerV3::SendEvent_SpecialeventContinue(Id special_event_id, int score,
                                                        Id special_event_type, Id continue_type,
                                                        Delta inventoryDelta) {
  Send(events::SpecialeventContinue::Get(special_event_id, int64_t{score}, special_event_type,
                                         continue_type),
       OfEvent(special_event_type, inventoryDelta));
}

void AnalyticsManagerV3::SendEvent_SpecialeventLeave(Id special_event_id, Id special_event_type) {
  Send(events::SpecialeventLeave::Get(special_event_id, special_event_type),
       OfEvent(special_event_type));
}

// The Streetfood methods all fix the feature, so it does not depend on the truck, recipe or
// assistant.
void AnalyticsManagerV3::SendEvent_StreetfoodUnlocktruck(Id truck_id, Delta inventoryDelta) {
  Send(events::StreetfoodUnlocktruck::Get(truck_id),
       OfFeature(FeatureCtxType::streetfood, inventoryDelta));
}

void AnalyticsManagerV3::SendEvent_StreetfoodStartrecipe(Id recipe_id, Id foodTruckId,
                                                         Delta inventoryDelta) {
  Send(events::StreetfoodStartrecipe::Get(recipe_id, foodTruckId),
       OfFeature(FeatureCtxType::streetfood, inventoryDelta));
}

// Starting, changing and speeding up a recipe share one field order, recipe before truck. Both are
// Id, so the compiler would not notice a swap.
void AnalyticsManagerV3::SendEvent_StreetfoodChangerecipe(Id recipe_id, Id foodTruckId,
                                                          Delta inventoryDelta) {
  Send(events::StreetfoodChangerecipe::Get(recipe_id, foodTruckId),
       OfFeature(FeatureCtxType::streetfood, inventoryDelta));
}

void AnalyticsManagerV3::SendEvent_StreetfoodSpeeduprecipe(Id recipe_id, Id foodTruckId,
                                                           Delta inventoryDelta) {
  Send(events::StreetfoodSpeeduprecipe::Get(recipe_id, foodTruckId),
       OfFeature(FeatureCtxType::streetfood, inventoryDelta));
}

// Like the market refresh below, this event takes no fields, so the inventory change is all that
// the caller supplies.
void AnalyticsManagerV3::SendEvent_StreetfoodDropingredient(Delta inventoryDelta) {
  Send(events::StreetfoodDropingredient::Get(),
       OfFeature(FeatureCtxType::streetfood, inventoryDelta));
}

void AnalyticsManagerV3::SendEvent_StreetfoodMarketrefresh(Delta inventoryDelta) {
  Send(events::StreetfoodMarketrefresh::Get(),
       OfFeature(FeatureCtxType::streetfood, inventoryDelta));
}

// No inventory change is received, so the transaction is empty. The duration is widened but not
// converted to another unit.
void AnalyticsManagerV3::SendEvent_StreetfoodActivateassistant(Id assistantType, int duration) {
  Send(events::StreetfoodActivateassistant::Get(assistantType, int64_t{duration}),
       OfFeature(FeatureCtxType::streetfood));
}

void AnalyticsManagerV3::SendEvent_StreetfoodGetassistantoffers(Id ingredientId,
                                                                const List<std::string>& offers) {
  Send(events::StreetfoodGetassistantoffers::Get(ingredientId, offers),
       OfFeature(FeatureCtxType::streetfood));
}

// The multiplier is only reported; it is not applied to the inventory change, which goes out as
// the caller computed it.
void AnalyticsManagerV3::SendEvent_FatraceFeed(int64_t feedMultiplier, Delta inventoryDelta) {
  Send(events::FatraceFeed::Get(feedMultiplier),
       OfFeature(FeatureCtxType::fatrace, inventoryDelta));
}

void AnalyticsManagerV3::SendEvent_FatraceCompletemission(Id mission_id, Delta inventoryDelta) {
  Send(events::FatraceCompletemission::Get(mission_id),
       OfFeature(FeatureCtxType::fatrace, inventoryDelta));
}

// war_id is the first parameter but the last field in all three medieval war events. target_id is
// an Id as well, so exchanging the two here would compile.
void AnalyticsManagerV3::SendEvent_MedievalwarAttack(Id war_id, Id target_id,
                                                     int64_t damage_value) {
  Send(events::MedievalwarAttack::Get(target_id, damage_value, war_id),
       OfFeature(FeatureCtxType::medieval_war));
}

void AnalyticsManagerV3::SendEvent_MedievalwarDonate(Id war_id, MedievalwarDonate_Reason reason,
                                                     Delta inventoryDelta) {
  Send(events::MedievalwarDonate::Get(reason, war_id),
       OfFeature(FeatureCtxType::medieval_war, inventoryDelta));
}

void AnalyticsManagerV3::SendEvent_MedievalwarDragonChoice(Id war_id,
                                                           MedievalwarDragonchoice_Choice choice) {
  // The literal name has the capital C of the method, which the event type lacks.
  Send(events::MedievalwarDragonchoice::Get(choice, war_id),
       OfFeature(FeatureCtxType::medieval_war), "MedievalwarDragonChoice");
}

void AnalyticsManagerV3::SendEvent_DivisionRankupdate(int outcome, Id roundId, Id reason) {
  // Only the sign of the outcome counts: 3 gives "promoted", -1 gives "demoted" and 0 gives
  // "unchanged". The size of the move is not reported.
  const char* named = outcome > 0 ? "promoted" : outcome < 0 ? "demoted" : "unchanged";
  // The reason goes before the round, the reverse of the parameters, and both are Id.
  Send(events::DivisionRankupdate::Get(std::string(named), reason, roundId),
       OfFeature(FeatureCtxType::division));
}

// The caller names the outcome through the enum, so no sign is interpreted as in the division
// event.
void AnalyticsManagerV3::SendEvent_LeagueRankupdate(LeagueRankupdate_Outcome outcome,
                                                    LeagueRankupdate_Reason reason,
                                                    Id prev_league) {
  Send(events::LeagueRankupdate::Get(outcome, reason, prev_league),
       OfFeature(FeatureCtxType::league));
}

void AnalyticsManagerV3::SendEvent_TombolaWaitingroom(Id challenge_id, Id card_type,
                                                      int64_t card_quantity, int64_t waiting_time) {
  Send(events::TombolaWaitingroom::Get(challenge_id, card_type, card_quantity, waiting_time),
       OfFeature(OfCard(card_type)));
}

// Five numbers of the same type follow the card type, so the compiler cannot catch a wrong order
// among them. card_quantity comes first and golden_box last.
void AnalyticsManagerV3::SendEvent_TombolaStartgame(Id challenge_id, Id card_type,
                                                    int64_t card_quantity, int64_t players,
                                                    int64_t bots, int64_t cards, int64_t golden_box,
                                                    Delta inventoryDelta) {
  Send(events::TombolaStartgame::Get(challenge_id, card_type, card_quantity, players, bots, cards,
                                     golden_box),
       OfFeature(OfCard(card_type), inventoryDelta));
}

void AnalyticsManagerV3::SendEvent_TombolaEndgame(Id challenge_id, Id card_type,
                                                  int64_t card_quantity,
                                                  const List<std::string>& prizes,
                                                  int64_t golden_box, Delta inventoryDelta) {
  Send(events::TombolaEndgame::Get(challenge_id, card_type, card_quantity, prizes, golden_box),
       OfFeature(OfCard(card_type), inventoryDelta));
}

// card_type is not a field of this event. It only selects the feature, so that leaving is filed
// with the start and end of a game on the same card.
void AnalyticsManagerV3::SendEvent_TombolaLeavegame(Id challenge_id, Id card_type) {
  Send(events::TombolaLeavegame::Get(challenge_id), OfFeature(OfCard(card_type)));
}

// The only puzzle event that pairs the inventory change with a transaction; the end takes the
// change alone and a change of word takes neither.
void AnalyticsManagerV3::SendEvent_PuzzlegameStartgame(Id puzzle_id, Delta inventoryDelta,
                                                       Transaction transactionResult) {
  Send(events::PuzzlegameStartgame::Get(puzzle_id),
       OfFeature(FeatureCtxType::guess_the_word, {inventoryDelta, transactionResult}));
}

// The current puzzle goes before the previous one, and both are Id. The four letter counts also
// share a type, so their order matters just as much.
void AnalyticsManagerV3::SendEvent_PuzzlegameChangeword(Id puzzle_id, Id prev_puzzle_id,
                                                        int64_t used_consonants,
                                                        int64_t used_vowels, int64_t hidden_letters,
                                                        int64_t puzzle_letters) {
  Send(events::PuzzlegameChangeword::Get(puzzle_id, prev_puzzle_id, used_consonants, used_vowels,
                                         hidden_letters, puzzle_letters),
       OfFeature(FeatureCtxType::guess_the_word));
}

// The errors come before the letter counts, which keep the order they have in the change of word.
void AnalyticsManagerV3::SendEvent_PuzzlegameEndgame(Id puzzle_id,
                                                     PuzzlegameEndgame_Outcome outcome,
                                                     int64_t errors, int64_t used_consonants,
                                                     int64_t used_vowels, int64_t hidden_letters,
                                                     int64_t puzzle_letters, Delta inventoryDelta) {
  Send(events::PuzzlegameEndgame::Get(puzzle_id, outcome, errors, used_consonants, used_vowels,
                                      hidden_letters, puzzle_letters),
       OfFeature(FeatureCtxType::guess_the_word, inventoryDelta));
}

void AnalyticsManagerV3::SendEvent_ZarovAzar_StartMission(Id mission_id, Id target_id) {
  Send(events::ZarovazarStartmission::Get(mission_id, target_id),
       OfFeature(FeatureCtxType::zarov_azar));
}

// None of the Zarov Azar events carries an inventory change; a prize found by digging shows only
// in with_prize.
void AnalyticsManagerV3::SendEvent_ZarovAzar_CompleteMission(Id mission_id, Id target_id) {
  Send(events::ZarovazarCompletemission::Get(mission_id, target_id),
       OfFeature(FeatureCtxType::zarov_azar));
}

void AnalyticsManagerV3::SendEvent_ZarovAzar_Dig(int hole_id, bool with_prize) {
  // The hole number is reported as text, so hole 7 goes out as "7".
  Send(events::ZarovazarDig::Get(ToText(hole_id), with_prize),
       OfFeature(FeatureCtxType::zarov_azar));
}

}  // namespace tresk::analytics
