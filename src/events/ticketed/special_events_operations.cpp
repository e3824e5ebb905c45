/*
 * Sends the ticketed events' four requests to the game's server and gives promises of the answers.
 * The two reads return the server's response as it is, while joining and collecting share
 * `Change`, which writes the returned event into the caller's own object.
 */
#include "cloud/operations.h"
#include "cloud/records/leaderboards.h"
#include "events/ticketed/special_events_controller.h"

namespace tresk::events {
namespace {

struct SE_GetEvent {
  void Fields(Archive& field) {
    field("eventId", eventId);
    field("getLeaderboard", getLeaderboard);
  }

  std::string eventId;
  /// "True" or "False".
  std::string getLeaderboard;
};

/// The request of a join ("SE_JoinEvent") and of a prize's collection ("SE_RedeemPrize").
struct SE_ChangeEvent {
  void Fields(Archive& field) { field("eventId", eventId); }

  std::string eventId;
};

struct SpecialEventChangeResponse {
  void Fields(Archive& field) { field("updatedEvent", updatedEvent); }

  // Kept as raw JSON because `TakeOverEvent` applies it to an event that already exists.
  Json updatedEvent;
};

/// Joins or collects, and writes the server's copy of the event into `evt`.
Promise<> Change(const std::string& id, const EventRef& evt) {
  // A null event gives a rejected promise and sends nothing, so callers meet this failure in the
  // same place as a server's.
  if (!evt) return Promise<>::Rejected(InvalidOperationError("No special event"));
  return cloud::Call<SpecialEventChangeResponse>(id, SE_ChangeEvent{evt->_id})
      .Then(kNoOwner, [evt](const SpecialEventChangeResponse& answer) {
        // The capture keeps the event alive until the answer comes, even if its list has been
        // replaced meanwhile.
        TakeOverEvent(*evt, answer.updatedEvent);
      });
}

}  // namespace

Promise<GetSpecialEventsResponse> ServerSpecialEventsUserContext::GetEvents() {
  return cloud::Call<GetSpecialEventsResponse>("SE_GetEvents", SE_GetEvents());
}

Promise<cloud::GetSpecialEventResponse> ServerSpecialEventsUserContext::GetEvent(
    std::string eventId, bool getLeaderboard) {
  return cloud::Call<cloud::GetSpecialEventResponse>(
      "SE_GetEvent", SE_GetEvent{std::move(eventId), getLeaderboard ? "True" : "False"});
}

Promise<> ServerSpecialEventsUserContext::JoinEvent(EventRef evt) {
  return Change("SE_JoinEvent", evt);
}

Promise<> ServerSpecialEventsUserContext::RedeemEvent(EventRef evt) {
  return Change("SE_RedeemPrize", evt);
}

}  // namespace tresk::events
