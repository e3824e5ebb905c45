/*
 * Builds the node trees of three war popups and wires them to their fillers, which hold the
 * behaviour. A builder adds the filler, lays out the card, stores handles to the nodes that the
 * filler changes later, and binds the taps to the filler's methods. Texts given as a key are fixed
 * here, while pieces made without one stay blank until the filler's Fill runs. ParchmentScroll
 * stands apart: it makes a scroll with an animator of its own and hands that back through a proxy.
 */
#include "club_wars/medieval_war/medieval_war_store.h"
#include "club_wars/medieval_war/screens/medieval_war_popups.h"
#include "navigation/screens.h"
#include "ui/animation/animator_proxy.h"
#include "ui/kit/kit.h"

namespace tresk::club_wars {

kit::Box ParchmentScroll(Node card, Handle<ui::AnimatorProxy>& animator) {
  const auto scroll = kit::Column(card, "Scroll", {.gap = kit::kTight});
  auto& proxy = scroll.node.Add<ui::AnimatorProxy>();
  // The bool starts false, so nothing unrolls until a caller sets kParchmentOpen on the returned
  // proxy. Both clips use FromTop, so the scroll leaves by the side it came from.
  proxy.animator =
      scroll.node.Add<Animator>(AnimatorController()
                                    .Bool(kParchmentOpen, false)
                                    .Switch(kParchmentOpen, kit::EnterClip(kit::Entrance::FromTop),
                                            kit::LeaveClip(kit::Entrance::FromTop)));
  animator = proxy;
  return scroll;
}

void BuildMedievalWarBroadcastPopup(Node popup) {
  auto& filler = navigation::AddFiller<MedievalWarBroadcastFiller>(popup);
  // Closing goes through CloseScroll, which clears the animator's bool and waits half a second
  // before going back, so the popup isn't gone before it has rolled up.
  const auto card =
      kit::PopupCard(popup, {.onClose = {filler, &MedievalWarBroadcastFiller::CloseScroll}});
  // The scroll is the whole card, ribbon and button with it: it comes and goes at once.
  filler.animator = card.animator;
  const auto scroll = kit::Column(card, "Scroll", {.gap = kit::kTight});
  // Title and content get no key: Fill writes the broadcast's own text, or the localized fallback
  // where that is empty.
  filler.title = kit::Title(scroll, "Title");
  kit::Picture(scroll, "Art", "club_wars/medieval_war/castle", 200);
  filler.content = kit::Body(scroll, "Content");
  const auto prizes = kit::Row(scroll, "Prizes", {.gap = kit::kTight});
  const auto coins = kit::Amount(prizes, "Coins", "coin");
  // Container and value come from the same piece because Fill treats them apart: it hides the
  // container of a prize that is 0. A broadcast of 0 coins, 100 tokens and 3 bombs shows two
  // amounts.
  filler.coinsContainer = coins.node;
  filler.coinsValue = coins;
  const auto tokens = kit::Amount(prizes, "Tokens", "token");
  filler.tokensContainer = tokens.node;
  filler.tokensValue = tokens;
  const auto bombs = kit::Amount(prizes, "Bombs", kBombIcon);
  filler.bombsContainer = bombs.node;
  filler.bombsValue = bombs;
  const auto button = kit::Button(scroll, "Redeem",
                                  {.label = "MedievalWar_BroadCast_Button",
                                   .onClick = {filler, &MedievalWarBroadcastFiller::RedeemReward}});
  kit::WaitsOn(button);
  // Fill overwrites the label, so the key above shows only until then.
  filler.buttonLabel = button.label;
  filler.redeemButton = button.node;
}

void BuildMedievalWarAwarenessPopup(Node popup) {
  auto& filler = navigation::AddFiller<MedievalWarAwarenessPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "MedievalWar_Awareness_Title"});
  kit::Picture(card, "Art", "club_wars/medieval_war/castle", 180);
  kit::Body(card, "Message", "MedievalWar_Awareness_Message");
  // The countdown is idle until Fill gives it the end of the current event's window; without an
  // event it isn't started.
  filler.timer = kit::Countdown(card, "Timer");
  kit::Button(card, "Restart",
              {.label = "MedievalWar_Awareness_Restart",
               .onClick = {filler, &MedievalWarAwarenessPopupFiller::RestartPrizes}});
}

void BuildMedievalWarCallToArmsPopup(Node popup) {
  auto& filler = navigation::AddFiller<MedievalWarCallToArmsPopupFiller>(popup);
  const auto card =
      kit::PopupCard(popup, {.title = "MedievalWar_CallToArms_Title",
                             .onClose = {filler, &MedievalWarCallToArmsPopupFiller::CloseScroll}});
  // The animator is the card's, not one of the column below, so ToggleScroll moves the card as a
  // whole.
  filler.animator = card.animator;
  const auto scroll = kit::Column(card, "Scroll", {.gap = kit::kTight});
  kit::Picture(scroll, "Art", "club_wars/medieval_war/castle", 240);
  kit::Body(scroll, "Message", "MedievalWar_CallToArms_Message");
  const auto buttons = kit::Row(scroll, "Buttons", {.gap = kit::kTight});
  // Later ends in the same CloseScroll as the card's own close, so both roll up first. Go calls
  // the controller's NavigateToPanel directly.
  kit::SecondaryButton(buttons, "Later",
                       {.label = "MedievalWar_CallToArms_Later",
                        .onClick = {filler, &MedievalWarCallToArmsPopupFiller::OnClick_Later}});
  kit::Button(buttons, "Go",
              {.label = "MedievalWar_CallToArms_Go",
               .onClick = {filler, &MedievalWarCallToArmsPopupFiller::OnClick_GotoEvent}});
}

}  // namespace tresk::club_wars
