/*
 * Tells the player whether a division booster runs and for how long, through a division's booster
 * picture, a button, a popup and a store label. The button and the popup read the inventory afresh
 * through OfCurrentUser and test an item's end against the countdown's clock. The button does so
 * on enabling, on a user change and when its timer ends; the ticks in between only rewrite the
 * label. The picture is loaded asynchronously under a cancellation token, so that the latest Fill
 * wins.
 */
#include "competitions/divisions/division_boosters.h"

#include "cloud/i_user_manager.h"
#include "competitions/divisions/division_data.h"
#include "competitions/divisions/division_screens.h"
#include "competitions/divisions/team_division_controller.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/logger.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "store/panel/store_sections.h"
#include "ui/format/duration.h"
#include "ui/time/app_clock.h"
#include "ui/time/timer_controller.h"

namespace tresk::competitions {
namespace {

Ref<clubs::TeamDivisionGenericConfig> GenericConfig() {
  return TeamDivisionController::DivisionConfig();
}

// Without a configuration the built-in item types stand in, so that the inventory can still be
// asked.
std::string ItemType(bool triple) {
  const auto config = GenericConfig();
  if (config) return triple ? config->BoosterItemTypeX3() : config->BoosterItemType();
  return triple ? clubs::TeamDivisionGenericConfig::BOOSTER_ITEM_TYPE_X3
                : clubs::TeamDivisionGenericConfig::BOOSTER_ITEM_TYPE_X2;
}

/// Whether an item that ends then still runs. At its end the countdown's clock has the last word,
/// which the inventory's may lag by a moment.
bool RunsUntil(DateTime expiration) {
  return expiration.ToUniversalTime() > ui::AppClock()->UtcNow();
}

}  // namespace

// Without a user the defaults stay: counts of 0 and ends at the latest date. Callers must
// therefore test the count as well as the end, since an item that is not held can seem to run for
// ever.
DivisionBoosters DivisionBoosters::OfCurrentUser() {
  DivisionBoosters boosters;
  const auto user = data::CurrentUser();
  if (!user) return boosters;
  boosters.doubles = user->GetItemCount(ItemType(false));
  boosters.triples = user->GetItemCount(ItemType(true));
  boosters.doubleExpiration = user->GetItemExpiration(ItemType(false));
  boosters.tripleExpiration = user->GetItemExpiration(ItemType(true));
  return boosters;
}

// The icon.

void DivisionBoosterIcon::OnEnable() {
  if (!autofill) return;
  const auto user = data::CurrentUser();
  if (user && user->HasTeam()) Fill(user->Team().Division());
}

void DivisionBoosterIcon::Fill(const std::string& division) {
  // Cancelled even when the division is already shown: with A shown and B still loading, a return
  // to A must drop B, or B's picture would replace it.
  cancel_.Cancel();
  if (division == currentDivision_) return;
  cancel_ = CancellationTokenSource();
  LoadGraphics(division, cancel_.Token()).Forget();
}

void DivisionBoosterIcon::Fill(const Ref<navigation::IPanelContext>& context) {
  if (!context) return;  // the divisions could not be fetched
  const auto divisions = context.As<TeamDivisionContext>();
  if (!divisions) throw InvalidCastError("Unable to convert Context as TeamDivisionContext");
  const auto round = divisions->CurrentRoundLeaderboard;
  if (round && round->RoundInfo) Fill(round->RoundInfo->Division());
}

Task<> DivisionBoosterIcon::LoadGraphics(std::string division, CancellationToken token) {
  const auto loaded = co_await Settled(LoadDivisionGraphics(token));
  // Checked before any member is touched and before the error is logged: a newer Fill or OnDestroy
  // cancels the token, and the component may be gone by now.
  if (token.IsCancellationRequested()) co_return;
  if (!loaded) {
    ServiceLocator::Log()->LogException(loaded.Error());
    co_return;
  }
  const auto entry = (*loaded.Value())[division];
  if (icon) icon->SetSprite(entry ? entry->booster : std::string());
  // Remembered only after a load that worked, so a failed one is tried again at the next Fill of
  // the same division.
  currentDivision_ = division;
}

// The button.

void DivisionBoosterButton::OnEnable() {
  if (timer) ticks_ = timer->OnSecondChanged.Subscribe(this, [this](const auto&) { OnSecond(); });
  if (const auto users = ServiceLocator::UserManager()) {
    userChanged_ = users->OnUserChanged.Subscribe(this, [this](const auto&) { RefreshState(); });
  }
  RefreshState();
}

void DivisionBoosterButton::OnDisable() {
  ticks_.Cancel();
  userChanged_.Cancel();
  if (timer) timer->StopTimer(false);
}

void DivisionBoosterButton::RefreshState() {
  const auto boosters = DivisionBoosters::OfCurrentUser();
  const bool triple = boosters.triples >= 1 && RunsUntil(boosters.tripleExpiration);
  if (boosters.doubles < 1 || !RunsUntil(boosters.doubleExpiration)) {
    if (timer) timer->StopTimer(false);
    if (label) {
      label->SetText(
          Text::Literal(Localization::TextOr("Divisions_BoosterName", "Booster Doppietta")));
    }
  } else if (timer) {
    // When the triple item ends first, the timer's end calls RefreshState again; RunsUntil then
    // refuses the triple one and the countdown starts anew towards the double one's end.
    const DateTime end = triple ? boosters.tripleExpiration : boosters.doubleExpiration;
    timer->Initialize(end.ToUniversalTime(), {}, true);
    timer->StartTimer();
    // Writes the label now; otherwise it would keep its old text until the first tick.
    OnSecond();
  }
  if (doppiettaIcon && triplettaIcon) {
    triplettaIcon.SetActive(triple);
    doppiettaIcon.SetActive(!triple);
  }
}

void DivisionBoosterButton::OnSecond() {
  if (label && timer && timer->IsExecuting) label->SetText(Text::Literal(timer->TimerTextDays()));
}

void DivisionBoosterButton::OnClick() {
  ServiceLocator::Navigator()
      ->Open("Store",
             MakeRef<navigation::NavigationParametersWrapper>(MakeRef<store::BoosterNavParam>()))
      .Forget();
}

// The popup.

void DivisionBoosterPopupFiller::Fill() {
  const auto boosters = DivisionBoosters::OfCurrentUser();
  const bool running = boosters.doubles > 0 && RunsUntil(boosters.doubleExpiration);
  // These names must match the states that BuildDivisionBoosterPopup registers.
  if (stateHandler) stateHandler->Show(running ? "Booster" : "NoBooster");
  if (running && timer) {
    timer->Initialize(boosters.doubleExpiration.ToUniversalTime(), {}, true);
    timer->StartTimer();
  }
}

void DivisionBoosterPopupFiller::OpenStore() {
  ServiceLocator::Navigator()
      ->Open("Store",
             MakeRef<navigation::NavigationParametersWrapper>(MakeRef<store::BoosterNavParam>()))
      .Forget();
}

// The store.

void BoosterDivisionFiller::Fill(const std::string& boosterId) {
  const auto config = GenericConfig();
  if (!config || !duration) return;
  const auto bundle = config->BoosterBundles().FirstOrDefault(
      [&](const clubs::DivisionBoosterStoreInfo& each) { return each.id == boosterId; });
  // An empty id means that no bundle matched, as FirstOrDefault then gives a default entry; the
  // label keeps its text.
  if (bundle.id.empty()) return;
  duration->SetText(Text::Literal(ui::Duration::Localize(bundle.duration)));
}

}  // namespace tresk::competitions
