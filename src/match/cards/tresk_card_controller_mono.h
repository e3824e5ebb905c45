#pragma once

#include "foundation/async/promise.h"
#include "match/cards/card_controller.h"
#include "platform/engine/graphics/graphic.h"
#include "platform/engine/input/pointer_events.h"
#include "rules/cards/card_list.h"
#include "rules/game_state.h"

namespace tresk::rules {
class Game;
}

namespace tresk::match {

class ICurrentRoom;
class IGameUI;
class TreskCardsManagerMono;
class ZoneController;

/// Added to the depth of a card in flight, which puts it above all that lie.
inline constexpr int kElevation = 10000;

struct CardMove {
  Handle<ZoneController> fromZone;
  Handle<ZoneController> toZone;
  bool elevate = false;
  CardPose pose;
  CardMotion motion;
  int depth = 0;
  int postAnimationDepth = 0;
  bool deelevate = true;
};

/// A card of the table: it flies between the zones, and a tap plays it. Outside a match it is only
/// a picture.
class TreskCardControllerMono : public CardController, public IClickHandler {
 public:
  /// Stays pending when another movement takes over.
  Promise<> MoveCard(CardMove move);
  void CardClicked();
  /// The captures that a tap on this card offers: those of the rules, but for any that takes a card
  /// locked on the table (a lesson's step locks all but the cards its host names) while another
  /// takes none.
  rules::Possibilities OfferedCaptures() const;

  void SetVisible(bool value) { graphics.SetActive(value); }
  /// Whether the zone shows a picture of a stack in place of its cards.
  static bool DisableCard(const Handle<ZoneController>& zone);
  void SetCardColor(const Handle<ZoneController>& zone);

  void SetDepth(int depth) override;
  void SetInputEnabled(bool enabled) override;
  bool ShadowActive() const override { return shadow.ActiveSelf(); }
  void SetShadowActive(bool active) override { shadow.SetActive(active); }

  void Inject(Container& container) override;
  void OnPointerClick(PointerEvent&) override { CardClicked(); }

  Node graphics;
  Node shadow;
  /// Shows while the card can be played.
  Node glow;
  Handle<Graphic> face;
  bool LockDepth = false;

 private:
  void Play(rules::CardList taken);
  bool IsMyTurnWithThisCard() const;
  bool HasLanded() const;
  Routine PlayOnceLanded();

  Handle<TreskCardsManagerMono> manager_;
  Handle<rules::Game> game_;
  Handle<ICurrentRoom> room_;
  Handle<IGameUI> gameUI_;
  bool elevated_ = false;
};

}  // namespace tresk::match
