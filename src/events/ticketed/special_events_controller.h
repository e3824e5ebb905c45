#pragma once

#include <string>

#include "cloud/records/leaderboards.h"
#include "cloud/records/special_event.h"
#include "events/framework/unified_special_event.h"
#include "foundation/services/located.h"
#include "match/join/choose_table_extension.h"
#include "navigation/navigator.h"
#include "platform/base/cancellation.h"
#include "platform/base/event.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::events {

using EventRef = Ref<cloud::SpecialEvent>;

/// The request of the list of ticketed events.
struct SE_GetEvents {
  void Fields(Archive&) {}
};

struct GetSpecialEventsResponse {
  void Fields(Archive& field);

  List<EventRef> events;
};

class SpecialEventsException : public Error {
 public:
  SpecialEventsException() : Error("Special events failure") {}
  explicit SpecialEventsException(const std::string& message) : Error(message) {}
};

/// The four server operations of the ticketed events: the game's server answers them
/// (`ServerSpecialEventsUserContext`); the driver's script and a test set others.
class ISpecialEventsUserContext {
 public:
  virtual ~ISpecialEventsUserContext() = default;

  virtual Promise<GetSpecialEventsResponse> GetEvents() = 0;
  virtual Promise<cloud::GetSpecialEventResponse> GetEvent(std::string eventId,
                                                           bool getLeaderboard) = 0;
  /// These two write the server's copy of the event into `evt`.
  virtual Promise<> JoinEvent(EventRef evt) = 0;
  virtual Promise<> RedeemEvent(EventRef evt) = 0;
};

/// Writes the server's copy of an event into the one the game holds; the prize pool it summed
/// stays.
void TakeOverEvent(cloud::SpecialEvent& held, const Json& copy);

/// The special ticket's pictures, each a name in its event's bundle: the tab that titles it, and
/// the pieces of the screens and buttons that sell it. `ticketGraphics` is the ticket's own look,
/// as the tickets read it.
struct SpecialTicketUI {
  void Fields(Archive& field);
  /// The names made paths of the bundle.
  void Resolve(const std::string& bundle);

  Json ticketGraphics;
  std::string tab;
  std::string iapTitle;
  std::string iapCard;
  std::string ticketTitle;
  std::string band_middle;
  std::string band_left;
  std::string band_right;
  std::string tiledBackground;
};

/// The templates that an event's bundle holds; empty where it has none.
struct SpecialEventTemplates {
  Template SpecialEventUI;
  Template JoinPopup;
  Template StartedPopup;
  Template CongratsPopup;
  Optional<events::SpecialTicketUI> SpecialTicketUI;
};

/// The ticketed special events: `ServiceLocator::SpecialEventsController()`. It loads the events
/// with retries, picks the current one and the one being played for, joins and redeems, and
/// serves the table chooser. It takes the live events "specialEvent", and is ready with none
/// while none is visible.
class SpecialEventsController : public SharedAsset,
                                public IUnifiedSpecialEventController,
                                public match::IChooseTableControllerExtension {
 public:
  void Inject(Container& container) override;
  /// Keeps the services and starts the guard that makes it ready after 60 s without a load.
  void Init();

  // The live event.
  std::string EventType() const override { return "specialEvent"; }
  void SetCurrentEvent(Ref<UnifiedSpecialEvent> evt) override;
  bool IsVisibleForUser() override { return true; }
  bool HasHomeButton() const override { return true; }
  Promise<Template> LoadButtonPrefab() override;

  // The table chooser.
  void AddTables(match::TableList& currentTables, int userLeague, data::PlayMode playMode,
                 int players, bool treskone) override;
  int GetCenteredTableId(const match::TableList& activeTables) override;
  bool HandleTableClick(const Table& table, const Invite& invite) override;
  /// A table of the current event while it can be played.
  bool IsEventTable(const data::TableConfig& table) const override;
  void OnJoinCompleted(const Table& table, const Invite& invite) override;

  Promise<> LoadSpecialEvents();
  /// The events' screen, from their button at home. A current event whose visible window has
  /// passed by the device's clock is gone from the server, as in a game left open for weeks, so
  /// the events are read again first.
  Promise<> OpenScreen();
  EventRef SelectCurrent() const;
  const List<EventRef>& ChainedEvents();
  void SelectEvent(EventRef e, bool deselectOnHome);
  bool ValidateCanPlay(const EventRef& e) const;
  /// The server's `canJoin`, while the event's join window still holds now: a game left open may
  /// hold the flag past the close of the entries.
  bool ValidateCanJoin(const EventRef& e) const;
  void ExitGamePanel(std::string from, std::string to, navigation::TransitionType type);
  Promise<cloud::GetSpecialEventResponse> GetEvent(std::string eventId, bool getLeaderboard);
  Promise<cloud::GetSpecialEventResponse> GetEvent(EventRef evt, bool getLeaderboard);
  Promise<> JoinEvent(EventRef e);
  Promise<> RedeemEvent(EventRef e);
  /// The bets of the current event's first table times its weighted multipliers; empty without
  /// that table.
  List<int64_t> GetSpinPrizes() const;
  /// The least ("min") or most ("max") of those; 0 without them.
  int64_t GetTableValue(const std::string& type) const;
  std::string SelectedEventId() const { return SelectedEvent ? SelectedEvent->_id : std::string(); }
  /// A handler added while ready runs at once, and again after each load.
  template <class O, class F>
  void AddEventsLoaded(O&& owner, F handler) {
    eventsLoaded_.Subscribe(owner, handler);
    if (IsReady) (owner->*handler)();
  }
  template <class O>
  void RemoveEventsLoaded(O& owner) {
    eventsLoaded_.Unsubscribe(owner);
  }

  /// The server's operations; a test sets its own.
  Handle<ISpecialEventsUserContext> userContext;
  Template buttonPrefab;
  bool IsReady = false;
  bool IsLoading = false;
  List<EventRef> VisibleEvents;
  EventRef CurrentEvent;
  EventRef SelectedEvent;
  SpecialEventTemplates templates;

 private:
  Task<> Load();
  Task<> Open();
  Task<> Attempt();
  Task<> LoadEventBundleObjects();
  Task<Template> LoadButton();
  Task<> Join(EventRef e);
  Task<> RedeemIt(EventRef e);
  void ScheduleNotifications();
  void Loaded();
  Routine Guard();

  List<EventRef> chainedEvents_;
  /// The unified event last handed over as visible.
  std::string announced_;
  bool firstAttemptDone_ = false;
  bool deselectOnHome_ = false;
  Event<> eventsLoaded_;
  Subscription exitGame_;
};

/// What the game installs: the four operations on the game's server ("SE_GetEvents",
/// "SE_GetEvent", "SE_JoinEvent", "SE_RedeemPrize").
class ServerSpecialEventsUserContext : public SharedAsset, public ISpecialEventsUserContext {
 public:
  Promise<GetSpecialEventsResponse> GetEvents() override;
  Promise<cloud::GetSpecialEventResponse> GetEvent(std::string eventId,
                                                   bool getLeaderboard) override;
  Promise<> JoinEvent(EventRef evt) override;
  Promise<> RedeemEvent(EventRef evt) override;
};

}  // namespace tresk::events

TRESK_LOCATED(SpecialEventsController, events::SpecialEventsController)
