/*
 * Runs the choice of match kind, with or without an invited friend. Entering subscribes to the
 * carousel, settles which invite applies and then, unless the player comes back from the chooser,
 * waits for a user id. The held invite decides nearly everything shown: title, friend's row, play
 * or invite buttons, and event marks. A tap passes through `Choose`, which checks it against that
 * invite, and on to `OpenChooser`, which describes the kind as a table config for the next panel.
 */
#include "home/legacy/new_multiplayer_panel.h"

#include "cloud/i_user_manager.h"
#include "data/tables/table_config.h"
#include "data/tables/tables_service.h"
#include "data/user/tresk_user.h"
#include "events/ticketed/special_events_controller.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "home/legacy/new_choose_table_panel.h"
#include "navigation/navigator.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/services/localization.h"
#include "progression/missions/milestones_records.h"
#include "progression/missions/milestones_util.h"
#include "ui/badge/user_info_panel.h"
#include "ui/snap/snap_scroll.h"
#include "ui/time/app_clock.h"
#include "ui/toast/toast.h"

namespace tresk::home {
namespace {

constexpr float kConnectionSeconds = 30;
constexpr float kInviteTitleDelay = 0.7f;
// One half of the flip; the whole turn takes twice this, 0.4 seconds.
constexpr float kFlipSeconds = 0.2f;
constexpr float kBounceDelay = 0.5f;
constexpr char kBounceTrigger[] = "Bounce";

// A user whose id is still empty counts as not connected.
bool HasUserId() {
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  return user && !user->UserId.empty();
}

}  // namespace

// An invite in the parameters wins. Without one, a return from the chooser keeps the invite held
// from before, and an entry from elsewhere drops it.
Promise<> NewMultiplayerPanel::OnEnter() {
  snapScroll->ElementCentered.Subscribe(this, &NewMultiplayerPanel::OnElementCentered);
  snapScroll->ElementUncentered.Subscribe(this, &NewMultiplayerPanel::OnElementUncentered);
  const bool fromChooser = Navigator()->LastPanel == kNewChooseTablePanel;
  if (const auto invite = navigationParameters.As<match::InviteData>()) {
    SetCurrentInvite(invite);
  } else if (!fromChooser) {
    SetCurrentInvite(nullptr);
  } else {
    // Puts the plain title back first, so that a kept invite finds a different text and can flip
    // to its own title again.
    title->SetText(Localization::Text("MultiplayerTitle"));
    SetCurrentInvite(currentInvite);
  }
  co_await AnimatedNavPanel::OnEnter();
  SetExtras();
  // Back from the chooser, the connection is known already.
  if (fromChooser) {
    connectionSpinner.SetActive(false);
  } else {
    // Not awaited, so entering ends without waiting for the connection.
    LoadMultiplayer().Forget();
  }
}

Promise<> NewMultiplayerPanel::LoadMultiplayer() {
  connectionSpinner.SetActive(!HasUserId());
  timedOut = false;
  // `Settled` turns the timeout into a false result, so the code below handles it as a plain
  // branch.
  const auto waited = co_await Settled(ServiceLocator::PromiseTimer()->Timeout(
      ServiceLocator::PromiseTimer()->WaitWhile(kNoOwner, [] { return !HasUserId(); }),
      TimeSpan::FromSeconds(kConnectionSeconds)));
  if (!waited) {
    timedOut = true;
    ui::Toast::Show(Localization::Text("MultiConnectionError"));
    Navigator()->Open(navigation::kHomePanel);
  }
  HasLoaded = !timedOut;
  connectionSpinner.SetActive(false);
}

Promise<> NewMultiplayerPanel::OnExit() {
  snapScroll->ElementCentered.Unsubscribe(this);
  snapScroll->ElementUncentered.Unsubscribe(this);
  std::exchange(bounce, {}).Stop();
  return AnimatedNavPanel::OnExit();
}

// The invite is stored first, because `SetExtras` and `ShowEvents` at the end read it.
void NewMultiplayerPanel::SetCurrentInvite(Ref<match::InviteData> invite) {
  currentInvite = std::move(invite);
  const float delay = currentInvite ? kInviteTitleDelay : 0;
  const std::string text = currentInvite ? Localization::Text("MultiplayerChooseMode")
                                         : Localization::Text("MultiplayerTitle");
  // A flip stopped halfway would leave the label turned, so its angle is reset before anything
  // else is shown.
  std::exchange(titleChange, {}).Stop();
  title->GetNode().SetLocalEulerAngles({});
  const std::string shown = title->GetText();
  // The flip is only for a visible change of one text into another; on an inactive panel, with an
  // empty title or with the same text, the title is set at once.
  if (IsActiveAndEnabled() && !shown.empty() && shown != text) {
    titleChange = StartRoutine(ChangeTitle(text, delay));
  } else {
    title->SetText(text);
  }
  currentInviteUser.SetActive(static_cast<bool>(currentInvite));
  if (sendInviteButton) sendInviteButton.SetActive(!currentInvite);
  if (currentInvite && currentInvite->user) inviteBadge->Fill(currentInvite->user);
  for (const Node& play : playButtons) play.SetActive(!currentInvite);
  SetExtras();
  ShowEvents();
}

// Runs after the invite button was set by `SetCurrentInvite`, since a selected event hides that
// button even when nobody is invited.
void NewMultiplayerPanel::ShowEvents() {
  for (const Node& badge : eventBadges) badge.SetActive(false);
  const auto events = ServiceLocator::SpecialEventsController();
  if (sendInviteButton && events && events->SelectedEvent) sendInviteButton.SetActive(false);
  const auto milestones = progression::MilestonesUtil::Data();
  const bool milestonesOn = milestones.IsActive(ui::AppClock()->UtcNow());
  const auto current = events ? events->CurrentEvent : nullptr;
  // An event counts if the player can join it or already play in it. An invite switches its marks
  // off, but not those of the milestones.
  const bool eventOn = current &&
                       (events->ValidateCanJoin(current) || events->ValidateCanPlay(current)) &&
                       !currentInvite;
  const auto tables = Services::Get<data::ITreskKorvexTablesService>();
  // The tables of a kind, of every league, hidden ones too.
  const auto ofKind = [&](int kind) {
    // Both four-seat kinds ask for 4 seats and are told apart by the Treskone flag: `kFourPlayers`
    // asks for 4 and false, `kTreskone` for 4 and true.
    const int seats = kind == kTwoPlayers ? 2 : 4;
    return tables->GetFromMode(0, data::PlayMode::Multiplayer, seats, kind == kTreskone, false,
                               true);
  };
  for (int kind = 0; kind < cards.Count(); ++kind) {
    const auto kinds = ofKind(kind);
    if ((milestonesOn || eventOn) && kind < eventBadges.Count()) {
      const bool marked = kinds.Any([&](const Ref<data::TableConfig>& table) {
        if (eventOn && current->tables.Contains(table->id)) return true;
        // The milestones table can mark the two-player card only.
        return kind == kTwoPlayers && milestonesOn && table->id == milestones.tableId;
      });
      eventBadges[kind].SetActive(marked);
    }
    if (events && events->SelectedEvent) {
      cards[kind].SetActive(kinds.Any([&](const Ref<data::TableConfig>& table) {
        return events->SelectedEvent->tables.Contains(table->id);
      }));
    }
  }
}

// Turns the label edge-on, to 90 degrees, swaps the text while it can't be read, and turns it
// back. After 0.1 of the 0.2 seconds the label stands at 45 degrees.
Routine NewMultiplayerPanel::ChangeTitle(std::string text, float delay) {
  co_await Delay(delay);
  const Node label = title->GetNode();
  for (float turned = 0; turned < kFlipSeconds; turned += Clock::DeltaTime()) {
    label.SetLocalEulerAngles({0, 90 * turned / kFlipSeconds, 0});
    co_await NextFrame();
  }
  title->SetText(text);
  for (float turned = kFlipSeconds; turned > 0; turned -= Clock::DeltaTime()) {
    label.SetLocalEulerAngles({0, 90 * turned / kFlipSeconds, 0});
    co_await NextFrame();
  }
  // The last frame of the loop stops a little short of zero, so the angle is set exactly.
  label.SetLocalEulerAngles({});
  titleChange = {};
}

void NewMultiplayerPanel::SetExtras() {
  for (int kind = 0; kind < cards.Count(); ++kind) {
    if (const auto buttons = inviteButtons.At(kind)) {
      // Invite buttons show on the centred card alone, so this has to run whenever the invite or
      // the centred card changes.
      buttons->SetActive(currentInvite && cards[kind] == centered);
    }
  }
}

void NewMultiplayerPanel::OnElementCentered(int, Node card) {
  centered = card;
  SetExtras();
  // Stops the bounce still waiting for the previous card, so that one at most is pending.
  std::exchange(bounce, {}).Stop();
  bounce = StartRoutine(Bounce(card));
}

// `centered` keeps the old card, whose invite buttons stay until another card is centred.
void NewMultiplayerPanel::OnElementUncentered(int, Node) { std::exchange(bounce, {}).Stop(); }

Routine NewMultiplayerPanel::Bounce(Node card) {
  co_await Delay(kBounceDelay);
  if (centered != card) co_return;
  if (const auto animator = card.Get<Animator>()) animator->SetTrigger(kBounceTrigger);
}

void NewMultiplayerPanel::Choose(Kind kind, bool withInvite, int position) {
  // A plain button does nothing while a friend is invited, and an invite button does nothing
  // without one. Past this check, `withInvite` also means that `currentInvite` is not null.
  if (withInvite != static_cast<bool>(currentInvite)) return;
  Ref<match::InviteData> invite;
  if (withInvite) {
    // A fresh object carries the position, so the held invite stays without this choice when the
    // player comes back and picks another. `FourPlayersInviteAsFriend`, for example, passes the
    // same user with position 2.
    invite = MakeRef<match::InviteData>();
    invite->user = currentInvite->user;
    invite->position = position;
  }
  OpenChooser(kind, invite);
}

void NewMultiplayerPanel::OpenChooser(Kind kind, Ref<match::InviteData> invite) {
  // This config only describes the kind. For `kTreskone` it has 4 players, the id "treskone" and
  // the rule set; for `kTwoPlayers` 2 players, the id "normal" and the rule off.
  const auto table = data::TableConfig::CreateTreskBaseConfig(data::PlayMode::Multiplayer);
  table->maxPlayers = kind == kTwoPlayers ? 2 : 4;
  table->id = kind == kTreskone ? "treskone" : "normal";
  table->rules.Treskone = kind == kTreskone;
  Navigator()->Open(kNewChooseTablePanel, MakeRef<navigation::NavigationParametersWrapper>(
                                              MakeRef<ChooseTableFlow>(table, invite)));
}

void NewMultiplayerPanel::CancelInvite() {
  SetCurrentInvite(nullptr);
  // Otherwise the next `OnEnter` could find the cancelled invite in the parameters and take it up
  // again.
  navigationParameters = nullptr;
}

void NewMultiplayerPanel::CancelConnection() {
  Navigator()->Back();
  connectionSpinner.SetActive(false);
}

}  // namespace tresk::home
