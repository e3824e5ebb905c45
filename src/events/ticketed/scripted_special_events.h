#pragma once

#include <map>
#include <string>

#include "events/ticketed/special_events_controller.h"
#include "platform/base/json.h"

namespace tresk::events {

/// Answers the ticketed events' four operations from a script instead of the server, for the
/// driver: `{"events": [...], "leaderboards": {"<event id>": {"top": [...], ...}}}`. A ranking's
/// "ME" stands for the player. Joining and collecting change only the script's copy.
class ScriptedSpecialEventsUserContext : public SharedAsset, public ISpecialEventsUserContext {
 public:
  /// Replaces the script; a malformed one throws and leaves the last.
  void Script(const Json& script);

  Promise<GetSpecialEventsResponse> GetEvents() override;
  Promise<cloud::GetSpecialEventResponse> GetEvent(std::string eventId,
                                                   bool getLeaderboard) override;
  Promise<> JoinEvent(EventRef evt) override;
  Promise<> RedeemEvent(EventRef evt) override;

 private:
  EventRef Find(const std::string& id) const;

  List<EventRef> events_;
  std::map<std::string, cloud::SpecialEventLeaderboard> leaderboards_;
};

}  // namespace tresk::events
