/*
 * Serves ticketed events from memory: a parsed script fills a list of events and a map of
 * rankings, and the operations answer from these with promises that are already settled. Reads
 * hand out new event objects. Joining and collecting find the held event by id, check its flags,
 * change it, then repeat the change on the caller's object.
 */
#include "events/ticketed/scripted_special_events.h"

#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "platform/base/archive.h"

namespace tresk::events {
namespace {

EventRef Copy(const cloud::SpecialEvent& e) { return MakeRef<cloud::SpecialEvent>(e); }

/// Puts the player where the script says "ME".
void StandIn(cloud::SpecialEventLeaderboard::Entries& entries) {
  // Null without a current player; the "ME" entries then get an empty id and no user.
  const auto me = data::CurrentUser();
  for (auto& entry : entries) {
    if (entry.userId != "ME") continue;
    entry.userId = me ? me->UserId : std::string();
    entry.user = me;
  }
}

}  // namespace

void ScriptedSpecialEventsUserContext::Script(const Json& script) {
  auto events = FromJsonValue<List<EventRef>>(script["events"], JsonMode::Graph);
  std::map<std::string, cloud::SpecialEventLeaderboard> leaderboards;
  if (script.Contains("leaderboards")) {
    for (const auto& [id, board] : script["leaderboards"].Members()) {
      auto parsed = FromJsonValue<cloud::SpecialEventLeaderboard>(board, JsonMode::Graph);
      for (auto* chunk : {&parsed.top, &parsed.aroundMe, &parsed.bottom}) StandIn(*chunk);
      leaderboards[id] = std::move(parsed);
    }
  }
  // Parsing filled only locals so far, so a throw above leaves both members as they were.
  events_ = std::move(events);
  leaderboards_ = std::move(leaderboards);
}

// Gives the held object itself, not a copy, so that JoinEvent and RedeemEvent change the script's
// state; null for an unknown id.
EventRef ScriptedSpecialEventsUserContext::Find(const std::string& id) const {
  const int index = events_.FindIndex([&](const EventRef& e) { return e->_id == id; });
  return index >= 0 ? events_[index] : nullptr;
}

Promise<GetSpecialEventsResponse> ScriptedSpecialEventsUserContext::GetEvents() {
  GetSpecialEventsResponse response;
  for (const auto& e : events_) response.events.Add(Copy(*e));
  return Promise<GetSpecialEventsResponse>::Fulfilled(std::move(response));
}

Promise<cloud::GetSpecialEventResponse> ScriptedSpecialEventsUserContext::GetEvent(
    std::string eventId, bool getLeaderboard) {
  const auto e = Find(eventId);
  if (!e) {
    return Promise<cloud::GetSpecialEventResponse>::Rejected(
        SpecialEventsException("No special event " + eventId));
  }
  cloud::GetSpecialEventResponse response;
  response.eventData = Copy(*e);
  if (const auto board = leaderboards_.find(eventId);
      getLeaderboard && board != leaderboards_.end()) {
    // An event without a ranking is still fulfilled, with the leaderboard left at its default.
    response.leaderboard = board->second;
  }
  return Promise<cloud::GetSpecialEventResponse>::Fulfilled(std::move(response));
}

Promise<> ScriptedSpecialEventsUserContext::JoinEvent(EventRef evt) {
  const auto e = evt ? Find(evt->_id) : nullptr;
  if (!e || !e->canJoin) {
    return Promise<>::Rejected(SpecialEventsException("The event cannot be joined"));
  }
  e->isJoined = true;
  // Clearing the flag makes a second join of the same event fail the check above.
  e->canJoin = false;
  ++e->joinedCount;
  evt->isJoined = true;
  evt->canJoin = false;
  // Taken from the held event rather than incremented, as the caller's copy may hold an older
  // count.
  evt->joinedCount = e->joinedCount;
  return Promise<>::Fulfilled();
}

Promise<> ScriptedSpecialEventsUserContext::RedeemEvent(EventRef evt) {
  const auto e = evt ? Find(evt->_id) : nullptr;
  if (!e || !e->canRedeem || !e->userData || e->userData->redeemed) {
    return Promise<>::Rejected(SpecialEventsException("No prize to collect"));
  }
  e->userData->redeemed = true;
  e->canRedeem = false;
  evt->userData = e->userData;
  evt->canRedeem = false;
  return Promise<>::Fulfilled();
}

}  // namespace tresk::events
