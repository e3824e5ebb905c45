/*
 * Fills the welcome-back popup from the link in its panel context, and passes its two buttons on:
 * Redeem to the shared links controller, PlayNow to the navigator's way back.
 */
#include "monetization/links/welcome_back_popup.h"

#include "data/prizes/extended_prize.h"
#include "foundation/services/service_locator.h"
#include "monetization/links/dynamic_links_controller.h"
#include "navigation/navigator.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {

void WelcomeBackPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto link = context.As<cloud::DynamicLinkData>();
  if (!link) return;
  if (title) kit::SetWords(*title, link->titleKey);
  if (info) kit::SetWords(*info, link->infoKey);
  const auto prizes = link->Prizes();
  const bool hasPrizes = !prizes.IsEmpty();
  // The prize fill is not awaited, so the buttons below are switched without waiting for it. They
  // depend only on whether the list is empty.
  if (hasPrizes && prizeFiller) prizeFiller->Fill(prizes, {}, true).Forget();
  if (redeemButton) redeemButton->GetNode().SetActive(hasPrizes);
  if (playNowButton) playNowButton->GetNode().SetActive(!hasPrizes);
}

void WelcomeBackPopupFiller::Redeem() { Shared<DynamicLinksController>().Redeem(); }

void WelcomeBackPopupFiller::PlayNow() { ServiceLocator::Navigator()->Back().Forget(); }

}  // namespace tresk::monetization
