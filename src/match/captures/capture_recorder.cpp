/*
 * Keeps the captures of local seat 0 and, in Treskone, of seat 2, following the changes as the
 * cards manager consumes them, not as they are queued. Turn changes tell whose capture comes next,
 * card changes fill the lists, and the end of a hand copies them to a static list that outlives
 * the component. Inject has to come before Start, which reads the injected room and game.
 */
#include "match/captures/capture_recorder.h"

#include "match/cards/tresk_cards_manager_mono.h"
#include "match/rooms/i_current_room.h"
#include "platform/base/static.h"
#include "platform/engine/scene/container.h"
#include "rules/game.h"

namespace tresk::match {

namespace {

constexpr int kPartnerSeat = 2;

const Static<List<cloud::GameCaptures>> matchesList;

}  // namespace

const List<cloud::GameCaptures>& CaptureRecorder::MatchesCaptures() { return *matchesList; }

void CaptureRecorder::Inject(Container& container) {
  container.Fill(cardManager_, room_, game_);
  // Before the end screen can subscribe, so that the hand is on the list when that sends it.
  cardManager_->GameStateChangeConsume.Subscribe(this, &CaptureRecorder::OnConsumed);
}

void CaptureRecorder::Start() {
  // No previous score means the first hand of a match, when the static list may still hold the
  // hands of the match before.
  if (game_->MatchState->previousScore.empty()) matchesList->Clear();
  captureList_[0] = {};
  // The entries made here decide who is recorded: RecordCapture drops the capture of a seat that
  // has none.
  if (game_->GameState.GameMode.Treskone) captureList_[kPartnerSeat] = {};
  currentPlayer_ = room_->GetLocalPlayerIndex(game_->GameState.StartingPlayer->Id);
  myCapturedZone_ = rules::GameZone::CapturedOf(rules::TeamOf(room_->GetExternalPlayerIndex(0)));
}

List<cloud::CaptureList> CaptureRecorder::Captures() const {
  List<cloud::CaptureList> lists;
  for (const auto& [seat, list] : captureList_) lists.Add(list);
  return lists;
}

void CaptureRecorder::OnConsumed(const rules::GameStateChangedEventArgs& args) {
  const rules::IGameStateChange& change = args.GameStateChange;
  if (const auto* turn = change.As<rules::TurnStateChange>()) {
    currentPlayer_ = room_->GetLocalPlayerIndex(turn->nextPlayer);
  } else if (change.As<rules::EndGame>()) {
    // A hand shown again at once, its table built again after its end, is on the list already.
    if (!cardManager_->ShowingAtOnce()) matchesList->Add({Captures()});
    matchEnded = true;
  } else if (const auto* play = change.As<rules::TreskCardStateChange>()) {
    RecordCapture(*play);
  } else if (!change.As<rules::ConsecutiveCardStateChange>()) {
    // The result of this cast is used unchecked, so a new kind of change that is no
    // CardStateChange needs a branch of its own above.
    RecordLeftovers(*change.As<rules::CardStateChange>());
  }
}

void CaptureRecorder::RecordCapture(const rules::TreskCardStateChange& play) {
  const int card = play.affectedCards.First();
  // A predicted move is shown twice.
  if (play.takenCards.IsEmpty() || (latestCapture_ && latestCapture_->card == card)) return;
  // Remembered for opponents too, since RecordLeftovers has to compare with the latest capture of
  // the whole table.
  latestCapture_ = cloud::CaptureList::Capture{card, IdsOf(play.takenCards), play.isTresk};
  const auto list = captureList_.find(currentPlayer_);
  if (list != captureList_.end()) list->second.AddCapture(*latestCapture_);
}

void CaptureRecorder::RecordLeftovers(const rules::CardStateChange& move) {
  if (move.fromZone != rules::GameZone::Table || move.toZone != myCapturedZone_) return;
  const List<int> cards = IdsOf(move.affectedCards);
  // A move that shares a card with the latest capture belongs to that capture. If the latest took
  // 5 and 9, a move of 5 and 9 is skipped, while one of 12 and 20 is recorded as leftovers.
  if (!latestCapture_ || cards.Any([&](int card) { return latestCapture_->ContainsCard(card); })) {
    return;
  }
  captureList_[0].AddCapture(cloud::CaptureList::Capture::kLeftovers, cards, false);
}

}  // namespace tresk::match
