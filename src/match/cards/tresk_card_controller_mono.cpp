#include "match/cards/tresk_card_controller_mono.h"

#include "match/cards/tresk_cards_manager_mono.h"
#include "match/rooms/singleplayer_room.h"
#include "match/scene/i_game_ui.h"
#include "match/zones/fanned_zone.h"
#include "match/zones/pile_zones.h"
#include "platform/engine/scene/container.h"
#include "rules/game.h"

namespace tresk::match {

namespace {

constexpr float kDisabledShade = 0.5f;
constexpr float kShadePerSweep = 0.2f;

bool IsSweepFan(const Handle<ZoneController>& zone) {
  return zone.Is<FannedZone>() &&
         (zone->id == rules::GameZone::Treske0 || zone->id == rules::GameZone::Treske1);
}

}  // namespace

void TreskCardControllerMono::Inject(Container& container) {
  manager_ = container.TryResolve<TreskCardsManagerMono>();
  if (manager_) container.Fill(game_, room_, gameUI_);
}

Promise<> TreskCardControllerMono::MoveCard(CardMove move) {
  if (move.elevate && !std::exchange(elevated_, true)) SetDepth(move.depth + kElevation);
  if (move.fromZone != move.toZone) SetVisible(true);
  if (const RoutineHandle flight = cardAnimator->MoveToAnimation(move.pose, move.motion)) {
    co_await flight;
  }
  if (move.deelevate) {
    SetDepth(move.postAnimationDepth);
    elevated_ = false;
  }
  SetVisible(!DisableCard(move.toZone));
  if (const auto pile = move.toZone.As<SpriteZoneController>()) pile->SetImage();
  SetCardColor(move.toZone);
}

bool TreskCardControllerMono::IsMyTurnWithThisCard() const {
  const rules::GameState& state = game_->GameState;
  return !state.FinishedGame && room_->GetLocalPlayerIndex(state.CurrentPlayer->Id) == 0 &&
         state.ZoneById(room_->GetExternalPlayerIndex(0)).Cards.Contains(id);
}

bool TreskCardControllerMono::HasLanded() const {
  return InputEnabled() && (!cardCanvas || cardCanvas->sorting.layer == SortingLayer("Cards"));
}

void TreskCardControllerMono::CardClicked() {
  if (!manager_) return;
  manager_->CardTapped.Raise();
  // A tap is made on the table that the player sees. While the rival's move is still on its way
  // there, the rules already play on the table after it: the card would take what is not shown,
  // or be laid where it seemed to take.
  if (manager_->TableYetToShow()) {
    manager_->tapWaitingToLand = {};
    return;
  }
  // A tap on a card of the player's turn that is still flying to the hand plays it once it lands:
  // a quick tap while the deal ends, or in a long frame, is not lost.
  if (!HasLanded() && IsMyTurnWithThisCard()) {
    const bool waiting = manager_->tapWaitingToLand == id;
    manager_->tapWaitingToLand = id;
    if (!waiting) StartRoutine(PlayOnceLanded());
    return;
  }
  if (!HasLanded() || cardSelector->CurrentState() != card_state::kNone) return;
  manager_->tapWaitingToLand = {};
  const rules::GameState& state = game_->GameState;
  if (state.FinishedGame || room_->GetLocalPlayerIndex(state.CurrentPlayer->Id) != 0) return;

  const rules::Possibilities captures = OfferedCaptures();
  if (captures.size() > 1) {
    return gameUI_->ShowCapturesChoice(captures, id, {this, &TreskCardControllerMono::Play});
  }
  Play(captures.empty() ? rules::CardList() : captures.front());
}

rules::Possibilities TreskCardControllerMono::OfferedCaptures() const {
  // Asking the game itself would sort its table, on this device alone.
  rules::GameState copy = game_->GameState.Fork();
  rules::Possibilities captures = copy.GetPossibilities(id);
  const auto locked = [this](int card) {
    return manager_->ViewsOf(card).Any([](const Handle<TreskCardControllerMono>& view) {
      return view && view->cardSelector->CurrentState() == card_state::kDisabled;
    });
  };
  rules::Possibilities open;
  for (const rules::CardList& capture : captures) {
    bool takesALockedCard = false;
    for (const int card : capture) takesALockedCard = takesALockedCard || locked(card);
    if (!takesALockedCard) open.push_back(capture);
  }
  return open.empty() ? captures : open;
}

Routine TreskCardControllerMono::PlayOnceLanded() {
  const auto latest = [this] { return manager_->tapWaitingToLand == id; };
  co_await WaitWhile([&] {
    return latest() && (!HasLanded() || manager_->TableYetToShow()) && IsMyTurnWithThisCard();
  });
  if (!latest()) co_return;
  manager_->tapWaitingToLand = {};
  if (IsMyTurnWithThisCard()) CardClicked();
}

void TreskCardControllerMono::Play(rules::CardList taken) {
  const int player = room_->GetExternalPlayerIndex(0);
  // The turn may have run out while the player was choosing.
  if (!game_->GameState.ZoneById(player).Cards.Contains(id)) return;
  if (game_->GameState.CurrentPlayer->Id != player) return;
  room_->Send({player, id, taken});
  if (room_->GetRoomType() == typeid(SingleplayerRoom) || !manager_->predicts) return;
  manager_->Predict(
      {{{id}, player, rules::GameZone::Table}, taken, game_->GameState.WillBeTresk(id, taken)});
}

bool TreskCardControllerMono::DisableCard(const Handle<ZoneController>& zone) {
  return zone.Is<SpriteZoneController>() || zone.Is<TreskDeckZone>();
}

void TreskCardControllerMono::SetCardColor(const Handle<ZoneController>& zone) {
  float shade = 1;
  if (cardSelector->CurrentState() == card_state::kDisabled) {
    shade = kDisabledShade;
  } else if (IsSweepFan(zone)) {
    const int above = zone->Cards().Reversed().IndexOf(id);
    shade = std::clamp(1 - kShadePerSweep * static_cast<float>(above), kDisabledShade, 1.f);
  }
  face->color = {shade, shade, shade, 1};
}

void TreskCardControllerMono::SetDepth(int depth) {
  if (LockDepth || depth == Depth()) return;
  CardController::SetDepth(depth);
  if (manager_) manager_->SetCardDepth(*this);
}

void TreskCardControllerMono::SetInputEnabled(bool enabled) {
  CardController::SetInputEnabled(enabled);
  glow.SetActive(enabled);
}

}  // namespace tresk::match
