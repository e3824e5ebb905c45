#include "store/prizes/chest/chest_panel.h"

#include "data/config/tresk_config.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/suppliers.h"
#include "platform/base/delay.h"
#include "platform/engine/services/localization.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/currency_prize.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/kit/labels.h"

namespace tresk::store {
namespace {

void SetWaitingForReveal(bool wait) {
  if (const auto gains = ServiceLocator::CurrencyGainedAnimationsController()) gains->wait = wait;
}

// What was won before the chest opened waits for the screens after it, where it does not read as
// the chest's.
void HoldEarlierGains(bool hold) {
  if (const auto gains = ServiceLocator::CurrencyGainedAnimationsController()) {
    gains->holdWaiting = hold;
  }
}

/// The context names the panel that the player leaves to, which stands in for the way back.
bool LeadsOn(const ChestPanelContext& context) {
  return context.CustomData && !context.CustomData->CloseChestNavigationPanel.empty();
}

bool StillToOpen(const ChestPanelContext& context) {
  return !context.Caller->Redeemed() && !context.Caller->Withdrawn();
}

std::string BundleUrl() {
  const auto remote = Services::GetIfRegistered<data::ITreskKorvexConfig>();
  const auto config = remote ? remote->SyncGenericChestRedeemConfig() : nullptr;
  return config ? config->bundleUrl : std::string();
}

}  // namespace

void ChestPanelFiller::Fill(Ref<navigation::IPanelContext> context) {
  if (!context.Is<ChestPanelContext>()) return;
  currentContext = context.As<ChestPanelContext>();
  HoldEarlierGains(true);
  currentPrizes.Reset();
  currentPrize = -1;
  chestContainer.DestroyChildren();
  chestInstance = Instantiate<PrizeChest>(currentContext->ChestPrefab, chestContainer, "Chest");

  const bool withdrawn = currentContext->Caller->Withdrawn();
  canOpen = !currentContext->Caller->Redeemed() && !withdrawn;
  ServiceLocator::Log()->Verbose("Got context canOpen? {0}", canOpen);
  chestInstance->SetReady(canOpen);
  SayRedeemed(withdrawn ? "ChestRedeem_Withdrawn" : "ChestRedeem_AlreadyRedeemed");
  alreadyRedeemed.SetActive(!canOpen);
  openChestButton->SetInteractable(canOpen);
  showNextButton->GetNode().SetActive(false);
  // A chest opened before, whose panel leads on in place of the way back, leads on by its
  // Collect, as one just opened does: else it would show no button at all.
  closePanelButton->GetNode().SetActive(!canOpen && !withdrawn && LeadsOn(*currentContext));
  // The row still holds the last chest's prizes until this one is opened.
  prizeFiller->GetNode().SetActive(false);

  SetTitle();
  title->GetNode().SetActive(canOpen);
  const auto& custom = currentContext->CustomData;
  const std::string subtitleKey = custom ? custom->SubtitleTranslationId : std::string();
  _customSubtitleText.clear();
  if (!subtitleKey.empty() && canOpen) {
    _customSubtitleText = Localization::TextOr(subtitleKey, "");
  }
  customSubtitle->SetText(_customSubtitleText);
  customSubtitle->GetNode().SetActive(!_customSubtitleText.empty());

  if (!canOpen && !withdrawn) {
    chestInstance->OpenInstant();
  }
}

void ChestPanelFiller::TakeNoMoreTaps(const char* key) {
  title->GetNode().SetActive(false);
  customSubtitle->GetNode().SetActive(false);
  SayRedeemed(key);
  alreadyRedeemed.SetActive(true);
  openChestButton->SetInteractable(false);
}

void ChestPanelFiller::SayRedeemed(const char* key) {
  if (const auto text = alreadyRedeemed ? alreadyRedeemed.Get<Text>() : Handle<Text>()) {
    kit::SetWords(*text, key);
  }
}

void ChestPanelFiller::SetTitle() {
  const auto& custom = currentContext->CustomData;
  std::string key = custom ? custom->TitleTranslationId : std::string();
  if (key.empty()) key = kTitleDefaultTranslationId;
  std::string text = Localization::TextOr(key, "");
  if (text.empty()) text = Localization::Text(kTitleDefaultTranslationId);
  title->SetText(text);
}

Promise<> ChestPanelFiller::OpenChest() {
  if (!canOpen) {
    ServiceLocator::Log()->Debug("Can not open chest canOpen: {0}", canOpen);
    co_return;
  }
  canOpen = false;
  showNextButton->GetNode().SetActive(false);
  closePanelButton->GetNode().SetActive(false);
  title->GetNode().SetActive(true);
  customSubtitle->GetNode().SetActive(!_customSubtitleText.empty());
  prizeFiller->GetNode().SetActive(false);
  SetWaitingForReveal(true);
  const LoadingCover cover;
  cover_ = cover.HandOver();

  // The prizes are paid by the first redeem that answers; after that only the layout is retried.
  auto outcome = co_await Settled(currentPrizes ? LayOut() : Redeem());
  if (outcome) co_return;
  cover.Lift();
  // A redeem that ran out of time is the network's failure, told by the toast as the others are.
  if (outcome.Error().Is<CancelledByTimeoutError>()) {
    ServiceLocator::Log()->Warning("[Chest] No answer in time");
  } else if (outcome.Error().Is<ChestNotRedeemedError>()) {
    ServiceLocator::Log()->Warning("[Chest] {0}", outcome.Error().Message());
  } else {
    ServiceLocator::Log()->LogException(outcome.Error());
  }
  // A redeem whose answer did not come may have been paid all the same: once the feature says so,
  // the chest stands opened, rather than ask for taps that are refused. A feature that knows what
  // the chest held yields it from the redeem instead, and the chest opens as any other.
  if (!currentPrizes && currentContext->Caller->Redeemed()) {
    // The feature that cannot tell what it held says only that it is opened, and paid.
    TakeNoMoreTaps("ChestRedeem_OpenedWithoutAnswer");
    chestInstance->OpenInstant();
    SetWaitingForReveal(false);
    // It ends as an opened chest does: the way out is Collect, where the back key may be hidden.
    closePanelButton->GetNode().SetActive(true);
    co_return;
  }
  // Nor does a chest that the feature no longer offers take another tap, which it would refuse.
  if (!currentPrizes && currentContext->Caller->Withdrawn()) {
    TakeNoMoreTaps("ChestRedeem_Withdrawn");
    chestInstance->SetReady(false);
    SetWaitingForReveal(false);
    // Its way back shows now, also where the panel hid it while the chest was still to open.
    if (const auto back = GetNode().Get<ChestPanelBackFiller>()) back->Fill();
    co_return;
  }
  kit::ShowToast("Generic_ConnectionError");
  canOpen = true;
}

Promise<> ChestPanelFiller::Redeem() {
  auto prizes = co_await currentContext->Caller->RedeemChest();
  currentPrizes = std::move(prizes);
  ServiceLocator::Log()->Debug("Got {0} prizes", currentPrizes->Count());
  for (const auto& prize : *currentPrizes) ServiceLocator::Log()->Debug("Prize {0}", prize->Type());
  co_await LayOut();
}

Promise<> ChestPanelFiller::LayOut() {
  title->GetNode().SetActive(false);
  customSubtitle->GetNode().SetActive(false);
  co_await prizeFiller->Fill(*currentPrizes, BundleUrl(), true, {}, false);
  cover_.Lift();
  if (currentPrizes->IsEmpty() || prizeFiller->instances.IsEmpty()) {
    throw InvalidOperationError("no prizes to show");
  }
  prizeFiller->GetNode().SetActive(true);
  List<data::Currency> currencies;
  for (const auto& prize : *currentPrizes) {
    if (const auto currency = prize.As<CurrencyPrize>()) currencies.Add(currency->Currency());
  }
  co_await chestInstance->Open(std::move(currencies));
  openChestButton->SetInteractable(false);
  currentPrize = -1;
  showNextButton->GetNode().SetActive(true);
  ShowNextPrize();
}

void ChestPanelFiller::ShowNextPrize() {
  ++currentPrize;
  const auto& elements = prizeFiller->instances;
  if (currentPrize < elements.Count()) {
    if (currentPrize > 0 && elements[currentPrize - 1]) elements[currentPrize - 1]->Hide();
    if (elements[currentPrize]) elements[currentPrize]->Show();
    return;
  }
  for (const auto& element : elements) {
    if (element) element->ShowInstant();
  }
  showNextButton->GetNode().SetActive(false);
  closePanelButton->GetNode().SetActive(true);
  StartRoutine(FlyAfterReveal());
}

Routine ChestPanelFiller::FlyAfterReveal() {
  co_await Delay(0.1);
  for (const auto& element : prizeFiller->instances) {
    if (element) element->CustomCurrencyGainedAnimation();
  }
  SetWaitingForReveal(false);
}

void ChestPanelFiller::OnExit() {
  SetWaitingForReveal(false);
  HoldEarlierGains(false);
}

bool ChestPanelFiller::StillToOpen() const {
  return currentContext && !currentPrizes && store::StillToOpen(*currentContext);
}

void ChestPanelBackFiller::CustomFill() {
  // The first run goes on from its chest: leaving it unopened would leave the run with nothing to
  // offer until the game starts again.
  const bool firstRunsChest =
      !navigation::FirstTimeFlowCompleted() && store::StillToOpen(*PanelContext);
  // A chest that is no longer on offer shows no Collect, so its way back shows wherever it leads.
  const bool withdrawn = PanelContext->Caller->Withdrawn();
  if (backButton) {
    backButton.SetActive((!LeadsOn(*PanelContext) && !firstRunsChest) || withdrawn);
  }
}

void ChestPanelBackFiller::Back() {
  const auto& custom = PanelContext ? PanelContext->CustomData
                                    : Optional<ChestPanelContext::CustomChestPanelContextData>();
  if (custom && !custom->CloseChestNavigationPanel.empty()) {
    ServiceLocator::Navigator()
        ->Open(custom->CloseChestNavigationPanel, custom->CloseChestNavigationArgs)
        .Forget();
    return;
  }
  // A tap while the panel still comes in goes back once it is in.
  navigation::GoesBack()();
}

}  // namespace tresk::store
