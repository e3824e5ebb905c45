#include "tombola/draw/tombola_views.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "data/config/tresk_config.h"
#include "data/services/inventory.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"
#include "navigation/navigator.h"
#include "platform/base/clock.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/controls/toggle.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "ui/kit/buttons.h"
#include "ui/kit/labels.h"
#include "ui/kit/theme.h"

namespace tresk::tombola {
namespace {

int64_t BalanceOf(data::CurrencyType type) {
  const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>();
  return inventory ? inventory->GetCurrency(data::CurrencyConversion::GetInventoryKey(type)) : 0;
}

std::string PrizeName(const std::string& name) {
  return ToUpper(Localization::TextOr("Tombola_Prize_" + name, name));
}

std::string Remaining(int remaining, const std::string& prize) {
  if (remaining < 1) return PrizeName(prize);
  return Format(Localization::TextOr("Tombola_NLeftForPrize", "{0} per {1}"), remaining,
                PrizeName(prize));
}

}  // namespace

// The join screen.

void JoinTombolaFiller::Fill(Ref<TombolaStatus> status) {
  status_ = status;
  OnCardPurchase();
  if (!status || !status->config) return;
  const auto& config = *status->config;
  if (playedSlider) {
    playedSlider->SetValue(config.matchesForFreeCard > 0
                               ? static_cast<float>(status->played) / config.matchesForFreeCard
                               : 0);
  }
  if (playedLabel)
    playedLabel->SetText(Format("{0}/{1}", status->played, config.matchesForFreeCard));
  const int target = std::max(config.goldenNumbers.target, 1);
  const bool reached = status->golden >= target;
  if (goldenSlider) {
    goldenSlider->SetValue(std::min(1.0F, static_cast<float>(status->golden) / target));
    goldenSlider->GetNode().SetActive(!reached);
  }
  if (goldenLabel) goldenLabel->SetText(Format("{0}/{1}", status->golden, target));
  if (redeemArea) redeemArea.SetActive(reached);
}

void JoinTombolaFiller::OnCardPurchase() {
  for (const JoinCardRow& row : cards) {
    const int64_t balance = BalanceOf(GetCurrencyType(row.cardType));
    if (row.balance) row.balance->SetText(Format("{0:n0}", balance));
    if (row.play) row.play->SetInteractable(balance > 0);
  }
  const auto config = data::RemoteConfig()->SyncTombolaConfig();
  if (!freeCardsText || !config) return;
  const bool full = BalanceOf(data::CurrencyType::TombolaFreeCards) >= config->maxFreeCards;
  freeCardsText->SetText(
      full ? Format(Localization::TextOr("Tombola_MaxFreeCards",
                                         "ATTENZIONE: PUOI ACCUMULARE AL MASSIMO {0} CARTELLE."),
                    config->maxFreeCards)
           : Localization::TextOr("Tombola_NextCard",
                                  "GIOCA A TRESK PER OTTENERE CARTELLE GRATIS!"));
  for (const JoinCardRow& row : cards) {
    if (row.maxPrize) {
      const auto prizes = config->GetPrizes(row.cardType, "tombola");
      const int64_t coins = prizes.IsEmpty() ? 0 : prizes[0].value;
      row.maxPrize->SetText(Format(Localization::TextOr("Tombola_MaxPrize", "Premio massimo {0}"),
                                   Format("{0:n0}", coins)));
    }
  }
}

void JoinTombolaFiller::Play(int index) {
  if (index < 0 || index >= cards.Count()) return;
  Shared<TombolaController>().SelectCardType(cards[index].cardType);
}

void JoinTombolaFiller::BuyTokenCard() { Buy().Forget(); }

Task<> JoinTombolaFiller::Buy() {
  co_await Settled(
      Shared<store::ProductOrVirtualGoodPurchaserSO>().PurchaseAsync("tombola_tokenCard"));
  OnCardPurchase();
}

// The number of cards.

void TombolaSelectQuantityFiller::Fill(Ref<TombolaSelectQuantityContext> context) {
  context_ = context;
  if (!context) return;
  const int64_t held = BalanceOf(context->CardType);
  if (balance) balance->SetText(Format("{0:n0}", held));
  context->Quantity =
      std::clamp(context->Quantity, std::min(1, context->MaxQuantity), context->MaxQuantity);
  Change(0);
}

void TombolaSelectQuantityFiller::Change(int by) {
  if (!context_) return;
  context_->Quantity = std::clamp(context_->Quantity + by, std::min(1, context_->MaxQuantity),
                                  context_->MaxQuantity);
  if (quantity) quantity->SetText(ToText(context_->Quantity));
  if (play) play->SetInteractable(context_->Quantity > 0);
  Shared<TombolaController>().SelectCardQuantity(context_->Quantity);
}

void TombolaSelectQuantityFiller::Play() {
  if (!context_ || context_->Quantity < 1) return;
  Shared<TombolaController>().SelectCardQuantity(context_->Quantity);
  Shared<TombolaController>().PlayTombola();
}

// The wait.

void WaitingTombolaFiller::Fill(Ref<TombolaWaitingContext> context) {
  if (!context) return;
  if (quantityText) {
    quantityText->SetText(
        Format(Localization::TextOr("Tombola_SelectedCardQuantity", "{0} CARTELLE IN USO"),
               context->Quantity));
  }
  if (matchAboutToStart) matchAboutToStart.SetActive(false);
  const auto config = data::RemoteConfig()->SyncTombolaConfig();
  if (!config || config->matchFrequencySeconds < 1) {
    kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
    return;
  }
  if (countdown_) countdown_.Stop();
  countdown_ = StartRoutine(CountDown(GetNextStartMatch(*config, TrustedUtcNow())));
}

void WaitingTombolaFiller::OnExit() {
  if (countdown_) countdown_.Stop();
  countdown_ = nullptr;
}

Routine WaitingTombolaFiller::CountDown(DateTime start) {
  for (;;) {
    const TimeSpan left = start - TrustedUtcNow();
    if (left.Ticks() <= 0) break;
    const int seconds = static_cast<int>(left.TotalSeconds()) + 1;
    if (countdown) countdown->SetText(Format("{0:00}:{1:00}", seconds / 60, seconds % 60));
    co_await Delay(TimeSpan::FromSeconds(std::min(1.0, left.TotalSeconds())));
  }
  if (countdown) countdown->SetText("00:00");
  if (matchAboutToStart) matchAboutToStart.SetActive(true);
  // Leaving the screen before the start never joins the draw.
  const auto navigator = ServiceLocator::Navigator();
  if (navigator->CurrentPanel != kWaitingPanel) co_return;
  co_await Shared<TombolaController>().PlayMatch();
}

// A card.

void CardFiller::Fill(const TombolaCard* card) {
  id = card ? card->id : 0;
  blinkIndex_ = -1;
  for (int i = 0; i < caselle.Count(); ++i) {
    caselle[i]->SetText("");
    cells[i]->color = kit::color::kInk.WithAlpha(0.04F);
    if (i < marks.Count()) marks[i].SetActive(false);
    if (i < blinks.Count()) blinks[i]->GetNode().SetActive(false);
  }
  if (cardId) cardId->SetText(card ? ToText(card->idDisplay) : "");
  if (overlay) overlay.SetActive(!card);
  if (!card) {
    if (header) header->SetText("");
    return;
  }
  for (const TombolaBox& box : card->boxes) ShowBox(box);
}

void CardFiller::ShowBox(const TombolaBox& box, bool blinking) {
  const int index = box.column + 9 * box.row;
  if (index < 0 || index >= caselle.Count()) {
    ServiceLocator::Log()->Error(Format(
        "[CardFiller] Error in Box indexing! Index {0} is not in array! poision is row: {1} and "
        "col: {2}",
        index, box.row, box.column));
    return;
  }
  caselle[index]->SetText(ToText(box.value));
  const Color unmarked = box.golden ? kit::color::kGold : kit::color::kInk.WithAlpha(0.12F);
  cells[index]->color = box.marked ? (box.golden ? kit::color::kRed : kit::color::kGreen)
                                   : (blinking ? kit::color::kBlue : unmarked);
  if (index < marks.Count()) marks[index].SetActive(box.marked);
  if (index < blinks.Count()) blinks[index]->GetNode().SetActive(blinking && !box.marked);
}

void CardFiller::Update() {
  if (blinkIndex_ < 0) return;
  const double now = Clock::UnscaledTime();
  if (now >= blinkEnds_) {
    CancelBlink();
    return;
  }
  const bool lit = static_cast<int64_t>((now - blinkStarted_) / 0.1) % 2 == 0;
  cells[blinkIndex_]->color = blinkGolden_
                                  ? (lit ? kit::color::kCream : kit::color::kGold)
                                  : (lit ? kit::color::kGreen : kit::color::kInk.WithAlpha(0.12F));
}

void CardFiller::CancelBlink() {
  if (blinkIndex_ < 0) return;
  const int index = std::exchange(blinkIndex_, -1);
  if (index < blinks.Count()) blinks[index]->GetNode().SetActive(false);
  if (const TombolaCard* card = Shared<TombolaController>().GetCardById(id)) {
    for (const TombolaBox& box : card->boxes) {
      if (box.column + 9 * box.row == index) ShowBox(box);
    }
  }
}

bool CardFiller::Mark(const Extraction& extraction) {
  if (id == 0) return false;
  const TombolaBox* box = Shared<TombolaController>().ValidateMark(id, extraction, true);
  if (!box) return false;
  CancelBlink();
  ShowBox(*box);
  return true;
}

bool CardFiller::Blink(const Extraction& extraction, float seconds) {
  if (id == 0) return false;
  const TombolaBox* box = Shared<TombolaController>().ValidateMark(id, extraction, false);
  if (!box) return false;
  CancelBlink();
  ShowBox(*box, true);
  blinkIndex_ = box->column + 9 * box->row;
  blinkGolden_ = box->golden;
  blinkStarted_ = Clock::UnscaledTime();
  blinkEnds_ = blinkStarted_ + seconds;
  return true;
}

void CardFiller::MarkManually() {
  auto& controller = Shared<TombolaController>();
  if (id == 0 || controller.AutoFillEnabled() || !controller.LastExtraction) return;
  if (const TombolaBox* box = controller.ValidateMark(id, *controller.LastExtraction, true)) {
    CancelBlink();
    ShowBox(*box);
    kit::PlaySound("tombolaMarked");
  }
}

void CardFiller::UpdateHeader() {
  auto& controller = Shared<TombolaController>();
  const auto prize = controller.GetCurrentPrize();
  const TombolaCard* card = controller.GetCardById(id);
  if (!header) return;
  if (!card || !prize) {
    header->SetText("");
    return;
  }
  if (prize->name == "consolation") return;
  const int remaining =
      prize->target -
      (prize->target >= TombolaMatch::kCardSize ? card->totalMarked : card->rowMarked);
  header->SetText(Remaining(remaining, prize->name));
}

// The draw.

void TombolaFiller::Fill(Ref<TombolaContext> context) {
  if (!context) return;
  context_ = context;
  started_ = false;
  golden_ = 0;
  const auto& match = context->tombola.match;
  if (playersLabel) {
    playersLabel->SetText(
        Format(Localization::TextOr("Tombola_PlayerNumber", "Giocatori: {0}"), match.players));
  }
  if (goldenCounter) goldenCounter->SetText("0");
  if (currentNumber) currentNumber->SetText("");
  if (celebration) celebration->SetText("");
  if (prizeCoins) prizeCoins.SetActive(false);
  if (prizeTokens) prizeTokens.SetActive(false);
  for (const auto& ball : balls) ball->SetText("");
  for (const auto& line : topPlayers) line->GetNode().SetActive(false);
  auto& controller = Shared<TombolaController>();
  controller.onGoldenNumberMarked.Unsubscribe(this);
  controller.onGoldenNumberMarked.Subscribe(this, &TombolaFiller::OnGoldenNumberMarked);
  if (autoFill) autoFill->SetIsOnWithoutNotify(controller.AutoFillEnabled());
  if (autoSort) {
    autoSort->SetIsOnWithoutNotify(controller.AutoFillEnabled() && controller.AutoSortEnabled());
    autoSort->SetInteractable(controller.AutoFillEnabled());
  }
  FillCards();
}

void TombolaFiller::OnAutoFillChanged(bool on) {
  auto& controller = Shared<TombolaController>();
  controller.SetAutoFillEnabled(on);
  if (!autoSort) return;
  autoSort->SetInteractable(on);
  autoSort->SetIsOnWithoutNotify(on && controller.AutoSortEnabled());
}

void TombolaFiller::OnAutoSortChanged(bool on) {
  auto& controller = Shared<TombolaController>();
  controller.SetAutoSortEnabled(on);
  controller.SortCards();
  FillCards();
}

void TombolaFiller::FillCards() {
  const auto& cards = Shared<TombolaController>().CardsMap;
  const int slots = std::max(defaultCardNumber, cards.Count());
  for (int i = 0; i < cardViews.Count(); ++i) {
    cardViews[i]->GetNode().SetActive(i < slots);
    cardViews[i]->Fill(i < cards.Count() ? &cards[i] : nullptr);
    cardViews[i]->UpdateHeader();
  }
}

void TombolaFiller::OnFocus(bool entered) {
  if (!entered || started_ || !context_) return;
  started_ = true;
  replay_ = StartRoutine(Replay());
}

Routine TombolaFiller::Replay() {
  auto& controller = Shared<TombolaController>();
  const auto prize = controller.GetCurrentPrize();
  ShowPrize(prize ? &*prize : nullptr);
  controller.InitMatch();
  FillCards();
  co_await Delay(TimeSpan::FromSeconds(defaultWaitTime));
  while (controller.NextExtraction()) {
    canContinue_ = false;
    RunStep(*controller.LastExtraction).Forget();
    while (!canContinue_) co_await NextFrame();
  }
  controller.EndMatch();
  co_await ServiceLocator::Navigator()->Open(std::string(kEndGamePanel), context_);
}

Task<> TombolaFiller::RunStep(Extraction extraction) {
  const Handle<TombolaFiller> self(this);
  try {
    co_await HandleExtraction(extraction);
  } catch (...) {
    // A step that fails is told, and the draw goes on with the next number.
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
  if (self) self->canContinue_ = true;
}

void TombolaFiller::OnApplicationPause(bool paused) {
  if (paused) {
    suspensionTime_ = Clock::RealTime();
    ServiceLocator::Log()->Info(Format("APP PAUSED with time {0}", suspensionTime_));
    return;
  }
  const double away = Clock::RealTime() - suspensionTime_;
  if (started_ && away > delaySuspension) canContinue_ = true;
  ServiceLocator::Log()->Info(Format("APP RESUMED after {0} seconds", away));
}

Task<> TombolaFiller::HandleExtraction(Extraction extraction) {
  // A step under way ends even when the screen goes; it stops at its next wait if it is gone.
  const Handle<TombolaFiller> self(this);
  auto& controller = Shared<TombolaController>();
  // The row of balls keeps the numbers before the one being shown.
  for (int i = balls.Count() - 1; i > 0; --i) balls[i]->SetText(balls[i - 1]->GetText());
  if (!balls.IsEmpty() && currentNumber) balls[0]->SetText(currentNumber->GetText());
  if (currentNumber) currentNumber->SetText(ToText(extraction.number));
  const auto prize =
      extraction.winners ? controller.ConsumeCurrentPrize() : controller.GetCurrentPrize();
  if (!controller.AutoFillEnabled()) {
    co_await Delay(TimeSpan::FromSeconds(defaultWaitTime));
    if (!self) co_return;
    bool blinking = false;
    for (const auto& view : cardViews) blinking |= view->Blink(extraction, defaultWaitTime);
    if (blinking) kit::PlaySound("tombolaBlinking");
    co_await Delay(TimeSpan::FromSeconds(defaultWaitTime));
    if (!self) co_return;
  }
  MarkAll(extraction);
  if (prize) ShowTopPlayers(extraction, *prize);
  if (controller.AutoFillEnabled()) co_await Delay(TimeSpan::FromSeconds(automaticWaitTime));
  if (!self) co_return;
  if (extraction.winners && prize && celebration) {
    // The player's own win first, then at most three others by name, one after the other.
    const auto& featured = context_->tombola.match.FeaturedPlayers();
    const auto me = data::CurrentUser();
    const bool mine = me && prize->winners.Contains(me->UserId);
    List<std::string> others;
    for (const auto& id : prize->winners) {
      if (others.Count() == 3) break;
      if (const auto* player = featured.Find(id); player && (!me || id != me->UserId))
        others.Add(data::TreskUser::FormatUserName(player->name));
    }
    if (mine) {
      celebration->SetText(
          Format(Localization::TextOr("Tombola_Tickler_CurrentUser", "HAI FATTO {0}!"),
                 PrizeName(prize->name)));
      co_await Delay(TimeSpan::FromSeconds(animationWaitTime));
      if (!self) co_return;
    }
    for (const std::string& name : others) {
      celebration->SetText(
          Format(Localization::TextOr("Tombola_Tickler_OtherUser", "{0} HA FATTO {1}!"), name,
                 PrizeName(prize->name)));
      co_await Delay(TimeSpan::FromSeconds(animationWaitTime / 2));
      if (!self) co_return;
      kit::PlaySound("tombolaPrizeOther");
      co_await Delay(TimeSpan::FromSeconds(animationWaitTime / 2));
      if (!self) co_return;
    }
    celebration->SetText("");
    const auto next = controller.GetCurrentPrize();
    ShowPrize(next ? &*next : nullptr);
  }
}

void TombolaFiller::ShowPrize(const TombolaPrize* prize) {
  if (prizeBanner)
    prizeBanner->SetText(prize && !prize->name.empty() ? PrizeName(prize->name) + ":" : "");
  if (!prize) return;
  // A panel once shown stays: the banner keeps its place from one prize to the next.
  for (const auto& amount : prize->prizes) {
    const std::string type = ToLower(Replace(amount.type, "currency.", ""));
    const bool coins = type == "coins";
    if (!coins && type != "tokens") continue;
    const Node panel = coins ? prizeCoins : prizeTokens;
    const Handle<Text> label = coins ? prizeCoinsAmount : prizeTokensAmount;
    if (panel) panel.SetActive(true);
    if (label) label->SetText(Format("{0:n0}", amount.value));
  }
}

void TombolaFiller::MarkAll(const Extraction& extraction) {
  bool marked = false;
  for (const auto& view : cardViews) marked |= view->Mark(extraction);
  if (marked) kit::PlaySound("tombolaMarked");
  Shared<TombolaController>().SortCards();
  FillCards();
}

void TombolaFiller::ShowTopPlayers(const Extraction& extraction, const TombolaPrize& prize) {
  const auto me = data::CurrentUser();
  const std::string myId = me ? me->UserId : std::string();
  List<TopPlayer> order = extraction.topPlayers;
  order.Sort([&](const TopPlayer& a, const TopPlayer& b) {
    if (a.filled != b.filled) return a.filled > b.filled;
    return a.player == myId && b.player != myId;
  });
  const auto& featured = context_->tombola.match.FeaturedPlayers();
  for (int i = 0; i < topPlayers.Count(); ++i) {
    const bool shown = i < order.Count() && !Trim(order[i].player).empty();
    const auto* player = shown ? featured.Find(order[i].player) : nullptr;
    // A player that the draw does not name is left out rather than shown blank.
    topPlayers[i]->GetNode().SetActive(player != nullptr);
    if (!player) continue;
    topPlayers[i]->SetText(data::TreskUser::FormatUserName(player->name) + "  " +
                           Remaining(prize.target - order[i].filled, prize.name));
  }
}

void TombolaFiller::OnGoldenNumberMarked(const TombolaBox&) {
  ++golden_;
  if (goldenCounter) goldenCounter->SetText(Format("{0:n0}", golden_));
}

// The end.

void TombolaEndGameFiller::Fill(Ref<TombolaContext> context) {
  if (!context) return;
  const auto& match = context->tombola.match;
  int64_t coins = 0;
  int64_t tokens = 0;
  bool wonCoins = false;
  bool wonTokens = false;
  for (PrizeRow& row : rows) {
    const TombolaPrize* prize = nullptr;
    for (const auto& each : match.prizes) {
      if (each.name == row.prizeName && each.multiplier > 0) prize = &each;
    }
    row.label->SetText(PrizeName(row.prizeName));
    if (!prize) {
      row.amount->SetText(Localization::TextOr("Tombola_NotWon", "-"));
      continue;
    }
    std::string amounts;
    for (const auto& amount : prize->prizes) {
      const int64_t value = RoundToInt64(prize->multiplier * amount.value);
      const std::string type = ToLower(Replace(amount.type, "currency.", ""));
      if (type == "coins") {
        coins += value;
        wonCoins = true;
      }
      if (type == "tokens") {
        tokens += value;
        wonTokens = true;
      }
      amounts += (amounts.empty() ? "" : " + ") +
                 Format("{0:n0} {1}", value, Localization::TextOr("Tombola_" + type, type));
    }
    if (prize->winners.Count() > 1) {
      amounts += "  " + Format(Localization::TextOr("Tombola_SharedPrize", "Condiviso tra {0}"),
                               prize->winners.Count());
    }
    row.amount->SetText(amounts);
  }
  if (coinsTotal) coinsTotal->SetText(Format("{0:n0}", coins));
  if (tokensTotal) tokensTotal->SetText(Format("{0:n0}", tokens));
  // Only the currencies that the player won show a total.
  if (coinsPanel) coinsPanel.SetActive(wonCoins);
  if (tokensPanel) tokensPanel.SetActive(wonTokens);
  if (goldenGained) goldenGained->SetText(Format("+{0:n0}", match.totalGolden));
  const auto status = Shared<TombolaJoinContextProvider>().cachedContext;
  if (goldenSlider && status && status->config) {
    const int target = std::max(status->config->goldenNumbers.target, 1);
    goldenSlider->SetValue(
        std::min(1.0F, static_cast<float>(status->golden + match.totalGolden) / target));
  }
}

}  // namespace tresk::tombola
