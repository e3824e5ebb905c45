/*
 * Takes a player from choosing cards to redeeming a draw that the server has already played. A
 * purchase records the seat's start in `seatStart_`; the join then repeats the same `TombolaJoin`
 * call, and `TakeDraw` stores the played draw in `match_` and `Context` and builds the cards. The
 * replay moves a cursor over the stored numbers and raises events for the screens, while marks and
 * used-up prizes change the local `CardsMap` and `toWin_`. `TakeDraw` has to come before
 * `InitMatch`, and `InitMatch` before `NextExtraction`. A redeem empties `match_` and
 * `seatStart_`; a draw that cannot be shown or redeemed goes to the recovery manager.
 */
#include "tombola/draw/tombola_controller.h"

#include <algorithm>

#include "analytics/analytics_manager.h"
#include "analytics/external/analytics_wrapper.h"
#include "cloud/presence/online_status_manager.h"
#include "data/config/tresk_config.h"
#include "data/services/inventory.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/random.h"
#include "platform/base/saturate.h"
#include "platform/base/text.h"
#include "tombola/draw/tombola_operations.h"
#include "tombola/draw/tombola_recover_rewards.h"
#include "tombola/draw/tombola_screens.h"
#include "ui/kit/labels.h"

namespace tresk::tombola {
namespace {

// Columns go by tens, from 0 for 1-9 to 8 for 80 and up, so 90 shares the last column with the
// eighties.
constexpr int kColumns = 9;
// Bounds one server call. A purchase that times out and then asks for the status may hold its
// loading cover for two such waits, 60 seconds.
constexpr float kCallSeconds = 30;
constexpr std::string_view kStartFormat = rules::TombolaRules::kStartFormat;

void Warn(std::string_view text) { ServiceLocator::Log()->Warning(std::string(text)); }

void ConnectionToast() { kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE..."); }

// Without an inventory the balance counts as 0, so `SelectCardType` offers no cards instead of
// failing.
int64_t Balance(data::CurrencyType type) {
  const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>();
  return inventory ? inventory->GetCurrency(data::CurrencyConversion::GetInventoryKey(type)) : 0;
}

// The result is not awaited: the presence update runs beside the flow and cannot hold up a screen.
void SetOnlineStatus(const char* status) {
  if (const auto presence = Services::GetIfRegistered<cloud::OnlineStatusManager>())
    presence->SetOnlineStatus(status).Forget();
}

bool IsTombolaScreen(std::string_view panel) {
  return panel == kJoinPanel || panel == kSelectQuantityPanel || panel == kWaitingPanel;
}

// A seat is bought from the tombola's own screens, and its waiting room opens over them. An answer
// that comes once the player has gone elsewhere opens nothing there.
bool StandsAtTheTombola(const navigation::Navigator& navigator) {
  const List<std::string> visible = navigator.GetCurrentVisiblePanels();
  if (visible.IsEmpty() || !IsTombolaScreen(visible.Last())) return false;
  // During a transition the destination must be a tombola screen too; a player on the way out
  // counts as gone although the old screen is still visible.
  return !navigator.IsNavigating() || IsTombolaScreen(navigator.NextPanel);
}

/// The seat that the server holds for the player in the slot, of whichever card type, if it can be
/// asked: the seat that a purchase of any type is answered with.
Task<Optional<TombolaSeat>> SeatHeld() {
  // `Settled` turns a failure into a value, so a failed status call ends as an empty seat. `Buy`
  // treats that the same as a server that holds no seat.
  const auto status =
      co_await Settled(TombolaGetStatus().Timeout(Delay(TimeSpan::FromSeconds(kCallSeconds))));
  if (!status) {
    ServiceLocator::Log()->LogException(status.Error());
    co_return {};
  }
  co_return status.Value()->seat;
}

}  // namespace

DateTime GetNextStartMatch(const data::KorvexTombolaConfig& config, DateTime now) {
  // A frequency of 0 would keep the loop below from ever reaching `now`.
  if (config.matchFrequencySeconds < 1)
    throw FormatError("The tombola's draws need a frequency of a second at least");
  // With 300 seconds at 10:12:00 the loop goes 10:00, 10:05, 10:10, 10:15 and gives 10:15. At
  // exactly 10:15:00 it gives 10:15 too, since a start equal to `now` is not passed over.
  DateTime start = now.Date().AddHours(now.Hour());
  while (start < now) start = start.AddSeconds(config.matchFrequencySeconds);
  return start;
}

// The names are matched exactly, and any other one, the empty string included, throws.
data::CurrencyType GetCurrencyType(std::string_view cardType) {
  if (cardType == "tombola_freeCard") return data::CurrencyType::TombolaFreeCards;
  if (cardType == "tombola_tokenCard") return data::CurrencyType::TombolaTokenCards;
  if (cardType == "tombola_paidCard") return data::CurrencyType::TombolaPaidCards;
  throw ArgumentError("CurrencyType not found");
}

// The numbers must keep the server's order, because the position `k` is also the index by which
// the match knows the golden ones. For 5, 23, 47, 12, 30 the columns are 0, 2, 4, 1, 3: the drop
// from 4 to 1 puts 12 and 30 in row 1. Rows are capped at 2, the third and last.
List<TombolaBox> MapCardData(const TombolaMatch& match, const List<int>& numbers, int cardIdx) {
  List<TombolaBox> boxes;
  int row = 0;
  int previous = 0;
  for (int k = 0; k < numbers.Count(); ++k) {
    const int number = numbers[k];
    const int column = std::min(number / 10, kColumns - 1);
    if (column < previous) ++row;
    boxes.Add({.value = number,
               .row = std::min(row, 2),
               .column = column,
               .golden = match.IsGoldenNumber(cardIdx, k),
               .cardIdx = cardIdx});
    ServiceLocator::Log()->Verbose(
        "[TombolaController] Added number {0} at row {1} and column {2} for card {3}", number,
        std::min(row, 2), column, cardIdx);
    previous = column;
  }
  return boxes;
}

Winnings WinningsOf(const TombolaMatch& match) {
  Winnings won;
  for (const TombolaPrize& prize : match.prizes) {
    if (prize.multiplier <= 0) continue;
    for (const auto& amount : prize.prizes) {
      // "currency.Coins" becomes "coins". Types other than the three below add nothing.
      const std::string type = ToLower(Replace(amount.type, "currency.", ""));
      // Each amount is cut before it is added: a multiplier of 0.5 on 25 coins gives 12, and two
      // such prizes give 24, not 25.
      const int value = SaturateToInt(static_cast<double>(prize.multiplier) * amount.value);
      if (type == "coins") won.coins += value;
      if (type == "tokens") won.tokens += value;
      if (type == "xp") won.xp += value;
    }
  }
  return won;
}

bool IsPlayable(const TombolaMatch& match) {
  return !match.prizes.IsEmpty() && match.totalCards >= match.Cards().Count();
}

// Drops the draw and the seat but keeps the card type and quantity chosen. `seatType_` may keep an
// old value, because `HoldsSeat` looks at `seatStart_` first.
void TombolaController::Inject(Container&) {
  match_ = {};
  Context = nullptr;
  CardsMap.Clear();
  entering_ = false;
  seatStart_ = {};
}

void TombolaController::SelectCardType(std::string cardType) {
  cardType_ = std::move(cardType);
  // Its cards are paid already: back to the seat, to wait for its draw or to watch it.
  if (HoldsSeat(cardType_)) {
    PlayTombola().Forget();
    return;
  }
  data::RemoteConfig()->TombolaConfig().Then(this, [this](Ref<data::KorvexTombolaConfig> config) {
    // Without a configuration the limit is 0, and the quantity screen then offers nothing to buy.
    const int most = config ? config->GetMaxCardsPerGame(cardType_) : 0;
    const auto type = GetCurrencyType(cardType_);
    // The smaller value is taken in 64 bits before narrowing, so a large balance does not
    // overflow: 5,000,000,000 cards with a limit of 6 give 6.
    const int quantity = static_cast<int>(std::min<int64_t>(Balance(type), most));
    auto context = MakeRef<TombolaSelectQuantityContext>();
    context->CardType = type;
    context->Quantity = quantity;
    context->MaxQuantity = quantity;
    // A tap as the screen is being left is refused, as the navigator would refuse its open.
    if (ServiceLocator::Navigator()->IsNavigating()) return;
    ServiceLocator::Navigator()->Open(std::string(kSelectQuantityPanel), context).Forget();
  });
}

Promise<> TombolaController::PlayTombola() { return Promise<>(Buy()); }

// Forgets the previous draw and seat, then learns the new seat from the join answer or, if that
// failed, from the status call. What the seat says about type and quantity wins over what was
// chosen. The seat is recorded before the check of where the player stands, so that leaving during
// the call does not lose it.
Task<> TombolaController::Buy() {
  const LoadingCover cover;
  match_ = {};
  entering_ = false;
  seatStart_ = {};
  // Copied because the call suspends: `cardType_` may be chosen anew meanwhile, and the seat must
  // be recorded under the type that was asked for.
  std::string cardType = cardType_;
  const auto bought = co_await Settled(
      TombolaJoin(quantity_, cardType).Timeout(Delay(TimeSpan::FromSeconds(kCallSeconds))));
  Optional<TombolaSeat> seat;
  if (bought) {
    const auto match = bought.Value().matchData;
    // A seat held already in the slot is answered with its own cards, of the type it names.
    if (match && !match->cardType.empty()) cardType = cardType_ = match->cardType;
    // An answer without a start time leaves `seat` empty; the waiting screen still opens, and
    // `NextStart` falls back to the slot worked out from the configuration.
    if (match && !match->startTime.empty())
      seat = TombolaSeat{
          .startTime = match->startTime, .cardType = cardType, .quantity = match->Cards().Count()};
  } else {
    ServiceLocator::Log()->LogException(bought.Error());
    // A purchase whose answer did not come may have been carried out all the same: the seat that
    // the server holds is taken as its answer, so that the cards it took are not lost to the
    // player, and only a purchase that did not happen is told as a failure.
    seat = co_await SeatHeld();
    if (!seat) {
      ConnectionToast();
      co_return;
    }
    cardType = cardType_ = seat->cardType;
  }
  if (seat) {
    seatStart_ = DateTime::Parse(seat->startTime, DateStyle::RoundtripKind);
    // A seat bought earlier in the slot keeps its own cards, whatever was chosen since.
    quantity_ = std::max(seat->quantity, 1);
    seatType_ = cardType;
    if (const auto recovery = ServiceLocator::TombolaRecoverRewardsManager())
      recovery->KeepSeat(seat->startTime);
  }
  // The seat stays bought: the card type's box leads back to it, and a draw that it misses is
  // asked of the server as one that was left.
  if (!StandsAtTheTombola(*ServiceLocator::Navigator())) {
    if (const auto recovery = ServiceLocator::TombolaRecoverRewardsManager();
        recovery && seatStart_)
      recovery->ExpectUnknownDraw(*seatStart_);
    co_return;
  }
  SetOnlineStatus(cloud::OnlineStatusManager::STATUS_PLAYING);
  auto context = MakeRef<TombolaWaitingContext>();
  context->CardType = GetCurrencyType(cardType);
  context->Quantity = quantity_;
  ServiceLocator::Navigator()->Open(std::string(kWaitingPanel), context).Forget();
  data::RemoteConfig()->TombolaConfig().Then(this, [this](Ref<data::KorvexTombolaConfig> config) {
    if (!config || config->matchFrequencySeconds < 1) return;
    const DateTime now = TrustedUtcNow();
    const DateTime start = NextStart(*config, now);
    // A start already passed is reported as a wait of 0, never as a negative one; 12:05:00 seen at
    // 12:04:18 gives 42.
    const int64_t wait = start > now ? SaturateToInt<int64_t>((start - now).TotalSeconds()) : 0;
    if (const auto analytics = ServiceLocator::Analytics())
      analytics->SendEvent_TombolaWaitingroom(start.ToString(kStartFormat), cardType_, quantity_,
                                              wait);
  });
}

// The seat lasts one full slot from its start: with 300 seconds, a 12:00:00 seat is held at
// 12:04:59 and no longer at 12:05:00. If the configuration is not at hand yet the answer is no,
// and `SelectCardType` goes on to the quantity screen.
bool TombolaController::HoldsSeat(std::string_view cardType) const {
  const auto config = data::RemoteConfig()->SyncTombolaConfig();
  if (!seatStart_ || seatType_ != cardType || !config) return false;
  return TrustedUtcNow() < seatStart_->AddSeconds(config->matchFrequencySeconds);
}

void TombolaController::SeatRedeemed(const std::string& startTime) {
  // Parsed in the same style as `seatStart_` was, so that equal starts compare equal. Text that
  // cannot be parsed matches no seat and leaves the held one alone.
  if (seatStart_ && DateTime::TryParse(startTime, DateStyle::RoundtripKind) == seatStart_) {
    seatStart_ = {};
  }
}

// Once a seat is bought its own start wins, even over a slot that the configuration would put
// elsewhere; the computed slot is for when no seat is known.
DateTime TombolaController::NextStart(const data::KorvexTombolaConfig& config, DateTime now) const {
  return seatStart_ ? *seatStart_ : GetNextStartMatch(config, now);
}

Promise<> TombolaController::PlayMatch() { return Promise<>(Join()); }

// Sends the same call as the purchase, this time to fetch the played draw. The answer takes one of
// four ways: a later slot to wait for, a draw that cannot be played, a playable draw whose waiting
// screen is gone, or a draw to show. Type and quantity are copied at the start since both fields
// may change during the call.
Task<> TombolaController::Join() {
  const LoadingCover cover;
  const auto navigator = ServiceLocator::Navigator();
  std::string cardType = cardType_;
  const int quantity = quantity_;
  Optional<TombolaJoinResponse> answer;
  // Kept under a name, apart from its timed wait, so that the handler below can still receive the
  // answer after the timeout.
  const auto call = TombolaJoin(quantity, cardType);
  try {
    answer = co_await call.Timeout(Delay(TimeSpan::FromSeconds(kCallSeconds)));
  } catch (...) {
    const auto error = ErrorPtr::Current();
    ServiceLocator::Log()->LogException(error);
    ConnectionToast();
    if (const auto recovery = ServiceLocator::TombolaRecoverRewardsManager())
      recovery->ExpectUnknownDraw();
    // The server may still play the draw: an answer that comes after the wait is kept.
    if (error.Is<CancelledByTimeoutError>()) {
      // The handler captures nothing and reaches the controller through `Shared`, because it may
      // run long after this coroutine has ended.
      call.Then(kNoOwner,
                [](const TombolaJoinResponse& late) {
                  if (late.matchData && !late.matchData->startTime.empty())
                    Shared<TombolaController>().KeepForRecovery(*late.matchData);
                })
          .Forget();
    }
    co_return;
  }
  // A seat in a later slot than the one counted down (the clocks differ): wait for that one.
  if (answer->matchData && answer->matchData->extraction.IsEmpty() &&
      !answer->matchData->startTime.empty()) {
    const auto start = DateTime::Parse(answer->matchData->startTime, DateStyle::RoundtripKind);
    if (start > TrustedUtcNow()) {
      // With the new start stored, `NextStart` counts down to the later slot. This is no failure,
      // so there is no toast and nothing goes to recovery.
      seatStart_ = start;
      co_return;
    }
  }
  if (!answer->matchData || !IsPlayable(*answer->matchData)) {
    Warn("[TombolaController] Match null, unexpected challengeId or duplicate message");
    // Recovery files a draw under its start time, so an answer without one cannot be kept.
    if (answer->matchData && !answer->matchData->startTime.empty())
      KeepForRecovery(*answer->matchData);
    ConnectionToast();
    co_return;
  }
  // The server has played the draw: one that cannot be shown now is kept to be redeemed later.
  if (!navigator->IsOpen(kWaitingPanel)) {
    Warn("[TombolaController] Match null, unexpected challengeId or duplicate message");
    KeepForRecovery(*answer->matchData);
    co_return;
  }
  // The navigator refuses an open during a transition, and the draw is already played by now, so
  // the screen change is waited out instead.
  if (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
  // The draw of a seat held already in the slot is of the type it names.
  if (!answer->matchData->cardType.empty()) cardType = answer->matchData->cardType;
  // Must come before the open below, which passes on the `Context` made here.
  TakeDraw(*answer->matchData, cardType, quantity);
  if (const auto external = ServiceLocator::ExternalAnalytics()) external->PlayTombola(cardType);
  entering_ = false;
  co_await navigator->Open(std::string(kTombolaPanel), Context, {.liftsCover = cover.HandOver()});
  if (const auto analytics = ServiceLocator::Analytics()) {
    const auto& match = *match_;
    analytics->SendEvent_TombolaStartgame(match.startTime, cardType, quantity, match.players,
                                          match.bots, match.totalCards, match.totalGolden,
                                          answer->userTransaction);
  }
}

// Works out the winnings from the draw's own prizes and files them under its start time. The
// remembered seat is dropped in the same step, as the filed draw now stands for it. `match_` and
// `seatStart_` are left to the caller.
void TombolaController::KeepForRecovery(const TombolaMatch& match) {
  const Winnings won = WinningsOf(match);
  if (const auto recovery = ServiceLocator::TombolaRecoverRewardsManager()) {
    recovery->AddChallenge(match.startTime, won.coins, won.tokens, won.xp, match.totalGolden);
    recovery->ForgetSeat();
  }
}

void TombolaController::TakeDraw(const TombolaMatch& match, std::string cardType, int quantity) {
  // While this is set, `LeaveTombolaRoom` does nothing, so a player being taken into the draw is
  // not sent back to the join screen. `Join` clears it just before it opens the draw.
  entering_ = true;
  cardType_ = std::move(cardType);
  quantity_ = quantity;
  // A working copy that `ConsumeCurrentPrize` empties from the front; the prizes inside `match_`
  // and `Context` stay whole for the end screen and the redeem.
  toWin_ = match.prizes;
  Context = MakeRef<TombolaContext>();
  // The context has a copy of its own, so the end screen can still read the draw after `Redeem`
  // has emptied `match_`.
  Context->tombola.match = match;
  Context->CardType = cardType_;
  Context->config = data::RemoteConfig()->SyncTombolaConfig();
  match_ = match;
  ServiceLocator::Log()->Info(
      Format("[TombolaController] Parsed with n extractions: {0}", match.extraction.Count()));
  ServiceLocator::Log()->Info(
      Format("[TombolaController] Parsed with n CARDS: {0}", match.Cards().Count()));
  GenerateCards();
}

// Rebuilds the cards from `match_`, which drops their marks and deals new display numbers.
// Pointers taken earlier into `CardsMap` must not be used afterwards.
void TombolaController::GenerateCards() {
  if (!match_) return;
  ServiceLocator::Log()->Info("[TombolaController] Generating cards");
  CardsMap.Clear();
  List<int> shown;
  // Display numbers are dealt without repeats from the whole draw: with 120 cards in play, a
  // player's cards 1, 2 and 3 may show as 87, 14 and 52. `id` remains the key for lookups and
  // sorting.
  for (int n = 1; n <= std::max(match_->totalCards, 1); ++n) shown.Add(n);
  shown.Shuffle(Random::Shared());
  const auto cards = match_->Cards();
  for (int i = 0; i < cards.Count(); ++i) {
    CardsMap.Add({.boxes = MapCardData(*match_, cards[i], i),
                  .id = i + 1,
                  .idDisplay = i < shown.Count() ? shown[i] : i + 1});
  }
  sortedById_ = true;
  ServiceLocator::Log()->Info(Format("[TombolaController] CARDS: {0}", CardsMap.Count()));
}

// Neither the draw nor the seat is cleared here. While the slot lasts, choosing the same card type
// finds the seat through `HoldsSeat` and leads back to it.
void TombolaController::LeaveTombolaRoom() {
  if (entering_) return;
  // A seat left unredeemed is still played: its winnings wait on the server.
  if (seatStart_) {
    if (const auto recovery = ServiceLocator::TombolaRecoverRewardsManager())
      recovery->ExpectUnknownDraw(*seatStart_);
  }
  SetOnlineStatus(cloud::OnlineStatusManager::STATUS_ONLINE);
  ServiceLocator::Navigator()->Open(std::string(kJoinPanel)).Forget();
  if (match_) {
    if (const auto analytics = ServiceLocator::Analytics())
      analytics->SendEvent_TombolaLeavegame(match_->startTime, cardType_);
  }
}

void TombolaController::InitMatch() {
  ServiceLocator::Log()->Info("[TombolaController] START");
  LastExtraction = {};
  // Set before the event, so a listener that asks for a number at once gets the first one.
  cursor_ = -1;
  onTombolaMatchStarted.Raise();
}

bool TombolaController::NextExtraction() {
  // With three numbers the cursor goes from -1 to 2; a fourth call returns false, raises nothing
  // and leaves the cursor where it is.
  if (!match_ || cursor_ + 1 >= match_->extraction.Count()) return false;
  // Stored before the event is raised, so listeners can already read the new number from
  // `LastExtraction`.
  LastExtraction = match_->extraction[++cursor_];
  ServiceLocator::Log()->Info("[TombolaController] Invoke event OnTombolaExtraction");
  onTombolaExtraction.Raise(*LastExtraction);
  return true;
}

// Leaves `match_` in place, because the redeem that follows still needs it.
void TombolaController::EndMatch() {
  ServiceLocator::Log()->Info("[TombolaController] END");
  onTombolaMatchEnded.Raise();
}

// The pointer leads into `CardsMap`: after `SortCards` it may stand for another card, so look the
// card up again by id.
TombolaCard* TombolaController::GetCardById(int id) {
  for (auto& card : CardsMap) {
    if (card.id == id) return &card;
  }
  return nullptr;
}

// Null means an unknown card, a number that is not on it, or a box marked before, so a repeated
// call cannot count a number twice. A probe returns the box that would be marked and changes
// nothing. The pointer holds until the cards are sorted or rebuilt.
TombolaBox* TombolaController::ValidateMark(int cardId, const Extraction& extraction,
                                            bool updateData) {
  TombolaCard* card = GetCardById(cardId);
  if (!card) return nullptr;
  int index = -1;
  for (int i = 0; i < card->boxes.Count() && index < 0; ++i) {
    if (card->boxes[i].value == extraction.number) index = i;
  }
  if (index < 0) return nullptr;
  TombolaBox& box = card->boxes[index];
  if (box.marked) return nullptr;
  if (!updateData) return &box;
  box.marked = true;
  // Listeners run before the counts below change: they see the box marked but the card's old
  // totals.
  if (box.golden) onGoldenNumberMarked.Raise(box);
  ++card->totalMarked;
  // Has to follow the mark above, which it takes into account. `SortCards` ranks by this figure or
  // by `totalMarked`, depending on the prize.
  card->rowMarked = card->GetMaxMarkByRow();
  ServiceLocator::Log()->Info("[TombolaController] TOTAL MARKED: {0} ROW MARKED: {1}",
                              card->totalMarked, card->rowMarked);
  return &card->boxes[index];
}

// Puts the cards nearest to the current prize first when both automatic settings are on. When
// either is off, one sort by id restores the plain order, and `sortedById_` spares repeating it on
// later calls.
void TombolaController::SortCards() {
  ServiceLocator::Log()->Verbose("[TombolaController] SORTING CARDS");
  const auto prize = GetCurrentPrize();
  if (prize && AutoFillEnabled() && AutoSortEnabled()) {
    // A prize that needs the whole card ranks by all marks, a smaller one by the best row. A card
    // with 6 marks and 2 in its best row is behind one with 4 marks and 3 in a row until the prize
    // is the whole card.
    const bool whole = prize->target >= TombolaMatch::kCardSize;
    CardsMap.Sort([&](const TombolaCard& a, const TombolaCard& b) {
      const int left = whole ? a.totalMarked : a.rowMarked;
      const int right = whole ? b.totalMarked : b.rowMarked;
      // Ties go by id, so cards with equal marks keep a fixed order from one number to the next.
      return left != right ? left > right : a.id < b.id;
    });
    sortedById_ = false;
  } else if (prize && !sortedById_) {
    CardsMap.Sort([](const TombolaCard& a, const TombolaCard& b) { return a.id < b.id; });
    sortedById_ = true;
  }
  // Raised even when the order did not change, so listeners can also use it to refresh the marks.
  onTombolaCardsChange.Raise();
}

// Once the prizes are used up the last one stays current, so sorting keeps its target to the end
// of the replay. `ConsumeCurrentPrize` returns nothing at that point.
Optional<TombolaPrize> TombolaController::GetCurrentPrize() const {
  if (!match_) return {};
  if (!toWin_.IsEmpty()) return toWin_[0];
  if (match_->prizes.IsEmpty()) return {};
  return match_->prizes.Last();
}

Optional<TombolaPrize> TombolaController::ConsumeCurrentPrize() {
  if (!match_ || toWin_.IsEmpty()) return {};
  const TombolaPrize prize = toWin_.RemoveAt(0);
  ServiceLocator::Log()->Info(Format("[TombolaController] CONSUME CURRENT PRIZE {0}", prize.name));
  // The event carries the prize just taken, while the list has already moved on: a listener
  // calling `GetCurrentPrize` gets the next one, if one is left.
  onTombolaPrizeChange.Raise(prize);
  return prize;
}

Promise<> TombolaController::RedeemPrizes() { return Promise<>(Redeem()); }

Task<> TombolaController::Redeem() {
  const auto navigator = ServiceLocator::Navigator();
  // A draw already redeemed, or kept for the next visit home after a redeem that failed, has
  // nothing left to ask the server: its end screen, shown again, leads on to the join screen.
  if (!match_) {
    navigator->Open(std::string(kJoinPanel)).Forget();
    co_return;
  }
  const LoadingCover cover;
  // Copied because `match_` is emptied below while the start time is still needed for recovery.
  const TombolaMatch match = *match_;
  try {
    const auto answer = co_await RedeemTombolaRevenues(match.startTime)
                            .Timeout(Delay(TimeSpan::FromSeconds(kCallSeconds)));
    // Any answer, a refusal included, closes the draw on this side; a thrown error or a timeout is
    // what sends it to recovery.
    if (answer.Redeemed) {
      if (const auto analytics = ServiceLocator::Analytics()) {
        List<std::string> won;
        for (const auto& prize : match.prizes) {
          if (prize.multiplier > 0) won.Add(prize.name);
        }
        analytics->SendEvent_TombolaEndgame(match.startTime, cardType_, quantity_, won,
                                            match.totalGolden, answer.userTransaction);
      }
      Shared<TombolaJoinContextProvider>().UpdateGoldenCount(match.totalGolden);
    } else {
      ConnectionToast();
    }
    match_ = {};
    seatStart_ = {};
    if (const auto recovery = ServiceLocator::TombolaRecoverRewardsManager()) {
      recovery->ForgetSeat();
      // Home may have kept the draw for its offer as it was left running: it is paid now.
      if (answer.Redeemed) recovery->DrawRedeemed(match.startTime);
    }
    SetOnlineStatus(cloud::OnlineStatusManager::STATUS_ONLINE);
    navigator->Open(std::string(kJoinPanel)).Forget();
  } catch (...) {
    const auto error = ErrorPtr::Current();
    // A plain cancellation is not logged, but a timeout, which is a cancellation too, is.
    if (!error.Is<CancelledError>() || error.Is<CancelledByTimeoutError>())
      ServiceLocator::Log()->LogException(error);
    // Works from the local copy, so the winnings are filed whatever has become of `match_` during
    // the call.
    KeepForRecovery(match);
    match_ = {};
    seatStart_ = {};
    SetOnlineStatus(cloud::OnlineStatusManager::STATUS_ONLINE);
    navigator->Open(std::string(kCannotRedeemPopup)).Forget();
  }
}

}  // namespace tresk::tombola
