/*
 * Builds the analytics events of a match, from matchmaking to its end, and those of the bot popups
 * and captcha. Each method gathers its join, game, room and session arguments into an
 * Analytics_GameContext, wraps that in event contexts and calls Send. InMatch marks the feature as
 * the table's, while GameOnly keeps the game data but empties the feature. Only the start and end
 * of a match attach an inventory change.
 */
#include "analytics/analytics_manager.h"
#include "analytics/events/gameplay_events.h"
#include "data/tables/table_config.h"

namespace tresk::analytics {
namespace {

// The flag takes the place of a named feature, which is left at its default. Callers that have no
// inventory change omit the transaction and get an empty one.
EventContexts InMatch(Analytics_GameContext game, TransactionSource transaction = {}) {
  return {.transaction = transaction, .game = std::move(game), .isFeatureOfTable = true};
}

// The feature is emptied explicitly, because leaving it out would keep the default of
// EventContexts. isFeatureOfTable is not set, which is the difference from InMatch.
EventContexts GameOnly(Analytics_GameContext game) {
  return {.game = std::move(game), .feature = {}};
}

}  // namespace

void AnalyticsManagerV3::SendEvent_GameplayStartmatch(int64_t spin_jackpot, double video_multiplier,
                                                      Join jrc, Game game, Room currentRoom,
                                                      Sessions sessionProvider,
                                                      Delta inventoryDelta) {
  // The multiplier goes before the jackpot, the reverse of the parameters. Both are numbers, which
  // convert to each other implicitly, so the compiler may accept a swap.
  Send(events::GameplayStartmatch::Get(video_multiplier, spin_jackpot),
       InMatch({jrc, game, currentRoom, sessionProvider}, inventoryDelta));
}

void AnalyticsManagerV3::SendEvent_GameplayEndmatch(double video_multiplier,
                                                    GameplayEndmatch_Outcome outcome, Join jrc,
                                                    Game game, Room currentRoom,
                                                    Sessions sessionProvider, Delta inventoryDelta,
                                                    int64_t divisionPoints) {
  // The outcome leads and the multiplier follows, again not the parameter order; divisionPoints is
  // sent as given.
  Send(events::GameplayEndmatch::Get(outcome, video_multiplier, divisionPoints),
       InMatch({jrc, game, currentRoom, sessionProvider}, inventoryDelta));
}

void AnalyticsManagerV3::SendEvent_GameplayContinuematch(Join jrc, Game game, Room currentRoom,
                                                         Sessions sessionProvider) {
  Send(events::GameplayContinuematch::Get(), InMatch({jrc, game, currentRoom, sessionProvider}));
}

void AnalyticsManagerV3::SendEvent_GameplayRematch(Join jrc, Game game, Room currentRoom,
                                                   Sessions sessionProvider) {
  Send(events::GameplayRematch::Get(), InMatch({jrc, game, currentRoom, sessionProvider}));
}

void AnalyticsManagerV3::SendEvent_GameplayLeavematch(Join jrc, Game game, Room currentRoom,
                                                      Sessions sessionProvider) {
  Send(events::GameplayLeavematch::Get(), InMatch({jrc, game, currentRoom, sessionProvider}));
}

void AnalyticsManagerV3::SendEvent_GameplayStartMatchmaking(
    Join jrc, const Ref<data::TableConfig>& tableConfig, Sessions sessionProvider) {
  // No game or room is passed in at this stage, so both stay empty and the context carries the
  // table's ID instead. A null tableConfig gives an empty ID rather than a null dereference. The
  // name is a literal, so renaming the method does not change it.
  Send(events::GameplayStartmatchmaking::Get(),
       InMatch({jrc, {}, {}, sessionProvider, true, tableConfig ? tableConfig->id : ""}),
       "GameplayStartMatchmaking");
}

void AnalyticsManagerV3::SendEvent_GameplayMatchmaking(int64_t waiting_time,
                                                       GameplayMatchmaking_Status status, Join jrc,
                                                       Game game, Room currentRoom,
                                                       Sessions sessionProvider, Id match_id,
                                                       Id reason) {
  // The fifth value of the game context is set, as in GameplayStartMatchmaking; the other events
  // here leave it at its default. The game and room are known to the caller now, so no table ID is
  // given.
  Send(events::GameplayMatchmaking::Get(waiting_time, status, match_id, reason),
       InMatch({jrc, game, currentRoom, sessionProvider, true}));
}

void AnalyticsManagerV3::SendEvent_GameplayMigratematch(Id migratedTo, Join jrc, Game game,
                                                        Room currentRoom,
                                                        Sessions sessionProvider) {
  Send(events::GameplayMigratematch::Get(migratedTo),
       InMatch({jrc, game, currentRoom, sessionProvider}));
}

// This event, the closing of the popup and the failed captcha all use GameOnly, so they carry the
// match's data without a transaction or the table's feature.
void AnalyticsManagerV3::SendEvent_GameplayShowbotpopup(Id element_id, Join jrc, Game game,
                                                        Room currentRoom,
                                                        Sessions sessionProvider) {
  Send(events::GameplayShowbotpopup::Get(element_id),
       GameOnly({jrc, game, currentRoom, sessionProvider}));
}

void AnalyticsManagerV3::SendEvent_GameplayClosebotpopup(Id element_id, Id reason, Join jrc,
                                                         Game game, Room currentRoom,
                                                         Sessions sessionProvider) {
  Send(events::GameplayClosebotpopup::Get(element_id, reason),
       GameOnly({jrc, game, currentRoom, sessionProvider}));
}

void AnalyticsManagerV3::SendEvent_GameplayFailbotcaptcha(Join jrc, Game game, Room currentRoom,
                                                          Sessions sessionProvider) {
  Send(events::GameplayFailbotcaptcha::Get(), GameOnly({jrc, game, currentRoom, sessionProvider}));
}

}  // namespace tresk::analytics
