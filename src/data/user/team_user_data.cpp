/*
 * Describes the club a player belongs to, filled either from a club summary or from flat user
 * data. Grades are kept as text, a comma-separated list of flag names, which Grade() turns into
 * bits and UpdateGrade writes back. Divisions are kept as ids built from the club's level, and the
 * count of rounds played is found by comparing such ids.
 */
#include "data/user/team_user_data.h"

#include "data/tables/club_division_hooks.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace tresk::data {
namespace {

// Level 3 gives "division3". Init, SetFromDictionary and GetRoundPlayer all build ids here, so
// that they match.
std::string DivisionId(int level) { return Format("division{0}", level); }

// Keeps an empty text apart from one that holds data: it gives an absent value, and the parser is
// not called.
template <class T>
Optional<T> ParseIfPresent(const std::string& json) {
  if (json.empty()) return {};
  return FromJson<T>(json, JsonMode::Fields);
}

}  // namespace

void EmblemData::Fields(Archive& field) {
  field("bgSprite", bgSprite);
  field("fgSprite", fgSprite);
  field("bgColor", bgColor);
  field("fgColor", fgColor);
}

void TreskClubCustomData::Fields(Archive& field) {
  field("scudetti", scudetti);
  field("championshipVanityExpiration", championshipVanityExpiration);
  // One key per level. A further level needs its key here and its place in the list in
  // GetRoundPlayer.
  field("division0_played", division0_played);
  field("division1_played", division1_played);
  field("division2_played", division2_played);
  field("division3_played", division3_played);
  field("division4_played", division4_played);
}

void ClubSummary::Member::Fields(Archive& field) {
  field("userId", userId);
  field("role", role);
}

void ClubSummary::Fields(Archive& field) {
  field("id", id);
  field("displayName", displayName);
  field("level", level);
  field("logo", logo);
  field("customData", customData);
  field("members", members);
}

void TeamUserData::Fields(Archive& field) {
  field("id", id);
  field("name", name);
  field("grade", grade);
  field("division", division);
  field("logo", logo);
  field("scudetti", scudetti);
  field("startingPenalty", startingPenalty);
  field("clubCustomData", clubCustomData);
  field("membersCount", membersCount);
  field("championshipVanityExpiration", championshipVanityExpiration);
}

TeamGrade TeamUserData::Grade() const {
  // Without a club there is no grade, whatever role text is still held.
  if (id.empty() || grade.empty()) return TeamGrade::None;
  int flags = 0;
  for (const auto& part : Split(grade, ',')) {
    const auto named = TryParseEnum<TeamGrade>(Trim(part));
    if (!named) {
      LogDebug("TeamGrade enum parse failed, returning member grade...");
      // One unknown name decides the whole result: the flags gathered so far are dropped and the
      // plain member grade is returned.
      return TeamGrade::Member;
    }
    flags |= static_cast<int>(*named);
  }
  return static_cast<TeamGrade>(flags);
}

// Init and SetFromDictionary always write an id, if only "division0", so the fallback serves
// objects that neither has filled.
std::string TeamUserData::Division() const {
  return division.empty() ? FirstClubDivision() : division;
}

DateTime TeamUserData::ChampionshipVanityExpirationDate() const {
  if (championshipVanityExpiration.empty()) return DateTime::MinValue();
  return DateTime::Parse(championshipVanityExpiration, DateStyle::None, Culture::Current());
}

int TeamUserData::GetRoundPlayer(std::string_view divisionId) const {
  const auto data = clubCustomData.ValueOrDefault();
  // The position is the level, so the order must not change: "division2" finds the third entry. An
  // id that matches none, such as "division9", gives 0.
  const List<int> played = {data.division0_played, data.division1_played, data.division2_played,
                            data.division3_played, data.division4_played};
  for (int level = 0; level < played.Count(); ++level) {
    if (divisionId == DivisionId(level)) return played[level];
  }
  return 0;
}

void TeamUserData::Init(const ClubSummary& club, std::string_view userId) {
  id = club.id;
  name = club.displayName;
  // A user who is not among the members gets the role of a default Member.
  grade =
      club.members.FirstOrDefault([&](const auto& member) { return member.userId == userId; }).role;
  division = DivisionId(club.level);
  logo = ParseIfPresent<EmblemData>(club.logo);
  // Must come before the two copies below, which read from it. Without custom data they take the
  // defaults of TreskClubCustomData.
  clubCustomData = ParseIfPresent<TreskClubCustomData>(club.customData);
  scudetti = clubCustomData.ValueOrDefault().scudetti;
  membersCount = club.members.Count();
  championshipVanityExpiration = clubCustomData.ValueOrDefault().championshipVanityExpiration;
}

void TeamUserData::SetFromDictionary(const FlatUserdata& userdata) {
  id = userdata.GetOr("user.club.id");
  name = userdata.GetOr("user.club.name");
  // A missing logo becomes a default emblem here, whereas Init leaves it absent.
  logo = ParseIfPresent<EmblemData>(userdata.GetOr("user.club.logo")).ValueOrDefault();
  division = DivisionId(TryParseInt(userdata.GetOr("user.club.level")).ValueOr(0));
  // A missing role counts as "Member". While the id is empty, Grade() still gives None, because it
  // tests the id first.
  grade = userdata.GetOr("user.club.role", "Member");
  scudetti = TryParseInt(userdata.GetOr("user.club.scudetti")).ValueOr(0);
  championshipVanityExpiration = userdata.GetOr("user.club.championshipVanityExpiration");
}

void TeamUserData::UpdateGrade(TeamGrade newGrade) {
  // Picks the flags that share a bit with the new grade; one of value 0 can never pass. The names
  // are joined with ", ", which Grade() undoes by splitting at commas and trimming. If no flag
  // passes, the grade's own name is stored.
  const auto held = EnumValues<TeamGrade>().Where(
      [&](TeamGrade flag) { return static_cast<int>(flag) & static_cast<int>(newGrade); });
  grade = held.IsEmpty() ? EnumName(newGrade) : Join(", ", held);
}

// The empty id alone is enough for Grade() to report None.
void TeamUserData::Clear() { id = name = grade = ""; }

}  // namespace tresk::data
