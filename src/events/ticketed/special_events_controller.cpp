/*
 * Loads the ticketed events, picks the current one and answers what can be shown, joined, played
 * or collected. A load makes up to five attempts; each fetches and sorts the list, chooses
 * CurrentEvent, schedules notifications and then builds the screens' templates from the event's
 * bundle. IsReady and eventsLoaded_ go together: the load, the guard started by Init or
 * SetCurrentEvent, whichever makes the controller ready, raises the event. Joining and redeeming
 * choose the current event again, and the table methods at the end work from CurrentEvent and
 * SelectedEvent.
 */
#include "events/ticketed/special_events_controller.h"

#include "analytics/analytics_manager.h"
#include "cloud/i_user_manager.h"
#include "data/services/i_asset_bundle_manager.h"
#include "data/tables/tables_service.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "events/ticketed/special_events_manager.h"
#include "events/ticketed/special_events_screens.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "match/table/tables_manager.h"
#include "navigation/screens.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/services/localization.h"
#include "support/reminders/local_notifications_scheduler.h"
#include "ui/kit/labels.h"
#include "ui/time/app_clock.h"

namespace tresk::events {
namespace {

/// The guard of the controller of the moment: one start, in place or not, replaces it.
const Static<CancellationTokenSource> guard;

constexpr int kAttempts = 5;
constexpr double kTimeoutSeconds = 30;
constexpr double kGuardSeconds = 60;
constexpr char kCampaign[] = "special_event";

DateTime Now() { return ui::AppClock()->UtcNow(); }
// Brings a window's bound to the same zone as Now(), so that the two compare directly.
DateTime Utc(DateTime date) { return date.ToUniversalTime(); }

/// A phase start's text: the event's own, else the one that every event shares in the player's
/// language, else the Italian one.
std::string StartText(const std::string& ownKey, const std::string& sharedKey,
                      const std::string& eventId, std::string_view italian) {
  // The id is part of the key here: "SpEventStart_NotificationBody_{0}" with the id "w1" looks up
  // "SpEventStart_NotificationBody_w1".
  if (auto own = Localization::Find(Format(ownKey, eventId))) return *own;
  return Localization::TextOr(sharedKey, italian);
}

auto Log() { return ServiceLocator::Log(); }

/// The current player's table of the id; empty when the catalogue has none.
Ref<data::TableConfig> TableOf(const std::string& id) {
  const auto tables = Services::GetIfRegistered<data::ITreskKorvexTablesService>();
  const auto user = data::CurrentUser();
  // Without a current player the lookup uses league 0; without the tables service the result is
  // null.
  return tables ? tables->GetFromId(user ? user->League().CurrentLeague() : 0, id) : nullptr;
}

}  // namespace

// Overwrites the held event in place, so that whoever refers to the object sees the new values.
// The jackpot is moved out first and put back afterwards, because reading the copy could replace
// it.
void TakeOverEvent(cloud::SpecialEvent& held, const Json& copy) {
  auto jackpot = std::move(held.jackpot);
  FromJsonValueInto(copy, held);
  held.jackpot = std::move(jackpot);
}

void GetSpecialEventsResponse::Fields(Archive& field) { field("events", events); }

void SpecialTicketUI::Fields(Archive& field) {
  field("ticketGraphics", ticketGraphics);
  field("tab", tab);
  field("iapTitle", iapTitle);
  field("iapCard", iapCard);
  field("ticketTitle", ticketTitle);
  field("band_middle", band_middle);
  field("band_left", band_left);
  field("band_right", band_right);
  field("tiledBackground", tiledBackground);
}

// Turns the bundle's own picture names into full ones: "tab" in the bundle "spring" becomes
// "spring/tab". An empty name stays empty, meaning no picture. Call it once per object, as a
// second call would add the prefix again.
void SpecialTicketUI::Resolve(const std::string& bundle) {
  for (auto* picture : {&tab, &iapTitle, &iapCard, &ticketTitle, &band_middle, &band_left,
                        &band_right, &tiledBackground}) {
    if (!picture->empty()) *picture = bundle + "/" + *picture;
  }
}

void SpecialEventsController::Inject(Container&) {
  userContext = Shared<ServerSpecialEventsUserContext>();
}

void SpecialEventsController::Init() {
  CurrentEvent = nullptr;
  chainedEvents_.Clear();
  if (const auto navigator = ServiceLocator::Navigator()) {
    // Drops the subscription of an earlier Init, so that starting again in place doesn't handle
    // one transition twice.
    exitGame_.Cancel();
    exitGame_ = navigator->AddPanelTransitionEvent("GameTablePanel",
                                                   navigation::TransitionType::END_TRANSITION_FROM,
                                                   {this, &SpecialEventsController::ExitGamePanel});
  }
  IsLoading = true;
  Log()->Verbose("[SpecialEventsController] Created");
  // A new start's guard replaces the last one, the controller's before a start again in place
  // too, which would otherwise wait on for its minute.
  guard->Cancel();
  *guard = CancellationTokenSource();
  // The controller and the token are parameters, not captures: a coroutine keeps its parameters in
  // its own frame, while captures would die with this temporary lambda. The reference also keeps
  // the controller alive during the wait.
  [](Ref<SpecialEventsController> self, CancellationToken token) -> Task<> {
    if (!co_await Settled(Delay(kGuardSeconds, token))) co_return;
    Log()->Verbose("[SpecialEventsController] Timeout 60");
    // Speaks up only if no attempt has begun within the minute. Once one has, the retry loop in
    // Load is what ends the wait.
    if (!self->firstAttemptDone_ && !self->IsReady) {
      self->IsReady = true;
      self->eventsLoaded_.RaiseGuarded();
    }
  }(this, guard->Token())
                                                                        .Forget();
}

// The event must not be null. The first visible one is only remembered: after "a", a call with "a"
// again does nothing, while a call with "b" loads the events anew.
void SpecialEventsController::SetCurrentEvent(Ref<UnifiedSpecialEvent> evt) {
  if (evt->IsVisible(Now(), true)) {
    // The home button loads the events once; a later week's event, handed over while home stays
    // open, keeps that button, so the events are loaded again for it, as the last week's are gone.
    const bool later = !announced_.empty() && announced_ != evt->EventID();
    announced_ = evt->EventID();
    // IsReady is false while a load runs, so this doesn't start a second one beside it.
    if (later && firstAttemptDone_ && IsReady) LoadSpecialEvents().Forget();
    return;
  }
  // No event to load is no failure to load: ready, and no longer loading.
  const bool wasReady = IsReady;
  IsReady = true;
  IsLoading = false;
  // What waits for the events, as one of their screens that a link asks for, goes on with none.
  if (!wasReady) eventsLoaded_.RaiseGuarded();
}

Promise<Template> SpecialEventsController::LoadButtonPrefab() {
  return Promise<Template>(LoadButton());
}

// Waits for the whole load, retries included. The plain buttonPrefab is the answer when there is
// no current event, no bundle service or no picture.
Task<Template> SpecialEventsController::LoadButton() {
  co_await LoadSpecialEvents();
  if (!CurrentEvent) co_return buttonPrefab;
  const auto bundles = ServiceLocator::AssetBundleManager();
  if (!bundles) co_return buttonPrefab;
  // Phases of one chain share their masterEvent's name, and a single event uses its id. A
  // masterEvent "Spring" gives the picture "spring/HomeButton".
  const std::string name =
      ToLower(CurrentEvent->masterEvent.empty() ? CurrentEvent->_id : CurrentEvent->masterEvent);
  const auto loaded = co_await Settled(bundles->Load(CurrentEvent->assets, "HomeButton.svg"));
  if (!loaded) co_return buttonPrefab;
  const std::string art = name + "/HomeButton";
  // The name is captured by value because the template is built after this coroutine has ended.
  co_return Template([art](Node node) { BuildSpecialEventHomeButton(node, art); });
}

Promise<> SpecialEventsController::LoadSpecialEvents() { return Promise<>(Load()); }

Task<> SpecialEventsController::Load() {
  Log()->Verbose("[SpecialEventsController] Load events");
  // Reset before the first wait, so that nobody takes the old list for the new one while the
  // request is under way.
  IsReady = false;
  IsLoading = true;
  VisibleEvents.Clear();
  CurrentEvent = nullptr;
  SelectedEvent = nullptr;
  // A new list may hold other phases, or the same ones with new flags.
  chainedEvents_.Clear();
  for (int left = kAttempts - 1;; --left) {
    // Settled hands a failure back as a value. The loop needs that to wait before the next try,
    // since co_await isn't allowed inside a catch handler.
    const auto attempt = co_await Settled(Attempt());
    if (attempt) {
      Log()->Verbose("[SpecialEventsController] Is Ready");
      // SetCurrentEvent may have made the controller ready during the attempt; the event was
      // raised then and isn't raised a second time.
      if (!IsReady) {
        IsReady = true;
        IsLoading = false;
        eventsLoaded_.RaiseGuarded();
      }
      co_return;
    }
    if (left == 0) break;
    Log()->Error("[SpecialEventsController] Wait attempts: {0}", left);
    // The pause grows by a second each time: left runs 4, 3, 2, 1, so the waits are 1, 2, 3 and 4
    // seconds, and the fifth failure ends the loop without one.
    co_await Delay(static_cast<double>(kAttempts - left));
  }
  Log()->Verbose("[SpecialEventsController] Retry Catch");
  // Giving up also counts as ready, so that whoever waits for eventsLoaded_ goes on. IsLoading
  // stays true here, unlike after a success.
  if (!IsReady) {
    IsReady = true;
    eventsLoaded_.RaiseGuarded();
  }
}

Promise<> SpecialEventsController::OpenScreen() { return Promise<>(Open()); }

Task<> SpecialEventsController::Open() {
  // The event's visible window may have closed since the load, so the list is fetched again before
  // the screen opens. An unfinished load isn't joined by another one.
  if (IsReady && CurrentEvent && !CurrentEvent->visibleWindow.IsActive(Now())) {
    co_await LoadSpecialEvents();
  }
  if (!CurrentEvent) {
    kit::ShowToast("NoSpecialEvents", "AL MOMENTO NON CI SONO EVENTI.");
    co_return;
  }
  co_await navigation::OpenOnceIn(kSpecialEventsUIProxy);
}

// One try of the load. It reports failure by throwing, and Load decides whether to try again.
Task<> SpecialEventsController::Attempt() {
  Log()->Verbose("[SpecialEventsController] Attempt load special events");
  // Set before anything can fail or wait, so that the guard of Init stays silent even when this
  // attempt is slow.
  firstAttemptDone_ = true;
  if (!userContext) throw SpecialEventsException("Failed To load special events data");
  const auto response = co_await userContext->GetEvents().Timeout(Delay(kTimeoutSeconds));
  Log()->Verbose("[SpecialEventsController] Got {0} events", response.events.Count());
  // SelectCurrent relies on this order: among equals it takes the earliest to open for joining,
  // and its fallback is the latest.
  VisibleEvents =
      response.events.OrderBy([](const EventRef& e) { return Utc(e->joinWindow.Start()).Ticks(); });
  // An empty list is a valid answer: the attempt goes on and succeeds without choosing an event.
  if (!VisibleEvents.IsEmpty()) {
    CurrentEvent = SelectCurrent();
    ScheduleNotifications();
  }
  // The manifest comes before the bundle is read. A failure here fails the whole attempt, so the
  // next one fetches the events again.
  if (const auto bundles = ServiceLocator::AssetBundleManager()) co_await bundles->WaitManifest();
  co_await LoadEventBundleObjects();
}

// Goes by urgency: a prize still to collect, then an event in play, then one open for joining. If
// week 1 is over with rank 3 and canRedeem set while week 2 is in play, week 1 stays current until
// its canRedeem is cleared, and then week 2 follows.
EventRef SpecialEventsController::SelectCurrent() const {
  if (VisibleEvents.IsEmpty()) return nullptr;
  const DateTime now = Now();
  for (const auto& e : VisibleEvents) {
    // A rank of 0 or less counts as no prize.
    if (now > Utc(e->playWindow.End()) && e->canRedeem && e->userData && e->userData->rank > 0) {
      return e;
    }
  }
  for (const auto& e : VisibleEvents) {
    if (e->playWindow.IsActive(now)) return e;
  }
  for (const auto& e : VisibleEvents) {
    if (e->joinWindow.IsActive(now)) return e;
  }
  // With nothing to collect, play or join, the one whose joining starts last is shown, be it past
  // or still to come.
  return VisibleEvents.Last();
}

// Gives the phases that share the current event's masterEvent, or just the event itself if it has
// none, in the order of VisibleEvents. The list is kept between calls and returned by reference,
// so its contents change when the current event moves to another chain or a load clears it.
const List<EventRef>& SpecialEventsController::ChainedEvents() {
  if (!chainedEvents_.IsEmpty() && CurrentEvent) {
    const auto& first = chainedEvents_.First();
    // Comparing the first entry is enough, since a kept list never mixes chains.
    const bool sameChain = CurrentEvent->masterEvent.empty()
                               ? first->_id == CurrentEvent->_id
                               : first->masterEvent == CurrentEvent->masterEvent;
    if (sameChain) return chainedEvents_;
  }
  chainedEvents_.Clear();
  if (!CurrentEvent) return chainedEvents_;
  if (CurrentEvent->masterEvent.empty()) {
    chainedEvents_.Add(CurrentEvent);
  } else {
    chainedEvents_ = VisibleEvents.Where(
        [&](const EventRef& e) { return e->masterEvent == CurrentEvent->masterEvent; });
  }
  return chainedEvents_;
}

Task<> SpecialEventsController::LoadEventBundleObjects() {
  // Cleared first, so that the screens of the previous event don't outlive it when a step below
  // returns early.
  templates = {};
  if (!CurrentEvent) co_return;
  const auto bundles = ServiceLocator::AssetBundleManager();
  if (!bundles) co_return;
  const std::string name =
      ToLower(CurrentEvent->masterEvent.empty() ? CurrentEvent->_id : CurrentEvent->masterEvent);
  // The bundle's "<name>.json" names the screens that it has pictures for.
  const auto listed = co_await Settled(bundles->Load(CurrentEvent->assets, name + ".json"));
  // A missing listing is logged, not thrown: the attempt still succeeds, only without templates,
  // and HandleTableClick then lets the click pass.
  if (!listed) {
    Log()->LogException(listed.Error());
    co_return;
  }
  const Json screens = Json::Parse(listed.Value());
  const auto has = [&](const char* key) { return screens.Contains(key); };
  // An entry that says "multi" is the screen of a chain of phases, with a tab for each.
  const auto pick = [&](const char* key, Template single, Template multi) -> Template {
    // A screen that the bundle doesn't list gets an empty template, which callers can test for.
    if (!has(key)) return {};
    return screens[key].StringOr("") == "multi" ? multi : single;
  };
  // The invitations show which event they invite to: its picture, as its button at home has it.
  const auto picture = co_await Settled(bundles->Load(CurrentEvent->assets, "HomeButton.svg"));
  const std::string art = picture ? name + "/HomeButton" : "";
  const auto headed = [&art](void (*build)(Node, const std::string&)) -> Template {
    // Copies the picture's name out of the local that the outer lambda only refers to, because the
    // popup is built long after this method has returned. The name is empty if the picture didn't
    // load.
    return [build, art](Node popup) { build(popup, art); };
  };
  templates.SpecialEventUI =
      pick("SpecialEventUI", BuildSpecialEventsUI, BuildMultiSpecialEventsUI);
  templates.JoinPopup = pick("JoinPopup", headed(BuildSpecialEventsJoinPopup),
                             headed(BuildMultiSpecialEventsJoinPopup));
  templates.StartedPopup = pick("StartedPopup", headed(BuildSpecialEventsStartedPopup),
                                headed(BuildMultiSpecialEventsStartedPopup));
  templates.CongratsPopup =
      pick("CongratsPopup", BuildSpecialEventsCongratsPopup, BuildMultiSpecialEventsCongratsPopup);
  // This entry is an object of picture names, not a word like "multi". Its names are completed
  // before the ticket is stored.
  if (has("SpecialTicketUI")) {
    auto ticket = FromJsonValue<SpecialTicketUI>(screens["SpecialTicketUI"]);
    ticket.Resolve(name);
    templates.SpecialTicketUI = std::move(ticket);
  }
}

void SpecialEventsController::ScheduleNotifications() {
  auto& extra = support::LocalNotificationsScheduler::extra();
  // Removes only this campaign's entries, so calling again replaces them instead of doubling them.
  // It comes before the return below, so a chain that nobody has joined keeps none.
  extra.RemoveAll([](const auto& entry) { return entry->campaign == kCampaign; });
  const auto& chain = ChainedEvents();
  // One joined phase is enough to announce all the phases of the chain, including those not joined
  // yet.
  if (chain.IsEmpty() || !chain.Any([](const EventRef& e) { return e->isJoined; })) return;
  const DateTime localNow = ui::AppClock()->LocalNow();
  for (const auto& e : chain) {
    // The hour of the start is dropped in favour of local noon on the same day. With a start on 10
    // June at 18:00 and the clock at 9 June 09:00, the delay is 27 hours.
    const DateTime noon = e->playWindow.Start().ToLocalTime().Date().AddHours(12);
    const double delay = (noon - localNow).TotalHours();
    // A phase whose noon has passed gets no notification.
    if (delay <= 0) continue;
    Log()->Verbose("[SpecialEventsController] Schedule notification for {0} at {1}", e->_id,
                   noon.ToString("O"));
    auto config = MakeRef<support::LocalNotificationConfig>();
    config->campaign = kCampaign;
    config->delayHours = delay;
    // The id is filled in twice: StartText puts it into the key, and this Format puts it into the
    // text found, if that has a place for it.
    config->message =
        Format(StartText("SpEventStart_NotificationBody_{0}", "SpEventStart_NotificationBody",
                         e->_id, "Un nuovo Evento Speciale è iniziato!"),
               e->_id);
    config->notificationID = e->_id + "_start";
    config->title =
        Format(StartText("SpEventStart_NotificationTitle_{0}", "SpEventStart_NotificationTitle",
                         e->_id, "Tresk - Evento Speciale"),
               e->_id);
    config->type = "OPEN_APP";
    extra.Add(config);
  }
}

// Null only clears the selection. Choosing an event also marks its start as seen, and
// deselectOnHome asks ExitGamePanel to drop the selection once the table is left.
void SpecialEventsController::SelectEvent(EventRef e, bool deselectOnHome) {
  SelectedEvent = e;
  if (!e) return;
  deselectOnHome_ = deselectOnHome;
  SpecialEventsManager::SetStartedSeen(e->_id, true);
}

// The flag dates from the last answer, so the clock is asked too, in case the event has ended
// since. The start isn't checked here but left to the flag.
bool SpecialEventsController::ValidateCanPlay(const EventRef& e) const {
  return e && e->canPlay && Now() < Utc(e->playWindow.End());
}

bool SpecialEventsController::ValidateCanJoin(const EventRef& e) const {
  return e && e->canJoin && e->joinWindow.IsActive(Now());
}

void SpecialEventsController::ExitGamePanel(std::string from, std::string to,
                                            navigation::TransitionType) {
  const auto navigator = ServiceLocator::Navigator();
  // Moving from one table to another keeps the selection, as does a table panel that is still open
  // beneath another panel.
  if (deselectOnHome_ && from != to && navigator && !navigator->IsOpen(from)) {
    SelectedEvent = nullptr;
    deselectOnHome_ = false;
  }
}

Promise<cloud::GetSpecialEventResponse> SpecialEventsController::GetEvent(EventRef evt,
                                                                          bool getLeaderboard) {
  // A null event becomes an empty id, so the answer to it is left to the context.
  return GetEvent(evt ? evt->_id : std::string(), getLeaderboard);
}

Promise<cloud::GetSpecialEventResponse> SpecialEventsController::GetEvent(std::string eventId,
                                                                          bool getLeaderboard) {
  return userContext->GetEvent(eventId, getLeaderboard)
      .Then(this, [this](const cloud::GetSpecialEventResponse& response) {
        if (response.eventData) {
          const Json copy = ToJsonValue(*response.eventData);
          for (const auto& e : VisibleEvents) {
            // The listed objects are updated rather than replaced, because CurrentEvent,
            // SelectedEvent and the kept chain refer to the same ones. Replacing them would leave
            // those with the old flags.
            if (e->_id == response.eventData->_id) TakeOverEvent(*e, copy);
          }
        }
        return response;
      });
}

Promise<> SpecialEventsController::JoinEvent(EventRef e) {
  // Checked before the coroutine starts, as it reads the event without a test of its own.
  if (!e) return Promise<>::Rejected(InvalidOperationError("No event to join"));
  return Promise<>(Join(std::move(e)));
}

Task<> SpecialEventsController::Join(EventRef e) {
  const auto users = ServiceLocator::UserManager();
  // The snapshot must be taken before the request, since it stands for the player's state before
  // the change. If the request throws, the lines after it don't run, and the current event and
  // notifications stay as they were.
  const auto snapshot = users ? users->BeforeDeltaOperation() : nullptr;
  co_await userContext->JoinEvent(e);
  if (users) users->AfterDeltaOperation(snapshot);
  CurrentEvent = SelectCurrent();
  // Follows SelectCurrent, because the notifications are those of the current event's chain, and a
  // first join is what allows them.
  ScheduleNotifications();
}

Promise<> SpecialEventsController::RedeemEvent(EventRef e) {
  if (!e) return Promise<>::Rejected(InvalidOperationError("No event to redeem"));
  return Promise<>(RedeemIt(std::move(e)));
}

Task<> SpecialEventsController::RedeemIt(EventRef e) {
  const auto users = ServiceLocator::UserManager();
  const auto snapshot = users ? users->BeforeDeltaOperation() : nullptr;
  co_await userContext->RedeemEvent(e);
  if (const auto analytics = ServiceLocator::Analytics()) {
    // The label joins id and rank: "w1" with rank 3 gives "w1_3", and -1 stands in when there is
    // no user data.
    analytics->SendEvent_PrizeRedeem(
        Format("{0}_{1}", e->_id, e->userData ? e->userData->rank : -1), e->_id, {});
  }
  if (users) users->AfterDeltaOperation(snapshot);
  // With its prize collected the event loses its first claim in SelectCurrent, so another may
  // become current.
  CurrentEvent = SelectCurrent();
}

// Lists what the event's first table can pay, one amount per weighted multiplier, with repeats
// kept. It is empty without an event, a table or weighted multipliers.
List<int64_t> SpecialEventsController::GetSpinPrizes() const {
  List<int64_t> prizes;
  if (!CurrentEvent || CurrentEvent->tables.IsEmpty()) return prizes;
  const auto table = TableOf(CurrentEvent->tables.First());
  if (!table || !table->IsWeighted() || !table->betWinMultipliersWeighted) return prizes;
  const auto& multipliers = *table->betWinMultipliersWeighted;
  for (int i = 0; i < multipliers.Count(); ++i) {
    // The cast drops the fraction: a multiplier of 1.5 on a bet of 25 gives 37.
    prizes.Add(static_cast<int64_t>(multipliers.GetValueAt(i).Value *
                                    static_cast<double>(table->bet.value)));
  }
  return prizes;
}

// Takes "min" or "max". The result is 0 for another word and also when there are no prizes to
// compare.
int64_t SpecialEventsController::GetTableValue(const std::string& type) const {
  if (!CurrentEvent || (type != "min" && type != "max")) return 0;
  const auto prizes = GetSpinPrizes();
  if (prizes.IsEmpty()) return 0;
  return type == "min" ? prizes.Min() : prizes.Max();
}

void SpecialEventsController::AddTables(match::TableList& currentTables, int userLeague,
                                        data::PlayMode playMode, int players, bool treskone) {
  if (!CurrentEvent || (!ValidateCanJoin(CurrentEvent) && !ValidateCanPlay(CurrentEvent)) ||
      !UnifiedSpecialEvent::SpecialEventsUnlocked()) {
    return;
  }
  const auto tables = Services::GetIfRegistered<data::ITreskKorvexTablesService>();
  if (!tables) return;
  for (const auto& id : CurrentEvent->tables) {
    // Avoids listing a table twice: with "a" and "b" already there and an event of "b" and "c",
    // only "c" is considered.
    if (currentTables.Any([&](const auto& table) { return table->id == id; })) continue;
    const auto table = tables->GetFromId(userLeague, id);
    if (table && match::FitsTheList(*table, playMode, players, treskone)) currentTables.Add(table);
  }
}

// Gives the position of the first event table in the list, or -1 if there is none or the player
// can't play at it. Later event tables aren't tried.
int SpecialEventsController::GetCenteredTableId(const match::TableList& activeTables) {
  if (!CurrentEvent || (!ValidateCanJoin(CurrentEvent) && !ValidateCanPlay(CurrentEvent))) {
    return -1;
  }
  const int index = activeTables.FindIndex(
      [&](const auto& table) { return CurrentEvent->tables.Contains(table->id); });
  if (index < 0) return -1;
  const auto manager = ServiceLocator::TablesManager();
  return manager && manager->CanPlay(activeTables[index]) ? index : -1;
}

// Goes by the flag alone, without the clock that ValidateCanPlay also asks.
bool SpecialEventsController::IsEventTable(const data::TableConfig& table) const {
  return CurrentEvent && CurrentEvent->canPlay && CurrentEvent->tables.Contains(table.id);
}

// True means that the click has been dealt with here, by a message or by opening the event's
// screen; false leaves it to the caller.
bool SpecialEventsController::HandleTableClick(const Table& table, const Invite&) {
  if (!IsReady) {
    kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
    return true;
  }
  // With an event already selected the click goes straight through, without a detour to the
  // event's screen.
  if (SelectedEvent) return false;
  if (!CurrentEvent || !table || !CurrentEvent->tables.Contains(table->id) ||
      CurrentEvent->isJoined || !templates.SpecialEventUI) {
    return false;
  }
  ServiceLocator::Navigator()->Open(kSpecialEventsUIProxy).Forget();
  return true;
}

void SpecialEventsController::OnJoinCompleted(const Table& table, const Invite& invite) {
  if (invite) {
    // Joining through an invitation isn't playing for the event, so an earlier selection is
    // dropped.
    SelectedEvent = nullptr;
    return;
  }
  if (!SelectedEvent && CurrentEvent && CurrentEvent->canPlay && table &&
      CurrentEvent->tables.Contains(table->id)) {
    // Reaching an event table without choosing the event first selects it here. Passing true makes
    // ExitGamePanel clear it again after the game; a selection made earlier is left alone.
    SelectEvent(CurrentEvent, true);
  }
}

}  // namespace tresk::events
