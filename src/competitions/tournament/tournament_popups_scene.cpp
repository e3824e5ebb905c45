/*
 * Builds the node trees of the tournament's popups, of the prize cards and of the home button,
 * with no live data in them. Where a screen has changing content, its builder first adds a filler
 * component, then stores handles to the new widgets in the filler's fields and ties the buttons to
 * its methods. The filler's Fill later writes texts and prices through those handles and chooses
 * which of the built areas show. The intro and free match popups and the home button have no
 * filler here: they only open the tournament panel.
 */
#include "competitions/tournament/tournament_controller.h"
#include "competitions/tournament/tournament_prizes.h"
#include "events/framework/home_buttons.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/text/text.h"
#include "store/catalogue/price_labels.h"
#include "store/currency/currency_panel.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/kit/kit.h"
#include "ui/scroll/scroll_decorations.h"
#include "ui/time/timer_controller.h"

namespace tresk::competitions {
namespace {

// Returns an empty row that carries a prize filler. The tiles come when the card's or row's own
// Fill calls Fill on this handle.
Handle<store::ExtendedPrizeFiller> Prizes(Node parent, std::string name) {
  return kit::Row(parent, std::move(name), {.gap = kit::kTight})
      .node.Add<store::ExtendedPrizeFiller>();
}

/// A price by short code: in a currency, or in the store's money.
Handle<store::SingleItemPriceSetter> Price(Node parent, std::string name) {
  const auto setter = store::ItemPrice(parent, std::move(name));
  const auto storePrice = kit::Body(parent, "StorePrice");
  // Starts hidden, so an unwritten label takes no room beside the item price; the setter gets the
  // handle through priceText.
  storePrice.node.SetActive(false);
  setter->priceText = storePrice;
  return setter;
}

// Two halves and the gap of 8 between them come to 232 + 8 + 232 = 472, so it is the halves, not
// the card's own minimum of 250, that decide how wide a card is.
constexpr float kHalfWidth = 232;

/// One half of an intermediate prize: its prizes, its locks and its redeem button.
TournamentIntermediatePrizeFiller::IntermediatePrizeUI BuildHalf(Node parent, std::string name,
                                                                 kit::Words caption,
                                                                 Action<> redeem) {
  // The half is built without knowing which side it serves: the caption and the redeem action,
  // passed in by the caller, are all that tell free from paid.
  const auto half = kit::Column(parent, std::move(name), {.gap = 4});
  // Wide enough that the strip's edge, at rest, cuts through the second prize's first tile: the
  // road plainly runs on past it, where a cut in the gap between two tiles read as its end.
  half.node.GetOrAdd<LayoutElement>().SetMinWidth(kHalfWidth);
  kit::Caption(half, "Caption", std::move(caption));
  TournamentIntermediatePrizeFiller::IntermediatePrizeUI ui;
  ui.filler = Prizes(half, "Prizes");
  ui.quantity = kit::Caption(half, "Quantity");
  // FillPart writes the first prize's quantity here but leaves the visibility as it is set on this
  // line.
  ui.quantity->GetNode().SetActive(false);
  // The lock, the check and the redeem button are all built visible. The card's Fill then leaves
  // exactly one of the three showing, so a new state needs a matching change there.
  ui.locked = kit::Glyph(half, "Locked", "lock", {.size = 30}).node;
  ui.unlocked = kit::Glyph(half, "Unlocked", "check", {.size = 30}).node;
  ui.redeemButton = kit::Button(half, "Redeem",
                                {.label = "Tournament_Redeem",
                                 .hue = kit::Hue::Gold,
                                 .small = true,
                                 .onClick = std::move(redeem)})
                        .node;
  return ui;
}

}  // namespace

// One card of the strip, from top to bottom: the threshold with its count, the progress bar, then
// the free and the paid half side by side.
void BuildTournamentIntermediatePrize(Node node) {
  const auto card = kit::AsColumn(node, {.gap = 6});
  node.GetOrAdd<LayoutElement>().SetMinWidth(250);
  node.GetOrAdd<LayoutElement>().SetMinHeight(240);
  // The filler has to exist before the halves are built, because their redeem actions are bound to
  // it.
  auto& filler = node.Add<TournamentIntermediatePrizeFiller>();
  const auto threshold = kit::Row(card, "Threshold", {.gap = 4});
  // The strip scrolls: the count stays whole over the part of its slider in sight.
  threshold.Add<ui::KeepInSight>();
  // Fill shows one of these two glyphs: the lock while at least one win is missing, the open lock
  // from the threshold on.
  filler.thresholdLocked = kit::Glyph(threshold, "Locked", "lock", {.size = 28}).node;
  filler.thresholdUnlocked = kit::Glyph(threshold, "Unlocked", "unlock", {.size = 28}).node;
  filler.thresholdInfo = kit::Caption(threshold, "Info");
  // Its range is set by Fill to the wins between the previous prize and this one, not to the wins
  // of the whole tournament.
  filler.slider = kit::ProgressBar(card, "Slider", {.hue = kit::Hue::Green});
  const auto halves = kit::Row(card, "Halves", {.gap = 8});
  // Both halves share one layout and differ in the method their button calls; the two methods meet
  // again in Redeem, told apart by a flag.
  filler.prizeFree = BuildHalf(halves, "Free", "Tournament_Prize_Free",
                               {filler, &TournamentIntermediatePrizeFiller::RedeemFree});
  filler.prizeIAP = BuildHalf(halves, "Paid", "Tournament_Prize_Pass",
                              {filler, &TournamentIntermediatePrizeFiller::RedeemIAP});
}

// One row of the pass popup, used there as a template. It has no button, since the pass is bought
// once for the whole list.
void BuildTournamentIntermediateIAPPrize(Node node) {
  const auto row = kit::AsRow(node, {.gap = kit::kTight});
  auto& filler = node.Add<TournamentIntermediateIAPPrizeFiller>();
  filler.filler = Prizes(row, "Prizes");
  // Stands beside the lock when the player has too few wins for this prize. With enough wins but
  // no pass, the lock stands alone.
  filler.backLocked = kit::Caption(row, "BackLocked", "Tournament_Pass_NotReached").node;
  filler.locked = kit::Glyph(row, "Locked", "lock", {.size = 36}).node;
  filler.unlocked = kit::Glyph(row, "Unlocked", "check", {.size = 36}).node;
}

void BuildTournamentRedeemIapPrizesPopup(Node popup) {
  auto& filler = navigation::AddFiller<TournamentRedeemIapPrizesPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Tournament_Pass_Title"});
  kit::Body(card, "Message", "Tournament_Pass_Message");
  // Left empty here: Fill creates one row for each intermediate prize from the template below and
  // reuses the rows on later fills.
  filler.containerPrizes = kit::Column(card, "Prizes", {.gap = kit::kTight}).node;
  filler.prefab = Template(BuildTournamentIntermediateIAPPrize);
  filler.redeemButtonLabel = kit::Caption(card, "Owned", "Tournament_Pass_Owned").node;
  // Hidden until Fill learns that the pass is owned. The caption and the buy button then trade
  // places: one shows exactly when the other does not.
  filler.redeemButtonLabel.SetActive(false);
  const auto buy =
      kit::Button(card, "Buy",
                  {.label = "Tournament_Pass_Buy",
                   .hue = kit::Hue::Gold,
                   .onClick = {filler, &TournamentRedeemIapPrizesPopupFiller::RedeemIap}});
  filler.redeemButton = buy.node;
  // The price is a child of the button, so it disappears along with it once the pass is owned.
  filler.skuPrice = Price(buy, "Price");
}

void BuildTournamentResetPrizePopup(Node popup) {
  auto& filler = navigation::AddFiller<TournamentResetPrizePopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Tournament_Reset_Title"});
  kit::Body(card, "Message", "Tournament_Reset_Message");
  const auto buy =
      kit::Button(card, "Reset",
                  {.label = "Tournament_Reset_Buy",
                   .hue = kit::Hue::Gold,
                   .onClick = {filler, &TournamentResetPrizePopupFiller::ResetButtonOnClick}});
  // The amount is not known at this point; Fill reads it from the tournament's configuration each
  // time it runs.
  filler.skuPrice = Price(buy, "Price");
}

void BuildTournamentLostLastPopup(Node popup) {
  auto& filler = navigation::AddFiller<TournamentLostLastFiller>(popup);
  // The card offers no close control, so the choice is between continuing and restarting. Both
  // lead to Act, which closes the popup.
  const auto card =
      kit::PopupCard(popup, {.title = "Tournament_LostLast_Title", .closable = false});
  kit::Icon(card, "Art", {.sprite = "trophy", .size = 140});
  filler.labelTMP = kit::Body(card, "Label");
  // The continue group and the restart group are alternatives: when Fill has its data, it shows
  // one and hides the other.
  const auto keepGoing = kit::Column(card, "Continue", {.gap = kit::kTight});
  filler.continueGroup = keepGoing.node;
  const auto button =
      kit::Button(keepGoing, "ContinueButton",
                  {.label = "Tournament_Continue",
                   .hue = kit::Hue::Gold,
                   .onClick = {filler, &TournamentLostLastFiller::ContinueButtonOnClick}});
  filler.continueButton = button.node;
  // The soft and the hard price share one button. Fill shows the row that applies and records the
  // choice in isPaid, which the click then passes on, so row and flag must change together.
  const auto soft = kit::Row(button, "Soft", {.gap = 4});
  filler.continueSoftArea = soft.node;
  filler.continueSoft = Price(soft, "Price");
  const auto hard = kit::Row(button, "Hard", {.gap = 4});
  filler.skuPriceArea = hard.node;
  filler.skuPrice = Price(hard, "Price");
  kit::SecondaryButton(keepGoing, "GiveUp",
                       {.label = "Tournament_Restart",
                        .onClick = {filler, &TournamentLostLastFiller::RestartButtonOnClick}});
  const auto restart = kit::Column(card, "Restart", {.gap = kit::kTight});
  filler.restartGroup = restart.node;
  // Its own button: the continue group's is hidden with it.
  kit::Button(restart, "RestartButton",
              {.label = "Tournament_Restart",
               .onClick = {filler, &TournamentLostLastFiller::RestartButtonOnClick}});
}

void BuildTournamentRedeemPopup(Node popup) {
  auto& filler = navigation::AddFiller<TournamentRedeemFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Tournament_RedeemPopup_Title"});
  filler.trophy = kit::Icon(card, "Trophy", {.sprite = "trophy", .size = 160});
  filler.labelTMP = kit::Body(card, "Label");
  // The chest area and the restart area below are two stages of one popup. Fill switches between
  // them by the tournament's status, without opening another popup.
  const auto redeem = kit::Column(card, "RedeemArea", {.gap = kit::kTight});
  filler.redeemArea = redeem.node;
  kit::Icon(redeem, "Chest", {.sprite = "chest", .size = 120});
  kit::Button(redeem, "Redeem",
              {.label = "Tournament_OpenChest",
               .hue = kit::Hue::Gold,
               .onClick = {filler, &TournamentRedeemFiller::RedeemButtonClick}});
  const auto restart = kit::Column(card, "RestartArea", {.gap = kit::kTight});
  filler.restartArea = restart.node;
  // Hidden at the start, so the two areas do not show together before the first Fill.
  restart.node.SetActive(false);
  kit::Button(restart, "Restart",
              {.label = "Tournament_Restart",
               .onClick = {filler, &TournamentRedeemFiller::RestartButtonOnClick}});
}

void BuildTournamentAboutToEndPopup(Node popup) {
  auto& filler = navigation::AddFiller<TournamentAboutToEndPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Tournament_AboutToEnd_Title"});
  filler.labelTextComponent = kit::Body(card, "Label");
  const auto countdown = kit::Countdown(card, "Countdown");
  filler.timerEnd = countdown;
  // Subscribed once, at build time. Placed in Fill, it would add a further handler each time the
  // popup is filled.
  countdown->OnEndTimer.Subscribe(filler, &TournamentAboutToEndPopupFiller::TournamentEnded);
  kit::Button(card, "Continue",
              {.label = "Tournament_Intro_Go",
               .icon = "play",
               .onClick = {filler, &TournamentAboutToEndPopupFiller::ContinueButtonOnClick}});
}

void BuildTournamentTutorialPopup(Node popup) {
  auto& filler = navigation::AddFiller<TournamentTutorialFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Tournament_Tutorial_Title"});
  filler.cupImage = kit::Icon(card, "Cup", {.sprite = "trophy", .size = 140});
  for (const char* rule :
       {"Tournament_Tutorial_Rule1", "Tournament_Tutorial_Rule2", "Tournament_Tutorial_Rule3"}) {
    // The same string names the node and serves as the text's key, so another rule needs only
    // another entry in the list above.
    kit::Body(card, rule, rule, {.align = kit::Align::Left});
  }
}

// Needs no filler, as nothing in it depends on the state of the tournament. TournamentAuthority
// decides when it opens.
void BuildTournamentIntroPopup(Node popup) {
  const auto card = kit::PopupCard(popup, {.title = "Tournament_Intro_Title"});
  kit::Icon(card, "Cup", {.sprite = "trophy", .size = 160});
  kit::Body(card, "Message", "Tournament_Intro_Message");
  kit::Button(card, "Go",
              {.label = "Tournament_Intro_Go",
               .icon = "play",
               .onClick = navigation::Opens(kTournamentPanel)});
}

// Built like the intro, with its own texts. TournamentAuthority opens it when the user has
// tournament notifications waiting and the intro has already had its turn.
void BuildTournamentFreeMatchPopup(Node popup) {
  const auto card = kit::PopupCard(popup, {.title = "Tournament_FreeMatch_Title"});
  kit::Icon(card, "Cup", {.sprite = "trophy", .size = 140});
  kit::Body(card, "Message", "Tournament_FreeMatch_Message");
  kit::Button(card, "Go",
              {.label = "Tournament_PlayFree",
               .icon = "play",
               .onClick = navigation::Opens(kTournamentPanel)});
}

void BuildTournamentHomeButton(Node node) {
  // The shared special event button supplies the layout; the tournament adds only its picture and
  // the panel to open.
  events::BuildUnifiedSpecialEventHomeButton(node, "ui/things/trophy",
                                             navigation::Opens(kTournamentPanel));
}

}  // namespace tresk::competitions
