/*
 * Builds the node trees of four climb popups: the invitation, the rules, the restart confirmation
 * and the climb's end. Each builder adds a filler to the popup, lays out a card and hands the
 * filler the texts, nodes and prize rows it will drive. Texts without a key here stay blank until
 * the filler's Fill writes them. Button taps go to the filler's methods.
 */
#include "events/aycw/aycw_popups.h"
#include "events/aycw/aycw_stalk.h"
#include "events/aycw/aycw_views.h"
#include "navigation/screens.h"
#include "platform/engine/text/text.h"
#include "store/catalogue/price_labels.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/kit/kit.h"

namespace tresk::events {
namespace {

// The filler sits on the row's own node, so the row that lays the prizes out is also the one that
// gets filled.
Handle<store::ExtendedPrizeFiller> Prizes(Node parent, std::string name) {
  return kit::Row(parent, std::move(name), {.gap = kit::kTight})
      .node.Add<store::ExtendedPrizeFiller>();
}

}  // namespace

void BuildAYCWJoinPopup(Node popup) {
  auto& filler = navigation::AddFiller<AYCWJoinFiller>(popup);
  // The ribbon's words are the form's: the invitation's, or the end's.
  const auto card = kit::PopupCard(popup, {.title = "AYCW_Authority_Title"});
  filler.title = card.title;
  const auto castle = kit::Column(card, "Castle", {.gap = 0});
  kit::Picture(castle, "Art", "events/aycw/castle", 260);
  auto& castleFiller = castle.node.Add<AYCWCastleFiller>();
  castleFiller.fireworks = kit::Rays(castle, 260).node;
  filler.castle = castleFiller;
  filler.subtitle = kit::Body(card, "Subtitle");
  // The dates' text lies inside this area, so when Fill hides the area for an ended climb, the
  // dates go with it.
  filler.dateArea = kit::Glass(card, "Dates").node;
  filler.dates = kit::Caption(filler.dateArea, "Text");
  const auto playNow =
      kit::Button(card, "PlayNow", {.onClick = {filler, &AYCWJoinFiller::PlayNowButton}});
  filler.playNowLabel = playNow.label;
  // The whole button's node, not just its label: Update switches it on and off by the clock while
  // an invitation is open.
  filler.playNowButton = playNow.node;
}

void BuildAYCWRulesPopup(Node popup) {
  auto& filler = navigation::AddFiller<AYCWInfoFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "AYCW_Rules_Title"});
  filler.ruleMatches = kit::Body(card, "Rule1", {}, {.align = kit::Align::Left});
  // Fill writes one less than the number of checkpoints here: with four checkpoints the rule says
  // 3.
  filler.ruleCheckpoints = kit::Body(card, "Rule2", {}, {.align = kit::Align::Left});
  filler.ruleActiveDates = kit::Body(card, "Rule8", {}, {.align = kit::Align::Left});
}

void BuildAYCWResetConfirmPopup(Node popup) {
  auto& filler = navigation::AddFiller<AYCWConfirmPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "AYCW_RestartConfirm_Title"});
  // Fill shows either this view or the jackpot's, never both. The two buttons hang on the card
  // itself, so they stay under either view.
  filler.insuranceView = kit::Column(card, "Insurance", {.gap = kit::kTight}).node;
  kit::Body(filler.insuranceView, "Caption", "AYCW_RestartConfirm_NextGoal");
  filler.nextInsurancePrizeFiller = Prizes(filler.insuranceView, "Prizes");
  filler.jackpotView = kit::Column(card, "Jackpot", {.gap = kit::kTight}).node;
  kit::Picture(filler.jackpotView, "Castle", "events/aycw/castle", 180);
  kit::Body(filler.jackpotView, "Caption", "AYCW_RestartConfirm_Jackpot");
  const auto keepGoing =
      kit::Button(card, "Continue",
                  {.label = "AYCW_MatchLost_Continue",
                   .hue = kit::Hue::Gold,
                   .onClick = {filler, &AYCWConfirmPopupFiller::OnContinueClick}});
  filler.priceSetter = BuildContinuePrice(keepGoing.node);
  const auto redeem = kit::SecondaryButton(
      card, "Redeem", {.onClick = {filler, &AYCWConfirmPopupFiller::OnRedeemClick}});
  filler.redeemInsuranceButtonLabel = redeem.label;
}

void BuildAYCWEndEventPopup(Node popup) {
  auto& filler = navigation::AddFiller<AYCWEndEventFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "AYCW_EndEvent_Title"});
  filler.subtitle = kit::Body(card, "Subtitle");
  filler.insuranceConatiner = kit::Column(card, "Insurance", {.gap = kit::kTight}).node;
  filler.cloudFIller = Prizes(filler.insuranceConatiner, "Prizes");
  filler.castleContainer = kit::Column(card, "Castle", {.gap = kit::kTight}).node;
  kit::Picture(filler.castleContainer, "Art", "events/aycw/castle", 200);
  const auto jackpot = kit::Row(filler.castleContainer, "Jackpot", {.gap = kit::kTight});
  auto& jackpotFiller = jackpot.node.Add<AYCWJackpotFiller>();
  jackpotFiller.prizeFiller = Prizes(jackpot, "Prizes");
  // Fill shows the plus only between prizes and a box: with the box shown and no prizes, the box
  // stands alone.
  jackpotFiller.plus = kit::Heading(jackpot, "Plus", kit::Literal("+")).node;
  jackpotFiller.box = kit::Icon(jackpot, "Box", {.sprite = "chest", .size = 80}).node;
  filler.jackpotFiller = jackpotFiller;
  // The tap only asks the controller to redeem. The popup closes when OnRedeem reaches the filler,
  // which listens while it is enabled.
  kit::Button(card, "Redeem",
              {.label = "AYCW_Redeem",
               .hue = kit::Hue::Gold,
               .onClick = {filler, &AYCWEndEventFiller::Redeem}});
}

}  // namespace tresk::events
