#pragma once

#include "data/tables/table_config.h"
#include "foundation/async/promise.h"
#include "match/pre_match/pre_match_animation.h"
#include "platform/base/static.h"
#include "platform/engine/animation/animator.h"

namespace tresk::match {

class GameJackpotSpinController;
class ICurrentRoom;

/// Stages the stake of a new match before its first card is shown: the players' coins fly to the
/// jackpot or, at a weighted table, a reel draws it. Either way it ends by unlocking the cards
/// once.
class PreMatchStaging : public Component {
 public:
  /// The multiplier that a weighted table has drawn for this match; 0 at any other.
  static const Static<double> chosenBetMulti;

  /// At a table that costs nothing, it only unlocks the cards.
  void PreMatchAnimations();
  void StartSpinAnimation();
  /// Stops the reel on `chosenBetMulti`, and sends its coins to the jackpot.
  Promise<> EndSpinAnimation();

  void UpdatePreMatchContainers();
  void UpdatePreMatchContainer(int i, const Node& cc);
  void ShowPiggyAnimation();
  void AfterPreMatchAnimations();
  /// A weighted table built again for its hand shows the jackpot that its reel drew, without the
  /// reel, even if the reel had not stopped yet.
  void ShowDrawnJackpot();
  data::TableConfig& Table() const;

  void Inject(Container& container) override;
  void OnRectChanged() override { UpdatePreMatchContainers(); }

  // The table screen sets these.
  /// Where each player's coins set out, in the order of the seats on this screen.
  List<Node> seatPictures;
  Node jackpotIcon;
  /// Applies the moves that were made meanwhile.
  Action<> catchUp;
  Action<> unlockCards;

  List<Node> currenciesContainers;
  Node jackpotCurrencyContainer;
  Handle<GameJackpotSpinController> jackpotController;
  PreMatchAnimation::Phase preMatchPhase = PreMatchAnimation::Phase::None;

  Event<> OnPreMatchDone;
  /// A weighted table's coins have arrived, and its display may show the amount.
  Event<const data::Currency&> OnJackpotDrawn;

 private:
  Routine SendCoinsToCenter();
  int64_t PrizeFor(double multiplier) const;

  Handle<ICurrentRoom> room;
  bool piggyIsFilling = false;
  bool preMatchDone = false;
};

/// Furnishes an empty object of the table's scene, above the cards.
Handle<PreMatchStaging> BuildPreMatch(Node node);

}  // namespace tresk::match
