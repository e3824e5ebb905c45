/*
 * Hooks the start and the end of a match, and carries the offer between them in a row of
 * video_multiplied_matches. Grant runs once StartMatch has charged the stake and stores the
 * table's multipliers as they stand then, so a configuration changed during the match does not
 * alter the offer. PayMore runs after EndMatch has paid the ordinary prize, and adds only the
 * difference.
 */
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"
#include "server/rewarded_videos/rewarded_videos.h"
#include "server/settlement/settlement.h"
#include "server/settlement/stakes.h"

// A video watched before a match multiplies what it pays: granted at the start, every so many
// matches, at a table that has multipliers, and paid once at its end.
namespace tresk::server {
namespace {

struct MatchVideoMultiplierSettings {
  void Fields(Archive& field) { field("frequency", frequency); }
  int frequency = 0;
};

struct TableMultiplier {
  void Fields(Archive& field) {
    field("type", type);
    field("value", value);
  }
  std::string type;
  double value = 1;
};

double FactorFor(const List<TableMultiplier>& multipliers, const std::string& currency) {
  for (const auto& multiplier : multipliers) {
    if (EqualsIgnoreCase(multiplier.type, currency)) return multiplier.value;
  }
  return 1;
}

/// As the end screen shows it: coins in whole hundreds, tokens in whole ones.
int64_t Multiplied(const Amount& amount, double factor) {
  // 250 coins at 1.5 make 375, or 3.75 hundreds, which come to 400.
  const double value = static_cast<double>(amount.value) * factor;
  return EqualsIgnoreCase(amount.type, "Coins") ? RoundToInt64(value / 100) * 100
                                                : RoundToInt64(value);
}

void Grant(Call& call, const MatchReport& match, Json& answer) {
  if (!match.request["enableVideoMultiplier"].BoolOr(false)) return;
  if (!answer["Confirm"].BoolOr(false)) return;
  const int frequency = call.Config<MatchVideoMultiplierSettings>().frequency;
  const ConfigObject* table = call.Configs().Find("table", match.stakes.tableId);
  // A frequency of 0, the default, turns the offer off and must not reach the remainder below.
  if (frequency <= 0 || !table || !table->content["videoMultipliers"].IsArray()) return;
  // The match just started is counted already; the offer came before it.
  const int64_t before = Player(call).DataInt("startMatches") - 1;
  // With a frequency of 3 the offer comes when before is 0, 3 or 6: at the first, fourth and
  // seventh match.
  if (before < 0 || before % frequency != 0) return;
  answer.Edit("Resp").Set("VideoMultiplierEnabled", true);
  call.Db().Execute(
      "INSERT OR IGNORE INTO video_multiplied_matches(user_id, match_id, multipliers) "
      "VALUES(?, ?, ?)",
      call.UserId(), match.matchId, table->content["videoMultipliers"].ToString());
}

void PayMore(Call& call, const MatchReport& match, Json&) {
  const auto row = call.Db().QueryRow(
      "SELECT multipliers FROM video_multiplied_matches WHERE user_id = ? AND match_id = ?",
      call.UserId(), match.matchId);
  if (!row) return;
  // The row goes before the outcome is looked at, so a lost or drawn match uses up the offer too.
  call.Db().Execute("DELETE FROM video_multiplied_matches WHERE user_id = ? AND match_id = ?",
                    call.UserId(), match.matchId);
  if (match.outcome != MatchOutcome::Won) return;
  const auto multipliers = FromJson<List<TableMultiplier>>((*row)[0].Text());
  Player player(call);
  // These stakes were kept with the table's own multiplier applied, so the video's factor comes on
  // top of it.
  for (const Amount& prize : match.stakes.prizeForWin) {
    // Reward has already paid prize.value, so 400 for a prize of 250 adds 150. Rounding can also
    // end below the prize, as 130 coins at 1 come to 100, and then nothing is taken back.
    const int64_t more = Multiplied(prize, FactorFor(multipliers, prize.type)) - prize.value;
    if (more > 0) player.Add(prize.CurrencyId(), more);
  }
}

}  // namespace

void InstallVideoMultiplier(ServerBuilder& server) {
  server.Config<MatchVideoMultiplierSettings>("matchVideoMultiplier");
  server.Schema("video_multiplier", {R"(
    CREATE TABLE video_multiplied_matches(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      match_id TEXT NOT NULL,
      multipliers TEXT NOT NULL,
      PRIMARY KEY(user_id, match_id))
  )"});
  server.Use<MatchHooks>().started.push_back(Grant);
  server.Use<MatchHooks>().ended.push_back(PayMore);
}

}  // namespace tresk::server
