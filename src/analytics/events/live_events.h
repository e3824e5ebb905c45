/*
 * Declares the analytics events of the special events, competitions and minigames, one macro call
 * per event. A call gives a type name, a category text, an action text and a versioned path, then
 * one parenthesised type and name for each field. The path repeats the type name in lower case,
 * with an underscore between category and action, so the two have to be kept in step by hand.
 * Related events are tied together by a shared id field, such as mission_id, war_id, puzzle_id,
 * special_event_id or challenge_id.
 */
#pragma once

#include "analytics/client/records.h"
#include "analytics/events/event_values.h"

// Special events, competitions and minigames.
namespace tresk::analytics::events {

// Carries the same two fields in the same order as ZarovazarStartmission, so a completion can be
// matched with its start on mission_id and target_id.
TRESK_ANALYTICS_EVENT(ZarovazarCompletemission, "zarov azar", "complete mission",
                      "depot:com.quillfen.tresk/analytics/zarovazar_completemission/1-0-0",
                      (std::string, mission_id), (std::string, target_id));
// A dig with a prize and one without are the same event; with_prize tells them apart, so a count
// of digs needs no second event.
TRESK_ANALYTICS_EVENT(ZarovazarDig, "zarov azar", "dig",
                      "depot:com.quillfen.tresk/analytics/zarovazar_dig/1-0-0",
                      (std::string, hole_id), (bool, with_prize));
TRESK_ANALYTICS_EVENT(ZarovazarStartmission, "zarov azar", "start mission",
                      "depot:com.quillfen.tresk/analytics/zarovazar_startmission/1-0-0",
                      (std::string, mission_id), (std::string, target_id));
// Here outcome and reason are free texts, unlike the typed ones of LeagueRankupdate: a misspelt
// value compiles and is noticed, if at all, in the data.
TRESK_ANALYTICS_EVENT(DivisionRankupdate, "division", "rank update",
                      "depot:com.quillfen.tresk/analytics/division_rankupdate/1-0-0",
                      (std::string, outcome), (std::string, reason), (std::string, round_id));
TRESK_ANALYTICS_EVENT(FatraceCompletemission, "fatrace", "complete mission",
                      "depot:com.quillfen.tresk/analytics/fatrace_completemission/1-0-0",
                      (std::string, mission_id));
// The path ends in 1-1-0, as do those of MedievalwarAttack and MedievalwarDonate, while the other
// events here stand at 1-0-0. The version is part of the literal, so it has to be edited
// separately for each event.
TRESK_ANALYTICS_EVENT(FatraceFeed, "fatrace", "feed",
                      "depot:com.quillfen.tresk/analytics/fatrace_feed/1-1-0",
                      (int64_t, feed_multiplier));
// The types of outcome and reason carry the event's name as a prefix and must be declared before
// this line, through the includes. They limit what a sender can pass, while prev_league stays a
// free text.
TRESK_ANALYTICS_EVENT(LeagueRankupdate, "league", "rank update",
                      "depot:com.quillfen.tresk/analytics/league_rankupdate/1-0-0",
                      (LeagueRankupdate_Outcome, outcome), (LeagueRankupdate_Reason, reason),
                      (std::string, prev_league));
// Attack, donation and dragon choice end with war_id, which lets the three be gathered for one
// war.
TRESK_ANALYTICS_EVENT(MedievalwarAttack, "medieval war", "attack",
                      "depot:com.quillfen.tresk/analytics/medievalwar_attack/1-1-0",
                      (std::string, target_id), (int64_t, damage_value), (std::string, war_id));
TRESK_ANALYTICS_EVENT(MedievalwarDonate, "medieval war", "donate",
                      "depot:com.quillfen.tresk/analytics/medievalwar_donate/1-1-0",
                      (MedievalwarDonate_Reason, reason), (std::string, war_id));
TRESK_ANALYTICS_EVENT(MedievalwarDragonchoice, "medieval war", "dragon choice",
                      "depot:com.quillfen.tresk/analytics/medievalwar_dragonchoice/1-0-0",
                      (MedievalwarDragonchoice_Choice, choice), (std::string, war_id));
// Sent with two ids: puzzle_id and prev_puzzle_id have the same type, so the compiler can't tell
// one from the other if they are swapped. The same goes for the four counts after them.
TRESK_ANALYTICS_EVENT(PuzzlegameChangeword, "puzzle game", "change word",
                      "depot:com.quillfen.tresk/analytics/puzzlegame_changeword/1-0-0",
                      (std::string, puzzle_id), (std::string, prev_puzzle_id),
                      (int64_t, used_consonants), (int64_t, used_vowels), (int64_t, hidden_letters),
                      (int64_t, puzzle_letters));
// Repeats the four letter counts of PuzzlegameChangeword in the same order, so both events can be
// read alike. It adds a typed outcome and the errors, and has no previous puzzle.
TRESK_ANALYTICS_EVENT(PuzzlegameEndgame, "puzzle game", "end game",
                      "depot:com.quillfen.tresk/analytics/puzzlegame_endgame/1-0-0",
                      (std::string, puzzle_id), (PuzzlegameEndgame_Outcome, outcome),
                      (int64_t, errors), (int64_t, used_consonants), (int64_t, used_vowels),
                      (int64_t, hidden_letters), (int64_t, puzzle_letters));
// Has nothing but the id, since the counts come with the later events; puzzle_id is what joins
// them.
TRESK_ANALYTICS_EVENT(PuzzlegameStartgame, "puzzle game", "start game",
                      "depot:com.quillfen.tresk/analytics/puzzlegame_startgame/1-0-0",
                      (std::string, puzzle_id));
// The paths of the special events lack the tresk segment that the other events here have. Copying
// a neighbouring block as a template brings the wrong prefix along. The number is called value
// here, but score in the continue, complete and progress events.
TRESK_ANALYTICS_EVENT(SpecialeventAttempt, "special event", "attempt",
                      "depot:com.quillfen/analytics/specialevent_attempt/1-0-0",
                      (std::string, special_event_id), (int64_t, value),
                      (std::string, special_event_type));
TRESK_ANALYTICS_EVENT(SpecialeventComplete, "special event", "complete",
                      "depot:com.quillfen/analytics/specialevent_complete/1-0-0",
                      (std::string, special_event_id), (int64_t, score),
                      (std::string, special_event_type));
// Has the fields of SpecialeventComplete plus continue_type, which comes last so that the common
// ones keep their order.
TRESK_ANALYTICS_EVENT(SpecialeventContinue, "special event", "continue",
                      "depot:com.quillfen/analytics/specialevent_continue/1-0-0",
                      (std::string, special_event_id), (int64_t, score),
                      (std::string, special_event_type), (std::string, continue_type));
// Joining and leaving carry no number, just the id and the type of the special event.
TRESK_ANALYTICS_EVENT(SpecialeventJoin, "special event", "join",
                      "depot:com.quillfen/analytics/specialevent_join/1-0-0",
                      (std::string, special_event_id), (std::string, special_event_type));
TRESK_ANALYTICS_EVENT(SpecialeventLeave, "special event", "leave",
                      "depot:com.quillfen/analytics/specialevent_leave/1-0-0",
                      (std::string, special_event_id), (std::string, special_event_type));
// Has exactly the fields of SpecialeventComplete, so the event type alone says whether a score is
// intermediate or final.
TRESK_ANALYTICS_EVENT(SpecialeventProgress, "special event", "progress",
                      "depot:com.quillfen/analytics/specialevent_progress/1-0-0",
                      (std::string, special_event_id), (int64_t, score),
                      (std::string, special_event_type));
TRESK_ANALYTICS_EVENT(StreetfoodActivateassistant, "streetfood", "activate assistant",
                      "depot:com.quillfen.tresk/analytics/streetfood_activateassistant/1-0-0",
                      (std::string, assistant_type), (int64_t, duration));
// Changing, starting and speeding up a recipe share recipe_id and truck_id in this order, so the
// three can be compared field by field.
TRESK_ANALYTICS_EVENT(StreetfoodChangerecipe, "streetfood", "change recipe",
                      "depot:com.quillfen.tresk/analytics/streetfood_changerecipe/1-0-0",
                      (std::string, recipe_id), (std::string, truck_id));
// Without any field pair the macro gets just its four leading arguments, as for
// StreetfoodMarketrefresh. The event then says that something happened, but not to which truck or
// recipe.
TRESK_ANALYTICS_EVENT(StreetfoodDropingredient, "streetfood", "drop ingredient",
                      "depot:com.quillfen.tresk/analytics/streetfood_dropingredient/1-0-0");
// The offers travel together as one list, so one request gives one event however many offers it
// brings.
TRESK_ANALYTICS_EVENT(StreetfoodGetassistantoffers, "streetfood", "get assistant offers",
                      "depot:com.quillfen.tresk/analytics/streetfood_getassistantoffers/1-0-0",
                      (std::string, ingredient_id), (List<std::string>, offers));
TRESK_ANALYTICS_EVENT(StreetfoodMarketrefresh, "streetfood", "market refresh",
                      "depot:com.quillfen.tresk/analytics/streetfood_marketrefresh/1-0-0");
TRESK_ANALYTICS_EVENT(StreetfoodSpeeduprecipe, "streetfood", "speedup recipe",
                      "depot:com.quillfen.tresk/analytics/streetfood_speeduprecipe/1-0-0",
                      (std::string, recipe_id), (std::string, truck_id));
TRESK_ANALYTICS_EVENT(StreetfoodStartrecipe, "streetfood", "start recipe",
                      "depot:com.quillfen.tresk/analytics/streetfood_startrecipe/1-0-0",
                      (std::string, recipe_id), (std::string, truck_id));
TRESK_ANALYTICS_EVENT(StreetfoodUnlocktruck, "streetfood", "unlock truck",
                      "depot:com.quillfen.tresk/analytics/streetfood_unlocktruck/1-0-0",
                      (std::string, truck_id));
// The prizes are one list, so a game with three prizes is still one event. The card fields are
// those of TombolaStartgame.
TRESK_ANALYTICS_EVENT(TombolaEndgame, "tombola", "end game",
                      "depot:com.quillfen.tresk/analytics/tombola_endgame/1-0-0",
                      (std::string, challenge_id), (std::string, card_type),
                      (int64_t, card_quantity), (List<std::string>, prizes), (int64_t, golden_box));
// Carries just challenge_id; the card type and quantity have to be looked up in the start or
// waiting-room event with the same id.
TRESK_ANALYTICS_EVENT(TombolaLeavegame, "tombola", "leave game",
                      "depot:com.quillfen.tresk/analytics/tombola_leavegame/1-0-0",
                      (std::string, challenge_id));
// card_quantity and cards are separate counts, as are players and bots. All are int64_t, so their
// types give no warning when two are mixed up.
TRESK_ANALYTICS_EVENT(TombolaStartgame, "tombola", "start game",
                      "depot:com.quillfen.tresk/analytics/tombola_startgame/1-0-0",
                      (std::string, challenge_id), (std::string, card_type),
                      (int64_t, card_quantity), (int64_t, players), (int64_t, bots),
                      (int64_t, cards), (int64_t, golden_box));
// Opens with the same three fields as TombolaStartgame, which lets a wait be set against the game
// that followed it.
TRESK_ANALYTICS_EVENT(TombolaWaitingroom, "tombola", "waiting room",
                      "depot:com.quillfen.tresk/analytics/tombola_waitingroom/1-0-0",
                      (std::string, challenge_id), (std::string, card_type),
                      (int64_t, card_quantity), (int64_t, waiting_time));

}  // namespace tresk::analytics::events
