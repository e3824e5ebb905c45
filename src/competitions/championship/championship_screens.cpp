/*
 * Decides when home announces a coming championship, and fills the announcement and the rules
 * popup. On a home entry the authority compares the event's local times with a stored display
 * count; if an announcement is due it stores the new count, opens the popup and ends the run with
 * Break. The popup receives just one flag, about to begin or not, and reads the event and the
 * division configuration itself. The rules popup takes its figures from the same configuration.
 */
#include "competitions/championship/championship_screens.h"

#include "clubs/model/team_division_config.h"
#include "clubs/screens/club_screens.h"
#include "clubs/screens/team_main_panel.h"
#include "competitions/championship/club_division_championship_controller.h"
#include "competitions/divisions/division_widgets.h"
#include "data/config/tresk_config.h"
#include "foundation/logging/logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/base/static.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/time/app_clock.h"
#include "ui/time/date_range.h"

namespace tresk::competitions {
namespace {

const Static<bool> popupsHeld;

// Null both when there is no controller and when the controller has no current event.
Ref<events::UnifiedSpecialEvent> ChampionshipEvent() {
  const auto controller = ServiceLocator::ClubDivisionChampionshipController();
  return controller ? controller->CurrentEvent : Ref<events::UnifiedSpecialEvent>();
}

}  // namespace

// The announcement.

bool& ChampionshipPopupsHeld() { return *popupsHeld; }

navigation::AuthorityDirective ClubDivisionChampionshipIncomingPopupAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  using enum navigation::AuthorityDirective;
  if (ChampionshipPopupsHeld()) return Continue;
  const auto flow = ServiceLocator::FTUEFlowController();
  // An unfinished FTUE flow holds the announcement back without touching the count, so it can
  // still be shown on a later entry.
  if (flow && !flow->FlowCompleted()) return Continue;
  const auto evt = ChampionshipEvent();
  if (!evt) return Continue;
  const DateTime now = ui::AppClock()->LocalNow();
  // Every time is brought to local time before comparison, to match `now`.
  const DateTime activeStart = evt->ActiveWindow().Start().ToLocalTime();
  const int count = SelectablePrefs::GetInt(DisplayCountKey, 0);
  // The test is whether a value is present, not whether it is true: a present false still opens
  // the popup, with the early wording.
  if (const auto due =
          AnnouncementDue(now, evt->VisibleWindow().Start().ToLocalTime(), activeStart, count)) {
    ShowPopup(*due);
    return Break;
  }
  // Once the championship has started the count returns to 0, so the next one can be announced
  // from the beginning. Before the start it must stay, or the same announcement would repeat.
  if (count > 0 && now >= activeStart) SelectablePrefs::SetInt(DisplayCountKey, 0);
  return Continue;
}

Optional<bool> ClubDivisionChampionshipIncomingPopupAuthority::AnnouncementDue(
    DateTime now, DateTime visibleStart, DateTime activeStart, int count) {
  // For an event showing on day 0 and starting on day 10, this turns true on day 9. An entry on
  // day 3 with count 0 gives false, the early announcement; one on day 9.5 with count 1 gives
  // true. A first entry on day 9.5 gives true at once.
  const bool aboutToBegin = now >= activeStart - (activeStart - visibleStart) * 0.1;
  if (visibleStart <= now && now < activeStart && count == 0) return aboutToBegin;
  if (aboutToBegin && now < activeStart && count == 1) return true;
  return {};
}

void ClubDivisionChampionshipIncomingPopupAuthority::ShowPopup(bool isAboutToBegin) {
  // The late announcement stores 2 even when it is the first one shown, so no second popup follows
  // it. The count is saved before opening, whatever becomes of the popup.
  SelectablePrefs::SetInt(DisplayCountKey, isAboutToBegin ? 2 : 1);
  ServiceLocator::Navigator()
      ->Open(kChampionshipIncomingPopup, MakeRef<navigation::BoolPanelContext>(isAboutToBegin))
      .Forget();
}

void ClubDivisionChampionshipIncomingPopupFiller::Fill(const Ref<navigation::IPanelContext>& ctx) {
  const auto flag = ctx.As<navigation::BoolPanelContext>();
  // A missing or different context reads as false, which selects the coming-soon title.
  const bool aboutToBegin = flag && flag->Data;
  if (labelTitle) {
    labelTitle->SetText(Text::Literal(
        aboutToBegin ? Localization::TextOr("Championship_Incoming_Title_Alt",
                                            "THE NEW LIMITED TIME EVENT IS ABOUT TO BEGIN!")
                     : Localization::TextOr("Championship_Incoming_Title",
                                            "NEW LIMITED TIMED FEATURE COMING SOON!")));
  }
  if (animatorHeader) animatorHeader->SetTrigger("go");
  if (divisionCrestElementFiller) {
    // The constant is the fallback; a configured division tied to the championship's event type
    // replaces it. The loop does not stop at a match, so the last one wins.
    std::string division = clubs::TeamDivisionGenericConfig::CHAMPIONSHIP_DIVISION;
    if (const auto config = data::RemoteConfig()->SyncDivisionGenericConfig()) {
      for (const auto& each : config->Divisions()) {
        if (each.AdditionalScheduledEventId() == kChampionshipEventType) division = each.ID();
      }
    }
    divisionCrestElementFiller->Fill(division);
  }
  const auto evt = ChampionshipEvent();
  const bool dated = evt && evt->ActiveWindow().IsValid();
  // The label's parent is switched, so whatever shares the row with the date disappears along with
  // it.
  if (labelDate) labelDate->GetNode().Parent().SetActive(dated);
  if (dated && labelDate) {
    labelDate->SetText(
        Text::Literal(Format(Culture::Current(), "{0:dd/MM}-{1:dd/MM}", evt->ActiveWindow().Start(),
                             ui::LastDayOf(evt->ActiveWindow().End()))));
  }
}

void ClubDivisionChampionshipIncomingPopupFiller::ClosePopup() {
  const auto navigator = ServiceLocator::Navigator();
  navigator->BackFrom(kChampionshipIncomingPopup).Forget();
}

void ClubDivisionChampionshipIncomingPopupFiller::GoToDivisions() {
  // The tab is not passed with the opening call but left on the shared controller, so it has to be
  // set before the panel opens.
  Shared<clubs::TeamMainController>().OverrideTabIndex = 2;
  ServiceLocator::Navigator()->Open(clubs::kTeamMainPanel).Forget();
}

// The rules.

void ClubDivisionChampionshipInfoPopupFiller::Fill(const Ref<navigation::IPanelContext>&) {
  const auto config = data::RemoteConfig()->SyncDivisionGenericConfig();
  // The emptiness check protects the Last call below. On an early return the text stays as it was.
  if (!rule3InfoTextArea || !config || config->Divisions().IsEmpty()) return;
  // The figures come from the last division: how many penalties it lists, and the value of the
  // final one. Three penalties ending in 5 put 3 and 5 into the phrase; an empty list gives 0 and
  // 0.
  const auto& penalties = config->Divisions().Last().Round().PenaltiesForNextRound();
  const int last = penalties.IsEmpty() ? 0 : penalties.Last().Penalty();
  rule3InfoTextArea->SetText(Text::Literal(
      Format(Localization::TextOr(phraseName, rule3FallbackText), penalties.Count(), last)));
}

}  // namespace tresk::competitions
