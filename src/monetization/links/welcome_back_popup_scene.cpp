/*
 * Builds the welcome-back popup and hands its filler the parts to write to later. Both buttons are
 * made here, and Fill then leaves one of them active, by whether the link has prizes.
 */
#include "monetization/links/welcome_back_popup.h"
#include "navigation/screens.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {

void BuildWelcomeBackPopup(Node popup) {
  auto& filler = navigation::AddFiller<WelcomeBackPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "WelcomeBack_Ribbon"});
  // These keys are the words the popup starts with; Fill replaces them with the link's own.
  filler.title = kit::Heading(card, "Headline", "WelcomeBack_Title");
  filler.info = kit::Body(card, "Info", "WelcomeBack_Info");
  const auto prizes = kit::Row(card, "Prizes", {.gap = kit::kTight});
  prizes.Height(220);
  filler.prizeFiller = prizes.node.Add<store::ExtendedPrizeFiller>();
  filler.redeemButton = kit::Button(
      card, "Redeem",
      {.label = "WelcomeBack_Redeem", .onClick = {filler, &WelcomeBackPopupFiller::Redeem}});
  filler.playNowButton = kit::Button(
      card, "PlayNow",
      {.label = "WelcomeBack_PlayNow", .onClick = {filler, &WelcomeBackPopupFiller::PlayNow}});
}

}  // namespace tresk::monetization
