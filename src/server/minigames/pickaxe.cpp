/*
 * Runs the dig event: a handler builds a Visit, which finds the round shown now and loads the
 * player's Dig from its JSON row, or deals one on the first visit. The minerals' places are not
 * stored: Place works them out again from the seed, the step's index and the configuration, and
 * the row keeps the broken cells and the redeemed chests. Handlers check first, then change the
 * dig and the balance, and end with Save, without which the change to the dig is lost. Steps go in
 * order, the current one being the first whose chest is not redeemed.
 */
#include "server/minigames/pickaxe.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/random.h"
#include "server/calendar/calendar.h"
#include "server/core/request_numbers.h"
#include "server/core/server_builder.h"
#include "server/minigames/minigames.h"
#include "server/players/player.h"
#include "server/rewards/rewards.h"
#include "server/settlement/settlement.h"
#include "server/settlement/stakes.h"

namespace tresk::server {
namespace {

// The calendar's type of event; kPickaxes has the same text but names the currency that a break
// costs.
constexpr std::string_view kEventType = "pickaxe";
constexpr std::string_view kPickaxes = "pickaxe";
constexpr int kMaxGrid = 12;
// Random origins tried for a mineral before Place scans the grid in order.
constexpr int kPlacementTries = 64;

// The codes of a refused dig; the answer says `success` false and nothing is spent.
enum RefusalCode { kNoEvent = 1, kStepClosed, kOutside, kAlreadyBroken, kNoPickaxes, kNotYet };

struct PickaxeSchedule : calendar::Schedule {};

/// A kind of mineral of the published "pickaxe": its size on the grid.
struct MineralKind {
  void Fields(Archive& field) {
    field("id", id);
    field("width", width);
    field("height", height);
  }
  std::string id;
  int width = 1;
  int height = 1;
};

struct VideoRule {
  void Fields(Archive& field) {
    field("videoPicksReward", videoPicksReward);
    field("videoMatchesRequired", videoMatchesRequired);
  }
  int videoPicksReward = 0;
  int videoMatchesRequired = 0;
};

/// What the server reads of one published "pickaxe": the kinds and each step's video.
struct PublishedPickaxe {
  void Fields(Archive& field) {
    field("steps", steps);
    field("minerals", minerals);
  }
  // The first kind with the id wins, and an unknown id gives null, which Place turns into a
  // ConfigError.
  const MineralKind* Kind(std::string_view id) const {
    for (const MineralKind& kind : minerals) {
      if (kind.id == id) return &kind;
    }
    return nullptr;
  }

  List<VideoRule> steps;
  List<MineralKind> minerals;
};
// Two types with the same fields, so that Config can tell the two published variants apart by
// type; Published chooses between them.
struct NewUsersPickaxe : PublishedPickaxe {};
struct OldUsersPickaxe : PublishedPickaxe {};

struct GridSize {
  void Fields(Archive& field) {
    field("x", x);
    field("y", y);
  }
  int x = 0;
  int y = 0;
};

/// One step as the server deals it: its grid, the kinds hidden under it, its chest, and the day
/// of the event from which it can be dug (0 the first).
struct StepRule {
  void Fields(Archive& field) {
    field("gridDimension", gridDimension);
    field("minerals", minerals);
    field("chestPrizes", chestPrizes);
    field("startDay", startDay);
  }
  GridSize gridDimension;
  List<std::string> minerals;
  List<Amount> chestPrizes;
  int startDay = 0;
};

struct StepRules {
  void Fields(Archive& field) { field("steps", steps); }
  List<StepRule> steps;
};

/// The server-only "pickaxeRules": the steps of each kind of player, and the pickaxes of play.
struct PickaxeRules {
  void Fields(Archive& field) {
    field("newUsers", newUsers);
    field("oldUsers", oldUsers);
    field("startingPickaxes", startingPickaxes);
    field("matchesPerPickaxe", matchesPerPickaxe);
  }
  // Keeps out values that later code relies on: CountMatch divides by matchesPerPickaxe, and a
  // step needs a grid and something to find. Whether the minerals fit is left to CheckSteps, since
  // their sizes come from the published configuration and not from these rules.
  void Validate() const {
    if (newUsers.steps.IsEmpty() || oldUsers.steps.IsEmpty()) throw FormatError("No steps");
    if (startingPickaxes < 0 || matchesPerPickaxe <= 0) throw FormatError("No pickaxes to earn");
    for (const StepRules* rules : {&newUsers, &oldUsers}) {
      for (const StepRule& step : rules->steps) {
        const auto& grid = step.gridDimension;
        if (grid.x <= 0 || grid.y <= 0 || grid.x > kMaxGrid || grid.y > kMaxGrid) {
          throw FormatError("A step's grid is out of bounds");
        }
        if (step.minerals.IsEmpty() || step.startDay < 0) throw FormatError("A step is empty");
      }
    }
  }
  // Anything but "newUsers" gets the old users' rules. Published falls back the same way, so a
  // dig's rules and its mineral sizes come from the same kind of player.
  const StepRules& For(std::string_view configType) const {
    return configType == "newUsers" ? newUsers : oldUsers;
  }

  StepRules newUsers;
  StepRules oldUsers;
  int startingPickaxes = 10;
  int matchesPerPickaxe = 3;
};

struct Cell {
  void Fields(Archive& field) {
    field("x", x);
    field("y", y);
  }
  // BreakBlock's search for a cell already broken compares both coordinates through this.
  bool operator==(const Cell&) const = default;
  int x = 0;
  int y = 0;
};

// `broken` holds no cell twice and none outside the grid, because BreakBlock refuses both; StateOf
// counts its entries and relies on that.
struct StepState {
  void Fields(Archive& field) {
    field("broken", broken);
    field("redeemed", redeemed);
  }
  List<Cell> broken;
  bool redeemed = false;
};

/// One player's dig in one round.
struct Dig {
  void Fields(Archive& field) {
    field("configType", configType);
    field("seed", seed);
    field("steps", steps);
    field("matches", matches);
    field("videoMatches", videoMatches);
  }
  // Negative once every chest is redeemed, which callers test before they index. With the first
  // two of four steps redeemed it gives 2.
  int CurrentStep() const {
    return steps.FindIndex([](const StepState& step) { return !step.redeemed; });
  }

  // Chosen when the dig is dealt and stored with it, so a player keeps the same set of steps for
  // the whole round.
  std::string configType;
  int64_t seed = 0;
  List<StepState> steps;
  // Counts the round's matches and is not reset, unlike videoMatches, which goes back to 0 when
  // the video pays.
  int matches = 0;
  int videoMatches = 0;
};

// `kind` points into the published configuration and is not owned. `origin` is the corner with the
// lowest x and y: a mineral of width 2 at x 3 covers columns 3 and 4.
struct Placed {
  const MineralKind* kind;
  Cell origin;

  bool Covers(const Cell& cell) const {
    return cell.x >= origin.x && cell.x < origin.x + kind->width && cell.y >= origin.y &&
           cell.y < origin.y + kind->height;
  }
};

const PublishedPickaxe& Published(Call& call, std::string_view configType) {
  if (configType == "newUsers") return call.Config<NewUsersPickaxe>();
  return call.Config<OldUsersPickaxe>();
}

/// The minerals of a step, placed from the dig's seed without overlapping, the largest first.
/// Throws ConfigError for a step whose minerals do not fit.
List<Placed> Place(const PublishedPickaxe& published, const StepRule& rule, int64_t seed,
                   int stepIndex) {
  // Kinds are gathered by listed id, so an id listed twice hides two minerals of that kind.
  List<const MineralKind*> kinds;
  for (const std::string& id : rule.minerals) {
    const MineralKind* kind = published.Kind(id);
    if (!kind) throw ConfigError(Format("The mineral \"{0}\" has no size", id));
    kinds.Add(kind);
  }
  // Large minerals go first because they are the hardest to fit among others. The sort is stable
  // so that kinds of equal area keep the configured order, and the same seed gives the same grid
  // on each call.
  std::ranges::stable_sort(kinds, std::greater{},
                           [](const MineralKind* kind) { return kind->width * kind->height; });
  // Gives each step its own sequence: seed 2 starts steps 0 and 1 from 62 and 63. The arithmetic
  // is unsigned, so a large seed wraps without undefined behaviour. Changing this formula, the
  // order of the draws or the sizes moves the minerals under digs already begun.
  Random random(static_cast<uint64_t>(seed) * 31 + static_cast<uint64_t>(stepIndex));
  List<Placed> placed;
  // Tests each cell of the candidate against the minerals placed so far; `placed` is captured by
  // reference, so it sees those that the loop below adds.
  const auto free = [&](const Placed& candidate) {
    for (int x = 0; x < candidate.kind->width; ++x) {
      for (int y = 0; y < candidate.kind->height; ++y) {
        const Cell cell{candidate.origin.x + x, candidate.origin.y + y};
        if (placed.Any([&](const Placed& other) { return other.Covers(cell); })) return false;
      }
    }
    return true;
  };
  for (const MineralKind* kind : kinds) {
    // The highest origin that keeps the mineral inside: a grid 6 wide and a mineral 2 wide give 4,
    // so origins 0 to 4. The draw adds 1 because its upper bound is exclusive.
    const int columns = rule.gridDimension.x - kind->width;
    const int rows = rule.gridDimension.y - kind->height;
    if (columns < 0 || rows < 0) throw ConfigError("A mineral is larger than its grid");
    Optional<Placed> spot;
    for (int attempt = 0; attempt < kPlacementTries && !spot; ++attempt) {
      // Draws inside braces run left to right, so x is drawn before y; as plain function arguments
      // their order would be unspecified, and the grid could depend on the compiler.
      const Placed candidate{kind, {random.Next(0, columns + 1), random.Next(0, rows + 1)}};
      if (free(candidate)) spot = candidate;
    }
    // When the random tries fail, takes the first free origin, column by column. Minerals already
    // placed are not moved to make room.
    for (int x = 0; x <= columns && !spot; ++x) {
      for (int y = 0; y <= rows && !spot; ++y) {
        if (free({kind, {x, y}})) spot = Placed{kind, {x, y}};
      }
    }
    if (!spot) throw ConfigError("A step's minerals do not fit its grid");
    placed.Add(*spot);
  }
  return placed;
}

// Counts the broken cells that the mineral covers. For a mineral of 2 by 3, none is "Hidden", 1 to
// 5 are "PartialFound" and 6 are "Found".
const char* StateOf(const Placed& mineral, const List<Cell>& broken) {
  const int cells = mineral.kind->width * mineral.kind->height;
  const int found = static_cast<int>(
      std::ranges::count_if(broken, [&](const Cell& cell) { return mineral.Covers(cell); }));
  if (found == 0) return "Hidden";
  return found == cells ? "Found" : "PartialFound";
}

/// The seed of a player's grids in a round: their own, and drawn from nothing that matches use.
int64_t SeedOf(std::string_view userId, std::string_view instanceId) {
  uint64_t hash = 14695981039346656037ull;
  // The slash keeps the two parts apart, so "ab" with "c" and "a" with "bc" are hashed as
  // different texts. The cast makes bytes above 127 count the same whether char is signed or not.
  for (const std::string_view part : {userId, std::string_view("/"), instanceId}) {
    for (const char c : part) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  // Dropping the lowest bit leaves 63 bits, so the stored seed is not negative.
  return static_cast<int64_t>(hash >> 1);
}

/// Everything the server knows of the caller's dig in the round shown now.
struct Visit {
  // Without a round, `instance` is empty and `dig` has no steps, so callers must test `instance`
  // before they use the step methods or Save. With a round, building a Visit can write: whichever
  // handler comes first deals the dig.
  explicit Visit(Call& call) : call(call), player(call) {
    instance = calendar::ShownNow(call, kEventType);
    if (instance) dig = LoadOrJoin();
  }

  const PickaxeRules& Rules() const { return call.Config<PickaxeRules>(); }
  const StepRules& Steps() const { return Rules().For(dig.configType); }
  const PublishedPickaxe& Config() const { return Published(call, dig.configType); }
  // Counted from the moment the round becomes visible, not from midnight: a start on Monday at
  // 09:00 and a startDay of 2 open the step on Wednesday at 09:00.
  DateTime StepStart(int index) const {
    return instance->visible.start.AddDays(Steps().steps[index].startDay);
  }
  bool StepOpen(int index) const { return call.Now() >= StepStart(index); }
  // Places the minerals anew on each call, and nothing is cached; the result matches earlier calls
  // because the seed and the step's index are the same.
  List<Placed> Minerals(int index) const {
    return Place(Config(), Steps().steps[index], dig.seed, index);
  }
  bool AllFound(int index) const {
    const auto& broken = dig.steps[index].broken;
    return Minerals(index).All([&](const Placed& mineral) {
      // StateOf returns a char pointer; the string_view makes this compare the text and not the
      // addresses.
      return std::string_view(StateOf(mineral, broken)) == "Found";
    });
  }

  Json MineralsJson(int index) const {
    Json minerals = Json::Array();
    for (const Placed& mineral : Minerals(index)) {
      minerals.Add(Json::Object({{"id", mineral.kind->id},
                                 {"position", ToJsonValue(mineral.origin)},
                                 {"state", StateOf(mineral, dig.steps[index].broken)}}));
    }
    return minerals;
  }
  Json StepJson(int index) const {
    const StepRule& rule = Steps().steps[index];
    return Json::Object({{"startDate", StepStart(index).ToString("O")},
                         {"mineralsPosition", MineralsJson(index)},
                         {"brokenBlocks", ToJsonValue(dig.steps[index].broken)},
                         {"gridDimension", ToJsonValue(rule.gridDimension)},
                         {"chestRedeemed", dig.steps[index].redeemed},
                         {"chestPrizes", ToJsonValue(rule.chestPrizes)}});
  }

  // Writes the whole dig as one JSON text over the previous one, so the last Save of a round wins.
  void Save() const {
    call.Db().Execute(
        "INSERT INTO pickaxe_digs(user_id, instance_id, state) VALUES(?, ?, ?) "
        "ON CONFLICT(user_id, instance_id) DO UPDATE SET state = excluded.state",
        player.Id(), instance->id, ToJsonValue(dig).ToString());
  }

  Call& call;
  Player player;
  Optional<calendar::Instance> instance;
  Dig dig;

 private:
  /// A player's first visit of a round deals the dig and gives the round's first pickaxes; one
  /// whose account is younger than the round gets the easier steps.
  Dig LoadOrJoin() {
    // A stored row ends the method here, so the dealing and the first pickaxes below happen once
    // for a player and a round.
    const auto row =
        call.Db().QueryRow("SELECT state FROM pickaxe_digs WHERE user_id = ? AND instance_id = ?",
                           player.Id(), instance->id);
    if (row) return FromJson<Dig>((*row)[0].Text());
    calendar::Open(call, kEventType, *instance);
    const auto created =
        call.Db().QueryRow("SELECT created_at FROM accounts WHERE id = ?", player.Id());
    // An account made at the very moment of the start, or one without a row, counts as an old
    // user.
    const bool joinedLater =
        created && DateTime::FromUnixSeconds((*created)[0].Int()) > instance->visible.start;
    Dig fresh;
    fresh.configType = joinedLater ? "newUsers" : "oldUsers";
    fresh.seed = SeedOf(player.Id(), instance->id);
    // `dig` must be set before the next line: Steps reads its configType to choose the rules, and
    // Save writes this member and not `fresh`.
    dig = fresh;
    // One state for each step of the rules, so the same index serves both lists.
    dig.steps = List<StepState>(std::vector<StepState>(Steps().steps.Count()));
    const int64_t balance = player.Balance(kPickaxes);
    const int starting = Rules().startingPickaxes;
    // Tops the balance up to the starting number and does not add to a higher one: 4 pickaxes with
    // a start of 10 gain 6, and 12 gain none.
    if (balance < starting) player.Add(kPickaxes, starting - balance);
    Save();
    return dig;
  }
};

// A refusal carries the player's transaction too, since building the Visit may have just added the
// round's first pickaxes.
Json Refused(Visit& visit, int code, std::string_view message) {
  return Json::Object({{"success", false},
                       {"errorCode", code},
                       {"errorMessage", message},
                       {"userTransaction", visit.player.Transaction()}});
}

/// `PickaxeStatus`. Outside a round it has no steps, and is no event.
Json StatusJson(Visit& visit) {
  Json answer = Json::Object({{"success", true},
                              {"userTransaction", visit.player.Transaction()},
                              {"rewardVideoMatchesDone", 0}});
  if (!visit.instance) return answer;
  Json steps = Json::Array();
  for (int index = 0; index < visit.dig.steps.Count(); ++index) steps.Add(visit.StepJson(index));
  return answer.Set("steps", steps)
      .Set("dateRange", Json::Object({{"start", visit.instance->visible.start.ToString("O")},
                                      {"end", visit.instance->visible.end.ToString("O")}}))
      .Set("configType", visit.dig.configType)
      .Set("rewardVideoMatchesDone", visit.dig.videoMatches);
}

Json GetStatus(Call& call) {
  Visit visit(call);
  return StatusJson(visit);
}

/// Breaks one cell of the current step for one pickaxe. A cell outside the grid or already
/// broken, a closed or finished step, or no pickaxe is refused, and nothing is spent.
Json BreakBlock(Call& call, const Json& request) {
  // The fallback of -1 lies outside the grid, so it is refused below and does not break cell 0, 0.
  const Cell cell{IntOf(request["x"], "x", -1), IntOf(request["y"], "y", -1)};
  Visit visit(call);
  if (!visit.instance) return Refused(visit, kNoEvent, "There is no dig now");
  const int index = visit.dig.CurrentStep();
  if (index < 0) return Refused(visit, kNoEvent, "Every step is dug");
  if (!visit.StepOpen(index)) return Refused(visit, kStepClosed, "The step is still closed");
  // CurrentStep moves on only when the chest is redeemed, so a step whose minerals are all found
  // takes no more pickaxes until then.
  if (visit.AllFound(index)) return Refused(visit, kNotYet, "The step's chest waits");
  const GridSize& grid = visit.Steps().steps[index].gridDimension;
  if (cell.x < 0 || cell.y < 0 || cell.x >= grid.x || cell.y >= grid.y) {
    return Refused(visit, kOutside, "The cell is outside the grid");
  }
  // A reference into the Visit's dig, so the cell added below is what Save stores and what
  // MineralsJson counts.
  StepState& step = visit.dig.steps[index];
  if (step.broken.Contains(cell)) return Refused(visit, kAlreadyBroken, "Already broken");
  if (!visit.player.CanAfford(kPickaxes, 1)) return Refused(visit, kNoPickaxes, "No pickaxe");
  // Every refusal is above this line; from here on the pickaxe is spent and the cell recorded
  // together.
  visit.player.Add(kPickaxes, -1);
  step.broken.Add(cell);
  visit.Save();
  return Json::Object({{"success", true},
                       {"userTransaction", visit.player.Transaction()},
                       {"mineralsPosition", visit.MineralsJson(index)},
                       {"brokenBlocks", ToJsonValue(step.broken)}});
}

/// Pays the current step's video once enough matches were played for it, and counts afresh.
Json VideoRedeem(Call& call) {
  Visit visit(call);
  if (!visit.instance) return Refused(visit, kNoEvent, "There is no dig now");
  const int index = visit.dig.CurrentStep();
  const auto& videos = visit.Config().steps;
  if (index < 0 || videos.IsEmpty()) return Refused(visit, kNoEvent, "Every step is dug");
  // With fewer videos than steps, the last one serves the steps beyond it: with 3 videos, the step
  // of index 4 uses the video of index 2.
  const VideoRule& rule = videos[std::min(index, videos.Count() - 1)];
  if (visit.dig.videoMatches < rule.videoMatchesRequired) {
    return Refused(visit, kNotYet, "Not enough matches for the video");
  }
  // The count restarts from 0 and the surplus is not carried over: 7 matches for a video that
  // needs 5 leave 0, not 2.
  visit.dig.videoMatches = 0;
  visit.player.Add(kPickaxes, rule.videoPicksReward);
  visit.Save();
  return Json::Object({{"success", true}, {"userTransaction", visit.player.Transaction()}});
}

/// The current step's chest, once all its minerals are found.
Redemption RedeemChest(Call& call, const Json&) {
  Visit visit(call);
  const int index = visit.instance ? visit.dig.CurrentStep() : -1;
  // The test for a negative index comes first, since StepOpen and AllFound index the steps with
  // it.
  if (index < 0 || !visit.StepOpen(index) || !visit.AllFound(index)) return {};
  const auto& prizes = visit.Steps().steps[index].chestPrizes;
  for (const Amount& prize : prizes) visit.player.Add(prize.CurrencyId(), prize.value);
  // Stops a second payment, and makes the next step the current one.
  visit.dig.steps[index].redeemed = true;
  visit.Save();
  return {.redeemed = true, .data = ToJsonValue(prizes)};
}

/// Every match played in a round counts: a pickaxe for each few, and towards the video.
void CountMatch(Call& call, const MatchReport&, Json&) {
  // A round can be shown while it is not active, and the Visit looks for the one shown; this check
  // keeps matches outside the active time from counting.
  if (!calendar::ActiveNow(call, kEventType)) return;
  Visit visit(call);
  if (!visit.instance) return;
  ++visit.dig.matches;
  // The cap means that a video's videoMatchesRequired must be at most 1000 to be reached.
  visit.dig.videoMatches = std::min(visit.dig.videoMatches + 1, 1000);
  // The match is already counted, so with 3 matches for a pickaxe the third, sixth and ninth pay.
  if (visit.dig.matches % visit.Rules().matchesPerPickaxe == 0) visit.player.Add(kPickaxes, 1);
  visit.Save();
}

/// An unredeemed chest goes with its round.
void CloseRound(Call& call, const calendar::Instance& round) {
  call.Db().Execute("DELETE FROM pickaxe_digs WHERE instance_id = ?", round.id);
}

/// The hub's cell: the steps whose chests are open, and the current chest.
Json HubStatus(Call& call) {
  Visit visit(call);
  Json status = Json::Object({{"id", "pickaxe"}});
  if (!visit.instance) {
    // Without a dig there is no kind of player to go by, so the number of old users' steps stands
    // as the target.
    return status.Set("targetValue", call.Config<PickaxeRules>().oldUsers.steps.Count())
        .Set("currentValue", 0)
        .Set("prizes", Json::Array());
  }
  // Steps are redeemed in order, so this count is also the index of the current step while one is
  // left.
  const int redeemed = static_cast<int>(
      std::ranges::count_if(visit.dig.steps, [](const StepState& step) { return step.redeemed; }));
  const int index = visit.dig.CurrentStep();
  return status.Set("targetValue", visit.dig.steps.Count())
      .Set("currentValue", redeemed)
      .Set("prizes",
           index < 0 ? Json::Array() : ToJsonValue(visit.Steps().steps[index].chestPrizes));
}

/// Every step of both kinds of player is dealt once at the start, so that a step whose minerals
/// cannot fit is found before a player meets it.
void CheckSteps(Call& call) {
  for (const std::string_view configType : {"newUsers", "oldUsers"}) {
    const auto& steps = call.Config<PickaxeRules>().For(configType).steps;
    for (int index = 0; index < steps.Count(); ++index) {
      // Each seed gives another layout to try; the placed minerals are dropped, as what matters is
      // whether Place throws.
      for (int64_t seed = 0; seed < 16; ++seed) {
        Place(Published(call, configType), steps[index], seed, index);
      }
    }
  }
}

}  // namespace

void InstallPickaxe(ServerBuilder& server) {
  calendar::UseCalendar<PickaxeSchedule>(server, kEventType, CloseRound);
  // Both variants are published under one name and told apart by the second argument, which
  // matches a dig's configType.
  server.Config<NewUsersPickaxe>("pickaxe", "newUsers");
  server.Config<OldUsersPickaxe>("pickaxe", "oldUsers");
  server.Config<PickaxeRules>("pickaxeRules");
  // The primary key begins with the user, so the second index is what lets CloseRound find a
  // round's rows without reading the whole table. Deleting an account deletes its digs.
  server.Schema("pickaxe", {R"(
    CREATE TABLE pickaxe_digs(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      instance_id TEXT NOT NULL,
      state TEXT NOT NULL,
      PRIMARY KEY(user_id, instance_id)) WITHOUT ROWID;
    CREATE INDEX pickaxe_digs_by_round ON pickaxe_digs(instance_id))"});
  server.OnStart(CheckSteps);
  server.Rpc("Pickaxe_GetStatus", GetStatus);
  server.Rpc("Pickaxe_BreakBlock", BreakBlock);
  server.Rpc("Pickaxe_VideoRedeem", VideoRedeem);
  server.Use<RewardKinds>().handlers.Add("Pickaxe", RedeemChest);
  server.Use<MatchHooks>().ended.push_back(CountMatch);
  // The key must equal the id in the hub's published list, in lower case, unlike the reward kind
  // "Pickaxe" above.
  server.Use<MinigameStatuses>().makers.Add("pickaxe", HubStatus);
}

}  // namespace tresk::server
