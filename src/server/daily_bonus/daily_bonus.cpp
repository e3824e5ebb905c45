#include "server/daily_bonus/daily_bonus.h"

#include "platform/base/text.h"
#include "server/core/request_numbers.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"
#include "server/settlement/stakes.h"

namespace tresk::server {
namespace {

/// The moment of the last claim; the day claimed then, from 0 (-1 before any); and whether that
/// claim's video has paid.
constexpr std::string_view kLastClaim = "dailyBonus.lastClaim";
constexpr std::string_view kDay = "dailyBonus.day";
constexpr std::string_view kVideoPaid = "dailyBonus.videoPaid";
constexpr int64_t kMostCycleVersion = 1'000'000;

struct DayPrize {
  void Fields(Archive& field) {
    field("currencies", currencies);
    field("box", box);
    field("video", video);
  }

  List<Amount> currencies;
  bool box = false;
  /// The multiplier that a video applies; 1 or less offers no video.
  int video = 1;
};

struct DailyBonusSettings {
  void Fields(Archive& field) {
    field("cycleVersion", cycleVersion);
    field("days", days);
    field("secondsForVideo", secondsForVideo);
  }

  void Validate() const {
    if (days.empty()) throw FormatError("The daily bonus has no days");
    for (const DayPrize& day : days) {
      if (day.currencies.empty()) throw FormatError("A day of the daily bonus has no prize");
      if (day.video > 10) throw FormatError("A daily bonus's video multiplies by 10 at most");
      for (const Amount& amount : day.currencies) {
        if (amount.value <= 0) throw FormatError("A daily bonus's prize is not positive");
      }
    }
  }

  int cycleVersion = 1;
  List<DayPrize> days;
  /// No video is shorter, so a video's answer that comes sooner after the claim was not watched.
  int secondsForVideo = 5;
};

/// The player's cycle, as of now.
struct Cycle {
  DateTime lastClaim;
  /// Today's index in the cycle, and the days of it already claimed.
  int today = 0;
  int claimedUpTo = -1;
  bool claimedToday = false;
  bool videoPaid = false;
};

Cycle CycleOf(Call& call, const Player& player) {
  const int count = call.Config<DailyBonusSettings>().days.Count();
  Cycle cycle;
  cycle.lastClaim = DateTime::TryParse(player.Data(kLastClaim), DateStyle::AssumeUniversal)
                        .ValueOr(DateTime::MinValue());
  const int64_t claimed = player.DataInt(kDay);
  const bool known = cycle.lastClaim != DateTime::MinValue() && claimed >= 0 && claimed < count;
  if (!known) return cycle;
  const DateTime today = call.Now().Date();
  const DateTime claimDay = cycle.lastClaim.Date();
  if (claimDay >= today) {
    cycle.today = static_cast<int>(claimed);
    cycle.claimedUpTo = cycle.today;
    cycle.claimedToday = true;
    cycle.videoPaid = player.Data(kVideoPaid) == "true";
  } else if (claimDay.AddDays(1) == today && claimed + 1 < count) {
    // Yesterday's claim: the cycle goes on. After its last day, or a missed day, it starts again.
    cycle.today = static_cast<int>(claimed) + 1;
    cycle.claimedUpTo = static_cast<int>(claimed);
  }
  return cycle;
}

/// What a video adds to a prize: the prize again, times its multiplier less one.
List<Amount> VideoExtra(const DayPrize& prize) {
  List<Amount> extra;
  if (prize.video <= 1) return extra;
  for (const Amount& amount : prize.currencies) {
    extra.Add({.type = amount.type, .value = amount.value * (prize.video - 1)});
  }
  return extra;
}

/// The `DailyBonus` record that the game reads.
Json Describe(Call& call, const Cycle& cycle) {
  const auto& settings = call.Config<DailyBonusSettings>();
  Json opened = Json::Array();
  for (int day = 0; day <= cycle.claimedUpTo; ++day) opened.Add(day);
  Json prizes = Json::Array();
  for (const DayPrize& prize : settings.days) prizes.Add(ToJsonValue(prize));
  const bool videoDue = cycle.claimedToday && !cycle.videoPaid;
  const List<Amount> videoPrize =
      videoDue ? VideoExtra(settings.days[cycle.today]) : List<Amount>{};
  const bool claimed = cycle.lastClaim != DateTime::MinValue();
  return Json::Object({{"currentDay", cycle.today},
                       {"openedDays", opened},
                       {"lastOpen", claimed ? cycle.lastClaim.ToString("O") : std::string()},
                       {"lastUpdate", call.Now().ToString("O")},
                       {"videoPrize", ToJsonValue(videoPrize)},
                       {"completed", -1},
                       {"currentPrizes", prizes},
                       {"cycleVersion", settings.cycleVersion}});
}

Json Load(Call& call, const Json& request) {
  WholeNumberIn(request["cycleVersion"], "cycleVersion", 0, kMostCycleVersion, 0);
  Player player(call);
  return Json::Object(
      {{"UserDelta", player.Record()}, {"dailyBonus", Describe(call, CycleOf(call, player))}});
}

/// Today's prize, once a UTC day; a repeat is refused, so a claim whose answer was lost pays once.
Json Claim(Call& call) {
  Player player(call);
  Cycle cycle = CycleOf(call, player);
  if (cycle.claimedToday) throw Conflict("Today's prize is claimed");
  PayAmounts(player, call.Config<DailyBonusSettings>().days[cycle.today].currencies);
  player.SetData(kLastClaim, call.Now().ToString("O"));
  player.SetData(kDay, ToText(cycle.today));
  player.SetData(kVideoPaid, "false");
  cycle = CycleOf(call, player);
  return Json::Object(
      {{"userTransaction", player.Transaction()}, {"dailyBonus", Describe(call, cycle)}});
}

/// Multiplies today's claimed prize once, and only as long after the claim as a video lasts.
Json Video(Call& call) {
  const auto& settings = call.Config<DailyBonusSettings>();
  Player player(call);
  Cycle cycle = CycleOf(call, player);
  if (!cycle.claimedToday) throw Conflict("Today's prize is not claimed");
  if (cycle.videoPaid) throw Conflict("Today's video has paid");
  const List<Amount> extra = VideoExtra(settings.days[cycle.today]);
  if (extra.empty()) throw Conflict("Today's prize has no video");
  if (call.Now() < cycle.lastClaim.AddSeconds(settings.secondsForVideo)) {
    throw Conflict("Too soon after the claim for a video");
  }
  PayAmounts(player, extra);
  player.SetData(kVideoPaid, "true");
  cycle.videoPaid = true;
  return Json::Object(
      {{"userTransaction", player.Transaction()}, {"dailyBonus", Describe(call, cycle)}});
}

}  // namespace

void InstallDailyBonus(ServerBuilder& server) {
  server.Config<DailyBonusSettings>("dailyBonus");
  server.Rpc("DailyBonus_Load", Load);
  server.Rpc("DailyBonus_Claim", Claim);
  server.Rpc("DailyBonus_Video", Video);
}

}  // namespace tresk::server
