// Plays bots against each other, and prints their speed and their points, or the hands themselves.

#include <CLI/CLI.hpp>
#include <ctime>
#include <iostream>

#include "bots/old_tresk_bot.h"
#include "bots/search/ismcts_bot.h"
#include "bots/search/search_state.h"
#include "bots/strength.h"
#include "platform/base/format.h"
#include "platform/base/json.h"
#include "platform/base/random.h"
#include "platform/base/runtime.h"
#include "rules/captures.h"
#include "rules/game.h"

namespace tresk::bots {
namespace {

using namespace rules;

constexpr int kPointsToWin = 11;

// The keys are both what `--mode` accepts and what `SelfPlay` looks up, so a new variant needs an
// entry only here.
const std::map<std::string, bool GameMode::*> kFlags{{"Napola", &GameMode::Napola},
                                                     {"GoldKing", &GameMode::GoldKing},
                                                     {"Treskone", &GameMode::Treskone},
                                                     {"AceTakesAll", &GameMode::AceTakesAll}};

struct Options {
  int hands = 1000;
  int seed = 1;
  int seats = 2;
  std::vector<std::string> mode;
  // One name for each team, not for each seat; `SelfPlay` indexes this by team.
  std::vector<std::string> bots{"random", "random"};
  bool log = false;
  double goalMovesPerSecond = 0;  ///< 0: no goal to report against.
  double goalIterationMicros = 0;
};

/// The thread's own time, which other work on the machine does not inflate.
double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Empty for "random", which needs no bot.
Ref<IBot> MakeBot(const std::string& name, const GameMode& mode) {
  if (name == "easy") return MakeRef<OldTreskBot>(BotLevel::Easy);
  if (name == "normal") return MakeRef<OldTreskBot>(BotLevel::Medium);
  if (name == "hard") return MakeRef<OldTreskBot>(BotLevel::Hard);
  // Takes the names not matched above: "medium" comes here, while "normal" is the old bot at its
  // Medium level.
  return MakeBotOfStrength(name, mode);
}

template <class Items>
Json ArrayOf(const Items& items) {
  Json array = Json::Array();
  for (const auto& item : items) array.Add(item);
  return array;
}

// Plays the hands one after another within a running match, and adds up points, moves and search
// time over all of them. It keeps a reference to the options, which must outlive it.
class SelfPlay {
 public:
  explicit SelfPlay(const Options& options) : options_(options) {
    for (const std::string& flag : options.mode) mode_.*kFlags.at(flag) = true;
    for (int team = 0; team < kTeams; ++team) bots_[team] = MakeBot(options.bots[team], mode_);
  }

  void Run() {
    const double start = CpuSeconds();
    // Each hand has its own seed, so a hand can be dealt again alone: with seed 5 and 3 hands, the
    // seeds are 5, 6 and 7.
    for (int hand = 0; hand < options_.hands; ++hand) PlayHand(options_.seed + hand);
    const double seconds = CpuSeconds() - start;
    // When logging, `PlayHand` has already printed each hand, and the totals would be a line of
    // another shape.
    if (options_.log) return;
    const double movesPerSecond = static_cast<double>(moves_) / seconds;
    // Covers the timed searches only: 0.5 s over 250,000 iterations gives 2 microseconds. With
    // none timed it is 0 instead of a division by zero.
    const double iterationMicros = iterations_ > 0 ? 1e6 * searchSeconds_ / iterations_ : 0.0;
    Print(Json::Object({{"movesPerSecond", movesPerSecond},
                        {"searchMs", searches_ > 0 ? 1000 * searchSeconds_ / searches_ : 0.0},
                        {"iterationUs", iterationMicros},
                        {"points", ArrayOf(points_)}}));
    if (options_.goalMovesPerSecond > 0) {
      Report("play, moves a second", movesPerSecond, "", options_.goalMovesPerSecond, true,
             "{0:n0}");
    }
    if (options_.goalIterationMicros > 0) {
      Report(Format("search at {0} cards in hand, an iteration", kTimedHand), iterationMicros,
             " us", options_.goalIterationMicros, false, "{0:n2}");
    }
  }

 private:
  /// The search is timed when the hand is whole, so that every timed search is as long.
  static constexpr int kTimedHand = 10;

  static void Print(const Json& line) { std::cout << line.ToString() << '\n'; }

  /// `number` formats the figure and the goal, as "{0:n0}".
  static void Report(const std::string& name, double figure, const std::string& unit, double goal,
                     bool atLeast, const char* number) {
    const bool holds = atLeast ? figure >= goal : figure <= goal;
    std::cout << Format("{0}: {1}{2} ({3} {4}) {5}\n", name, Format(number, figure), unit,
                        atLeast ? "at least" : "at most", Format(number, goal),
                        holds ? "holds" : "SHORT");
  }

  void PlayHand(int seed) {
    // Hands share a match until it has a result; then the next hand opens a new one.
    if (!match_ || match_->matchResult != MatchResult::Unfinished) {
      match_ = MakeRef<MatchState>(mode_, options_.seats, kPointsToWin);
    }
    // The quick way serves only when both teams are random and nothing is logged, since it keeps
    // no list of moves.
    if (!options_.log && !bots_[0] && !bots_[1]) return PlayRandomHand(seed);
    // Read before the game is created and played, so that the log holds what the hand began from.
    const int previousStarter = match_->startingPlayerId;
    const Ref<Game> game = Game::CreateGame({match_, seed});
    game->Process(StartGame());

    Json played = Json::Array();
    for (; !game->GameState.FinishedGame; ++moves_) {
      // Asked before the move is processed, while the current player is still the one who makes
      // it.
      const bool random = !bots_[TeamOf(game->GameState.CurrentPlayer->Id)];
      const PlayCard move = NextMove(*game);
      random ? game->ProcessListed(move) : game->Process(move);
      if (!options_.log) continue;
      played.Add(Json::Array({move.PlayerId, move.PlayedCard, ArrayOf(move.TakenCards)}));
    }
    const auto& scores = match_->previousScore.back().TotalScores;
    for (int team = 0; team < kTeams; ++team) points_[team] += scores[team];
    if (!options_.log) return;
    Print(Json::Object({{"seed", seed},
                        {"seats", match_->numberOfPlayers},
                        {"mode", ArrayOf(options_.mode)},
                        {"previousStarter", previousStarter},
                        {"moves", played},
                        {"scores", ArrayOf(scores)}}));
  }

  /// A hand of random seats on the compact state, which plays and scores it as the rules engine
  /// does, listing every legal move of each turn.
  void PlayRandomHand(int seed) {
    SearchState hand = SearchState::NewHand(*match_, seed);
    for (; !hand.IsOver(); ++moves_) {
      // Refills the same list each turn, so `move` below is good only until the next listing.
      hand.ListPlainMoves(listed_);
      const SearchMove& move = listed_[Random::Shared().Next(static_cast<int>(listed_.size()))];
      hand.Play(move.seat, move.card, move.takens);
    }
    const auto scores = hand.HandScores();
    // No `Game` runs here, so the score and the result are written to the match by hand.
    // `PlayHand` reads that result to decide when a new match is due. The score goes in before the
    // result is asked for.
    GameScore score;
    score.TotalScores = {scores[0], scores[1]};
    match_->previousScore.push_back(std::move(score));
    match_->matchResult = match_->GetMatchResult();
    for (int team = 0; team < kTeams; ++team) points_[team] += scores[team];
  }

  PlayCard NextMove(Game& game) {
    const int seat = game.GameState.CurrentPlayer->Id;
    const Ref<IBot>& bot = bots_[TeamOf(seat)];
    if (!bot) return AnyLegalMove(game, seat);

    // The bot works on a copy, so its search cannot disturb the game being played.
    const Ref<Game> copy = game.Clone();
    // A search is timed only for the search bot, with a whole hand and no shortcut to answer in
    // its place. `ShortCut` gets a clone of its own, which leaves `copy` as it was for the bot.
    const bool timed = bot.Is<ISMCTSBot>() && game.GameState.CurrentHand().Count() == kTimedHand &&
                       !ISMCTSBot::ShortCut(seat, *game.Clone());
    if (!timed) return *bot->CalculateMove(seat, *copy);
    // The clock starts after the cloning and the checks, so they do not count as search time.
    const double start = CpuSeconds();
    const PlayCard move = *bot->CalculateMove(seat, *copy);
    searchSeconds_ += CpuSeconds() - start;
    iterations_ += bot->StopCalculate();  // the search is over: this only tells its iterations
    ++searches_;
    return move;
  }

  /// Lists every legal move as `ForEachLegalMove` does, each with its taken cards as a set, and
  /// makes a move of the one drawn only.
  PlayCard AnyLegalMove(Game& game, int seat) {
    GameState& state = game.GameState;
    const CardList table = state.Table().Cards;  // as it was before the listing sorted it
    legal_.clear();
    CaptureSearch search(state.Table().Cards, state.GameMode.AceTakesAll);
    for (const int card : state.CurrentHand()) {
      // Must be read before `ForEach`, which may sort the table while it lists this card.
      const bool unsorted = !search.Sorted();
      const auto listed = legal_.size();
      search.ForEach(card, [&](CardSet takens) { legal_.push_back({card, takens, unsorted}); });
      // A card that captures nothing still makes one move, with an empty set. Three cards with 2,
      // 0 and 1 captures list 2 + 1 + 1 = 4 moves.
      if (legal_.size() == listed) legal_.push_back({card, CardSet(), unsorted});
    }
    // The draw is even over moves, not cards: of those 4 moves, the card with 2 captures is played
    // half the time.
    const Listed& move = legal_[Random::Shared().Next(static_cast<int>(legal_.size()))];
    // An ace that takes all carries the table in the order it had when the ace was listed.
    if (!state.IsTakeAllAce(move.card)) return {seat, move.card, CardList(move.takens)};
    return {seat, move.card, (move.unsorted ? table : state.Table().Cards).Only(move.takens)};
  }

  struct Listed {
    int card;
    CardSet takens;
    bool unsorted;  ///< Listed before the table was sorted.
  };

  const Options& options_;
  GameMode mode_;
  std::array<Ref<IBot>, kTeams> bots_;
  Ref<MatchState> match_;
  // This and `listed_` are scratch lists, kept as members so that their storage is reused from
  // turn to turn.
  std::vector<Listed> legal_;
  SearchMoves listed_;
  std::array<int64_t, kTeams> points_{};
  // Counts moves of both ways of playing, random and by bots; the three search figures below grow
  // only in timed searches.
  int64_t moves_ = 0;
  int searches_ = 0;
  int64_t iterations_ = 0;
  double searchSeconds_ = 0;
};

}  // namespace
}  // namespace tresk::bots

int main(int argc, char** argv) {
  using namespace tresk;
  bots::Options options;
  CLI::App app("Plays Tresk's bots against each other");
  app.add_option("--hands", options.hands, "How many hands to play")->check(CLI::PositiveNumber);
  app.add_option("--seed", options.seed, "The first hand's seed; each next hand adds one");
  app.add_option("--seats", options.seats)->check(CLI::IsMember({2, 4}));
  app.add_option("--mode", options.mode, "The rule variants")
      ->delimiter(',')
      ->check(CLI::IsMember(bots::kFlags));
  // Exactly two names are demanded, because the constructor reads one for each team without
  // checking the length.
  app.add_option("--bots", options.bots, "The bots of teams 0 and 1")
      ->delimiter(',')
      ->expected(2)
      ->check(CLI::IsMember({"random", "easy", "normal", "hard", "weak", "medium", "strong"}));
  app.add_flag("--log", options.log, "Print every hand instead of the totals");
  app.add_option("--goal-moves", options.goalMovesPerSecond,
                 "Report the moves a second against this least figure");
  app.add_option("--goal-iteration-us", options.goalIterationMicros,
                 "Report the time of a search iteration, in microseconds, against this most");
  // Returns from `main` here on a bad argument or after printing the help, before any hand is
  // played.
  CLI11_PARSE(app, argc, argv);

  // Declared before `SelfPlay` is made, so it is there for the whole run and outlasts the bots.
  const Runtime runtime({.seed = static_cast<uint64_t>(options.seed)});
  bots::SelfPlay(options).Run();
}
