/*
 * Fills and drives the ticketed event's screen, its ranking, and the join, started, rules and
 * congratulations popups. The views read their event from the shared controller, and the
 * multi-phase variants pick one of its chained events instead. The screen's path runs from
 * `Refill` through `Init` to `Filling`, which gets an answer from `LoadData` and lays it out in
 * `FillFrom`, where `ChooseState` picks what the player can do. Answers are kept by event id, and
 * joining, playing or a turn of the event drops them so that the next filling asks the server. An
 * open screen is turned by a scheduled call at the event's next window edge or by the controller's
 * load signal.
 */
#include "events/ticketed/special_events_screens.h"

#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "events/ticketed/special_events_manager.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "match/join/choose_table_context.h"
#include "match/reel/tresk_spin_prize.h"
#include "navigation/authorities/authority_runner.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/labels.h"
#include "ui/scroll/scroll_rect_extensions.h"
#include "ui/tabs/tabs_controller.h"
#include "ui/time/app_clock.h"
#include "ui/time/scheduler.h"

namespace tresk::events {
namespace {

// Windows are compared with this clock in UTC, after `Utc` has converted their dates; local time
// serves for display alone. Mixing the two would shift the states by the player's time zone.
DateTime Now() { return ui::AppClock()->UtcNow(); }
DateTime Utc(DateTime date) { return date.ToUniversalTime(); }
std::string Grouped(int64_t value) { return ToText(value, "n0", Culture::Current()); }
// The day is the player's own: 23:30 UTC on 1 March reads as 2 March for someone one hour ahead.
std::string DayMonth(DateTime date) {
  return date.ToLocalTime().ToString("dd/MM", Culture::Current());
}
SpecialEventsController& Controller() { return Shared<SpecialEventsController>(); }
std::string Translated(const std::string& key) {
  return key.empty() ? std::string() : Localization::TextOr(key, "");
}
void Show(const Handle<Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

/// The popups' buttons move on once the navigator is free: their answer may come back while
/// another navigation runs, which would refuse them.
Promise<> OpenWhenFree(std::string id) {
  // Tested again after each wait, since another navigation may have started by the time this
  // coroutine resumes.
  const auto navigator = ServiceLocator::Navigator();
  while (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
  co_await navigator->Open(id);
}

/// Closes the popup of that id once the navigator is free, if it is still on top.
Promise<> CloseWhenFree(std::string id) { return ServiceLocator::Navigator()->BackFrom(id); }

}  // namespace

// The rich label wins when both are set, and the digits are hidden so that the amount does not
// show twice.
void AmountLabel::Write(const std::string& text) const {
  if (rich) {
    rich->SetText(text);
    rich->GetNode().SetActive(true);
    if (digits) digits->GetNode().SetActive(false);
  } else if (digits) {
    digits->SetText(text);
    digits->GetNode().SetActive(true);
  }
}

// A currency missing from the pool leaves its label as it was; it does not write a zero.
void JackpotLabels::Fill(const cloud::SpecialEvent& evt) const {
  const auto& pool = evt.Jackpot();
  if (const auto found = pool.find(data::CurrencyType::Coins); found != pool.end()) {
    coins.Write(Grouped(found->second));
  }
  if (const auto found = pool.find(data::CurrencyType::Tokens); found != pool.end()) {
    tokens.Write(Grouped(found->second));
  }
}

void JackpotReel::Prepare(const SpecialEventsController& controller) const {
  if (!jackpotSpin) return;
  const auto prizes = controller.GetSpinPrizes();
  // Without prizes the area is hidden, and the maximum is not taken from an empty list.
  area.SetActive(!prizes.IsEmpty());
  if (!prizes.IsEmpty()) jackpotSpin->PrepareValues(prizes, prizes.Max(), true);
}

void JackpotReel::Fix() const {
  if (jackpotSpin && jackpotSpin->GetNode().ActiveInHierarchy()) jackpotSpin->SetFixedValue();
}

// An index outside the list, such as the -1 of a failed lookup, hides all the entries.
void ShowPhaseEntry(const List<Node>& entries, int index) {
  for (int i = 0; i < entries.Count(); ++i) {
    if (entries[i]) entries[i].SetActive(i == index);
  }
}

// An entry without a user stands for a gap in the ranking: it shows the dots and returns before
// anything reads the user.
void SpecialEventsLeaderboardElement::Fill(const cloud::SpecialEventLeaderboardEntry& data,
                                           bool alternate, bool isEnded) {
  const bool gap = !data.user;
  dots.SetActive(gap);
  mainContent.SetActive(!gap);
  if (gap) return;
  const bool mine = data.userId == data::CurrentUserId();
  Paint(mine);
  userHighlight.SetActive(mine);
  // Formatted on the own row too: unformatted, a guest would read its raw marker.
  userInfo->Fill(data.user, {});
  if (alternateBackground) alternateBackground.SetActive(alternate);
  // Medals replace the number only after the event has ended: rank 2 reads "2°" during play, and
  // afterwards `position2` shows while the text is hidden.
  const bool podium = isEnded && data.rank >= 1 && data.rank <= 3;
  position->GetNode().SetActive(!podium);
  position1.SetActive(podium && data.rank == 1);
  position2.SetActive(podium && data.rank == 2);
  position3.SetActive(podium && data.rank == 3);
  // A rank below 1 means that the player is not ranked yet, so both position and score show a
  // dash.
  position->SetText(data.rank < 1 ? "-" : Format("{0}°", Grouped(data.rank)));
  score->SetText(data.rank < 1 ? "-" : Grouped(data.score));
  played->SetText(ToText(data.played));
  if (prizesBackground) prizesBackground->GetNode().SetActive(data.rank > 0);
  const bool prizes = data.rank > 0 && data.prizes;
  prizesArea.SetActive(prizes);
  // The prizes are dereferenced below, so an entry without them has to leave here.
  if (!prizes) return;
  const int64_t coins = data.prizes->GetCurrencyPrize(data::CurrencyType::Coins);
  const int64_t tokens = data.prizes->GetCurrencyPrize(data::CurrencyType::Tokens);
  prizeCoins.SetActive(coins > 0);
  prizeTokens.SetActive(tokens > 0);
  Show(prizeCoinsAmount, Grouped(coins));
  Show(prizeTokensAmount, Grouped(tokens));
}

// Both cases write their colours, so a row filled again for another player does not keep the own
// player's.
void SpecialEventsLeaderboardElement::Paint(bool mine) {
  const Color font = mine ? meFontColor : normalFontColor;
  for (const auto& text : {score, playedPrefix, played}) {
    if (text) text->color = font;
  }
  if (userInfo && userInfo->userName) userInfo->userName->color = font;
  if (position) position->color = mine ? meFontColor : normalPositionColor;
  for (const auto& text : {prizeCoinsAmount, prizeTokensAmount}) {
    if (text) text->color = mine ? mePrizesFontColor : normalPrizesFontColor;
  }
  if (prizesBackground) {
    prizesBackground->color = mine ? mePrizesBackgroundColor : normalPrizesBackgroundColor;
  }
}

void SpecialEventsLeaderboardRecapElement::Fill(const cloud::SpecialEventLeaderboardEntry& data,
                                                bool isEnded) {
  // Shown again here because `FillFrom` hides the recap whenever the player is missing from the
  // ranking.
  GetNode().SetActive(true);
  Show(rank, data.rank < 1 ? "-" : Grouped(data.rank));
  Show(score, data.rank < 1 ? "-" : Grouped(data.score));
  // An empty key keeps the title that the prefab carries.
  const std::string& key = isEnded ? titleEndedKey : titleKey;
  if (title && !key.empty()) title->SetText(Translated(key));
}

// The held count shows at once, and the server's replaces it when the answer arrives.
void SpecialEventsParticipants::OnEnable() {
  ShowCount();
  if (Controller().CurrentEvent) ReadAgain().Forget();
}

void SpecialEventsParticipants::ShowCount() {
  const auto evt = Controller().CurrentEvent;
  if (const auto text = GetNode().Get<Text>(); text && evt) text->SetText(ToText(evt->joinedCount));
}

// Asks without the ranking, since the count is all that is read here.
Task<> SpecialEventsParticipants::ReadAgain() {
  // The answer refreshes the loaded event in place; a failed read leaves the figure as it was.
  if (co_await Settled(Controller().GetEvent(Controller().CurrentEvent, false))) ShowCount();
}

void SpecialEventTicketTitle::Start() {
  sec = Controller();
  // When the controller is already ready the handler runs inside this call, so the picture does
  // not have to wait for another load.
  sec->AddEventsLoaded(this, &SpecialEventTicketTitle::OnEventsLoaded);
}

// The handle is still empty if the object goes before its `Start`, hence the test.
void SpecialEventTicketTitle::OnDestroy() {
  if (sec) sec->RemoveEventsLoaded(*this);
}

void SpecialEventTicketTitle::OnEventsLoaded() {
  const auto& ticket = sec->templates.SpecialTicketUI;
  if (!image || !ticket || ticket->tab.empty()) return;
  image->SetSprite(Sprite::Load(ticket->tab));
  image->GetNode().SetActive(true);
}

// Builds all the rows anew from `data`, then centres on the given index, -1 for none. Row names
// are zero-padded indexes, 7 giving "000000007".
void SpecialEventsScroll::ResetElements(int center) {
  const Node content = scroll ? scroll->content : GetNode();
  content.DestroyChildren();
  // Names start again from zero at each filling, so entries kept from the last one would lead to
  // the elements of destroyed rows.
  cache_.clear();
  for (int i = 0; i < data.Count(); ++i) {
    SetItem(Instantiate(rowTemplate, content, Format("{0:D9}", i)), data[i]);
  }
  Center(center);
}

void SpecialEventsScroll::SetItem(Node row, const cloud::SpecialEventLeaderboardEntry& entry) {
  auto& element = cache_[row.Name()];
  if (!element) element = row.Get<SpecialEventsLeaderboardElement>();
  // The entry is found by its address, so it must be an element of `data` itself. A copy would
  // give -1 and lose the alternate background, which goes to indexes 0, 2, 4 and so on.
  const int index = data.FindIndex([&](const auto& e) { return &e == &entry; });
  // Without a main screen or an event the row is drawn as of an event still running.
  const auto evt = mainUI ? mainUI->EventData() : nullptr;
  element->Fill(entry, index % 2 == 0, evt && Now() >= Utc(evt->playWindow.End()));
}

void SpecialEventsScroll::sl() {
  if (scroll) Layout::RebuildNow(scroll->GetNode());
}

void SpecialEventsScroll::Center(int index) {
  if (!scroll) return;
  // The player's index is -1 when the ranking does not hold them; the list then goes to its top,
  // which is position 1.
  if (index < 0 || index >= scroll->content.ChildCount()) {
    scroll->SetVerticalNormalizedPosition(1);
    return;
  }
  // Once the rows are laid out and the view has its size.
  // The screen's own object stays awake while it comes in; the list may not be yet. A screen
  // already left, as when its event's answer comes late, is centred by its next filling.
  if (mainUI && mainUI->GetNode().ActiveInHierarchy()) {
    mainUI->StartRoutine(CenterLater(scroll->content.Child(index)));
  }
}

Routine SpecialEventsScroll::CenterLater(Node row) {
  co_await NextFrame();
  co_await NextFrame();
  // Checked again after the two frames: a new filling may have destroyed the row, or the list may
  // have been hidden.
  if (scroll && row && GetNode().ActiveInHierarchy()) {
    ui::ScrollRectExtensions::CenterTo(*scroll, row, 1);
  }
}

// The rest of this class asks for its event through here, which lets the multi-phase screen put
// the focused phase in its place.
EventRef SpecialEventsUI::EventData() { return Controller().CurrentEvent; }

void SpecialEventsUI::Start() {
  // A ready controller runs the handler at once; while nothing has been laid out, `shown_` is
  // empty and the call does nothing.
  Controller().AddEventsLoaded(this, &SpecialEventsUI::OnEventsLoaded);
}

void SpecialEventsUI::OnDestroy() { Controller().RemoveEventsLoaded(*this); }

// The entry path. Unlike `Refill`, which `Turn` uses on an open screen, it also runs the
// authorities, so the congratulations can come up over the screen.
void SpecialEventsUI::Fill() {
  Refill();
  // Asked once the screen is in: a popup opened while it comes in would be refused.
  if (const auto runner = GetNode().GetInParent<navigation::AuthorityRunner>()) {
    runner->StartRoutine(runner->RunAsync(navigation::EnterSpecialEventEntryPoint{}));
  }
}

// Failed loads are already logged in `Filling`; what arrives here was thrown while the answer was
// being laid out.
void SpecialEventsUI::Refill() {
  Init()
      .Catch(this, [](const ErrorPtr& error) { ServiceLocator::Log()->LogException(error); })
      .Forget();
}

// With `shown_` empty, `OnEventsLoaded` ignores the loads that end after the player has left. The
// scheduled turn is dropped for the same reason.
void SpecialEventsUI::OnExit() {
  shown_.clear();
  if (const auto scheduler = ServiceLocator::Scheduler()) {
    scheduler->Unschedule(*this, &SpecialEventsUI::OnWindowEdge);
  }
}

// Schedules a single call, at the nearest edge still to come; the refill that it causes schedules
// the one after. With joining on days 1 to 5, play on days 5 to 8 and visibility until day 10, a
// filling on day 6 picks day 8, and the next picks day 10.
void SpecialEventsUI::ScheduleTurn(const cloud::SpecialEvent& e) {
  const auto scheduler = ServiceLocator::Scheduler();
  if (!scheduler) return;
  // Each filling comes through here, so the former call has to go first or the turns would pile
  // up.
  scheduler->Unschedule(*this, &SpecialEventsUI::OnWindowEdge);
  const DateTime now = Now();
  Optional<DateTime> next;
  for (const DateTime edge : {e.joinWindow.Start(), e.joinWindow.End(), e.playWindow.Start(),
                              e.playWindow.End(), e.visibleWindow.End()}) {
    // An edge equal to now is left out, otherwise the refill at that edge could schedule the same
    // one again.
    if (Utc(edge) > now && (!next || Utc(edge) < *next)) next = Utc(edge);
  }
  if (next) scheduler->At(*next, {this, &SpecialEventsUI::OnWindowEdge});
}

void SpecialEventsUI::OnWindowEdge() {
  if (!GetNode().ActiveInHierarchy()) return;
  auto& controller = Controller();
  // The events being read again, as at the week's turn, turn the screen once they are read.
  if (!controller.IsReady) return;
  const auto evt = EventData();
  // Past its visible window the server no longer knows the event: the events are read again.
  if (evt && Now() >= Utc(evt->visibleWindow.End())) {
    // When the load brings another event or none, `OnEventsLoaded` turns the screen.
    controller.LoadSpecialEvents().Forget();
    return;
  }
  Turn();
}

// An empty `shown_` means that nothing is laid out or the screen was left.
void SpecialEventsUI::OnEventsLoaded() {
  if (shown_.empty() || !GetNode().ActiveInHierarchy()) return;
  const auto evt = EventData();
  // The same event stays as it is: reloading the list does not refill the screen under the player.
  if (evt && evt->_id == shown_) return;
  Turn();
  // Raised when the event itself changes, not when `OnWindowEdge` turns the screen within the same
  // event.
  OnTurned.RaiseGuarded();
}

void SpecialEventsUI::Turn() {
  if (!EventData()) {
    // Nothing left to show: home says so, as its button would.
    kit::ShowToast("NoSpecialEvents", "AL MOMENTO NON CI SONO EVENTI.");
    shown_.clear();
    ServiceLocator::Navigator()->BackFrom(kSpecialEventsUIProxy).Forget();
    return;
  }
  // The kept answer dates from before the turn, so it is dropped before the refill reads the
  // cache.
  ResetCache();
  Refill();
}

Promise<> SpecialEventsUI::Init() { return Promise<>(Filling()); }

// Shows what `LoadData` gives and, when that was a kept answer, asks the server again and fills a
// second time. The spinner covers the first step alone, so the second works behind a screen that
// is already filled.
Task<> SpecialEventsUI::Filling() {
  spinner.SetActive(true);
  for (const Node& node : disableInNewLayout) node.SetActive(false);
  for (const Node& node : enableInNewLayout) node.SetActive(true);
  // The number tells whether a later filling has begun during a wait. If filling 3 is waiting when
  // a change of tab starts filling 4, filling 3 neither asks again nor lays out its fresh answer.
  const int fill = ++fills_;
  const auto evt = EventData();
  // Read before `LoadData`, which stores a new answer itself: read afterwards, a first load would
  // look like a kept one and be asked twice.
  const bool kept = evt && cachedData.contains(evt->_id);
  const auto response = co_await Settled(LoadData());
  spinner.SetActive(false);
  if (!response) {
    ServiceLocator::Log()->LogException(response.Error());
    // A failed load leaves the screen's former contents in place.
    co_return;
  }
  if (const auto data = response.Value()) FillFrom(*data);
  if (!kept || fill != fills_) co_return;
  // The kept answer shows at once, but others join and play meanwhile: the count and the ranking
  // are asked again behind it, so that every player reads the same.
  cachedData.erase(evt->_id);
  const auto fresh = co_await Settled(LoadData());
  if (!fresh) {
    ServiceLocator::Log()->Warning("[SpecialEventsUI] The event was not read again: {0}",
                                   fresh.Error().Message());
    // The first answer goes back in, so the next entry still has something to show at once, unless
    // another filling has stored one meanwhile.
    if (!cachedData.contains(evt->_id) && response.Value())
      cachedData[evt->_id] = *response.Value();
    co_return;
  }
  // The focus may have moved to another phase during the wait, and `FillFrom` would then pair this
  // ranking with that phase's event.
  if (const auto data = fresh.Value(); data && fill == fills_ && EventData() == evt) {
    FillFrom(*data);
  }
}

// Gives an empty value, not an error, when there is no event. A kept answer also comes after a
// wait, so callers must expect the event to have changed by then in either case.
Task<Optional<cloud::GetSpecialEventResponse>> SpecialEventsUI::LoadData() {
  const auto evt = EventData();
  if (!evt) co_return Optional<cloud::GetSpecialEventResponse>();
  if (const auto cached = cachedData.find(evt->_id); cached != cachedData.end()) {
    // A copy: what is kept may be dropped while the screen waits, as by a join.
    cloud::GetSpecialEventResponse kept = cached->second;
    co_await Delay(0.25);
    co_return kept;
  }
  const auto response = co_await Controller().GetEvent(evt, LoadLeaderboardWithEvent());
  // Stored under the id in the answer; an answer without an event is used but not kept.
  if (response.eventData) cachedData[response.eventData->_id] = response;
  co_return response;
}

// The answer supplies the ranking alone. Dates, counts and state come from the controller's event.
void SpecialEventsUI::FillFrom(const cloud::GetSpecialEventResponse& response) {
  const auto evt = EventData();
  if (!evt) return;
  const cloud::SpecialEvent& e = *evt;
  // An answer that comes after the player has left must not set these again, since `OnExit` has
  // just cleared them and no other exit would follow.
  if (GetNode().ActiveInHierarchy()) {
    shown_ = e._id;
    ScheduleTurn(e);
  }
  // Opening the screen once play has begun counts as having seen the started popup, so home does
  // not offer it afterwards.
  if (Utc(e.playWindow.Start()) < Now() && !SpecialEventsManager::GetStartedSeen(e._id)) {
    SpecialEventsManager::SetStartedSeen(e._id, true);
  }
  for (const auto& count : participantCounts) Show(count, Grouped(e.joinedCount));
  Show(activeDates,
       Format(Culture::Current(), Translated(activeDatesKey), DayMonth(e.playWindow.Start()),
              DayMonth(e.playWindow.End()), e.maxMatches));
  ChooseState(e);
  // The ranking, centred on the player.
  const auto entries = response.leaderboard.MergeLeaderboardChunks(data::CurrentUserId());
  const bool ended = Now() >= Utc(e.playWindow.End());
  // Gap rows have no user and are passed over. The result is -1 when the player is not in the
  // ranking, which sends the list to its top and hides the recap.
  const int mine = entries.FindIndex(
      [](const auto& entry) { return entry.user && entry.userId == data::CurrentUserId(); });
  if (scroll) {
    // Set first, because `ResetElements` builds its rows from it.
    scroll->data = entries;
    scroll->ResetElements(mine);
  }
  if (!userPositionRecap) return;
  if (mine >= 0) {
    userPositionRecap->Fill(entries[mine], ended);
  } else {
    userPositionRecap->GetNode().SetActive(false);
  }
}

// The first state that fits wins, so the order of the tests matters. Take a joined player with 10
// matches allowed and 10 played, whom the server lets neither join nor play: before play ends the
// matches are shown as done, after it a rank of 4 shows the position, and a rank of 0 shows the
// entries as closed.
void SpecialEventsUI::ChooseState(const cloud::SpecialEvent& e) {
  const DateTime now = Now();
  const int played = e.userData ? e.userData->played : 0;
  const int rank = e.userData ? e.userData->rank : 0;
  const int score = e.userData ? e.userData->score : 0;
  // Comes before the two server flags, so that a player who has joined reads the start date and
  // not a button.
  if (e.isJoined && now < Utc(e.playWindow.Start())) return ShowJoined(e.playWindow.Start());
  if (e.canJoin) return ShowJoinButton();
  if (e.canPlay) return ShowPlayButton();
  // From here on the server allows neither joining nor playing; what is left depends on the
  // windows and on the player's record.
  if (e.isJoined || now >= Utc(e.joinWindow.Start())) {
    if (now < Utc(e.playWindow.End()) && played >= e.maxMatches) return ShowDoneMatches();
    if ((e.isJoined && rank < 1 && now > Utc(e.playWindow.End())) ||
        (!e.isJoined && now > Utc(e.joinWindow.End()))) {
      return ShowSubscriptionClosed();
    }
    if (rank > 0) return ShowMyPosition(rank, score);
    // No state fits, as for a player who has not joined while the join window is open and the
    // server refuses entries: all the groups stay hidden.
    return DisableAll();
  }
  // Reached before the join window opens, by a player who has not joined: the screen announces the
  // opening date.
  ShowOnlyVisible();
  const std::string format =
      Localization::TextOr(joinWillStartKey, "LE ISCRIZIONI SONO\\nAPERTE DAL {0:dd/MM}");
  Show(joinWillStart, Format(Culture::Current(), format, e.joinWindow.Start().ToLocalTime()));
}

// The methods below start from here, so nothing of the former state stays in sight beside the new
// one.
void SpecialEventsUI::DisableAll() {
  for (const Node& group : {joinButton, playButton, doneMatch, subscriptionClosed, onlyVisible,
                            joined, myPosition, eventEnded}) {
    if (group) group.SetActive(false);
  }
}

void SpecialEventsUI::ShowOnlyVisible() {
  DisableAll();
  onlyVisible.SetActive(true);
}

void SpecialEventsUI::ShowSubscriptionClosed() {
  DisableAll();
  subscriptionClosed.SetActive(true);
}

void SpecialEventsUI::ShowJoined(DateTime startDate) {
  DisableAll();
  joined.SetActive(true);
  Show(canPlay, Format(Culture::Current(), Translated(canPlayKey), startDate.ToLocalTime()));
}

// Called with a rank of at least 1. Rank 2 lights `cups[1]`, and from rank 4 on the whole
// container is hidden.
void SpecialEventsUI::ShowMyPosition(int position, int scores) {
  DisableAll();
  if (eventEnded) eventEnded.SetActive(true);
  myPosition.SetActive(true);
  cupContainer.SetActive(position < 4);
  for (int i = 0; i < cups.Count(); ++i) cups[i].SetActive(position == i + 1);
  Show(positionNumber, ToText(position));
  Show(scoreNumber, ToText(scores));
}

void SpecialEventsUI::ShowJoinButton() {
  DisableAll();
  joinButton.SetActive(true);
}

void SpecialEventsUI::ShowPlayButton() {
  DisableAll();
  playButton.SetActive(true);
}

void SpecialEventsUI::ShowDoneMatches() {
  DisableAll();
  doneMatch.SetActive(true);
}

void SpecialEventsUI::ResetCache() {
  if (const auto evt = EventData()) cachedData.erase(evt->_id);
}

void SpecialEventsUI::JoinButtonClick() { Join().Forget(); }

Task<> SpecialEventsUI::Join() {
  // Covered until the screen shows the joined event: a tap on Join meanwhile would join again,
  // which the server refuses. The screen's own spinner shows meanwhile.
  const LoadingCover cover(0, LoadingCover::Shows::Nothing);
  spinner.SetActive(true);
  const auto evt = EventData();
  // The failure is kept as a value, so the reading below also runs after a refused join.
  const auto joinedNow = co_await Settled(Controller().JoinEvent(evt));
  // Read again also after a failed join: one whose answer was lost may be done all the same, and
  // its Join, left in sight, would be refused at each tap as already joined.
  ResetCache();
  // `Init` rather than `Refill`: it can be awaited, so the cover stays until the state is shown,
  // and on the multi-phase screen it keeps the phase in focus where `Refill` would choose one
  // anew.
  co_await Settled(Init());
  // Evaluated after the reading, which may have updated `isJoined` on the held event even though
  // the join's own answer was lost.
  const bool joined = joinedNow || (evt && evt->isJoined);
  if (!joinedNow && joined) {
    ServiceLocator::Log()->Warning("[SpecialEventsUI] The event is joined all the same: {0}",
                                   joinedNow.Error().Message());
  } else if (!joinedNow) {
    ServiceLocator::Log()->LogException(joinedNow.Error());
  }
  // Keeps home from offering the join popup for this event.
  if (joined && evt) SpecialEventsManager::SetJoinSeen(evt->_id, true);
  spinner.SetActive(false);
}

void SpecialEventsUI::PlayButtonClick() {
  // A tap as the screen is being left is refused, as the navigator would refuse its open.
  if (ServiceLocator::Navigator()->IsNavigating()) return;
  const auto evt = EventData();
  // What is played there moves the ranking: the next entry asks for it again.
  ResetCache();
  Controller().SelectEvent(evt, false);
  auto args = MakeRef<match::ChooseTableContextProviderArgs>();
  // The filter outlives this call, so it holds its own list. Without an event that list is empty
  // and no table passes.
  const List<std::string> tables = evt ? evt->tables : List<std::string>();
  args->filter = {kNoOwner, [tables](const Ref<data::TableConfig>& table) {
                    return tables.Contains(table->id);
                  }};
  args->comingSoon = false;
  ServiceLocator::Navigator()->OpenWith(match::kChooseTablePanel, args).Forget();
}

// The focus is an index into a chain that a load may shorten; out of range it gives no event, and
// the callers take that as nothing to show.
EventRef MultiSpecialEventsUI::EventData() {
  const auto& chain = Controller().ChainedEvents();
  return focusedEvent_ >= 0 && focusedEvent_ < chain.Count() ? chain[focusedEvent_] : nullptr;
}

// Chooses the tab before the base class fills: the one asked for through `focusOnNavigation`, or
// else `DefaultFocus`. Buttons beyond the number of phases are hidden.
void MultiSpecialEventsUI::Refill() {
  const int phases = Controller().ChainedEvents().Count();
  for (int i = 0; i < tabButtons.Count(); ++i) tabButtons[i].SetActive(i < phases);
  // `SetFocusedEvent` would start a filling of its own; it is held back so that the base `Refill`
  // at the end starts the single one.
  suppressInit_ = true;
  const int tab = focusOnNavigation != -1 ? focusOnNavigation : DefaultFocus();
  // A request serves once; left in place, it would override the default at every later entry.
  focusOnNavigation = -1;
  if (tabs) tabs->SelectTabInstant(tab);
  SetFocusedEvent(tab);
  suppressInit_ = false;
  SpecialEventsUI::Refill();
}

void MultiSpecialEventsUI::OnFocus(bool isEntering) {
  // Uncovered by a popup that asked for a phase, as the congratulations do: that phase now.
  if (isEntering || focusOnNavigation == -1) return;
  const int tab = focusOnNavigation;
  focusOnNavigation = -1;
  if (tabs) {
    tabs->SelectTabInstant(tab);
  } else {
    // Without tabs the event is focused directly, and that starts the filling.
    SetFocusedEvent(tab);
  }
}

// The labels come after the base filling because `PhaseLabels` hides the recap that `FillFrom` may
// just have shown. They are written after a failed load too, since `Filling` logs that error and
// ends normally.
Promise<> MultiSpecialEventsUI::Init() {
  return SpecialEventsUI::Init().Then(this, [this] { PhaseLabels(); });
}

// Before play starts there is no ranking to ask for, and `PhaseLabels` hides its area.
bool MultiSpecialEventsUI::LoadLeaderboardWithEvent() {
  const auto evt = EventData();
  return evt && Utc(evt->playWindow.Start()) <= Now();
}

void MultiSpecialEventsUI::ShowSubscriptionClosed() {
  SpecialEventsUI::ShowSubscriptionClosed();
  const auto& chain = Controller().ChainedEvents();
  const DateTime now = Now();
  // The general label needs the entries of all phases to be over and the player to have joined
  // none. With one phase of three still open, the focused phase shows as closed but this label
  // stays hidden.
  const bool closed = chain.All([&](const EventRef& e) {
    return now > Utc(e->joinWindow.End());
  }) && !chain.Any([](const EventRef& e) { return e->isJoined; });
  subscriptionsClosedLabel.SetActive(closed);
}

void MultiSpecialEventsUI::ShowPlayButton() {
  DisableAll();
  const auto& chain = Controller().ChainedEvents();
  // A prize waiting in an earlier phase hides the button: with the second phase focused, a first
  // phase that can be redeemed at rank 3 leaves all the groups off.
  for (int i = 0; i < focusedEvent_ && i < chain.Count(); ++i) {
    if (chain[i]->canRedeem && chain[i]->userData && chain[i]->userData->rank > 0) return;
  }
  playButton.SetActive(true);
}

// Drops the answers of all the phases, not just the focused one, so a tab chosen afterwards asks
// the server too.
void MultiSpecialEventsUI::ResetCache() {
  for (const auto& e : Controller().ChainedEvents()) cachedData.erase(e->_id);
}

// An index out of range, such as -1, or the one already focused changes nothing and starts no
// filling.
void MultiSpecialEventsUI::SetFocusedEvent(int value) {
  if (value < 0 || value == focusedEvent_ || value >= Controller().ChainedEvents().Count()) return;
  focusedEvent_ = value;
  if (!suppressInit_) Init().Forget();
}

// Prefers the phase being played, then the soonest to start, then the last. With phases on days 1
// to 3, 5 to 7 and 9 to 11, day 6 gives index 1, day 8 gives 2, and so does day 12. An empty chain
// gives -1, which `SetFocusedEvent` ignores.
int MultiSpecialEventsUI::DefaultFocus() {
  const auto& chain = Controller().ChainedEvents();
  const DateTime now = Now();
  for (int i = 0; i < chain.Count(); ++i) {
    if (Utc(chain[i]->playWindow.Start()) < now && now < Utc(chain[i]->playWindow.End())) return i;
  }
  int soonest = -1;
  for (int i = 0; i < chain.Count(); ++i) {
    const DateTime start = Utc(chain[i]->playWindow.Start());
    if (start > now && (soonest < 0 || start < Utc(chain[soonest]->playWindow.Start()))) {
      soonest = i;
    }
  }
  return soonest >= 0 ? soonest : chain.Count() - 1;
}

std::string MultiSpecialEventsUI::CurrentPhaseLabel() const {
  // The keys count phases from 1, so index 0 reads the base key followed by "1".
  return Translated(Format("{0}{1}", phaseKeyBase, focusedEvent_ + 1));
}

void MultiSpecialEventsUI::PhaseLabels() {
  const auto evt = EventData();
  if (!evt) return;
  const DateTime now = Now();
  const bool future = Utc(evt->playWindow.Start()) > now;
  const bool ended = Utc(evt->playWindow.End()) < now;
  const std::string label = CurrentPhaseLabel();
  Show(subscriptionsClosedPhase,
       ended ? label + " " + Localization::TextOr(concludedKey, "CONCLUSA") : label);
  Show(activePhaseFinished,
       Format(Culture::Current(),
              Localization::TextOr(activePhaseFinishedKey, "- TOP {0} PARTECIPANTI"),
              evt->prizes.Count()));
  if (activePhaseFinished) activePhaseFinished->GetNode().SetActive(ended);
  Show(playNowPhase, label);
  // The active colour is for a phase within its play window; one to come and one that has ended
  // share the other.
  if (phaseStatus) phaseStatus->color = future || ended ? inactiveColor : activeColor;
  const auto& visible = Controller().VisibleEvents;
  // Takes the first listed event that has not started, so the wording for the next phase relies on
  // the order of `VisibleEvents`.
  const int next =
      visible.FindIndex([&](const EventRef& e) { return Utc(e->playWindow.Start()) > now; });
  const bool isNext = next >= 0 && visible[next] == evt;
  Show(futurePhaseLabel,
       Format(Culture::Current(), Translated(isNext ? futurePhaseNextKey : futurePhaseGenericKey),
              evt->playWindow.Start().ToLocalTime()));
  // The announcement and the ranking take each other's place: a phase to come shows the first, any
  // other shows the second.
  futurePhase.SetActive(future);
  scrollViewport.SetActive(!future);
  // The player's line belongs to the ranking, which a phase to come does not have yet.
  if (userPositionRecap && future) userPositionRecap->GetNode().SetActive(false);
}

void SpecialEventsJoinPopup::Fill() {
  const auto evt = Controller().CurrentEvent;
  if (!evt) return;
  jackpot.Fill(*evt);
  Show(info, Format(Culture::Current(), Translated(infoKey), evt->prizes.Count()));
  Show(endInfo,
       Format(Culture::Current(), Translated(endInfoKey), DayMonth(evt->playWindow.End())));
  reel.Prepare(Controller());
}

void SpecialEventsJoinPopup::OnFocus(bool isEntering) {
  // Runs on entering and not when a popup above is closed, so the reel is not set again under the
  // player's eyes.
  if (isEntering && Controller().CurrentEvent) reel.Fix();
}

void SpecialEventsJoinPopup::NavigateToSpecialEventsUI() { Join().Forget(); }

Task<> SpecialEventsJoinPopup::Join() {
  joinSpinner.SetActive(true);
  disableOnSpinner.SetActive(false);
  // A failed join is logged and the screen opens all the same, where the event's state tells the
  // player what is still possible.
  const auto joined = co_await Settled(Controller().JoinEvent(Controller().CurrentEvent));
  if (!joined) ServiceLocator::Log()->LogException(joined.Error());
  // Busy until the screen is open: a second tap meanwhile would join again.
  const auto opened = co_await Settled(OpenWhenFree(kSpecialEventsUIProxy));
  // Restored after a failed opening as well, or the popup would stay busy with its controls
  // hidden.
  joinSpinner.SetActive(false);
  disableOnSpinner.SetActive(true);
  if (!opened) ServiceLocator::Log()->LogException(opened.Error());
}

// Closing counts as having seen the popup, so home does not offer it again for this event.
void SpecialEventsJoinPopup::ClosePopup() {
  if (const auto evt = Controller().CurrentEvent) SpecialEventsManager::SetJoinSeen(evt->_id, true);
  CloseWhenFree(kSpecialEventsJoinProxy).Forget();
}

void SpecialEventsStartedPopup::Fill() {
  const auto evt = Controller().CurrentEvent;
  if (!evt) return;
  jackpot.Fill(*evt);
  Show(info, Format(Culture::Current(), Translated(infoKey), evt->prizes.Count()));
}

void SpecialEventsStartedPopup::NavigateToSpecialEventsUI() {
  if (const auto evt = Controller().CurrentEvent) {
    // Marked before the screen opens; the screen marks it too, but not until its answer has
    // arrived.
    SpecialEventsManager::SetStartedSeen(evt->_id, true);
  }
  OpenWhenFree(kSpecialEventsUIProxy).Forget();
}

void SpecialEventsStartedPopup::ClosePopup() {
  if (const auto evt = Controller().CurrentEvent) {
    SpecialEventsManager::SetStartedSeen(evt->_id, true);
  }
  CloseWhenFree(kSpecialEventsStartedProxy).Forget();
}

void PhasePictures::Show() const {
  auto& controller = Controller();
  // A current event outside the chain gives -1, which hides all the pictures.
  const int index = controller.ChainedEvents().IndexOf(controller.CurrentEvent);
  ShowPhaseEntry(phaseJackpots, index);
  ShowPhaseEntry(phaseCockades, index);
}

void MultiSpecialEventsJoinPopup::Fill() {
  pictures.Show();
  SpecialEventsJoinPopup::Fill();
}

void MultiSpecialEventsStartedPopup::Fill() {
  pictures.Show();
  SpecialEventsStartedPopup::Fill();
}

// Turns a rule's parameter names into the arguments of its text, in the order given. The strings
// stay in the caller's `texts`, which must be left unchanged until the arguments have been used.
std::vector<FormatArg> SpecialEventsRulesPopup::Parameters(
    const cloud::SpecialEvent& e, const List<std::string>& names,
    const SpecialEventsController& controller, List<std::string>& texts) {
  texts.Clear();
  // An unknown name adds nothing, so the ones after it move up: "matches", "other", "winners" give
  // the matches as {0} and the prize count as {1}.
  for (const auto& name : names) {
    if (name == "startActive") {
      texts.Add(DayMonth(e.playWindow.Start()));
    } else if (name == "endActive") {
      texts.Add(DayMonth(e.playWindow.End()));
    } else if (name == "endSubscriptions") {
      texts.Add(DayMonth(e.joinWindow.End()));
    } else if (name == "spin_min") {
      texts.Add(ToText(controller.GetTableValue("min")));
    } else if (name == "spin_max") {
      texts.Add(ToText(controller.GetTableValue("max")));
    } else if (name == "winners") {
      texts.Add(ToText(e.prizes.Count()));
    } else if (name == "matches") {
      texts.Add(ToText(e.maxMatches));
    }
  }
  std::vector<FormatArg> args;
  // The arguments are made in a second pass, when no further addition can move the strings in the
  // list.
  for (const auto& text : texts) args.emplace_back(text);
  return args;
}

void SpecialEventsRulesPopup::Start() {
  for (const Node& node : disableForNewLayout) node.SetActive(false);
  for (const Node& node : enableForNewLayout) node.SetActive(true);
}

EventRef SpecialEventsRulesPopup::EventData() { return Controller().CurrentEvent; }

void SpecialEventsRulesPopup::Fill() {
  try {
    FillRules();
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    // The error is passed on after logging, while the congratulations popup logs it and stays
    // open.
    throw;
  }
}

void SpecialEventsRulesPopup::FillRules() {
  // Starts at the top, as the popup may have been left scrolled down.
  if (scroll) scroll->SetNormalizedPosition({1, 1});
  const auto evt = EventData();
  if (!evt) return;
  jackpot.Fill(*evt);
  AddRules(ruleContainer, rules, *evt);
  for (const auto& section : extraRuleSections) AddRules(section.container, section.rules, *evt);
  reel.Prepare(Controller());
}

void SpecialEventsRulesPopup::OnFocus(bool isEntering) {
  if (isEntering && EventData()) reel.Fix();
}

void SpecialEventsRulesPopup::AddRules(Node container, const List<Rule>& list,
                                       const cloud::SpecialEvent& e) {
  container.DestroyChildren();
  // Shared by all the rules and cleared by each `Parameters` call, so a rule's arguments must be
  // used before the next rule is read.
  List<std::string> texts;
  for (const auto& rule : list) {
    const auto args = Parameters(e, rule.parametersKey, Controller(), texts);
    const Node line = Instantiate(rulePrefab, container, rule.key);
    // Inactive objects are searched too, so a line whose text starts hidden still gets its words.
    if (const auto text = line.GetInChildren<Text>(Inactive::Include)) {
      text->SetText(FormatList(Culture::Current(), Translated(rule.key), args));
    }
  }
}

// Without the multi-phase screen the index is -1; `EventData` then gives no event and no rules are
// written.
int MultiSpecialEventsRulesPopup::Focused() const { return mainUI ? mainUI->FocusedEvent() : -1; }

EventRef MultiSpecialEventsRulesPopup::EventData() {
  const auto& chain = Controller().ChainedEvents();
  const int index = Focused();
  return index >= 0 && index < chain.Count() ? chain[index] : nullptr;
}

void MultiSpecialEventsRulesPopup::Fill() {
  // Looked up at the first filling that finds the screen made, then kept.
  if (!mainUI) mainUI = Shared<SpecialEventsManager>().MultiMainPanel();
  const int index = Focused();
  ShowPhaseEntry(phaseJackpots, index);
  const auto within = [index](const auto& list) { return index >= 0 && index < list.Count(); };
  // The four lists are filled separately and may differ in length. If one lacks this phase, the
  // labels stay as they were.
  if (within(phasePrizeCoins) && within(phasePrizeCoinsTMP) && within(phasePrizeTokens) &&
      within(phasePrizeTokensTMP)) {
    jackpot = {{phasePrizeCoins[index], phasePrizeCoinsTMP[index]},
               {phasePrizeTokens[index], phasePrizeTokensTMP[index]}};
  }
  // Last, because the base class writes the amounts into the labels chosen above.
  SpecialEventsRulesPopup::Fill();
}

void PositionInfo::Fill(const cloud::UserSpecialEventData& data) const {
  Show(positionNumber, Grouped(data.rank));
  Show(scores, Grouped(data.score));
  Show(playedMatches, Grouped(data.played));
}

EventRef SpecialEventsCongratsPopup::EventData() { return Controller().CurrentEvent; }

// An error is logged and goes no further, so the popup still opens and its buttons can collect and
// close.
void SpecialEventsCongratsPopup::Fill() {
  try {
    Init();
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
}

void SpecialEventsCongratsPopup::Init() {
  const auto evt = EventData();
  // Results are final only when play has ended; before that nothing is written.
  if (!evt || Now() < Utc(evt->playWindow.End())) return;
  const auto data = evt->userData.ValueOr(cloud::UserSpecialEventData());
  // Each prize is for one rank: with 10 prizes, rank 10 wins and rank 11 loses.
  const bool lost = evt->prizes.Count() < data.rank;
  loser.SetActive(lost);
  winner.SetActive(!lost);
  (lost ? loserPosition : winnerPosition).Fill(data);
  if (lost) return;
  const int64_t coinPrize = data.prizes.GetCurrencyPrize(data::CurrencyType::Coins);
  const int64_t tokenPrize = data.prizes.GetCurrencyPrize(data::CurrencyType::Tokens);
  coinsIcon.SetActive(coinPrize >= 1);
  coins.Write(coinPrize >= 1 ? Grouped(coinPrize) : std::string());
  if (coinPrize >= 1) {
    pumpkinCoins.SetActive(true);
    pumpkinCoinsTokens.SetActive(false);
  }
  tokensIcon.SetActive(tokenPrize >= 1);
  tokens.Write(tokenPrize >= 1 ? Grouped(tokenPrize) : std::string());
  // Comes after the coins' choice on purpose: with both prizes this picture replaces the
  // coins-only one. With neither, both pictures stay as they were.
  if (tokenPrize >= 1) {
    pumpkinCoins.SetActive(false);
    pumpkinCoinsTokens.SetActive(true);
  }
}

void SpecialEventsCongratsPopup::RedeemPrize() { Redeem(false).Forget(); }

void SpecialEventsCongratsPopup::Close() { Redeem(true).Forget(); }

// Both buttons come through here, so closing the popup collects the prize as well. A failure is
// logged and the player moves on; the event then remains uncollected.
Task<> SpecialEventsCongratsPopup::Redeem(bool back) {
  // Held from before the collection: the multi-phase popup looks for an event that can still be
  // redeemed, so asking again afterwards could give another phase or none.
  const auto evt = EventData();
  if (evt && !(evt->userData && evt->userData->redeemed)) {
    const auto redeemed = co_await Settled(Controller().RedeemEvent(evt));
    if (!redeemed) ServiceLocator::Log()->LogException(redeemed.Error());
  }
  if (back) {
    co_await CloseWhenFree(kSpecialEventsCongratsProxy);
  } else {
    NavigateToMainPanel(evt ? evt->_id : std::string());
  }
}

// The id has no use with a single phase; the multi-phase popup overrides this to choose the tab by
// it.
void SpecialEventsCongratsPopup::NavigateToMainPanel(std::string) {
  OpenWhenFree(kSpecialEventsUIProxy).Forget();
}

// The first phase in the chain that has a prize to collect, which need not be the controller's
// current event.
EventRef MultiSpecialEventsCongratsPopup::EventData() {
  const auto& chain = Controller().ChainedEvents();
  const int index = chain.FindIndex(
      [](const EventRef& e) { return e->canRedeem && e->userData && e->userData->rank > 0; });
  return index >= 0 ? chain[index] : nullptr;
}

void MultiSpecialEventsCongratsPopup::Init() {
  const auto& chain = Controller().ChainedEvents();
  // With nothing to collect the lookup gives -1, and the first phase's pictures are used.
  const int index = std::max(0, chain.IndexOf(EventData()));
  ShowPhaseEntry(phaseJackpots, index);
  if (index < phasePrizeCoinsIcons.Count() && index < phasePrizeCoinsTokensIcons.Count()) {
    // Replaced before the base `Init`, which switches these two nodes according to the prizes.
    pumpkinCoins = phasePrizeCoinsIcons[index];
    pumpkinCoinsTokens = phasePrizeCoinsTokensIcons[index];
  }
  if (index < phaseTitleKeys.Count()) Show(title, Translated(phaseTitleKeys[index]));
  SpecialEventsCongratsPopup::Init();
}

void MultiSpecialEventsCongratsPopup::NavigateToMainPanel(std::string eventId) {
  const auto& chain = Controller().ChainedEvents();
  if (!chain.IsEmpty()) {
    // Asked for before the screen opens, so that its next filling or focus finds the request. An
    // id not in the chain gives -1, which stands for no request.
    Shared<SpecialEventsManager>().FocusOnNavigation(
        chain.FindIndex([&](const EventRef& e) { return e->_id == eventId; }));
  }
  SpecialEventsCongratsPopup::NavigateToMainPanel(std::move(eventId));
}

}  // namespace tresk::events
