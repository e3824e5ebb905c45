/*
 * Keeps each club's values for the configured events and serves them to its members. The
 * configuration gives the bounds and first values, the table holds only what a club has saved, and
 * Settings merges the two into the answer. Both calls first go through CallersClub, which finds
 * the club and tells whether the caller's grade may edit. An update then checks and writes the
 * changes one by one and answers with the merged list, read afresh.
 */
#include "platform/base/archive.h"
#include "server/clubs/club_life.h"
#include "server/clubs/club_store.h"
#include "server/core/refusals.h"
#include "server/core/server_builder.h"

namespace tresk::server {
namespace {

struct EventSetting {
  void Fields(Archive& field) {
    field("id", id);
    field("eventId", eventId);
    field("min", min);
    field("max", max);
    field("value", value);
    field("enabled", enabled);
  }

  std::string id;
  std::string eventId;
  int min = 0;
  int max = 0;
  // What a club has until it saves a value of its own.
  int value = 0;
  // A disabled event is still listed to the members, but changes to it are refused.
  bool enabled = true;
};

/// The club events' settings, their bounds and first values, and the grades that change them.
struct ClubSettingsRules {
  void Fields(Archive& field) {
    field("events", events);
    field("editableBy", editableBy);
  }
  void Validate() const {
    for (const auto& event : events) {
      // Both bounds are inclusive: with 1 to 5, a first value of 5 loads and 6 is refused.
      if (event.min > event.max || event.value < event.min || event.value > event.max) {
        throw Error("The setting " + event.id + " starts outside its bounds");
      }
    }
  }

  List<EventSetting> events;
  // Role ids, compared with the role in the caller's membership row.
  List<std::string> editableBy;
};

struct StoredValue {
  int value = 0;
  // Unix seconds.
  int64_t updateTime = 0;
};

// Empty when the club has never saved this setting, which callers answer with the configured value
// and the club's creation time.
Optional<StoredValue> Stored(Call& call, const std::string& clubId, const std::string& id) {
  const auto row = call.Db().QueryRow(
      "SELECT value, update_time FROM club_settings WHERE club_id = ? AND id = ?", clubId, id);
  if (!row) return {};
  return StoredValue{.value = static_cast<int>((*row)[0].Int()), .updateTime = (*row)[1].Int()};
}

/// The caller's club and grade; a player without a club may not ask.
StoredClub CallersClub(Call& call, ClubStore& store, bool& editable) {
  const auto clubId = store.ClubOf(call.UserId());
  const auto club = clubId.empty() ? Optional<StoredClub>() : store.Find(clubId);
  if (!club) throw Forbidden("Not in a club");
  const auto member = store.Member(club->id, call.UserId());
  editable = member && call.Config<ClubSettingsRules>().editableBy.Contains(member->role);
  return *club;
}

Json Settings(Call& call, const StoredClub& club, bool editable) {
  auto events = Json::Array();
  for (const auto& event : call.Config<ClubSettingsRules>().events) {
    const auto stored = Stored(call, club.id, event.id);
    // A setting never changed dates from the club's creation.
    const auto updated = DateTime::FromUnixSeconds(stored ? stored->updateTime : club.createTime);
    events.Add(Json::Object({{"id", event.id},
                             {"eventId", event.eventId},
                             {"value", stored ? stored->value : event.value},
                             {"updateTime", updated.ToString("O")},
                             {"editable", editable},
                             {"enabled", event.enabled},
                             {"max", event.max},
                             {"min", event.min}}));
  }
  return Json::Object({{"teamSettings", Json::Object({{"events", events}})}});
}

Json GetSettings(Call& call, const Json&) {
  ClubStore store(call);
  bool editable = false;
  const auto club = CallersClub(call, store, editable);
  return Settings(call, club, editable);
}

/// All the changes or none: an unknown setting, a value out of bounds or a grade that may not
/// change them refuses the call.
Json UpdateSettings(Call& call, const Json& request) {
  ClubStore store(call);
  bool editable = false;
  const auto club = CallersClub(call, store, editable);
  if (!editable) throw Forbidden("This grade cannot change the club's settings");
  const auto& rules = call.Config<ClubSettingsRules>();
  const Json& changes = request["settings"]["events"];
  // The same id may come twice while the list is no longer than the events; the later value then
  // stands.
  if (!changes.IsArray() || changes.Count() > rules.events.Count()) {
    throw BadRequest("The settings are a list of the known events");
  }
  for (const auto& change : changes.Items()) {
    const auto id = change["id"].StringOr("");
    const auto event = rules.events.Find([&](const EventSetting& e) { return e.id == id; });
    // A missing value becomes one below the minimum, so the range check refuses it: with bounds 10
    // to 50 it reads as 9.
    const int value = change["value"].IntOr(event ? event->min - 1 : 0);
    if (!event || !event->enabled || value < event->min || value > event->max) {
      throw BadRequest("No such setting, or its value is out of bounds");
    }
    const auto old = Stored(call, club.id, id);
    // An unchanged value keeps its old update time. A club with no row yet gets one even when it
    // sends the first value.
    if (old && old->value == value) continue;
    // Rows are written while later changes are still unchecked, so all-or-none rests on a throw
    // undoing the call's earlier writes.
    call.Db().Execute(
        "INSERT INTO club_settings(club_id, id, value, update_time) VALUES(?, ?, ?, ?) "
        "ON CONFLICT(club_id, id) DO UPDATE SET value = excluded.value, "
        "update_time = excluded.update_time",
        club.id, id, value, call.Now().ToUnixSeconds());
  }
  return Settings(call, club, editable);
}

}  // namespace

void InstallClubSettings(ServerBuilder& server) {
  server.Config<ClubSettingsRules>("clubSettings");
  // The upsert in UpdateSettings names this primary key as its conflict target, so the two must
  // change together.
  server.Schema("club_settings", {R"(
    CREATE TABLE club_settings(
      club_id TEXT NOT NULL REFERENCES clubs(id),
      id TEXT NOT NULL,
      value INTEGER NOT NULL,
      update_time INTEGER NOT NULL,
      PRIMARY KEY(club_id, id)))"});
  server.Rpc("Clubs_GetSettings", GetSettings);
  server.Rpc("Clubs_UpdateSettings", UpdateSettings);
}

}  // namespace tresk::server
