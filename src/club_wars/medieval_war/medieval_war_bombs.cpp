/*
 * Keeps the bombs' counter in the top bar in step with the player's balance, and sets up how a
 * gain of bombs is shown. Fill is where the item is written: user events, navigation and the end
 * of a redeem lead to it, and it takes its figure from ShownBombs. That looks first at the figure
 * held by a running redeem, then at the gains still to land, then at the balance. The prize tile
 * queues a gain that ends at the present balance, and the target writes the running figure against
 * the war's limit.
 */
#include "club_wars/medieval_war/medieval_war_bombs.h"

#include "cloud/i_user_manager.h"
#include "club_wars/medieval_war/medieval_war_controller.h"
#include "club_wars/medieval_war/medieval_war_records.h"
#include "club_wars/medieval_war/medieval_war_store.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/engine/graphics/material.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "store/currency_gain/currency_gained_animations_controller.h"

namespace tresk::club_wars {

void BombsExtraItem::Awake() {
  ExtraItem::Awake();
  if (balloon) balloon.SetActive(false);
}

void BombsExtraItem::OnEnable() {
  const auto users = ServiceLocator::UserManager();
  // Without a user manager nothing is subscribed, and the item then fills on navigation alone.
  if (!users) return;
  users->OnUserChanged.Subscribe(this, [this] { Fill(true); });
  users->OnGSDone.Subscribe(this, [this] { Fill(true); });
}

void BombsExtraItem::OnDisable() {
  const auto users = ServiceLocator::UserManager();
  if (!users) return;
  users->OnUserChanged.Unsubscribe(this);
  users->OnGSDone.Unsubscribe(this);
}

namespace {

/// The bombs to show: those that a redeem holds while it runs, or the balance before the gains of
/// bombs still to land, so that the counter does not jump ahead of them. None while a gain still
/// to land counts from a figure of its own, as a prize's does: it writes the counter itself.
Optional<int64_t> ShownBombs() {
  // The redeem's figure wins over pending gains, so the counter stands still for the whole redeem,
  // whatever the balance does meanwhile.
  if (const auto& held = Shared<MedievalWarController>().bombsShownWhileRedeeming) return *held;
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  if (!gains || !gains->IsPending(data::CurrencyType::Bombs)) return BombBalance();
  return gains->BalanceBeforeGains(data::CurrencyType::Bombs);
}

}  // namespace

// The flag is ignored: navigation's Fill(false) does the same work as the events' Fill(true). A
// fill also closes a balloon that stands open.
void BombsExtraItem::Fill(bool /*force*/) {
  if (balloon) balloon.SetActive(false);
  // Without a war config the counter, the colour and the words stay as they were.
  if (!CurrentMedievalWarConfig()) return;
  const auto shown = ShownBombs();
  // No figure means that a landing gain writes the label, so it is left alone. A label still empty
  // takes the balance instead, so that it does not stay blank.
  if (shown || bombsText->GetText().empty()) {
    bombsText->SetText(BombCounter(shown.ValueOr(BombBalance())));
  }
  // One waiter is enough: further fills during the same redeem find it running and start no second
  // one.
  if (Shared<MedievalWarController>().bombsShownWhileRedeeming && !refill_.IsRunning()) {
    refill_ = StartRoutine(FillOnceReleased());
  }
  const auto user = data::CurrentUser();
  const bool inClub = user && user->HasTeam();
  const bool colored = inClub && coloredForDivisions.Contains(user->Team().Division());
  if (bombGrayscale) bombGrayscale->greyscale = colored ? 0 : 1;
  if (infoBalloonButton) infoBalloonButton->SetInteractable(!colored);
  if (!balloonText) return;
  // The words depend on the club alone. A member in a coloured division gets the lower-division
  // text too, but the button that would open it is off.
  balloonText->SetText(
      inClub
          ? Localization::TextOr(
                "UserInfo_Bombs_LowerDivision",
                "Devi essere in un team di divisione A per poter accumulare palle di cannone")
          : Localization::TextOr("UserInfo_Bombs_NoTeam",
                                 "Devi essere in un team per poter accumulare palle di cannone"));
}

void BombsExtraItem::ToggleBalloon() {
  if (!balloon) return;
  // The earlier timer has to go first. Opened at 0 s, closed at 1 and opened again at 2, the
  // balloon would otherwise shut at 3 instead of 5 with the default of 3 seconds.
  closing_.Stop();
  const bool open = !balloon.ActiveSelf();
  balloon.SetActive(open);
  if (open) closing_ = StartRoutine(CloseBalloonSoon());
}

Routine BombsExtraItem::FillOnceReleased() {
  co_await WaitUntil([] { return !Shared<MedievalWarController>().bombsShownWhileRedeeming; });
  Fill(true);
}

Routine BombsExtraItem::CloseBalloonSoon() {
  co_await Delay(balloonSeconds);
  balloon.SetActive(false);
}

void BombsPrizeElement::CustomCurrencyGainedAnimation() {
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  if (!gains || !prize) return;
  const int64_t balance = BombBalance();
  // The start is found by subtraction: a balance of 40 after a prize of 15 counts from 25 to 40.
  gains->Enqueue({.currency = data::CurrencyType::Bombs,
                  .oldValue = balance - prize->Quantity(),
                  .newValue = balance,
                  .source = GetNode(),
                  .forceAnimation = true});
}

Ref<ui::CurrencyGainedAnimationTarget> BombCurrencyAnimationTarget::Target() {
  // Built once and kept, so the label function sits on the same object that later calls return.
  if (!built_) {
    built_ = AnimatedCurrencyGainedAnimationTarget::Target();
    built_->calculateLabel = {kNoOwner, &BombCurrencyAnimationTarget::CalculateLabel};
  }
  return built_;
}

std::string BombCurrencyAnimationTarget::CalculateLabel(const std::string& text) {
  const auto config = CurrentMedievalWarConfig();
  // With a limit of 50, "12" becomes "12/50"; without a config the limit is written as 0.
  return Format("{0}/{1}", text, config ? config->warBombMaxQuantity : 0);
}

void BombsCurrencyGainAnimation::SetupAnimation() {
  SetDeltaLabel();
  SetContainer();
  SetCollision();
  SetIcons(images);
}

}  // namespace tresk::club_wars
