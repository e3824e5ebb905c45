/*
 * Fills the gems' views from the war's status, the player's balances and the configurations. Both
 * war boxes place the present moment against two windows, mining and then use, show the state that
 * fits and time the moment at which it ends. The timer's end calls Fill again with the kept
 * context, so the same status is read against a later clock, while the balances are read anew.
 * Both hide their states before choosing one, so that a repeated Fill leaves nothing of the
 * earlier state.
 */
#include "club_wars/gems/gems_screens.h"

#include "club_wars/gems/gems.h"
#include "club_wars/gems/gems_fat_race_prize.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "platform/base/format.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/controls/toggle.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/time/app_clock.h"
#include "ui/time/timer_controller.h"

namespace tresk::club_wars {
namespace {

DateTime UtcNow() { return ui::AppClock()->UtcNow(); }

// Without a user the balance is 0, so the views draw an empty wallet instead of failing.
int64_t Balance(std::string_view currency) {
  const auto user = data::CurrentUser();
  return user ? user->GetCurrency(currency) : 0;
}

std::string TextOf(std::string_view key, std::string_view fallback) {
  return Localization::TextOr(key, fallback);
}

/// A value and its unit word: "1 punto", "2 punti".
std::string Points(int value) {
  return Format("{0} {1}", value,
                value < 2 ? TextOf("TeamChest_InfoLabel_PointLabel", "punto")
                          : TextOf("TeamChest_InfoLabel_PointsLabel", "punti"));
}

/// "9:05": the minute keeps its two digits, so that midnight does not read "0:0".
std::string Clock(DateTime moment) { return Format("{0}:{1:D2}", moment.Hour(), moment.Minute()); }

// Holds from the repair's start up to, but not at, its end. UsingGems tests the same span, so the
// attack box offers its switch in the time when a match can spend a gem.
bool Fortifying(const MedievalWarStatus& status, DateTime now) {
  if (!status.HasRepairData()) return false;
  const auto& repair = *status.team->repair;
  return now >= repair.startTime.ToUniversalTime() && now < repair.endTime.ToUniversalTime();
}

}  // namespace

// The limit is the one in the player's status and not the configuration's base limit: 2 gems with
// a limit of 4 read "2/4". A status without the player gives a limit of 0.
std::string GemsCounter(const MedievalWarStatus& status) {
  return Format("{0}/{1}", Balance(kGemsCurrency), status.player ? status.player->gemsLimit : 0);
}

// Looks up the balance and the maximum by itself; callers that already hold the figures use the
// overload below.
void MedievalWarPartialGemsFiller::Fill() {
  const auto config = GemsPartialConfig();
  Fill(static_cast<int>(Balance(kPartialGemsCurrency)), 0, config ? config->maxValue : 0);
}

void MedievalWarPartialGemsFiller::Fill(int currentValue, int minValue, int maxValue) {
  if (amountText) amountText->SetText(Format("{0}/{1}", currentValue, maxValue));
  if (!slider) return;
  // The range goes in before the value, so that the value is placed against the new maximum and
  // not that of an earlier fill. With 2, 0 and 5 the text reads "2/5" and the bar stands at two
  // fifths.
  slider->SetRange(static_cast<float>(minValue), static_cast<float>(maxValue));
  slider->SetValue(static_cast<float>(currentValue));
}

void GemsWalletExpansionFiller::Fill(int currentValue, int minValue, int maxValue) {
  if (amountText) amountText->SetText(Format("{0}/{1}", currentValue, maxValue));
  if (!slider) return;
  slider->SetRange(static_cast<float>(minValue), static_cast<float>(maxValue));
  slider->SetValue(static_cast<float>(currentValue));
}

void MedievalWarGemsFiller::Fill(Ref<MedievalWarContext> context) {
  if (!context) return;
  // Kept for TimerEndHandler, which has no context of its own to pass.
  context_ = context;
  for (const auto& node : {textStatusBeforeCollection, textStatusCollection, textStatusBeforeUsage,
                           textStatusUsage, textStatusDone}) {
    Show(node, false);
  }
  // A status without the player draws nothing of the player's.
  if (!context->status || !context->status->player) return;
  const auto& status = *context->status;
  textGemsCounter->SetText(GemsCounter(status));
  const DateTime now = UtcNow();
  const auto mine = status.GemsMineTime();
  const auto use = status.GemsUseTime();
  // The phases are tested in order of time, and each branch leans on the failure of those before
  // it: past the first two, mining is over. With mining from 9:00 to 21:00 one day and use from
  // 12:00 to 14:00 the next, 10:00 on the second day shows "BeforeUsage" and counts the two hours
  // to 12:00. Each count ends where its branch stops applying.
  if (now < mine.Start().ToUniversalTime()) {
    Show(textStatusBeforeCollection, true);
    Count(mine.Start(), "TeamChest_TeamMain_StartingText", "Inizia tra:");
  } else if (mine.InRange(now)) {
    Show(textStatusCollection, true);
    Count(mine.End(), "SeasonPass_EndsIn", "Finisce tra:");
  } else if (now < use.Start().ToUniversalTime()) {
    Show(textStatusBeforeUsage, true);
    Count(use.Start(), "TeamChest_TeamMain_StartingText", "Inizia tra:");
  } else if (use.InRange(now)) {
    Show(textStatusUsage, true);
    Count(use.End(), "SeasonPass_EndsIn", "Finisce tra:");
  } else {
    Show(textStatusDone, true);
    // Nothing is counted down any more: the countdown's label goes with it.
    if (textTimer) textTimer->GetNode().SetActive(false);
    if (timerController) {
      timerController->StopTimer(false);
      timerController->GetNode().SetActive(false);
    }
  }
}

// Label and countdown are switched on again because an earlier Fill may have hidden them. The
// controller gets its end before it is started.
void MedievalWarGemsFiller::Count(DateTime end, std::string_view key, std::string_view fallback) {
  if (textTimer) {
    textTimer->GetNode().SetActive(true);
    textTimer->SetText(TextOf(key, fallback));
  }
  if (!timerController) return;
  timerController->GetNode().SetActive(true);
  timerController->Initialize(end.ToUniversalTime());
  timerController->StartTimer();
}

void MedievalWarGemsFiller::TimerEndHandler() { Fill(context_); }

void MedievalWarAttackGemsFiller::Fill(Ref<navigation::IPanelContext> context) {
  context_ = context.As<MedievalWarContext>();
  // Without a war context, a status or a player the box keeps what it shows.
  if (!context_ || !context_->status || !context_->status->player) return;
  const auto& status = *context_->status;
  textGemsCounter->SetText(GemsCounter(status));
  for (const auto& node :
       {textGemsReset, containerStatusBeforeCollection, containerStatusCollectionToCollect,
        containerStatusCollectionCollected, containerStatusUsageNoFortification,
        containerStatusUsageFortificationActive}) {
    Show(node, false);
  }
  // Collected can hide the countdown, so each Fill brings it back first; otherwise it would stay
  // hidden in the states that follow.
  Show(stateCountdown, true);
  const DateTime now = UtcNow();
  const auto mine = status.GemsMineTime();
  const auto use = status.GemsUseTime();
  if (now < mine.Start().ToUniversalTime()) {
    Show(containerStatusBeforeCollection, true);
    Show(textGemsReset, true);
    SetupStateChangeTimer(mine.Start());
    return;
  }
  if (mine.InRange(now)) {
    Show(textGemsReset, true);
    // A wallet with room left shows the progress towards the next gem; a full one, such as 3 of 3,
    // already shows the collected text while mining still runs. Either way the timer goes to the
    // end of mining.
    if (Balance(kGemsCurrency) < status.player->gemsLimit) {
      Show(containerStatusCollectionToCollect, true);
      const auto partial = GemsPartialConfig();
      const int most = partial ? partial->maxValue : 0;
      if (partialGemsFiller) {
        partialGemsFiller->Fill(static_cast<int>(Balance(kPartialGemsCurrency)), 0, most);
      }
      textStatusCollectionToCollect->SetText(
          Format(TextOf("Gems_MedWar_Attack_Collection_ToCollect",
                        "Attacca con successo {0} volte per ottenere una Gemma"),
                 most));
    } else {
      Collected(status);
    }
    SetupStateChangeTimer(mine.End());
    return;
  }
  // Between the windows nothing more can be mined, so the collected text applies whatever the
  // balance is, and Collected words it to suit.
  if (now < use.Start().ToUniversalTime()) {
    Collected(status);
    SetupStateChangeTimer(use.Start());
    return;
  }
  // Once the use window is over, or within it without a gem, the box has nothing to offer and is
  // hidden whole. Its timer is stopped too, as its end would fill a box that is no longer seen.
  if (!use.InRange(now) || Balance(kGemsCurrency) < 1) {
    GetNode().SetActive(false);
    if (genericStatesTimerController) genericStatesTimerController->StopTimer(false);
    return;
  }
  if (Fortifying(status, now)) {
    Show(containerStatusUsageFortificationActive, true);
    Show(textGemsReset, true);
    if (const auto gems = CurrentGemsConfig()) {
      // The first figure is what the own castle regains, the second what the enemy loses.
      textStatusUsageFortificationActive->SetText(
          Format(TextOf("Gems_MedWar_Attack_Usage_FortificationActive",
                        "Usa le Gemme e completa l'attacco per curare il tuo Castello di {0} "
                        "rubando {1} al tuo nemico"),
                 Points(gems->gemsHealingPower), Points(gems->gemsAttackingPower)));
    }
    if (toggleUseGems) toggleUseGems->SetIsOn(GemsUsage::UseGems());
    const DateTime repairEnd = status.team->repair->endTime.ToUniversalTime();
    // This state ends with whichever comes first. If use runs to 14:00 and the repair to 13:15,
    // the timer goes to 13:15; the Fill that follows finds no fortification and counts on to
    // 14:00. Reading the repair needs no test here, since Fortifying has established it.
    SetupStateChangeTimer(std::min(use.End().ToUniversalTime(), repairEnd));
    return;
  }
  Show(containerStatusUsageNoFortification, true);
  SetupStateChangeTimer(use.End());
}

// Serves two phases: mining with a full wallet, and the time between the windows with any balance.
// For a limit of 3, a balance of 3 says that all gems came, 1 that the time is over but the gem
// can be used, and 0 that the time is over.
void MedievalWarAttackGemsFiller::Collected(const MedievalWarStatus& status) {
  Show(containerStatusCollectionCollected, true);
  const int64_t balance = Balance(kGemsCurrency);
  // A balance above the limit counts as full too. A limit of 0 is also full at 0 gems, which is
  // why the next test asks for `!all` before it looks at the balance.
  const bool all = balance >= status.player->gemsLimit;
  // Fewer gems than the wallet holds, and no more to mine: the box says so, not that all came.
  if (!all && balance < 1) {
    textStatusCollectionCollected->SetText(TextOf("Gems_MedWar_Attack_Collection_OverNone",
                                                  "Il tempo per raccogliere Gemme è finito."));
    // The time of gems brings nothing to use, and the box goes then: no count towards it.
    Show(stateCountdown, false);
    return;
  }
  const auto use = status.GemsUseTime();
  const std::string text =
      all ? TextOf("Gems_MedWar_Attack_Collection_MaxReached",
                   "Hai già raccolto tutte le Gemme.\nPotrai utilizzarle durante il "
                   "<color=#BB14C6>Tempo delle Gemme</color> (dalle <color=#BB14C6>{0}</color> "
                   "alle <color=#BB14C6>{1}</color>)")
          : TextOf("Gems_MedWar_Attack_Collection_Over",
                   "Il tempo per raccogliere Gemme è finito.\nPotrai utilizzare le tue Gemme "
                   "durante il <color=#BB14C6>Tempo delle Gemme</color> (dalle "
                   "<color=#BB14C6>{0}</color> alle <color=#BB14C6>{1}</color>)");
  // Both texts take the same two places, the start and the end of the use window, so one call
  // formats either.
  textStatusCollectionCollected->SetText(Format(text, Clock(use.Start()), Clock(use.End())));
}

void MedievalWarAttackGemsFiller::SetupStateChangeTimer(DateTime end) {
  // An end that is not ahead of the clock starts nothing; such a timer could finish at once and
  // call Fill again in the same state.
  if (!genericStatesTimerController || end <= UtcNow()) return;
  genericStatesTimerController->Initialize(end.ToUniversalTime());
  genericStatesTimerController->StartTimer();
}

void MedievalWarAttackGemsFiller::TimerEndHandler() { Fill(context_); }

// UsingGems reads this preference before anything else, so switching it off makes matches spend no
// gem whatever the window and the balance.
void MedievalWarAttackGemsFiller::ToggleUseGems(bool value) { GemsUsage::SetGemsActive(value); }

void MedievalWarSuccessfulAttackFiller::Fill(bool gemObtained) {
  const auto partial = GemsPartialConfig();
  const int most = partial ? partial->maxValue : 0;
  const int balance = static_cast<int>(Balance(kPartialGemsCurrency));
  // The bar is for an attack that brought no gem and left the count short. With 5 attacks to a
  // gem, a count of 2 shows 2/5; with a gem obtained only the gem's container is seen; with a
  // count of 5 and no gem, neither is.
  const bool bar = balance < most && !gemObtained;
  if (bar && partialGemsFiller) partialGemsFiller->Fill(balance, 0, most);
  Show(containerGemNotObtained, bar);
  Show(containerGemObtained, gemObtained);
}

void GemRulesFiller::Fill(Ref<MedievalWarContext> context) {
  if (!context || !context->status) return;
  const auto& status = *context->status;
  const auto gems = CurrentGemsConfig();
  const auto partial = GemsPartialConfig();
  // Each part tests only what it needs, so a configuration that cannot be had leaves the texts
  // built on it as they were, while the rest are still filled.
  if (textPart1 && gems) {
    // The figures stand in the reverse order of the attack box's text: first the harm to the
    // enemy's castle, then the repair of the own one.
    textPart1->SetText(Format(
        TextOf("Gems_RulesPopup_Content_1",
               "Quando utilizzi una Gemma per attaccare un Castello nemico, in caso di attacco "
               "riuscito, non solo lo danneggi di {0}, ma ripari anche il tuo Castello di {1}."),
        Points(gems->gemsAttackingPower), Points(gems->gemsHealingPower)));
  }
  if (textPart2 && gems && partial) {
    // The limit named here is the configuration's base limit, whereas the counters use the limit
    // in the player's own status; the two can differ.
    textPart2->SetText(
        Format(TextOf("Gems_RulesPopup_Content_2",
                      "Puoi guadagnare Gemme ogni <color=#BB14C6>{0}</color>\nattacchi riusciti di "
                      "Giovedì.\nIl limite massimo è <color=#BB14C6>{1}</color> Gemme."),
               partial->maxValue, gems->gemsBaseLimit));
  }
  if (textPart3) {
    const auto use = status.GemsUseTime();
    textPart3->SetText(Format(
        TextOf("Gems_RulesPopup_Content_3",
               "Le Gemme possono essere utilizzate solo mentre la tua squadra sta ricostruendo il "
               "Castello, il Venerdì, durante il <color=#BB14C6>Tempo delle Gemme</color>: dalle "
               "<color=#BB14C6>{0}</color> alle <color=#BB14C6>{1}</color>."),
        Clock(use.Start()), Clock(use.End())));
  }
  // Depends on the race's prizes and not on the gems' configuration, so it stands outside those
  // tests. The line is hidden at once and appears later, if the previews hold gems.
  ShowFatRacePrizeLine(textFatRacePrize);
  if (containerBonusStartingGems && textBonusStartingGems && gems) {
    // A starting amount of 0 hides the whole box, so its text is never seen announcing 0 free
    // gems.
    containerBonusStartingGems.SetActive(gems->gemsStartingAmount > 0);
    textBonusStartingGems->SetText(
        Format(TextOf("Gems_RulesPopup_BonusStartingGems",
                      "In questo Assedio Medievale,\ninizierai con <color=#F8D5F9>{0} Gemme "
                      "gratuite</color>"),
               gems->gemsStartingAmount));
  }
}

}  // namespace tresk::club_wars
