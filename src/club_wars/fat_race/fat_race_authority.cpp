/*
 * Decides, as the player enters the home panel, whether to announce the race or remind of its open
 * mission, and fills the popups for it. `Execute` weighs the event's status, the player's club and
 * the notification counts, and opens at most one panel or popup per call. Markers in the
 * preferences, kept per user, stop the same reminder from coming twice a day. Mission reminders
 * also wait for the icons that `Start` sets loading. The popup that completes a mission keeps its
 * context and refills itself whenever the race or the inventory changes.
 */
#include "club_wars/fat_race/fat_race_authority.h"

#include "club_wars/fat_race/fat_race_controller.h"
#include "data/services/i_asset_bundle_manager.h"
#include "data/services/inventory.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "food_truck/trucks/truck_views.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/kit/labels.h"
#include "ui/time/app_clock.h"
#include "ui/time/timer_controller.h"

namespace tresk::club_wars {
namespace {

using navigation::AuthorityDirective;

DateTime UtcNow() { return ui::AppClock()->UtcNow(); }

std::string EventId() {
  const auto& evt = Shared<FatRaceController>().CurrentEvent;
  return evt ? evt->eventId : std::string();
}

void Countdown(const Handle<ui::TimerController>& timer, DateTime to) {
  if (!timer) return;
  timer->Initialize(to, {}, true);
  timer->StartTimer();
}

// Called before a fill, so that a refill with fewer ingredients leaves no cell of the last one
// showing.
void HideCells(const List<Handle<food_truck::FoodTruckCardIngredientFiller>>& cells) {
  for (const auto& cell : cells) {
    if (cell) cell->GetNode().SetActive(false);
  }
}

Ref<Sprite> IconOf(const Optional<ui::IconSet>& icons, const std::string& id) {
  return icons ? (*icons)[id] : nullptr;
}

}  // namespace

// Day 5 of month 3 in 2030 with event "cup_7" gives "2030:3:5_cup_7". `SeenDuringEvent` relies on
// the date part having no underscore.
std::string FatRaceAuthority::DayMarker(DateTime utcNow, const std::string& eventId) {
  return Format("{0}:{1}:{2}_{3}", utcNow.Year(), utcNow.Month(), utcNow.Day(), eventId);
}

// Cuts at the first underscore and ignores the day, so "2030:3:5_cup_7" matches "cup_7" on
// whatever day it was stored, and an id with underscores stays whole.
bool FatRaceAuthority::SeenDuringEvent(const std::string& stored, const std::string& eventId) {
  const auto cut = stored.find('_');
  return !stored.empty() && cut != std::string::npos && stored.substr(cut + 1) == eventId;
}

// The user's id is part of the key, so accounts that share a device do not silence each other's
// reminders.
std::string FatRaceAuthority::Key(const char* format) const {
  return Format(format, data::CurrentUserId());
}

// True only if both the day and the event match. The day is the UTC one, so a reminder may return
// after midnight UTC, not local midnight.
bool FatRaceAuthority::SeenToday(const char* format) const {
  return SelectablePrefs::GetString(Key(format)) == DayMarker(UtcNow(), EventId());
}

void FatRaceAuthority::MarkToday(const char* format) const {
  SelectablePrefs::SetString(Key(format), DayMarker(UtcNow(), EventId()));
}

void FatRaceAuthority::Start() { LoadIcons().Forget(); }

Task<> FatRaceAuthority::LoadIcons() {
  // The bundles are ready once the open-app has brought the configuration that names them.
  co_await PollUntil(this, [] {
    const auto bundles = ServiceLocator::AssetBundleManager();
    return bundles && bundles->IsReady() && food_truck::FoodTruckGenericConfig::Current();
  });
  const auto icons =
      co_await Settled(food_truck::FoodTruckIngredientIconsProvider::GetRemoteIconSet());
  // After a failed load `ingredientGraphicsReady` stays false, and `Execute` holds the mission
  // reminder back; the announcements of the race itself need no icons.
  if (!icons) {
    ServiceLocator::Log()->LogException(icons.Error());
    co_return;
  }
  ingredientsIconSet = icons.Value();
  ingredientGraphicsReady = true;
}

void FatRaceAuthority::OnEnable() {
  Authority::OnEnable();
  if (const auto navigator = ServiceLocator::Navigator()) {
    // A player who has opened the race panel on their own has seen the race, so that visit counts
    // as today's announcement.
    racePanel_ = navigator->AddPanelTransitionEvent(kFatRacePanel,
                                                    navigation::TransitionType::END_TRANSITION_TO,
                                                    {this, [this] {
                                                       // Without an event the marker would name none, and
                                                       // would overwrite the one that `SeenDuringEvent`
                                                       // reads.
                                                       if (Shared<FatRaceController>().CurrentEvent)
                                                         MarkToday(fatRaceKey);
                                                     }});
  }
}

void FatRaceAuthority::OnDisable() {
  racePanel_.Cancel();
  Authority::OnDisable();
}

// Returns `Break` where something was opened, and `Continue` where there was nothing to show.
AuthorityDirective FatRaceAuthority::Execute(const navigation::EnterHomePanelEntryPoint&,
                                             navigation::AuthorityRunner&) {
  auto& controller = Shared<FatRaceController>();
  const auto& evt = controller.CurrentEvent;
  if (!evt) return AuthorityDirective::Continue;
  if (!events::UnifiedSpecialEvent::SpecialEventsUnlocked() || !controller.IsVisibleForUser() ||
      !events::UnifiedSpecialEvent::SpecialEventsHomeButtonUnlocked()) {
    return AuthorityDirective::Continue;
  }
  const auto user = data::CurrentUser();
  if (!user) return AuthorityDirective::Continue;
  const bool club = user->HasTeam();
  const auto navigator = ServiceLocator::Navigator();
  const auto announce = [&](const char* key, const char* fallback) {
    // Marked before the panel opens, so that coming back to the home panel does not announce it
    // again.
    MarkToday(fatRaceKey);
    navigator
        ->Open(kFatRaceAuthorityPanel,
               MakeRef<navigation::StringPanelContext>(Localization::TextOr(key, fallback)))
        .Forget();
    return AuthorityDirective::Break;
  };
  switch (evt->GetEventStatus(UtcNow())) {
    case events::EventStatus::NotStarted: {
      // Before the start, club members are told once per event, the others once a day: seen on
      // Monday, it returns on Tuesday only for a player without a club.
      const bool seen =
          club ? SeenDuringEvent(SelectablePrefs::GetString(Key(fatRaceKey)), evt->eventId)
               : SeenToday(fatRaceKey);
      if (seen) return AuthorityDirective::Continue;
      return announce(
          club ? "FatRace_Authority_NotStarted_Team" : "FatRace_Authority_NotStarted_NoTeam",
          "Evento sta per iniziare");
    }
    case events::EventStatus::Active:
    case events::EventStatus::Ended: {
      const bool active = evt->GetEventStatus(UtcNow()) == events::EventStatus::Active;
      // Once today's announcement is seen, control falls through to the mission. The first visit
      // of a day can thus announce the race, and a later one remind of the mission.
      if (club && user->GetNotificationCount("FatRace", UtcNow()) > 0 && !SeenToday(fatRaceKey)) {
        return active ? announce("FatRace_Authority_InProgress", "Evento in corso")
                      : announce("FatRace_Authority_End", "Evento concluso");
      }
      if (!club || user->GetNotificationCount("FatRaceMission", UtcNow()) <= 0 ||
          !ingredientGraphicsReady) {
        return AuthorityDirective::Continue;
      }
      return Remind();
    }
    default:
      return AuthorityDirective::Continue;
  }
}

// Empty without a notification, with an end time that cannot be parsed, or once the mission is
// over. Reading the hint may throw, so both callers catch.
Optional<OpenMission> ReadOpenMission() {
  const auto user = data::CurrentUser();
  if (!user || user->GetNotificationCount("FatRaceMission", UtcNow()) <= 0) return {};
  const auto hint = FromJson<FatRaceMission_HintData>(user->GetNotificationData("FatRaceMission"),
                                                      JsonMode::Fields);
  const auto end = DateTime::TryParse(hint.missionEndTime, DateStyle::None, Culture::Invariant());
  // Both sides are turned to local time, so that like is compared with like. A mission that ends
  // at this very moment still counts as open.
  if (!end || end->ToLocalTime() < UtcNow().ToLocalTime()) return {};
  return OpenMission{hint, *end};
}

bool FatRaceMissionHintCondition::Evaluate() {
  try {
    const auto mission = ReadOpenMission();
    return mission && mission->hint.canFullFill;
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    return false;
  }
}

AuthorityDirective FatRaceAuthority::Remind() {
  try {
    const auto mission = ReadOpenMission();
    if (!mission) return AuthorityDirective::Continue;
    const auto& hint = mission->hint;
    // Each key has its own marker: a player told in the morning that a mission is open can be told
    // again that day once the ingredients are there. The marker holds day and event, not the
    // mission, so a second mission that day is silent under a key already used.
    const char* key = hint.canFullFill ? fatRaceMissionReadyKey : fatRaceMissionKey;
    if (SeenToday(key)) return AuthorityDirective::Continue;
    MarkToday(key);
    auto context = MakeRef<FatRaceMissionPopupContext>();
    context->missionEndTime = mission->end.ToUniversalTime();
    context->canFullFill = hint.canFullFill;
    context->ingredients = hint.ingredients;
    context->ingredientsGraphics = ingredientsIconSet;
    ServiceLocator::Navigator()->Open(kFatRaceAuthorityPopup, context).Forget();
    return AuthorityDirective::Break;
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    return AuthorityDirective::Continue;
  }
}

// The popups.

void FatRaceAuthorityFiller::Fill(Ref<navigation::IPanelContext> context) {
  // A context of another kind leaves the label as it is.
  const auto text = context.As<navigation::StringPanelContext>();
  if (text && popupLabel) popupLabel->SetText(text->Data);
}

void FatRaceMissionAuthorityPopupFiller::Fill(Ref<FatRaceMissionPopupContext> context) {
  if (!context) return;
  HideCells(ingredientFillers);
  Countdown(timerMission, context->missionEndTime);
  // Without all the ingredients, the popup only urges the player on: the cells stay hidden with
  // their container.
  if (!context->canFullFill) {
    if (ingredientsContainer) ingredientsContainer.SetActive(false);
    if (balloonText) {
      balloonText->SetText(
          Localization::TextOr("FatRace_GoToMissionBalloonB",
                               "Ciao!\nLa missione razzo è cominciata, corri a completarla!"));
    }
    return;
  }
  if (ingredientsContainer) ingredientsContainer.SetActive(true);
  if (balloonText) {
    balloonText->SetText(Localization::TextOr(
        "FatRace_GoToMissionBalloonA",
        "Hey,\nSembra che tu abbia tutti gli ingredienti per completare la missione!"));
  }
  // The shorter list sets the limit: five ingredients with three cells show the first three.
  for (int i = 0; i < context->ingredients.Count() && i < ingredientFillers.Count(); ++i) {
    const auto& cell = ingredientFillers[i];
    if (!cell) continue;
    cell->FillIcon(IconOf(context->ingredientsGraphics, context->ingredients[i]));
    cell->GetNode().SetActive(true);
  }
}

void FatRaceMissionAuthorityPopupFiller::GoToRace() {
  ServiceLocator::Navigator()->Open(kFatRacePanel).Forget();
}

// Both subscriptions last only while the popup is enabled; `OnDisable` cancels them.
void FatRaceMissionPopupFiller::OnEnable() {
  updates_ = Shared<FatRaceController>().onContextUpdated.Subscribe(
      this, &FatRaceMissionPopupFiller::RaceReadAgain);
  // The balances change too as ingredients are spent or won on another device.
  if (const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>()) {
    balances_ = inventory->InventoryUpdated.Subscribe(
        this, [this](const data::InventoryUpdate&) { ReadTheStockAgain(); });
  }
}

void FatRaceMissionPopupFiller::OnDisable() {
  updates_.Cancel();
  balances_.Cancel();
}

void FatRaceMissionPopupFiller::RaceReadAgain(const Ref<navigation::IPanelContext>& context) {
  const auto race = context.As<FatRaceData>();
  // The mission is replaced only by a context that holds race data; the stock is read again either
  // way.
  if (currentContext && race) currentContext->boostMission = race->boostMission;
  ReadTheStockAgain();
}

void FatRaceMissionPopupFiller::ReadTheStockAgain() {
  if (!currentContext) return;
  // Changes the kept context in place and fills from it again, so the cells and the button follow
  // the new stock.
  currentContext->Ingredients = Shared<FatRaceController>().IngredientsAtHand();
  Fill(currentContext);
}

void FatRaceMissionPopupFiller::Fill(Ref<FatRaceMissionContext> context) {
  if (!context) return;
  // Kept for the refills and for the button, which do nothing until a first fill has set it.
  currentContext = context;
  HideCells(ingredientFillers);
  const auto& mission = context->boostMission;
  if (boosterTime) boosterTime->SetText(mission.boostDuration);
  if (rocketMissionDescription) {
    rocketMissionDescription->SetText(Format(
        Localization::TextOr(descriptionKey, "Ogni ingrediente donato a Bob varrà X{0} per {1}"),
        mission.boostMultiplier, mission.boostDuration));
  }
  Countdown(timerMission, mission.missionEndTime);
  const auto config = food_truck::FoodTruckGenericConfig::Current();
  for (int i = 0; i < mission.ingredients.Count() && i < ingredientFillers.Count(); ++i) {
    const auto& cell = ingredientFillers[i];
    if (!cell) continue;
    const auto& needed = mission.ingredients[i];
    auto single = MakeRef<food_truck::SingleIngredientContext>();
    if (config) {
      // An ingredient that the configuration does not know still gets a record with its id.
      single->config = config->GetIngredientConfig(needed.ingredientId)
                           .ValueOr(food_truck::IngredientConfig{.id = needed.ingredientId});
    }
    single->data = context->GetIngredient(needed.ingredientId);
    single->sprite = IconOf(context->ingredientsGraphics, needed.ingredientId);
    cell->Fill(needed.value, single);
    cell->FillIcon(single->sprite);
    cell->GetNode().SetActive(true);
  }
  if (completeMissionButton) {
    completeMissionButton->SetInteractable(!context->isExcluded && context->CanFullFill());
  }
}

void FatRaceMissionPopupFiller::MissionButtonOnClick() {
  if (!currentContext) return;
  // A tap as the popup comes in or goes is not taken: it could not go back then, and would stay
  // to offer the mission just completed.
  if (const auto navigator = ServiceLocator::Navigator(); navigator && navigator->IsNavigating()) {
    return;
  }
  // A feed of the race's ingredient may still be on its way to the server, or have just been
  // answered: the mission takes only what is at hand now.
  ReadTheStockAgain();
  // Checked again after the fresh read, since the button may have been enabled by an older stock.
  if (!currentContext->CanFullFill()) {
    kit::ShowToast("FatRace_MissionPopupButton_NotEnoughIngredients",
                   "Non hai abbastanza ingredienti");
    return;
  }
  // Neither call is awaited: the popup goes back without waiting for the mission to be completed.
  Shared<FatRaceController>().CompleteBoostMission().Forget();
  ServiceLocator::Navigator()->Back().Forget();
}

}  // namespace tresk::club_wars
