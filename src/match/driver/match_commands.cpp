#include "match/driver/match_commands.h"

#include <algorithm>
#include <cmath>

#include "bots/greedy_bot.h"
#include "data/tables/play_settings.h"
#include "foundation/services/service_locator.h"
#include "match/bots/bot_controller_mono.h"
#include "match/cards/card_selector.h"
#include "match/cards/tresk_card_controller_mono.h"
#include "match/cards/tresk_cards_manager_mono.h"
#include "match/choice/multi_captures_controller.h"
#include "match/join/join_room_controller.h"
#include "match/join/offline_join_random_operation.h"
#include "match/popups/unlock_table_popup.h"
#include "match/rooms/i_current_room.h"
#include "match/zones/zone_controller.h"
#include "navigation/navigator.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/engine/canvas/view.h"
#include "platform/engine/driver/driver.h"
#include "platform/engine/driver/screen_reader.h"
#include "platform/engine/scene/registry.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "rules/game.h"

namespace tresk::match {
namespace {

constexpr char kSheet[] = "EndGameSheet";
/// How far a card at rest may be from its place.
constexpr float kTolerance = 4;
/// More than a choice of captures can ever need, however its list glides.
constexpr int kMostDrags = 12;

bool IsAtTable() {
  const auto navigator = ServiceLocator::Navigator();
  return navigator->IsOpen(kGameTablePanel) && !navigator->IsNavigating();
}

Json Describe(const rules::TeamScore& score, int points, int matchPoints) {
  return Json::Object()
      .Set("Cards", score.Cards.Count())
      .Set("Golds", score.Golds.Count())
      .Set("GoldSeven", int{score.GoldSeven})
      .Set("Primiera", score.PrimieraSum())
      .Set("Treske", score.Treske.Count())
      .Set("Napola", score.Napola.Count())
      .Set("GoldKing", int{score.GoldKing})
      .Set("HandScore", points)
      .Set("MatchScore", matchPoints);
}

/// Plays the local seat of the hand that is on the table.
class HandPlayer {
 public:
  /// Waits for a hand to play.
  explicit HandPlayer(Driver& driver) : driver_(driver) {
    driver_.WaitUntil(
        [this] {
          cards_ = CardsOnTable();
          return cards_ && !driver_.IsShown(kSheet);
        },
        "a hand to play");
    Fill();
  }

  /// The hand that is on the table, as it stands.
  HandPlayer(Driver& driver, Handle<TreskCardsManagerMono> cards)
      : driver_(driver), cards_(std::move(cards)) {
    Fill();
  }

  static Handle<TreskCardsManagerMono> CardsOnTable() {
    return IsAtTable() ? Scenes::FindComponent<TreskCardsManagerMono>() : nullptr;
  }

  /// Whether the player may move now, the cards in their hand, and what is still to deal; once the
  /// hand is over and its sheet offers a way on, its score too.
  Json DescribeTurn() const {
    const rules::GameState& state = game_->GameState;
    // Equal on every device of one match, which all deal from one seed and apply the same moves,
    // down to the order of the table's cards.
    const auto deal = state.Table().Cards.ToString() + " " + state.Deck().Cards.ToString();
    auto turn = Json::Object({{"atTable", true},
                              {"mine", IsMyTurn()},
                              {"seat", seat_},
                              {"held", state.ZoneById(seat_).Cards.Count()},
                              {"deal", deal}});
    // The cards of every zone as the rules hold them, and whether the table shows them so.
    Json zones = Json::Object();
    for (const rules::Zone& zone : state.UsedZones()) {
      zones.Set(ToText(zone.Id), zone.Cards.ToString());
    }
    turn.Set("zones", zones)
        .Set("plays", static_cast<int>(game_->GameHistory.PlayStack().size()))
        .Set("shown", cards_->IsIdle() && ShowsTheRules());
    const bool isOver = state.FinishedGame;
    turn.Set("over", isOver);
    if (isOver && (driver_.CanTap("Choices/Leave") || driver_.CanTap("Choices/Continue"))) {
      turn.Set("score", Score());
    }
    return turn;
  }

  /// Sends a card from the hand though the turn is another's, as a faulty peer would.
  void SendOutOfTurn() {
    if (IsMyTurn()) throw InvalidOperationError("It is the player's turn");
    const rules::CardList& hand = game_->GameState.ZoneById(seat_).Cards;
    if (hand.IsEmpty()) throw InvalidOperationError("The hand is empty");
    room_->Send({seat_, hand[0], {}});
  }

  /// False when the hand is over.
  bool PlayMove() {
    // The sheet shows only once the hand is over: the scene is searched for it only then.
    WaitUntil([this] { return IsMyTurn() || (HandIsOver() && driver_.IsShown(kSheet)); },
              "the next turn");
    if (game_->GameState.FinishedGame) return false;

    const rules::PlayCard move = PickMove();
    const rules::Possibilities captures = game_->Clone()->GetPossibilities(move.PlayedCard);
    const Node card = cards_->ViewsOf(move.PlayedCard)[0]->GetNode();
    const std::string name = card.Parent().Name() + "/" + card.Name();
    // The turn's clock may play for the seat while the card is on its way to be tapped, or under
    // the tap: the seat's move is done either way, and that card's view is dealt again later.
    const int before = MovesPlayed();
    const auto played = [&] { return MovesPlayed() != before; };
    WaitUntil([&] { return played() || driver_.CanTap(name); }, "the card to be within reach");
    if (played()) return true;
    driver_.Tap(name);
    if (captures.size() > 1 && !played()) Choose(captures, move.TakenCards);
    WaitUntil(played, "the card to be played");
    return true;
  }

  /// At the player's turn, taps two cards of the hand one frame after the other, as a hasty
  /// player does while the first is on its way: a card with a choice of captures first, whose
  /// choice is then left open. Answers the cards tapped; none once the hand is over.
  Json TapTwo(bool same, int apart) {
    WaitUntil([this] { return IsMyTurn() || (HandIsOver() && driver_.IsShown(kSheet)); },
              "the next turn");
    Json tapped = Json::Array();
    if (game_->GameState.FinishedGame) return tapped;
    const Ref<rules::Game> copy = game_->Clone();
    List<int> hand(game_->GameState.CurrentHand().begin(), game_->GameState.CurrentHand().end());
    hand = hand.OrderBy([&](int card) { return copy->GetPossibilities(card).size() > 1 ? 0 : 1; });
    List<int> cards = hand.Take(2);
    if (same) cards = {hand[0], hand[0]};
    for (const int card : cards) {
      const auto point = screen_reader::PointOn(cards_->ViewsOf(card)[0]->GetNode());
      if (point) {
        driver_.TapAt(*point);
        tapped.Add(card);
      }
      for (int frame = 0; frame < apart; ++frame) driver_.StepFrame();
    }
    return tapped;
  }

  /// Plays the cards that a scripted tutorial leaves playable, until its end screen offers to go
  /// on, and answers the turn at which it ended.
  Json PlayTutorial() {
    const auto ended = [this] { return driver_.CanTap("Choices/Continue"); };
    while (true) {
      WaitUntil([&] { return ended() || IsMyTurn(); }, "the tutorial's next turn");
      if (ended()) break;
      const rules::CardList& hand = game_->GameState.ZoneById(seat_).Cards;
      const auto playable = List<int>(hand.begin(), hand.end()).Where([this](int card) {
        return cards_->ViewsOf(card)[0]->CardSelector().CurrentState() != card_state::kDisabled;
      });
      if (playable.IsEmpty()) throw InvalidOperationError("The tutorial leaves no card playable");
      const int card = playable.Count() == hand.Count() ? PickMove().PlayedCard : playable[0];
      const rules::Possibilities captures = cards_->ViewsOf(card)[0]->OfferedCaptures();
      const Node view = cards_->ViewsOf(card)[0]->GetNode();
      driver_.Tap(view.Parent().Name() + "/" + view.Name());
      if (captures.size() > 1) Choose(captures, captures.front());
      WaitUntil([&] { return ended() || game_->GetCardZoneId(card) != seat_; },
                "the card to be played");
    }
    return Json::Object({{"turn", game_->MatchState->currentTurn}});
  }

  /// Answers the score that the rules give, the player's side first, and how many of the hand's
  /// moves were held against the rules.
  Json PlayHand() {
    while (PlayMove()) continue;
    WaitUntil([this] { return driver_.CanTap("Choices/Leave"); }, "the end of the hand");
    Json score = Score();
    score.Set("moves", MovesPlayed()).Set("checkedMoves", checkedMoves_);
    return score;
  }

 private:
  void Fill() {
    ContainerOf(cards_->GetNode()).Fill(game_, room_);
    seat_ = room_->GetExternalPlayerIndex(0);
    shownMoves_ = MovesPlayed();
  }

  Json Score() const {
    const rules::MatchState& match = *game_->MatchState;
    const rules::GameScore& hand = match.previousScore.back();
    const auto describe = [&](int team) {
      return Describe(*hand.teamScores[team], hand.TotalScores[team], match.TotalScoreSums()[team]);
    };
    const int team = rules::TeamOf(seat_);
    return Json::Object()
        .Set("finished", match.GetMatchResult() != rules::MatchResult::Unfinished)
        .Set("won", static_cast<int>(match.GetMatchResult()) == team)
        .Set("choices", choices_)
        .Set("Ours", describe(team))
        .Set("Theirs", describe(1 - team));
  }

  /// Each frame of the wait, and so after every move of any seat, holds the cards at rest against
  /// the rules.
  void WaitUntil(const std::function<bool()>& condition, std::string_view what) {
    driver_.WaitUntil(
        [&] {
          CheckAtRest();
          return condition();
        },
        what);
  }

  /// The rules forget the plays when the hand ends, with its last move.
  int MovesPlayed() {
    if (game_->GameState.FinishedGame) return livePlays_ + 1;
    livePlays_ = static_cast<int>(game_->GameHistory.PlayStack().size());
    return livePlays_;
  }

  void CheckAtRest() {
    const int played = MovesPlayed();
    if (played == shownMoves_ || !cards_->IsIdle()) return;
    if (played > shownMoves_ + 1) {
      throw InvalidOperationError(
          Format("The table never rested between moves {0} and {1}", shownMoves_ + 1, played));
    }
    CheckCards();
    shownMoves_ = played;
    ++checkedMoves_;
  }

  bool HandIsOver() const { return game_->GameState.FinishedGame; }

  bool IsMyTurn() const {
    const rules::GameState& state = game_->GameState;
    return state.Started() && !state.FinishedGame && state.CurrentPlayer->Id == seat_ &&
           cards_->IsIdle();
  }

  /// Greedily, but a card with a choice of captures comes first, as those are rare.
  rules::PlayCard PickMove() const {
    const Ref<rules::Game> copy = game_->Clone();
    for (const int card : game_->GameState.CurrentHand()) {
      const rules::Possibilities captures = copy->GetPossibilities(card);
      if (captures.size() > 1) return {seat_, card, captures.back()};
    }
    return *bots::GreedyBot().CalculateMove(seat_, *copy);
  }

  void Choose(const rules::Possibilities& captures, const rules::CardList& taken) {
    const auto chosen = std::ranges::find(captures, taken.ToSet(), &rules::CardList::ToSet);
    TapCapture(driver_, static_cast<int>(chosen - captures.begin()));
    ++choices_;
  }

  bool ShowsTheRules() const {
    try {
      CheckCards();
      return true;
    } catch (const InvalidOperationError&) {
      return false;
    }
  }

  void CheckCards() const {
    for (const rules::Zone& zone : game_->GameState.UsedZones()) {
      const Handle<ZoneController> shown = cards_->GetZoneByID(zone.Id);
      if (shown->HeldCards().OrderBy() != IdsOf(zone.Cards).OrderBy()) {
        throw InvalidOperationError(Format("Zone {0} shows [{1}], but holds {2}", zone.Id,
                                           Join(",", shown->HeldCards()), zone.Cards.ToString()));
      }
      if (TreskCardControllerMono::DisableCard(shown)) continue;
      for (const int card : zone.Cards) {
        const Vector3 offset =
            cards_->ViewsOf(card)[0]->GetNode().Position() - shown->GetPivotPosition(card);
        if (std::hypot(offset.x, offset.y) <= kTolerance) continue;
        throw InvalidOperationError(
            Format("Card {0} is out of its place in zone {1}", card, zone.Id));
      }
    }
  }

  Driver& driver_;
  Handle<TreskCardsManagerMono> cards_;
  Handle<rules::Game> game_;
  Handle<ICurrentRoom> room_;
  int seat_ = 0;
  int choices_ = 0;
  int livePlays_ = 0;
  int shownMoves_ = 0;
  int checkedMoves_ = 0;
};

/// A table that a win has opened celebrates itself at home, over everything, once.
void DismissNewTables(Driver& driver) {
  driver.WaitUntil([] { return !ServiceLocator::Navigator()->IsNavigating(); }, "home");
  // Its authority is asked only once the screen has settled.
  driver.Step(1);
  while (Scenes::FindComponent<UnlockTablePopup>()) {
    driver.Tap("UnlockTablePopup/Close");
    driver.WaitUntil([] { return !Scenes::FindComponent<UnlockTablePopup>(); },
                     "the new table to go");
  }
}

Json PlayMatch(Driver& driver, const std::string& tableId) {
  DismissNewTables(driver);
  // The chooser's own command finds the table and taps it.
  const auto commands = Registry<DriverCommand>::All();
  const auto choose = std::ranges::find(commands, std::string("choose"), &DriverCommand::name);
  if (choose == commands.end()) throw InvalidOperationError("No chooser to find " + tableId);
  choose->run(driver, tableId);
  Json hand = HandPlayer(driver).PlayHand();
  while (!hand["finished"].AsBool()) {
    driver.Tap("Choices/Continue");
    hand = HandPlayer(driver).PlayHand();
  }
  driver.Tap("Choices/Leave");
  driver.WaitUntil(
      [] {
        const auto navigator = ServiceLocator::Navigator();
        return !navigator->IsOpen(kGameTablePanel) && !navigator->IsNavigating();
      },
      "the table to close");
  return hand;
}

}  // namespace

void TapCapture(Driver& driver, int row) {
  const std::string name = Format("Capture{0}", row);
  const std::string_view shown = "CaptureChoice/Captures";
  driver.WaitUntil([&] { return driver.CanTap(shown); }, "the choice of captures");
  const Handle<ScrollRect> list = Scenes::FindComponent<MultiCapturesController>()->contentScroll;
  for (int drags = 0; !driver.CanTap(name); ++drags) {
    const Node target = list->content.FindDescendant(name);
    if (!target) throw ArgumentError("The choice has no " + name);
    if (drags == kMostDrags) throw TimeoutError(name + " never came into its list's view");
    const Rect view = View::WorldToScreen(list->Viewport().WorldRect());
    const float below = view.Center().y - View::WorldToScreen(target.WorldRect()).Center().y;
    driver.Drag(shown, {0, std::copysign(view.height / 2, below)});
    driver.WaitUntil([&] { return list->velocity == Vector2{}; }, "the captures to rest");
  }
  driver.Tap(name);
}

void AddMatchCommands(AppBuilder& app) {
  app.Add(DriverCommand{"move", "waits for the player's turn, and plays a card",
                        [](Driver& driver, const std::string&) {
                          // The seat's clock may have played the hand's last card as the move was
                          // asked for: its sheet offers the choices, and the move is over.
                          const auto cards = HandPlayer::CardsOnTable();
                          const bool over = cards && driver.CanTap("Choices/Continue");
                          const bool played = over ? HandPlayer(driver, cards).PlayMove()
                                                   : HandPlayer(driver).PlayMove();
                          return Json::Object().Set("played", played);
                        }});
  app.Add(DriverCommand{"tap-two",
                        "[same] [FRAMES]: at the player's turn, taps two cards of the hand (or one "
                        "twice), FRAMES apart",
                        [](Driver& driver, const std::string& how) {
                          const bool same = how.starts_with("same");
                          const std::string frames = same ? Trim(how.substr(4)) : Trim(how);
                          const int apart = frames.empty() ? 0 : ParseInt(frames);
                          return Json::Object().Set("tapped",
                                                    HandPlayer(driver).TapTwo(same, apart));
                        }});
  app.Add(DriverCommand{"turn", "at once: whose turn it is, and the score of a hand that is over",
                        [](Driver& driver, const std::string&) {
                          const auto cards = HandPlayer::CardsOnTable();
                          if (!cards) return Json::Object({{"atTable", false}});
                          return HandPlayer(driver, cards).DescribeTurn();
                        }});
  app.Add(DriverCommand{"move-out-of-turn", "sends a card though it is another's turn",
                        [](Driver& driver, const std::string&) {
                          HandPlayer(driver).SendOutOfTurn();
                          return Json();
                        }});
  app.Add(DriverCommand{
      "hand", "plays until the score sheet shows, and answers the score of the rules",
      [](Driver& driver, const std::string&) { return HandPlayer(driver).PlayHand(); }});
  app.Add(DriverCommand{"match", "TABLE: from home or the chooser, plays a whole match and leaves",
                        PlayMatch});
  app.Add(DriverCommand{"bot-pauses",
                        "SHARE: what bots pause beyond the shortest pause, as a share",
                        [](Driver&, const std::string& share) {
                          const double parsed = ParseDouble(share);
                          if (parsed < 0 || parsed > 1) throw ArgumentError("A share is 0 to 1");
                          BotControllerMono::SetPauseShare(static_cast<float>(parsed));
                          return Json();
                        }});
  app.Add(DriverCommand{
      "animations", "SPEED: the cards' speed, as the settings' choice of it (0 to 3, 3 fastest)",
      [](Driver&, const std::string& speed) {
        const int parsed = ParseInt(speed);
        if (parsed < 0 || parsed > 3) throw ArgumentError("A speed is 0 to 3");
        Singleton<data::PlaySettings>().AnimationsSpeed.SetValue(parsed);
        return Json();
      }});
  app.Add(DriverCommand{"deal", "SEED: the next match against bots deals from that seed",
                        [](Driver&, const std::string& seed) {
                          DealNextFrom(ParseInt(seed));
                          return Json();
                        }});
  app.Add(DriverCommand{
      "tutorial", "plays the cards that a scripted tutorial leaves playable, up to its end screen",
      [](Driver& driver, const std::string&) { return HandPlayer(driver).PlayTutorial(); }});
}

}  // namespace tresk::match
