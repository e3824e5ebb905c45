/*
 * Lays out the gems' boxes and the rules popup, and wires their nodes into the fillers' fields.
 * The builders only create and connect: which state is visible, and the texts that carry figures,
 * are settled later by each filler's Fill. The ends of the timers and the toggle are bound to
 * filler methods, so a finished countdown fills its box again. Some fields, such as the gems
 * counter, are used by Fill without a null test, so a builder has to set them.
 */
#include "club_wars/gems/gems_screens.h"
#include "navigation/screens.h"
#include "platform/engine/text/text.h"
#include "ui/kit/kit.h"
#include "ui/time/timer_controller.h"
#include "ui/time/timer_views.h"

namespace tresk::club_wars {
namespace {

constexpr char kGemIcon[] = "\U0001F48E";

}  // namespace

// The filler sits on the bar's own node and is returned so that the attack box can keep a handle
// to it and pass it figures.
MedievalWarPartialGemsFiller& BuildPartialGems(Node parent) {
  const auto partial = kit::ProgressBar(parent, "Partial", {.hue = kit::Hue::Blue});
  auto& filler = partial.node.Add<MedievalWarPartialGemsFiller>();
  filler.slider = partial;
  filler.amountText = partial.label;
  return filler;
}

void BuildMedievalWarGemsBox(Node parent) {
  const auto card = kit::Row(parent, "Gems", {.gap = kit::kTight});
  auto& filler = card.node.Add<MedievalWarGemsFiller>();
  filler.textGemsCounter = kit::CurrencyChip(card, "GemsCounter", {.icon = kGemIcon, .width = 150});
  const auto status = kit::Column(card, "Status", {.gap = 2});
  // These five captions share one column, one for each phase of the war;
  // MedievalWarGemsFiller::Fill hides them all and then shows the one that applies.
  filler.textStatusBeforeCollection =
      kit::Caption(status, "BeforeCollection", "Gems_MedWar_Status_BeforeCollection").node;
  filler.textStatusCollection =
      kit::Caption(status, "Collection", "Gems_MedWar_Status_Collection").node;
  filler.textStatusBeforeUsage =
      kit::Caption(status, "BeforeUsage", "Gems_MedWar_Status_BeforeUsage").node;
  filler.textStatusUsage = kit::Caption(status, "Usage", "Gems_MedWar_Status_Usage").node;
  filler.textStatusDone = kit::Caption(status, "Done", "Gems_MedWar_Status_Done").node;
  const auto timer = kit::Row(status, "Timer", {.gap = 4});
  filler.textTimer = kit::Caption(timer, "Label");
  const auto countdown = kit::Countdown(timer, "Countdown");
  filler.timerController = countdown;
  // When a count reaches its end, Fill runs again on the kept context and finds the next phase: at
  // the start of mining, the box turns to "Collection" and counts to the end of mining.
  countdown->OnEndTimer.Subscribe(filler, &MedievalWarGemsFiller::TimerEndHandler);
  kit::IconButton(card, "GemsRules",
                  {.icon = "help", .size = 56, .onClick = navigation::Opens(kPopupGemsRules)});
}

MedievalWarAttackGemsFiller& BuildMedievalWarAttackGems(Node parent) {
  const auto box = kit::Glass(parent, "AttackGems", {.gap = 4});
  auto& filler = box.node.Add<MedievalWarAttackGemsFiller>();
  const auto head = kit::Row(box, "Head", {.gap = kit::kTight});
  filler.textGemsCounter = kit::CurrencyChip(head, "GemsCounter", {.icon = kGemIcon, .width = 150});
  filler.textGemsReset = kit::Caption(head, "Reset", "Gems_MedWar_Attack_Reset").node;
  filler.containerStatusBeforeCollection =
      kit::Caption(box, "BeforeCollection", "Gems_MedWar_Status_BeforeCollection").node;
  // The text and its bar share a column so that showing or hiding this one node switches both; the
  // fortification's text and toggle are joined in the same way.
  const auto toCollect = kit::Column(box, "ToCollect", {.gap = 2});
  filler.textStatusCollectionToCollect = kit::Caption(toCollect, "Text");
  filler.partialGemsFiller = BuildPartialGems(toCollect);
  filler.containerStatusCollectionToCollect = toCollect.node;
  const auto collected = kit::Column(box, "Collected", {.gap = 2});
  filler.textStatusCollectionCollected = kit::Caption(collected, "Text");
  filler.containerStatusCollectionCollected = collected.node;
  filler.containerStatusUsageNoFortification =
      kit::Caption(box, "NoFortification", "Gems_MedWar_Attack_Usage_NoFortification").node;
  const auto fortify = kit::Column(box, "Fortification", {.gap = 2});
  filler.textStatusUsageFortificationActive = kit::Caption(fortify, "Text");
  filler.toggleUseGems =
      kit::Toggle(fortify, "UseGems",
                  {.label = "Gems_MedWar_Attack_UseGems",
                   .onChange = {filler, &MedievalWarAttackGemsFiller::ToggleUseGems}});
  filler.containerStatusUsageFortificationActive = fortify.node;
  // The state's timer is the box's, so that it still moves the box on where its countdown is
  // hidden; the countdown shows its time.
  auto& states = box.node.Add<ui::TimerController>();
  const auto countdown = kit::Countdown(box, "Timer");
  // Without this the text would not follow `states`, which is the controller that
  // SetupStateChangeTimer starts.
  countdown.node.Get<ui::TimerTextUpdater>()->timerController = states;
  filler.genericStatesTimerController = states;
  filler.stateCountdown = countdown.node;
  states.OnEndTimer.Subscribe(filler, &MedievalWarAttackGemsFiller::TimerEndHandler);
  return filler;
}

void BuildGemsRulesPopup(Node popup) {
  auto& filler = navigation::AddFiller<GemRulesFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Gems_RulesPopup_Title", .closable = true});
  kit::Icon(card, "Gem", {.sprite = kGemIcon, .size = 96});
  // The three parts are built without text because their sentences take figures from the
  // configurations and hours from the war's status.
  filler.textPart1 = kit::Body(card, "Part1");
  filler.textPart2 = kit::Body(card, "Part2");
  filler.textPart3 = kit::Body(card, "Part3");
  // Kept as a node of its own, with the text inside, because the filler hides the whole of it when
  // the war starts with no free gems.
  filler.containerBonusStartingGems = kit::Glass(card, "Bonus", {.gap = 4}).node;
  filler.textBonusStartingGems = kit::Body(filler.containerBonusStartingGems, "Text");
  // The text is complete from the start; ShowFatRacePrizeLine only decides whether the line is
  // seen.
  filler.textFatRacePrize = kit::Caption(card, "FatRacePrize", "Gems_RulesPopup_FatRacePrize").node;
}

}  // namespace tresk::club_wars
