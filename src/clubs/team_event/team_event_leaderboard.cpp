/*
 * Supplies the club event's ranking and draws its panel, its head and its shields. A change in the
 * club chat's context makes the provider drop its cache, ask again and announce the result, which
 * the panel receives through its subscription. The panel then passes the event to the head and the
 * whole context to the scroller. The provider yields a null context, so what the panel shows is
 * its no-data object.
 */
#include "clubs/team_event/team_event_leaderboard.h"

#include <algorithm>

#include "clubs/chat/team_chat_controller.h"
#include "clubs/model/grade_widgets.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "ui/animation/state_handler.h"
#include "ui/time/timer_controller.h"

namespace tresk::clubs {

// --- The provider ---

void TeamEventLeaderboardContextProvider::Inject(Container& container) {
  CachingPanelContextProvider::Inject(container);
  auto& chat = Shared<TeamChatController>();
  // Removing first keeps a repeated Inject from subscribing twice, which would announce each chat
  // change twice.
  chat.OnContextUpdate.Unsubscribe(*this);
  chat.OnContextUpdate.Subscribe(this, &TeamEventLeaderboardContextProvider::OnChatContextChanged);
}

Promise<Ref<TeamEventLeaderboardContext>> TeamEventLeaderboardContextProvider::DoGetContext(
    Ref<navigation::NoArgs>) {
  // No server call delivers a club event.
  co_return nullptr;
}

void TeamEventLeaderboardContextProvider::OnChatContextChanged(Ref<navigation::IPanelContext>) {
  // The cache has to go before Announce asks for the context, or the old one could be announced
  // again.
  InvalidateCachedContext();
  Announce().Forget();
}

Promise<> TeamEventLeaderboardContextProvider::Announce() {
  const auto context = co_await GetTypedContext();
  // A null context is announced too; the panel's Fill uses it to show its no-data object.
  onContextUpdated.Raise(context);
}

// --- The event's head ---

void TeamEventFiller::OnEnable() {
  if (controller) controller->OnContextUpdate.Subscribe(this, &TeamEventFiller::Refresh);
}

void TeamEventFiller::OnDisable() {
  if (!controller) return;
  controller->OnContextUpdate.Unsubscribe(*this);
  if (timer) timer->OnEndTimer.Unsubscribe(*controller);
}

void TeamEventFiller::Fill(const TeamEventData& teamEvent) {
  const auto me = data::CurrentUser();
  const bool joined = me && teamEvent.Participants().Contains(me->UserId);
  if (eventState) eventState->SetState(joined ? kJoined : kNotJoined);
  // For a player who has not joined, only the state is set. The widgets below keep whatever they
  // showed before.
  if (!joined) return;
  // What a participant sees of a running event is this game's own: its step and its progress.
  if (progress) {
    // The upper end is at least 1, so an objective of 0 gives the range 0 to 1 rather than an
    // empty one.
    progress->SetRange(0, static_cast<float>(std::max<int64_t>(teamEvent.Objective(), 1)));
    progress->SetValueWithoutNotify(static_cast<float>(teamEvent.Current()));
  }
  if (progressGroup) progressGroup->alpha = teamEvent.Redeemed() ? inactiveAlpha : 1;
  if (previousStep) previousStep->SetText(ToText(teamEvent.Step()));
  // The labels frame the progress bar: at step 3 they read 3 and 4.
  if (nextStep) nextStep->SetText(ToText(teamEvent.Step() + 1));
  if (chestImage) chestImage->color = teamEvent.Redeemed() ? chestGrey : Color::White();
  if (timer) {
    timer->Initialize(teamEvent.Active().End().ToUniversalTime(), {}, true);
    timer->StartTimer();
  }
}

void TeamEventFiller::FillShields(int max, int val) {
  // The shields are rebuilt only when their number changes; otherwise just the sprites are set
  // again.
  if (shields.Count() != max) {
    for (const auto& shield : shields) {
      if (shield) shield->GetNode().Destroy();
    }
    shields.Clear();
    // Clears the container of everything, including children that were never in the list.
    if (shieldsContainer) Node(shieldsContainer).DestroyChildren();
    for (int index = 0; index < max && shieldsContainer && shieldTemplate; ++index) {
      const Node shield = Instantiate(shieldTemplate, shieldsContainer, "Shield");
      shields.Add(shield.Get<Image>());
    }
    // After this, index 0 is the shield created last. With max 3 and val 1, the third one created
    // is lit and the first two are off.
    shields.Reverse();
  }
  for (int index = 0; index < shields.Count(); ++index) {
    // An instance without an Image stays in the list as a null entry, so the count still matches
    // `max`.
    if (shields[index]) shields[index]->SetSprite(index < val ? shieldOn : shieldOff);
  }
}

void TeamEventFiller::Refresh(Ref<navigation::IPanelContext>) {}

// --- The panel ---

void TeamEventLeaderboardPanelFiller::OnEnable() {
  if (controller) {
    controller->onContextUpdated.Subscribe(this, &TeamEventLeaderboardPanelFiller::Fill);
  }
}

void TeamEventLeaderboardPanelFiller::OnDisable() {
  if (controller) controller->onContextUpdated.Unsubscribe(*this);
}

void TeamEventLeaderboardPanelFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto teamEvent = context.As<TeamEventLeaderboardContext>();
  // A null context and an event with an empty ranking both count as no data. In the second case
  // the head is still filled below.
  const bool hasRows = teamEvent && !teamEvent->Leaderboard().IsEmpty();
  if (noData) noData.SetActive(!hasRows);
  if (!teamEvent) return;
  if (eventFiller) eventFiller->Fill(teamEvent->TeamEvent());
  if (scroller) scroller->Fill(context);
  for (const auto& widget : gradeDependent) {
    // Grade-dependent widgets are evaluated again on each fill, so a changed grade shows at the
    // next announcement.
    if (widget) widget->SetActiveForCurrentUser();
  }
}

// --- The spot at home ---

navigation::AuthorityDirective TeamEventSpotAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  return navigation::AuthorityDirective::Continue;
}

}  // namespace tresk::clubs
