#include "server/settlement/settlement.h"

#include <algorithm>

#include "rules/config/refund_rules.h"
#include "server/core/request_numbers.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"
#include "server/settlement/match_statistics.h"
#include "server/settlement/replay.h"

namespace tresk::server {
namespace {

constexpr size_t kMaxMatchIdLength = 128;
constexpr int kMaxTableMultiplier = 100;

/// The hours between two refunds that give something back, which the devices read too.
struct PrizeTimeouts {
  void Fields(Archive& field) { field("refundEndMatchFailed", refundEndMatchFailed); }
  void Validate() const {
    if (refundEndMatchFailed < 0) throw ConfigError("refundEndMatchFailed is negative");
  }

  double refundEndMatchFailed = 0;
};

/// A match as it is kept for one of its players. The answers are kept too, for a client that has
/// not received one and asks again.
struct KeptMatch {
  Stakes stakes;
  std::string startAnswer;
  std::string endAnswer;
  bool isRefunded = false;
  /// Absent for a match started before the server kept it.
  Optional<DateTime> startedAt;

  bool IsOpen() const { return endAnswer.empty() && !isRefunded; }
};

std::string MatchIdOf(const Json& request) {
  const std::string matchId = request["matchId"].StringOr("");
  if (matchId.empty() || matchId.size() > kMaxMatchIdLength) {
    throw BadRequest("matchId is not valid");
  }
  return matchId;
}

Optional<KeptMatch> FindMatch(Call& call, const std::string& matchId) {
  const auto row = call.Db().QueryRow(
      "SELECT stakes, start_answer, end_answer, refunded, started_at FROM played_matches"
      " WHERE user_id = ? AND match_id = ?",
      call.UserId(), matchId);
  if (!row) return {};
  return KeptMatch{FromJson<Stakes>((*row)[0].Text()), (*row)[1].Text(), (*row)[2].Text(),
                   (*row)[3].Int() != 0,
                   DateTime::TryParse((*row)[4].Text(), DateStyle::AssumeUniversal)};
}

/// The pushes of the first time may be lost along with its answer.
Json AnswerAgain(Call& call, const std::string& answer) {
  Player(call).PushAll();
  return Json::Parse(answer);
}

Json NewAnswer() { return Json::Object({{"EventData", nullptr}}); }

/// A table played at a multiplier costs and pays that many times.
void MultiplyStakes(Stakes& stakes) {
  for (auto* amounts : {&stakes.cost, &stakes.prizeForWin, &stakes.prizeForDraw}) {
    for (Amount& amount : *amounts) amount.value *= stakes.tableMultiplier;
  }
}

/// Takes all of the cost or, if the player cannot afford it, nothing.
bool TryCharge(Player& player, const List<Amount>& cost) {
  OrderedMap<std::string, int64_t> totals;
  for (const Amount& amount : cost) totals[amount.CurrencyId()] += amount.value;
  for (const auto& [currency, total] : totals) {
    if (!player.CanAfford(currency, total)) return false;
  }
  for (const auto& [currency, total] : totals) player.Add(currency, -total);
  return true;
}

Json StartMatch(Call& call, const Json& request) {
  const std::string matchId = MatchIdOf(request);
  if (const auto kept = FindMatch(call, matchId)) {
    return kept->IsOpen() ? AnswerAgain(call, kept->startAnswer)
                          : NewAnswer().Set("Confirm", false);
  }

  Stakes stakes = DrawStakes(call, request["matchConfigKey"].StringOr(""));
  // One id serves the training tables for two and for four.
  if (stakes.isTraining && request["players"].Count() == 4) stakes.players = 4;
  // Any other id is a match against bots, which a table that falls back to them plays too.
  const auto relayed = FindRelayedMatchOf(call, matchId, call.UserId());
  // The players of one match pay and are paid by the table that they searched for together.
  if (relayed && !relayed->matchCode.empty() &&
      relayed->matchCode != MatchmakingGroupOf(call, stakes.tableId)) {
    return NewAnswer().Set("Confirm", false);
  }
  stakes.isOnline = !stakes.isTraining && relayed;
  // A club challenge plays its own target and rules at the table, and is replayed by them.
  if (relayed && relayed->variant.IsObject()) {
    const Json& variant = relayed->variant;
    stakes.points = variant["points"].IntOr(stakes.points);
    stakes.napola = variant["napola"].BoolOr(stakes.napola);
    stakes.goldKing = variant["goldKing"].BoolOr(stakes.goldKing);
    stakes.aceTakesAll = variant["aceTakesAll"].BoolOr(stakes.aceTakesAll);
  }
  // An older client sends 0 for none.
  stakes.tableMultiplier =
      std::max<int>(1, static_cast<int>(WholeNumberIn(request["tableMultiplier"], "tableMultiplier",
                                                      0, kMaxTableMultiplier, 1)));
  for (const auto& price : call.Use<MatchHooks>().pricing) price(call, stakes);
  const MatchReport report{.matchId = matchId, .stakes = stakes, .request = request};
  for (const auto& admits : call.Use<MatchHooks>().admitting) {
    if (!admits(call, report)) return NewAnswer().Set("Confirm", false);
  }
  if (stakes.tableMultiplier != 1) {
    const auto& allowed = call.Use<MatchHooks>().multiplying;
    if (std::none_of(allowed.begin(), allowed.end(),
                     [&](const MatchHooks::Check& allows) { return allows(call, report); })) {
      return NewAnswer().Set("Confirm", false);
    }
    MultiplyStakes(stakes);
  }
  Player player(call);
  if (!TryCharge(player, stakes.cost)) return NewAnswer().Set("Confirm", false);
  player.AddToData("startMatches", 1);

  Json answer = NewAnswer().Set("Confirm", true);
  answer.Edit("Resp")
      .Set("ChosenBetMulti", stakes.betMultiplier)
      .Set("VideoMultiplierEnabled", false);
  for (const auto& hook : call.Use<MatchHooks>().started) hook(call, report, answer);
  answer.Set("userTransaction", player.Transaction());
  Json record = ToJsonValue(stakes);
  // A training match plays the target and the variants chosen on the device, which it does not
  // tell: its record leaves them out rather than hold others.
  if (stakes.isTraining) {
    for (const char* rule : {"points", "napola", "goldKing", "aceTakesAll"}) record.Remove(rule);
  }
  call.Db().Execute(
      "INSERT INTO played_matches(user_id, match_id, stakes, start_answer, started_at)"
      " VALUES(?, ?, ?, ?, ?)",
      call.UserId(), matchId, record.ToString(), answer.ToString(), call.Now().ToString("O"));
  return answer;
}

/// What the device says of a match that it played alone, which must at least follow from the
/// scores that it reports, as the rules decide a match.
MatchOutcome ClaimedOutcome(const Json& request) {
  const Json& result = request["matchResult"];
  const auto outcome = static_cast<MatchOutcome>(result["result"].IntOr(-1));
  if (outcome < MatchOutcome::Draw || outcome > MatchOutcome::Lost) {
    throw BadRequest("The match has no result");
  }
  const int team = result["teamId"].IntOr(-1);
  if (team != 0 && team != 1) throw BadRequest("The match has no team");
  const int64_t mine = result["matchScore"][team].Int64Or(0);
  const int64_t theirs = result["matchScore"][1 - team].Int64Or(0);
  // The target is left out: a device may play a table of its own making to another one.
  const bool follows = outcome == MatchOutcome::Draw  ? mine == theirs
                       : outcome == MatchOutcome::Won ? mine > theirs
                                                      : theirs > mine;
  if (!follows) throw BadRequest("The result does not follow from the scores");
  return outcome;
}

/// An online match is settled from what the server relayed, whatever its players report.
MatchOutcome OutcomeOf(Call& call, const Stakes& stakes, const std::string& matchId,
                       const Json& request) {
  if (!stakes.isOnline) return ClaimedOutcome(request);
  const MatchOutcome outcome = ReplayedOutcome(call, stakes, matchId);
  if (outcome != MatchOutcome::Unfinished) return outcome;
  // No move of another player's reached the device: it has gone on against bots, as in any bot
  // match, whatever reached the server after it had left.
  const auto relayed = FindRelayedMatchOf(call, matchId, call.UserId());
  if (relayed && !relayed->hadOthersMove) return ClaimedOutcome(request);
  throw Conflict("The match has not ended");
}

void Reward(Call& call, Player& player, const MatchReport& match) {
  const auto& rules = call.Config<MatchRules>();
  const Stakes& stakes = match.stakes;
  const auto& experience =
      stakes.isTraining ? rules.trainingExperience : rules.multiplayerExperience;
  if (match.outcome == MatchOutcome::Won) {
    PayAmounts(player, stakes.prizeForWin);
    player.AddExperience(experience.won);
    if (!stakes.isTraining) {
      player.AddToData("unlockActions.wins." + stakes.material, 1);
      // A table opens with wins in its own mode: "wins2.", "wins4." or "winsS." and the material.
      const char* mode = stakes.isTreskone ? "S" : stakes.players == 4 ? "4" : "2";
      player.AddToData(Format("unlockActions.wins{0}.{1}", mode, stakes.material), 1);
    }
  } else if (match.outcome == MatchOutcome::Draw) {
    PayAmounts(player, stakes.prizeForDraw);
    player.AddExperience(experience.drawn);
  } else {
    player.AddExperience(experience.lost);
  }
}

Json EndMatch(Call& call, const Json& request) {
  const std::string matchId = MatchIdOf(request);
  const auto kept = FindMatch(call, matchId);
  if (!kept) throw NotFound("The match was never started");
  if (kept->isRefunded) throw Conflict("The match has been refunded");
  if (!kept->IsOpen()) return AnswerAgain(call, kept->endAnswer);

  const MatchReport report{matchId, kept->stakes, OutcomeOf(call, kept->stakes, matchId, request),
                           request};
  Player player(call);
  Reward(call, player, report);
  player.AddToData("endMatches", 1);
  CountInStatistics(player, report);

  Json answer = NewAnswer();
  for (const auto& hook : call.Use<MatchHooks>().ended) hook(call, report, answer);
  answer.Set("userTransaction", player.Transaction());
  call.Db().Execute("UPDATE played_matches SET end_answer = ? WHERE user_id = ? AND match_id = ?",
                    answer.ToString(), call.UserId(), matchId);
  return answer;
}

/// Whether the player may have a match refunded now, as the device offers one: the configured
/// hours after the last refund that gave something back, and within days of the match's start.
bool RefundAllowed(Call& call, const Player& player, const KeptMatch& match) {
  const DateTime now = call.Now();
  if (match.startedAt && match.startedAt->AddDays(rules::kRefundDaysOnOffer) < now) return false;
  const auto last = DateTime::TryParse(player.Data("lastRefundTable"), DateStyle::AssumeUniversal);
  return !last || now >= last->AddHours(call.Config<PrizeTimeouts>().refundEndMatchFailed);
}

/// Whether the player's table of an online match was dealt and played: he sent a move, or was
/// relayed one.
bool PlayedOnline(Call& call, const std::string& matchId) {
  const auto relayed = FindRelayedMatchOf(call, matchId, call.UserId());
  return relayed && (relayed->hadOthersMove || relayed->hasMoved);
}

/// Whether a call-off has given a stake back within the hours between refunds. A match against
/// bots is played on the device alone, so the server cannot tell one that was played from a start
/// whose answer was lost: one such call-off comes back for nothing in those hours, as a start's
/// answer is seldom lost twice in them, and any other is a refund.
bool CalledOffLately(Call& call) {
  const auto last = DateTime::TryParse(
      call.Db()
          .QueryValue("SELECT MAX(called_off_at) FROM played_matches WHERE user_id = ?",
                      call.UserId())
          .Text(),
      DateStyle::AssumeUniversal);
  return last && call.Now() < last->AddHours(call.Config<PrizeTimeouts>().refundEndMatchFailed);
}

// With nothing to give back it still succeeds, so that the device stops offering the refund. A
// device that gave up waiting on a start calls it off with this, saying `calledOff`: a start not
// yet come is kept as refunded, so that when it comes it is refused and charges nothing, and the
// last refund, which spaces the refunds that the player asks for, stays where it was. A refund
// asked again, as by a device whose answer was lost, is told what it gave back, and pays nothing
// more. One that the spacing does not allow, as a call-off of a match that was played or one after
// another in the hours between refunds, gives nothing back and changes nothing, as the device
// already shows a match that the server ended.
Json ConsumeRefund(Call& call, const Json& request) {
  const std::string matchId = MatchIdOf(request);
  const auto kept = FindMatch(call, matchId);
  Player player(call);
  List<Amount> prizes;
  if (!kept) {
    call.Db().Execute(
        "INSERT INTO played_matches(user_id, match_id, stakes, start_answer, refunded)"
        " VALUES(?, ?, ?, '', 1)",
        call.UserId(), matchId, ToJsonValue(Stakes{}).ToString());
  } else if (kept->isRefunded) {
    player.PushAll();
    return Json::Object(
        {{"userTransaction", player.Transaction()}, {"prizes", ToJsonValue(kept->stakes.cost)}});
  }
  // One that has ended is settled by its end, and gives nothing back.
  const bool hasEnded = kept && kept->stakes.isOnline &&
                        ReplayedOutcome(call, kept->stakes, matchId) != MatchOutcome::Unfinished;
  if (kept && kept->IsOpen() && !hasEnded) {
    const bool calledOff = request["calledOff"].BoolOr(false) && !PlayedOnline(call, matchId) &&
                           !CalledOffLately(call);
    if (!calledOff && !RefundAllowed(call, player, *kept)) {
      // The device may not know of the refund that puts this one off, as one of another game.
      player.PushAll();
      return Json::Object({{"userTransaction", player.Transaction()}, {"prizes", Json::Array()}});
    }
    prizes = kept->stakes.cost;
    PayAmounts(player, prizes);
    call.Db().Execute("UPDATE played_matches SET refunded = 1 WHERE user_id = ? AND match_id = ?",
                      call.UserId(), matchId);
    const MatchReport report{.matchId = matchId, .stakes = kept->stakes, .request = request};
    Json told;
    for (const auto& hook : call.Use<MatchHooks>().refunded) hook(call, report, told);
    // A refund that gave nothing back puts off no other.
    const bool gaveBack = !prizes.IsEmpty() || !told.IsNull();
    if (gaveBack && calledOff) {
      call.Db().Execute(
          "UPDATE played_matches SET called_off_at = ? WHERE user_id = ? AND match_id = ?",
          call.Now().ToString("O"), call.UserId(), matchId);
    } else if (gaveBack) {
      player.SetData("lastRefundTable", call.Now().ToString("O"));
    }
  }
  return Json::Object({{"userTransaction", player.Transaction()}, {"prizes", ToJsonValue(prizes)}});
}

}  // namespace

void InstallSettlement(ServerBuilder& server) {
  server.Schema("settlement", {R"(
    CREATE TABLE played_matches(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      match_id TEXT NOT NULL,
      stakes TEXT NOT NULL,
      start_answer TEXT NOT NULL,
      end_answer TEXT,
      refunded INTEGER NOT NULL DEFAULT 0,
      PRIMARY KEY(user_id, match_id)))",
                               "ALTER TABLE played_matches ADD COLUMN started_at TEXT",
                               "ALTER TABLE played_matches ADD COLUMN called_off_at TEXT"});
  server.Config<MatchRules>("matchRules");
  server.Config<PrizeTimeouts>("prizeTimeouts");
  server.OnStart(CheckTables);
  server.Rpc("StartMatch", StartMatch);
  server.Rpc("EndMatch", EndMatch);
  server.Rpc("RefundTable_consume", ConsumeRefund);
}

}  // namespace tresk::server
