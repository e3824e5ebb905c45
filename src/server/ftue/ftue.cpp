#include "server/ftue/ftue.h"

#include "platform/base/archive.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"
#include "server/rewards/rewards.h"

namespace tresk::server {
namespace {

constexpr size_t kMaxStepLength = 64;
// A player has a few dozen steps; this only keeps a client from filling the table.
constexpr int64_t kMaxSteps = 500;
constexpr size_t kMaxStepsAtOnce = 50;
constexpr int64_t kMaxFlowStep = 100;
constexpr std::string_view kSkipReward = "tutorialSkipped";

struct Prize {
  void Fields(Archive& field) {
    field("coins", coins);
    field("tokens", tokens);
  }

  int64_t coins = 0;
  int64_t tokens = 0;
};

struct TutorialPrizes {
  void Fields(Archive& field) {
    field("tutorial_completed_01", first);
    field("tutorial_completed_02", second);
    field("tutorial_completed_03", third);
  }

  /// The welcome gift of the player who skips the tutorials: what the three of them pay, which
  /// is also the pot that the first match's table shows.
  Prize Total() const {
    return {.coins = first.coins + second.coins + third.coins,
            .tokens = first.tokens + second.tokens + third.tokens};
  }

  Prize first, second, third;
};

struct TutorialSettings {
  void Fields(Archive& field) {
    field("prizes", prizes);
    field("skipPrizes", skipPrizes);
  }

  TutorialPrizes prizes;
  Prize skipPrizes;
};

std::string CheckedStep(const Json& id) {
  const std::string step = id.StringOr("");
  if (step.empty() || step.size() > kMaxStepLength) throw BadRequest("stepId is not valid");
  return step;
}

List<std::string> StoredSteps(Call& call) {
  return call.Db()
      .Query("SELECT step_id FROM ftue_steps WHERE user_id = ? ORDER BY rowid", call.UserId())
      .Select([](const Row& row) { return row[0].Text(); });
}

void AddSteps(Call& call, const List<std::string>& steps) {
  const int64_t stored =
      call.Db()
          .QueryValue("SELECT COUNT(*) FROM ftue_steps WHERE user_id = ?", call.UserId())
          .Int();
  if (stored + steps.Count() > kMaxSteps) throw Conflict("Too many first-run steps");
  for (const auto& step : steps) {
    call.Db().Execute("INSERT OR IGNORE INTO ftue_steps(user_id, step_id) VALUES(?, ?)",
                      call.UserId(), step);
  }
}

Json GetFtueUser(Call& call) {
  return Json::Object({{"ftueSteps", ToJsonValue(StoredSteps(call))}});
}

Json SetFtueStep(Call& call, const Json& request) {
  AddSteps(call, {CheckedStep(request["stepId"])});
  return Json::Object({{"result", true}});
}

Json SetMultipleFtueStep(Call& call, const Json& request) {
  const Json& given = request["steps"];
  if (!given.IsArray() || given.Count() > static_cast<int>(kMaxStepsAtOnce)) {
    throw BadRequest("steps is not valid");
  }
  List<std::string> steps;
  for (const Json& step : given.Items()) steps.Add(CheckedStep(step));
  AddSteps(call, steps);
  return Json::Object({{"result", true}});
}

/// The pushed user data carries the step, so the answer needs nothing of its own.
Json SetFlowStep(Call& call, const Json& request) {
  const int64_t step = request["step"].Int64Or(-1);
  if (step < 0 || step > kMaxFlowStep) throw BadRequest("step is not valid");
  Player player(call);
  player.SetData("flowStep", ToText(step));
  return Json::Object({{"userTransaction", player.Transaction()}});
}

void Pay(Player& player, const Prize& prize) {
  if (prize.coins > 0) player.Add("coins", prize.coins);
  if (prize.tokens > 0) player.Add("tokens", prize.tokens);
}

Json PrizeList(const Prize& prize) {
  Json prizes = Json::Array();
  if (prize.coins > 0) prizes.Add(Json::Object({{"type", "Coins"}, {"value", prize.coins}}));
  if (prize.tokens > 0) prizes.Add(Json::Object({{"type", "Tokens"}, {"value", prize.tokens}}));
  return prizes;
}

/// The first run pays one of its two roads, the first that the player takes: the three
/// tutorials, whose rewards add up, or the welcome gift of the first match, which pays as much.
/// The skip ends either road early and pays once, unless that road has already paid its end;
/// after it neither pays any more.
constexpr std::string_view kTutorialRewards[] = {"tutorial_completed_01", "tutorial_completed_02",
                                                 "tutorial_completed_03"};
constexpr std::string_view kWelcomeGift = "tutorial_completed_2023";

bool TookATutorialReward(Player& player) {
  for (const auto reward : kTutorialRewards) {
    if (player.Reward(reward) > 0) return true;
  }
  return false;
}

bool MaySkip(Player& player) {
  return player.Reward(kSkipReward) == 0 && player.Reward(kWelcomeGift) == 0 &&
         player.Reward(kTutorialRewards[2]) == 0;
}

bool MayTakeTutorialReward(Player& player) {
  return player.Reward(kSkipReward) == 0 && player.Reward(kWelcomeGift) == 0;
}

bool MayTakeWelcomeGift(Player& player) {
  return player.Reward(kSkipReward) == 0 && !TookATutorialReward(player);
}

/// A repeat, as after a lost answer, answers as the first did and pays nothing; so does a skip
/// at the end of a road that has paid.
Json Skip(Call& call) {
  Player player(call);
  const bool first = MaySkip(player);
  const Prize prize = first ? call.Config<TutorialSettings>().skipPrizes : Prize{};
  if (first) {
    player.AddReward(kSkipReward);
    Pay(player, prize);
  }
  return Json::Object({{"userTransaction", player.Transaction()},
                       {"result", true},
                       {"prizes", ToJsonValue(prize)}});
}

Redemption RedeemOnce(Call& call, bool (*mayTake)(Player&), std::string_view rewardId,
                      const Prize& prize, bool withPrizeList) {
  Player player(call);
  if (player.Reward(rewardId) > 0 || !mayTake(player)) return {};
  player.AddReward(rewardId);
  Pay(player, prize);
  const Json prizes = PrizeList(prize);
  return {.redeemed = true, .data = withPrizeList ? Json::Object({{"prizes", prizes}}) : prizes};
}

Redemption RedeemTutorialReward(Call& call, const Json& data) {
  const auto& prizes = call.Config<TutorialSettings>().prizes;
  const std::string id = data.StringOr("");
  const Prize* prize = id == "tutorial_completed_01"   ? &prizes.first
                       : id == "tutorial_completed_02" ? &prizes.second
                       : id == "tutorial_completed_03" ? &prizes.third
                                                       : nullptr;
  if (!prize) throw BadRequest("No such tutorial");
  return RedeemOnce(call, MayTakeTutorialReward, id, *prize, true);
}

Redemption RedeemTutorial2023Reward(Call& call, const Json&) {
  return RedeemOnce(call, MayTakeWelcomeGift, kWelcomeGift,
                    call.Config<TutorialSettings>().prizes.Total(), false);
}

}  // namespace

void InstallFtue(ServerBuilder& server) {
  server.Schema("ftue", {R"(
    CREATE TABLE ftue_steps(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      step_id TEXT NOT NULL,
      PRIMARY KEY(user_id, step_id)))"});
  server.Config<TutorialSettings>("tutorialConfig");
  server.Rpc("Ftue_GetFtueUser", GetFtueUser);
  server.Rpc("Ftue_SetFtueStep", SetFtueStep);
  server.Rpc("Ftue_SetMultipleFtueStep", SetMultipleFtueStep);
  server.Rpc("Tutorial_SetFlowStep", SetFlowStep);
  server.Rpc("Tutorial_Skip", Skip);
  auto& kinds = server.Use<RewardKinds>().handlers;
  kinds.Add("TutorialReward", RedeemTutorialReward);
  kinds.Add("Tutorial2023Reward", RedeemTutorial2023Reward);
}

}  // namespace tresk::server
