#pragma once

#include <string>

#include "data/currency/currency_type.h"
#include "foundation/async/promise.h"
#include "foundation/preferences/persistent_property.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/event.h"
#include "platform/engine/application/shared_asset.h"
#include "tombola/draw/tombola_records.h"

// The logic of one tombola draw as the player lives it: the cards chosen, the wait for the next
// slot, the join, the replay of the draw that the server played whole, the marks, the prizes and
// the redeem at the end.
namespace tresk::tombola {

/// The context of the draw and end screens.
struct TombolaContext : RefCounted, navigation::IPanelContext {
  Tombola tombola;
  std::string CardType;
  /// The tombola's configuration, which may still be empty just after the context was made.
  Ref<data::KorvexTombolaConfig> config;
};

/// The next draw's start: the first slot at or after now, counting `matchFrequencySeconds` from
/// the top of the current hour. A frequency below one second refuses the configuration.
DateTime GetNextStartMatch(const data::KorvexTombolaConfig& config, DateTime now);
/// A card type's currency: "tombola_freeCard", "tombola_tokenCard" or "tombola_paidCard".
data::CurrencyType GetCurrencyType(std::string_view cardType);
/// The boxes of one card from its numbers in their order: a new row starts where the column goes
/// down.
List<TombolaBox> MapCardData(const TombolaMatch& match, const List<int>& numbers, int cardIdx);
/// What the player won of a draw's prizes in coins, tokens and experience, each cut towards zero.
struct Winnings {
  int coins = 0;
  int tokens = 0;
  int xp = 0;
};
Winnings WinningsOf(const TombolaMatch& match);
/// A draw that the screens can play: one prize at least, and no fewer cards than the player's.
bool IsPlayable(const TombolaMatch& match);

/// The one controller of the tombola, `Shared<TombolaController>()`.
class TombolaController : public SharedAsset {
 public:
  static constexpr std::string_view kAutoFillKey = "TombolaAutoFill";
  static constexpr std::string_view kAutoSortKey = "TombolaAutoSort";

  void Inject(Container& container) override;

  bool AutoFillEnabled() const { return autoFill_.Value(); }
  void SetAutoFillEnabled(bool on) { autoFill_.SetValue(on); }
  bool AutoSortEnabled() const { return autoSort_.Value(); }
  void SetAutoSortEnabled(bool on) { autoSort_.SetValue(on); }

  void SelectCardType(std::string cardType);
  void SelectCardQuantity(int quantity) { quantity_ = quantity; }
  const std::string& CardType() const { return cardType_; }
  int Quantity() const { return quantity_; }
  /// Buys the chosen cards' seat in the next slot, whose draw every player seated in it shares,
  /// and opens the waiting screen; a refusal leaves the player where they are.
  Promise<> PlayTombola();
  /// The start that the waiting screen counts down to: the bought seat's slot.
  DateTime NextStart(const data::KorvexTombolaConfig& config, DateTime now) const;
  /// A seat of that card type bought in a slot not over yet, which the player may go back to.
  bool HoldsSeat(std::string_view cardType) const;
  /// The draw that began at `startTime` was redeemed elsewhere (home's offer of a draw left): its
  /// seat, if it is the one held, leads back to nothing.
  void SeatRedeemed(const std::string& startTime);
  /// Joins the draw; the waiting screen calls it when its countdown ends.
  Promise<> PlayMatch();
  void LeaveTombolaRoom();

  // The replay.
  /// Starts the draw's replay from its first number.
  void InitMatch();
  bool NextExtraction();
  void EndMatch();
  /// The box of the card that the number marks, if any; with `updateData` false, a probe.
  TombolaBox* ValidateMark(int cardId, const Extraction& extraction, bool updateData);
  TombolaCard* GetCardById(int id);
  void SortCards();
  Optional<TombolaPrize> GetCurrentPrize() const;
  Optional<TombolaPrize> ConsumeCurrentPrize();
  /// Redeems the draw at its end and goes back to the join screen.
  Promise<> RedeemPrizes();

  /// Makes the draw current, as a join answer does, and builds its cards.
  void TakeDraw(const TombolaMatch& match, std::string cardType, int quantity);
  void GenerateCards();
  /// A draw that the server played but the screens cannot show is redeemed later.
  void KeepForRecovery(const TombolaMatch& match);

  Event<> onTombolaMatchStarted;
  Event<> onTombolaMatchEnded;
  Event<> onTombolaCardsChange;
  Event<const Extraction&> onTombolaExtraction;
  Event<const TombolaPrize&> onTombolaPrizeChange;
  Event<const TombolaBox&> onGoldenNumberMarked;

  Optional<Extraction> LastExtraction;
  Ref<TombolaContext> Context;
  List<TombolaCard> CardsMap;
  const Optional<TombolaMatch>& CurrentMatch() const { return match_; }

 private:
  Task<> Buy();
  Task<> Join();
  Task<> Redeem();
  Task<> Wait();

  BetterPersistentBool autoFill_{std::string(kAutoFillKey), true};
  BetterPersistentBool autoSort_{std::string(kAutoSortKey), true};
  Optional<TombolaMatch> match_;
  /// The slot of the seat bought, as the server named it.
  Optional<DateTime> seatStart_;
  std::string seatType_;
  int cursor_ = -1;
  List<TombolaPrize> toWin_;
  std::string cardType_;
  int quantity_ = 0;
  bool entering_ = false;
  bool sortedById_ = false;
};

}  // namespace tresk::tombola
