/*
 * Supplies the parts of a club war round: the clubs that meet, the names and emblems of the bot
 * clubs, and a club's history afterwards. Names and emblems come by plain arithmetic from a seed
 * or figure and a bot's number, so the same input gives the same bot without any random state.
 * WarHistory gathers clubs through AddTeam until EndWar closes their war, and ToJson lists only
 * closed wars.
 */
#include "server/club_wars/war_rounds.h"

#include <algorithm>
#include <iterator>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "server/bots/score_curves.h"
#include "server/calendar/calendar.h"
#include "server/clubs/club_store.h"
#include "server/competitions/championship/championship.h"

namespace tresk::server {

TimeSpan OffsetOrZero(std::string_view text) {
  return calendar::ParseOffset(text).ValueOr(TimeSpan());
}

std::string NewRoundId(std::string_view instanceId, std::string_view suffix) {
  return Format("{0}.{1}", Replace(instanceId, "_", "-"), suffix);
}

int DivisionLevelOf(Call& call, std::string_view clubId) {
  const auto club = ClubStore(call).Find(clubId);
  // A club that is not found also gets 0, and so compares equal to clubs without a division.
  return club ? divisions::LevelOf(call, *club) : 0;
}

/// A club that only its house host belongs to has nobody to fight for it: a bot club, which
/// plays, takes its place.
bool HasPlayers(Call& call, std::string_view clubId) {
  for (const auto& member : ClubStore(call).Members(clubId)) {
    if (!std::string_view(member.userId).starts_with(kClubHostPrefix)) return true;
  }
  return false;
}

List<std::string> DivisionMates(Call& call, const std::string& clubId,
                                const List<std::string>& candidates, int size) {
  const int division = DivisionLevelOf(call, clubId);
  // The club itself comes first, whatever the size. Nothing below drops duplicates, so the
  // candidates must be distinct and leave clubId out.
  List<std::string> clubs{clubId};
  for (const auto& candidate : candidates) {
    if (clubs.Count() >= size) break;
    if (DivisionLevelOf(call, candidate) == division && HasPlayers(call, candidate)) {
      clubs.Add(candidate);
    }
  }
  return clubs;
}

std::string BotClubName(const List<std::string>& names, int64_t seed, int number,
                        std::string fallback) {
  if (names.IsEmpty()) return fallback;
  const int64_t count = names.Count();
  // The double modulo keeps the index in range even for a negative seed. With 3 names and seed 7,
  // bots 0, 1 and 2 take names 1, 2 and 0; bot 3 returns to name 1 and, being on lap 1, has "2"
  // put after it.
  const std::string& name = names[static_cast<int>((((seed + number) % count) + count) % count)];
  const int64_t lap = number / count;
  return lap == 0 ? name : Format("{0} {1}", name, lap + 1);
}

std::string BotClubId(std::string_view roundId, int number) {
  return Format("bot-{0}-{1}", roundId, number);
}

Json BotClubLogo(int64_t figure) {
  // Names of the game's emblem catalogue, whose other names it draws as its default emblem.
  static constexpr const char* kShapes[] = {"shield",  "round",  "diamond", "banner",
                                            "hexagon", "square", "heart",   "crest"};
  static constexpr const char* kSymbols[] = {"coppe", "denari", "spade", "bastoni",
                                             "crown", "star",   "tower", "sun",
                                             "moon",  "anchor", "lily",  "heart"};
  static constexpr const char* kGrounds[] = {"green",  "red",  "blue",   "black",
                                             "purple", "teal", "walnut", "orange"};
  static constexpr const char* kInks[] = {"gold", "cream"};
  // Shapes and grounds repeat every 8 figures, symbols every 12 and inks every 2, so a whole
  // emblem repeats only every 24. Figures 1 and 9 share shape, ground and ink but differ in
  // symbol. A change in a table's length can change this cycle, which kFigures below must equal.
  const auto pick = [figure](const auto& names) {
    const auto count = static_cast<int64_t>(std::size(names));
    return names[((figure % count) + count) % count];
  };
  return Json::Object({{"bgSprite", pick(kShapes)},
                       {"fgSprite", pick(kSymbols)},
                       {"bgColor", pick(kGrounds)},
                       {"fgColor", pick(kInks)}});
}

namespace {

bool SameEmblem(const Json& a, const Json& b) {
  for (const char* part : {"bgSprite", "fgSprite", "bgColor", "fgColor"}) {
    if (a[part].StringOr("") != b[part].StringOr("")) return false;
  }
  return true;
}

}  // namespace

Json BotClubLogo(int64_t figure, const List<Json>& worn) {
  constexpr int kFigures = 24;
  // Going further than one cycle would only meet the same emblems again. When all of them are
  // worn, the figure's own is used after all.
  for (int step = 0; step < kFigures; ++step) {
    Json logo = BotClubLogo(figure + step);
    if (!worn.Any([&](const Json& other) { return SameEmblem(logo, other); })) return logo;
  }
  return BotClubLogo(figure);
}

int64_t BotSeedOf(std::string_view roundId) {
  // Keeping 31 bits makes the seed non-negative and leaves ample room for adding a bot's number in
  // 64 bits.
  return static_cast<int64_t>(SeedOfText(roundId) & 0x7fffffff);
}

void WarHistory::AddTeam(const Team& team) {
  teams_.Add(
      Json::Object({{"clubId", team.clubId},
                    {"rank", team.rank},
                    {"score", team.score},
                    {"teamData", Json::Object({{"id", team.bot ? std::string_view() : team.clubId},
                                               {"name", team.name},
                                               {"logo", team.logo}})}}));
  if (team.clubId != clubId_) return;
  // The first war sets both scores outright: measured against the initial 0, the worst score could
  // never rise above 0.
  best_ = total_ == 0 ? team.score : std::max(best_, team.score);
  worst_ = total_ == 0 ? team.score : std::min(worst_, team.score);
  ++total_;
  if (team.won) ++wins_;
}

void WarHistory::EndWar(DateTime start, DateTime end) {
  wars_.Add(Json::Object(
      {{"start", start.ToString("O")}, {"end", end.ToString("O")}, {"teams", teams_}}));
  // Without this the next war would list the clubs of this one too.
  teams_ = Json::Array();
}

Json WarHistory::ToJson() const {
  return Json::Object(
      {{"history", Json::Object({{"wars", wars_},
                                 {"stats", Json::Object({{"bestScore", best_},
                                                         {"worstScore", worst_},
                                                         {"totalWars", total_},
                                                         {"totalWins", wins_}})}})}});
}

}  // namespace tresk::server
