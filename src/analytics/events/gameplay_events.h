/*
 * Declares the events from the search for a match to its end, along with those of the bot popup
 * and captcha. The matchmaking and migration events carry a match_id of their own, while the start
 * and end events have no such field. Schema paths come with two different prefixes, and two
 * entries end in 1-1-0, so a path must be kept whole and not assembled from a neighbour's.
 */
#pragma once

#include "analytics/client/records.h"
#include "analytics/events/event_values.h"

// The course of a match.
namespace tresk::analytics::events {

TRESK_ANALYTICS_EVENT(GameplayClosebotpopup, "gameplay", "close bot popup",
                      "depot:com.quillfen.tresk/analytics/gameplay_closebotpopup/1-0-0",
                      (std::string, element_id), (std::string, reason));
TRESK_ANALYTICS_EVENT(GameplayContinuematch, "gameplay", "continue match",
                      "depot:com.quillfen/analytics/gameplay_continuematch/1-0-0");
// The outcome takes one of won, lost or draw, so a match that was left needs GameplayLeavematch,
// which has no outcome field.
TRESK_ANALYTICS_EVENT(GameplayEndmatch, "gameplay", "end match",
                      "depot:com.quillfen.tresk/analytics/gameplay_endmatch/1-1-0",
                      (GameplayEndmatch_Outcome, outcome), (double, video_multiplier),
                      (int64_t, division_points));
TRESK_ANALYTICS_EVENT(GameplayFailbotcaptcha, "gameplay", "fail bot captcha",
                      "depot:com.quillfen.tresk/analytics/gameplay_failbotcaptcha/1-0-0");
TRESK_ANALYTICS_EVENT(GameplayLeavematch, "gameplay", "leave match",
                      "depot:com.quillfen/analytics/gameplay_leavematch/1-0-0");
// One event reports all three endings of a search: the status tells succeeded, failed or
// cancelled, and the reason is free text beside it.
TRESK_ANALYTICS_EVENT(GameplayMatchmaking, "gameplay", "matchmaking",
                      "depot:com.quillfen/analytics/gameplay_matchmaking/1-1-0",
                      (int64_t, waiting_time), (GameplayMatchmaking_Status, status),
                      (std::string, match_id), (std::string, reason));
TRESK_ANALYTICS_EVENT(GameplayMigratematch, "gameplay", "migrate match",
                      "depot:com.quillfen/analytics/gameplay_migratematch/1-0-0",
                      (std::string, match_id));
TRESK_ANALYTICS_EVENT(GameplayRematch, "gameplay", "rematch",
                      "depot:com.quillfen/analytics/gameplay_rematch/1-0-0");
// Its element_id also appears in GameplayClosebotpopup, which adds a reason, so showing and
// closing can be compared by element.
TRESK_ANALYTICS_EVENT(GameplayShowbotpopup, "gameplay", "show bot popup",
                      "depot:com.quillfen.tresk/analytics/gameplay_showbotpopup/1-0-0",
                      (std::string, element_id));
// The video_multiplier is a double, as in GameplayEndmatch, while the multiplier in the game
// context is an integer, so the two shouldn't be mixed up.
TRESK_ANALYTICS_EVENT(GameplayStartmatch, "gameplay", "start match",
                      "depot:com.quillfen.tresk/analytics/gameplay_startmatch/1-0-0",
                      (double, video_multiplier), (int64_t, spin_jackpot));
// It marks the start of the search and has no fields; the waiting time and the result come with
// GameplayMatchmaking.
TRESK_ANALYTICS_EVENT(GameplayStartmatchmaking, "gameplay", "start matchmaking",
                      "depot:com.quillfen/analytics/gameplay_startmatchmaking/1-0-0");

}  // namespace tresk::analytics::events
