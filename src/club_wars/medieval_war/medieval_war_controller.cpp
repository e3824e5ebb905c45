/*
 * Loads and caches the club's war, follows its changes and carries out the player's acts on it.
 * The shared state is cachedContext: CompleteContext fills in whatever it lacks, the status, the
 * chat's first page or the room, and InvalidateOnlyStatus empties just the status. An act such as
 * a donation covers the screen, gets the context, asks the server and reloads the status, so that
 * screens redraw from the server's word through OnContextUpdated. Pushes, club changes and ended
 * matches lead to the same reloads, and loads_ settles which of two overlapping answers is newer.
 */
#include "club_wars/medieval_war/medieval_war_controller.h"

#include "analytics/analytics_manager.h"
#include "chat/service/chat_service.h"
#include "cloud/i_user_manager.h"
#include "cloud/refunds/user_table_refund_manager.h"
#include "cloud/users/user_data_manager.h"
#include "club_wars/medieval_war/medieval_war_ftue.h"
#include "clubs/chat/team_chat_message.h"
#include "clubs/controller/clubs_controller.h"
#include "competitions/leagues/league_points.h"
#include "data/services/i_asset_bundle_manager.h"
#include "data/services/notification_hooks.h"
#include "data/tables/club_division_hooks.h"
#include "data/tables/table_config.h"
#include "data/tables/tables_service.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "match/join/join_operation.h"
#include "match/join/join_operation_context.h"
#include "match/join/join_room_controller.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/scope_guard.h"
#include "platform/base/text.h"
#include "platform/engine/services/localization.h"
#include "platform/sdk/device_services.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "support/reminders/local_notification_config.h"
#include "support/reminders/local_notifications_scheduler.h"
#include "ui/kit/labels.h"
#include "ui/time/app_clock.h"

namespace tresk::club_wars {
namespace {

constexpr char kInfoUrl[] = "https://tresk.game/faq/medieval-war";
constexpr char kConnectionErrorKey[] = "Generic_ConnectionError";
constexpr char kConnectionErrorFallback[] = "ERRORE DI CONNESSIONE...";
constexpr char kJoinRoomErrorKey[] = "JoinRoomError";
constexpr char kJoinRoomErrorFallback[] = "QUALCOSA E' ANDATO STORTO...";
constexpr char kEmojiFormat[] = "%%{0}%%";

DateTime UtcNow() { return ui::AppClock()->UtcNow(); }

void Toast(std::string_view key, std::string_view fallback) { kit::ShowToast(key, fallback); }
void ConnectionError() { Toast(kConnectionErrorKey, kConnectionErrorFallback); }

/// The toast of a refused donation or feeding.
void DonationError(int errorCode, bool repair) {
  // Codes 11 to 13 have the same words for a repair and a feeding. Code 14 speaks of a
  // fortification, so a feeding with that code gets the connection toast, as do unknown codes and
  // the -1 that Donate passes when it has no answer.
  switch (errorCode) {
    case 11:
      return Toast("MedievalWar_DonationError_DonationCompleted",
                   "Donazione non avvenuta perchè già completata dagli altri membri del club");
    case 12:
      return Toast("MedievalWar_DonationError_MaxReached",
                   "Hai già raggiunto il numero massimo di donazioni");
    case 13:
      return Toast("MedievalWar_DonationError_NotEnoughIngredients",
                   "Non hai abbastanza ingredienti");
    case 14:
      if (repair) {
        return Toast("MedievalWar_DonationError_NotEnoughTimeLeft",
                     "Non c'è abbastanza tempo per completare questa fortificazione");
      }
      break;
    default:
      break;
  }
  ConnectionError();
}

int CurrentLeague() {
  const auto user = data::CurrentUser();
  return user ? user->League().CurrentLeague() : 0;
}

Ref<data::TableConfig> TableFor(std::string_view id, int league) {
  const auto tables = Services::GetIfRegistered<data::ITreskKorvexTablesService>();
  // Null is an ordinary result here, and the callers deal with it: Join falls back to the war's
  // usual table, and then refuses with a toast if there is none either.
  if (!tables || id.empty()) return nullptr;
  return tables->GetFromId(league, id);
}

Ref<MedievalWarContext> AsWarContext(const Ref<navigation::IPanelContext>& context) {
  return context.As<MedievalWarContext>();
}

std::string DefaultDateText(DateTime when) { return when.ToString("G", Culture::Current()); }

}  // namespace

void DragonGraphics::Fields(Archive& field) {
  field("dragonId", dragonId);
  field("dragonPrefabMyCastle", dragonPrefabMyCastle);
  field("dragonPrefabOtherCastle", dragonPrefabOtherCastle);
  field("dragonIcon", dragonIcon);
  field("dragonPopupArrows", dragonPopupArrows);
}

void MedievalWarDragonGraphicsAsset::Fields(Archive& field) {
  field("defaultGraphics", defaultGraphics);
  field("graphics", graphics);
}

DragonGraphics MedievalWarDragonGraphicsAsset::GetDragonGraphics(const std::string& id) const {
  if (const auto found = graphics.Find([&](const DragonGraphics& g) { return g.dragonId == id; })) {
    return *found;
  }
  // An unknown id costs an error in the log, not a failure: the default look is returned. The
  // empty id that a context without a status passes ends here too, unless the list holds one.
  ServiceLocator::Log()->Error("MedievalWar Dragon ID: " + id +
                               " not found in dragon graphics list");
  return defaultGraphics;
}

Optional<DragonGraphics> MedievalWarContext::GetCurrentDragonGraphic() const {
  // No value means that the looks were not loaded. Once they are, a look comes back even without a
  // status.
  if (!dragonGraphics) return {};
  return dragonGraphics->GetDragonGraphics(status ? status->round.dragon.config.dragonId
                                                  : std::string());
}

void MedievalWarController::Inject(Container&) { Init(); }

void MedievalWarController::Init() { cachedContext = nullptr; }

MedievalWarFtueController& MedievalWarController::ftueController() const {
  return Shared<MedievalWarFtueController>();
}

void MedievalWarController::LogAndRethrow() {
  ServiceLocator::Log()->LogException(ErrorPtr::Current());
  // A bare throw needs an exception being handled, so call this from inside a catch block;
  // anywhere else it ends the program.
  throw;
}

std::string MedievalWarController::UserId() const { return data::CurrentUserId(); }

void MedievalWarController::SetCurrentEvent(Ref<events::UnifiedSpecialEvent> evt) {
  // Compared before the move below replaces CurrentEvent. A first event, or a change to none, does
  // not count as another and keeps the cache; two different ids drop it, as it belongs to the
  // earlier war.
  const bool another = CurrentEvent && evt && CurrentEvent->EventID() != evt->EventID();
  CurrentEvent = std::move(evt);
  if (!another) return;
  InvalidateCachedContext();
  // Raised after the cache is dropped, so a listener that asks for the context at once does not
  // get the earlier war's.
  OnEventChanged.RaiseGuarded();
}

std::string MedievalWarController::EventId() const {
  return CurrentEvent ? CurrentEvent->eventId : std::string();
}

// The context.

navigation::ContextPromise MedievalWarController::GetContext(
    Ref<navigation::IPanelContextProviderArgs> args) {
  return navigation::ContextPromise(CompleteContext(std::move(args)));
}

Task<Ref<navigation::IPanelContext>> MedievalWarController::CompleteContext(
    Ref<navigation::IPanelContextProviderArgs> args) {
  // Stands before the try so that it runs on success and on a rethrown error alike. The reminder
  // then follows whatever the cache holds at the end, and the scheduling copes with an empty
  // cache.
  const ScopeGuard schedule([this] { ScheduleDragonLocalNotification(); });
  try {
    // A push told of a change that the cached status may not hold.
    if (cachedContext && cachedContext->status && loads_.Stale() && !loads_.Running()) {
      // Done only when the status is stale and no load is under way. The chat page and the
      // dragon's looks stay in the context.
      InvalidateOnlyStatus();
    }
    const auto base = co_await SeasonalityCachingPanelContextProvider::GetContext(args);
    const auto context = AsWarContext(base);
    if (!context) throw InvalidOperationError("No Context");
    // A context from the cache can lack its status, since InvalidateOnlyStatus empties that field
    // and leaves the context in place.
    if (!context->status) {
      WarLoads::Load load(loads_);
      // If load A starts, then B starts and answers first, A's late answer is kept out because B's
      // status is there. If the field is still empty, even an overtaken answer is used: the lines
      // below dereference the status and need one.
      auto status = co_await MedievalWarGetStatus();
      // A status that a load asked later has brought already is newer.
      if (load.Take() || !context->status) context->status = std::move(status);
    }
    // A new round talks in a room of its own: the last round's page is not its.
    if (!currentChatId.empty() && context->status->round.chatId != currentChatId) {
      // This works because currentChatId is still the last round's: RegisterToChat changes it at
      // the very end, and after that call the two ids would be equal. The empty page then makes
      // the code below load the new room's first one.
      context->messageData.Reset();
    }
    // The tour's steps come with the first chat page: the panel asks them at once.
    if (context->status->warAvailable && !context->messageData) {
      // Settled turns a throw into a result, so a tour that fails to load is logged and the war
      // still opens.
      const auto steps = co_await Settled(ftueController().Init());
      if (!steps) ServiceLocator::Log()->LogException(steps.Error());
    }
    const auto config = Config();
    const int limit = config ? config->chatMessageLimit : 20;
    if (context->status->warAvailable && !context->messageData) {
      auto page = co_await MedievalWarGetChat(context->status->round.chatId, {}, limit, 0);
      // A full page is taken to mean that more may follow: with a limit of 20, 20 messages say yes
      // and 19 say no. If exactly 20 exist, the next request brings an empty page and
      // LoadOlderChat ends it there.
      HasMoreMessages = page.messages.Count() >= limit;
      context->messageData = std::move(page);
    }
    // The room is joined after the first page is in place. A message that both the page and the
    // room bring is dropped by its id in ReceiveMessage.
    co_await RegisterToChat(context);
    co_return base;
  } catch (...) {
    LogAndRethrow();
  }
}

Promise<Ref<MedievalWarContext>> MedievalWarController::DoGetContext(Ref<navigation::NoArgs>) {
  return Promise<Ref<MedievalWarContext>>(NewContext());
}

Task<Ref<MedievalWarContext>> MedievalWarController::NewContext() {
  try {
    auto context = MakeRef<MedievalWarContext>();
    WarLoads::Load load(loads_);
    context->status = co_await MedievalWarGetStatus();
    // An overtaken answer gives way to the status already in the cache. With none there it is
    // kept, so that the new context is not left without one.
    if (!load.Take() && cachedContext && cachedContext->status) {
      context->status = cachedContext->status;
    }
    const auto config = Config();
    const auto bundles = ServiceLocator::AssetBundleManager();
    // The looks are optional: without a config, a bundle service or an address, or when the load
    // fails, the context goes out with dragonGraphics null.
    if (config && bundles && !config->dragonBundleUrl.empty()) {
      co_await bundles->WaitManifest();
      const auto loaded = co_await Settled(bundles->Load(config->dragonBundleUrl, "dragons.json"));
      if (loaded) {
        context->dragonGraphics = MakeRef<MedievalWarDragonGraphicsAsset>(
            FromJson<MedievalWarDragonGraphicsAsset>(loaded.Value()));
        context->dragonGraphics->bundle = config->dragonBundleUrl;
      } else {
        ServiceLocator::Log()->LogException(loaded.Error());
      }
    }
    co_return context;
  } catch (...) {
    LogAndRethrow();
  }
}

Promise<> MedievalWarController::ForceReloadContext() { return Promise<>(Reload()); }

Task<> MedievalWarController::Reload() {
  // Unlike ForceReloadStatusContext this also drops the chat page and the dragon's looks. The
  // update is raised once the new context is in, so after a failed load listeners hear nothing.
  InvalidateCachedContext();
  const auto context = co_await GetContext();
  OnContextUpdated.RaiseGuarded(context);
}

Task<> MedievalWarController::FollowPush() {
  const auto navigator = ServiceLocator::Navigator();
  // On the way to the chat, for instance, InvalidateOnlyStatus declines to drop the status, and
  // the push would bring no fresh war. Waiting for the navigator lets the reload below really ask
  // the server.
  if (navigator && navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
  // A failed reload ends quietly here, as CompleteContext has logged it; OnChangedElsewhere is
  // kept for a reload that succeeded.
  if (!co_await Settled(Promise<>(ForceReloadStatusContext()))) co_return;
  OnChangedElsewhere.RaiseGuarded();
}

Task<> MedievalWarController::ForceReloadStatusContext() {
  // During a move between the war's screens the status may be kept. GetContext then finds it in
  // place, and the update below is raised with the cached war.
  InvalidateOnlyStatus();
  const auto context = co_await GetContext();
  OnContextUpdated.RaiseGuarded(context);
}

void MedievalWarController::InvalidateOnlyStatus() {
  if (!cachedContext) return;
  const auto navigator = ServiceLocator::Navigator();
  if (navigator && navigator->IsNavigating()) {
    const std::string& from = navigator->CurrentPanel;
    const std::string& to = navigator->NextPanel;
    // These moves stay within the war, so the next screen opens on the status at hand without
    // another request. The chat and the log count from wherever they are entered, the hill and the
    // visibility screen only between each other; home to the hill does drop the status.
    if (to == kMedievalWarChatPanel || to == kMedievalWarLogPanel ||
        (from == kMedievalWarVisibilityPanel && to == kMedievalWarPanel) ||
        (from == kMedievalWarPanel && to == kMedievalWarVisibilityPanel)) {
      return;
    }
  }
  // The context object stays, so a holder of it sees the new status as soon as CompleteContext
  // fills it in.
  cachedContext->status.Reset();
}

void MedievalWarController::TriggerUpdatedContext() {
  if (cachedContext) OnContextUpdated.RaiseGuarded(cachedContext);
}

void MedievalWarController::RefreshAfterSchedulerEnd() { RefreshAfterEnd().Forget(); }

Task<> MedievalWarController::RefreshAfterEnd() {
  InvalidateCachedContext();
  const auto context = co_await GetContext();
  OnSchedulerEnded.RaiseGuarded(context);
}

void MedievalWarController::OnClubJoined() { InvalidateCachedContext(); }
// The war of the club left calls the player no more, also where the socket was down and lost the
// server's word of it.
void MedievalWarController::OnClubLeft() {
  InvalidateCachedContext();
  data::DropHooks("MedievalWar");
}
void MedievalWarController::OnGradeChange() { ForceReloadStatusContext().Forget(); }

void MedievalWarController::FollowClubs() {
  auto& clubs = Shared<clubs::ClubsController>();
  // Cancelling first makes the method repeatable: a second call replaces the subscriptions instead
  // of doubling them, and one match's end still causes one reload.
  clubJoined_.Cancel();
  clubLeft_.Cancel();
  gradeChanged_.Cancel();
  clubJoined_ = clubs.OnClubJoined.Subscribe(
      this, [this](const clubs::ClubNotificationMessage&) { OnClubJoined(); });
  clubLeft_ = clubs.OnClubLeft.Subscribe(
      this, [this](const clubs::ClubNotificationMessage&) { OnClubLeft(); });
  gradeChanged_ = clubs.OnClubRoleChanged.Subscribe(
      this, [this](const clubs::ClubNotificationMessage&) { OnGradeChange(); });
  // A push tells that the war changed elsewhere (a mate's attack, a repair, the dragon): the hill
  // in sight shows the server's war again; out of sight, it is asked when next wanted.
  loads_.Follow(
      this,
      [] {
        const auto navigator = ServiceLocator::Navigator();
        return navigator && navigator->IsOpenOrOpening(kMedievalWarPanel);
      },
      [this] { FollowPush().Forget(); });
  matchEnded_.Cancel();
  if (const auto users = ServiceLocator::UserManager()) {
    matchEnded_ =
        users->OnEndMatch.Subscribe(this, [this](const cloud::TreskEndMatchEventArgs& end) {
          const auto config = Config();
          // The config is read as the match ends, not as the subscription is made, so a list of
          // war tables that has changed since then is respected.
          if (end.room.table && config && config->IsWarTable(end.room.table->id)) {
            ReloadAfterMatch().Forget();
          }
        });
  }
}

Task<> MedievalWarController::ReloadAfterMatch() {
  // The match's end is told to the server right after it is counted here: ask after it.
  InvalidateOnlyStatus();
  // Somebody else may ask for the context within this half second and bring the status back too
  // early, which is why the reload below drops it once more.
  co_await Delay(0.5);
  co_await ForceReloadStatusContext();
}

void MedievalWarController::ReplaceStatus(const MedievalWarStatus& status) {
  // The cache gets a new object: holders of the earlier context keep the earlier status, while the
  // chat page and the looks are carried over by the copy. SetDragonTarget differs, as it writes
  // into the cached context in place.
  auto next =
      cachedContext ? MakeRef<MedievalWarContext>(*cachedContext) : MakeRef<MedievalWarContext>();
  next->status = status;
  cachedContext = next;
  OnContextUpdated.RaiseGuarded(next);
}

// The live event.

bool MedievalWarController::IsVisibleForUser() {
  // The feature's lock alone decides. Club and division are judged later, in NavigateToPanel,
  // which shows another screen instead of hiding the event.
  return !events::IsFeatureLocked(kMedievalWarLockedFeature);
}

Promise<Template> MedievalWarController::LoadButtonPrefab() {
  // Not awaited: the dragon's bundle comes in the background and the button does not wait for it.
  WarmDragonLooks();
  co_await UpdateCurrentSkin();
  if (const auto skin = GetCurrentSkin()) {
    // A skin can lack a button of its own, or be of another kind; the standard prefab serves then.
    if (const auto button = skin.As<events::SkinUIHomeButton>(); button && button->homeButton) {
      co_return button->homeButton;
    }
  }
  co_return medievalWarHomeButtonPrefab;
}

void MedievalWarController::WarmDragonLooks() {
  const auto config = Config();
  const auto bundles = ServiceLocator::AssetBundleManager();
  if (!config || !bundles || config->dragonBundleUrl.empty()) return;
  // The exchange stores the address and hands back the former one. The same bundle is thus warmed
  // once for this controller, while a changed address in the config starts another download.
  if (std::exchange(dragonLooksWarmed_, config->dragonBundleUrl) == config->dragonBundleUrl) return;
  LoadDragonLooks(config->dragonBundleUrl).Forget();
}

Task<> MedievalWarController::LoadDragonLooks(std::string bundle) {
  // A bundle that fails here is told by the context's own load, which asks for it again.
  co_await Settled(ServiceLocator::AssetBundleManager()->DownloadBundle(std::move(bundle)));
}

// The server's status and the event's own dates both have to say the same for a war to count as
// starting, active or ended. Where they disagree, EventIsEndedEarly and EventIsGone name two of
// the cases. Without a cached status or an event all five answer false, so false can also mean not
// yet known.
bool MedievalWarController::EventIsStarting() const {
  return cachedContext && cachedContext->status && CurrentEvent &&
         cachedContext->status->WarStatus() == events::EventStatus::NotStarted &&
         CurrentEvent->GetEventStatus(UtcNow()) == events::EventStatus::NotStarted;
}

bool MedievalWarController::EventIsActive() const {
  return cachedContext && cachedContext->status && CurrentEvent &&
         cachedContext->status->WarStatus() == events::EventStatus::Active &&
         CurrentEvent->IsActive(UtcNow(), true);
}

bool MedievalWarController::EventIsEnded() const {
  return cachedContext && cachedContext->status && CurrentEvent &&
         cachedContext->status->WarStatus() == events::EventStatus::Ended &&
         CurrentEvent->GetEventStatus(UtcNow()) == events::EventStatus::Ended;
}

// The server has closed the war while the event's dates still run; once the dates have run out
// too, EventIsEnded takes over.
bool MedievalWarController::EventIsEndedEarly() const {
  return cachedContext && cachedContext->status && CurrentEvent &&
         cachedContext->status->WarStatus() == events::EventStatus::Ended &&
         CurrentEvent->GetEventStatus(UtcNow()) == events::EventStatus::Active;
}

bool MedievalWarController::EventIsGone() const {
  if (!cachedContext || !cachedContext->status || !CurrentEvent) return false;
  const auto shown = CurrentEvent->GetEventStatus(UtcNow());
  // The server knows of no war though the dates say that one runs or has run. Before the start,
  // NoEvent does not count as gone.
  return cachedContext->status->WarStatus() == events::EventStatus::NoEvent &&
         (shown == events::EventStatus::Active || shown == events::EventStatus::Ended);
}

void MedievalWarController::NavigateToPanel() {
  const auto user = data::CurrentUser();
  const auto config = Config();
  // A missing config counts as not allowed. A war that ended early, is gone or has no cached
  // status passes this check and goes on to the reload, where a fresh status chooses the screen.
  const bool allowed = user && user->HasTeam() && config &&
                       config->divisionAllowed.Contains(user->Team().Division());
  if (EventIsStarting() || EventIsEnded() || !allowed) {
    OpenVisibilityOnceIn().Forget();
    return;
  }
  ForceReloadAndNavigate();
}

Task<> MedievalWarController::OpenVisibilityOnceIn() {
  if (!co_await navigation::WaitUntilIn()) co_return;
  navigation::NavigationArgs args;
  args.forceReenterPanel = true;
  co_await ServiceLocator::Navigator()->Open(kMedievalWarVisibilityPanel, args);
}

void MedievalWarController::ForceReloadAndNavigate() { ReloadAndNavigate().Forget(); }

Task<> MedievalWarController::ReloadAndNavigate() {
  const auto navigator = ServiceLocator::Navigator();
  // A war that the cached status shows in play opens its hill at once, and the hill asks for the
  // server's war of now while home leaves; otherwise the server's word chooses the screen first.
  const bool inPlay = cachedContext && cachedContext->status &&
                      cachedContext->status->warAvailable && EventIsActive();
  // The hill is opened on the server's war of now: mates, rivals and the dragon moved meanwhile.
  InvalidateOnlyStatus();
  // The order above matters: EventIsActive reads the cached status, so inPlay has to be worked out
  // before that status is dropped. The context stays null when inPlay holds, and that branch does
  // not read it.
  Ref<MedievalWarContext> context;
  if (!inPlay) {
    const auto got = co_await Settled(GetContext());
    // A load that failed leaves null, which leads home below and not to a hill with nothing on it.
    context = got ? AsWarContext(got.Value()) : nullptr;
  }
  // Home's button tapped as home comes back, or the war that came while it still does: the
  // navigator would refuse the open and the tap would be lost, so the war opens once home is in.
  if (!co_await navigation::WaitUntilIn()) co_return;
  if (!inPlay && !context) {
    co_await navigator->Open("New Home");
    co_return;
  }
  navigation::NavigationArgs args;
  args.forceReenterPanel = true;
  // The screen of the war out of reach is a way through to the hill, not a place to come back to:
  // Back from the hill it opened would find the war open again and bounce to the hill for good.
  args.dontTrackHistory = navigator->IsOpen(kMedievalWarVisibilityPanel);
  if (inPlay) {
    co_await navigator->Open(kMedievalWarPanel, args);
    // Runs once the hill is open: its own load has by then refilled the status dropped above, or
    // has failed to.
    co_await FollowTheServersWord();
    co_return;
  }
  // Here warAvailable is the server's word for this club, and EventIsActive adds the event's
  // dates. Either one missing shows the visibility screen.
  const bool war = context->status && context->status->warAvailable && EventIsActive();
  co_await navigator->Open(war ? kMedievalWarPanel : kMedievalWarVisibilityPanel, context, args);
}

Task<> MedievalWarController::FollowTheServersWord() {
  const auto navigator = ServiceLocator::Navigator();
  // The hill came in without the server's word: nothing to show, as a tap whose status failed.
  if (!cachedContext || !cachedContext->status) {
    co_await navigator->Open("New Home");
    co_return;
  }
  if (cachedContext->status->warAvailable && EventIsActive()) co_return;
  // The war left play since it was last asked, as a club that joined late has no castle.
  navigation::NavigationArgs args;
  args.forceReenterPanel = true;
  args.dontTrackHistory = true;
  co_await navigator->Open(kMedievalWarVisibilityPanel, cachedContext, args);
}

void MedievalWarController::OpenInfo() {
  const auto config = Config();
  // The fixed address serves when there is no config or when the config names none.
  sdk::Links().Open(config && !config->infoUrlWebSite.empty() ? config->infoUrlWebSite
                                                              : std::string(kInfoUrl));
}

// The tables.

Ref<events::SeasonalityConfig> MedievalWarController::SeasonalityConfig() const {
  const auto seasons = ServiceLocator::SeasonalityController();
  return seasons ? seasons->Config() : nullptr;
}

Ref<data::TableConfig> MedievalWarController::MedievalWarTable() const {
  const auto season = SeasonalityConfig();
  std::string id = season ? season->GetCustomTableIdForEvent(kMedievalWarEventType) : "";
  // The season's table id goes before the config's. The choice is made on the id, before the table
  // is looked up in the player's league.
  if (id.empty()) {
    const auto config = Config();
    id = config ? config->tableId : "";
  }
  return TableFor(id, CurrentLeague());
}

Ref<data::TableConfig> MedievalWarController::MedievalWarTableDragon() const {
  const auto season = SeasonalityConfig();
  if (season && !season->GetCustomDataForEvent(kMedievalWarEventType).empty()) {
    try {
      const auto custom =
          season->GetCustomDetails<SeasonalityCustomDataMedievalWar>(kMedievalWarEventType);
      // Returns only for a table that was found. An id unknown in the player's league, or details
      // that cannot be read, fall through to the config's dragon table.
      if (const auto table = TableFor(custom.tableIdDragon, CurrentLeague())) return table;
    } catch (...) {
      ServiceLocator::Log()->LogException(ErrorPtr::Current());
    }
  }
  const auto config = Config();
  return config ? TableFor(config->tableIdDragon, CurrentLeague()) : nullptr;
}

List<MedievalWarTableBoostConfig> MedievalWarController::MedievalWarTableBoostList() const {
  const auto season = SeasonalityConfig();
  if (season && !season->GetCustomDataForEvent(kMedievalWarEventType).empty()) {
    try {
      // A season with readable custom data decides the list even when it is empty. The config's
      // list serves when there is no such data or reading it throws.
      return season->GetCustomDetails<SeasonalityCustomDataMedievalWar>(kMedievalWarEventType)
          .tableIdsBoost;
    } catch (...) {
      ServiceLocator::Log()->LogException(ErrorPtr::Current());
    }
  }
  const auto config = Config();
  return config ? config->tableIdsBoost : List<MedievalWarTableBoostConfig>();
}

void MedievalWarController::PlayTresk(std::string targetId) { Play(std::move(targetId)).Forget(); }

Task<> MedievalWarController::Play(std::string targetId) {
  // Declared outside the braces because the cover ends with them: it has to be gone before a toast
  // is shown or the room is joined.
  Optional<bool> accepted;
  {
    // Hides nothing but catches taps while the target is asked for.
    const LoadingCover cover(0, LoadingCover::Shows::Nothing);
    const auto answer = co_await Settled(MedievalWarSetTarget(targetId));
    // A call that failed is logged and ends here. A refusal is an answer of false and is told to
    // the player below.
    if (!answer) {
      ServiceLocator::Log()->LogException(answer.Error());
      co_return;
    }
    accepted = answer.Value();
  }
  if (!*accepted) {
    if (targetId == kDragonTarget) {
      // The reload comes before the toast, so that the hill already shows the dragon's new state
      // when the words appear.
      co_await ForceReloadStatusContext();
      Toast("MedievalWar_DragonAttack_FailedToast", "Il drago è già stato sconfitto!");
    } else {
      Toast(kJoinRoomErrorKey, kJoinRoomErrorFallback);
    }
    co_return;
  }
  // The cache may have been dropped while the server was asked, as when the player leaves the
  // club; no room is joined then.
  if (!cachedContext) co_return;
  const auto& status = cachedContext->status;
  MedievalWarTableType type = MedievalWarTableType::NORMAL;
  // The dragon goes before the boost: an attack on it during boost time still gives DRAGON.
  if (status && targetId == kDragonTarget) {
    type = MedievalWarTableType::DRAGON;
  } else if (status && status->boostTime && status->boostTime->IsBoostTime()) {
    type = MedievalWarTableType::BOOSTTIME;
  }
  const std::string typeName(EnumName(type));
  if (const auto refunds = ServiceLocator::UserTableRefundManager()) {
    // Stored before the join starts, so the table's type is in place whatever becomes of the
    // match.
    refunds->SaveMedievalTableType(typeName);
  }
  if (!status) {
    // Without a status there is no cost to read a table from, and null makes Join choose
    // MedievalWarTable.
    JoinRoom(nullptr);
    co_return;
  }
  const auto cost = status->GetTableCost(typeName);
  // If this id finds no table the result is null, and Join falls back in the same way.
  JoinRoom(TableFor(cost.tableId, -1));
}

void MedievalWarController::JoinRoom(Ref<data::TableConfig> tableConfig) {
  Join(std::move(tableConfig)).Forget();
}

Task<> MedievalWarController::Join(Ref<data::TableConfig> tableConfig) {
  const auto table = tableConfig ? tableConfig : MedievalWarTable();
  if (!table) {
    Toast(kJoinRoomErrorKey, kJoinRoomErrorFallback);
    co_return;
  }
  auto args = match::JoinArgsFor(table);
  args.matchMultiplier = data::ChampionshipMatchMultiplier(table->id, false);
  args.inviteData = nullptr;
  args.inviteType = match::InviteType::Outgoing;
  const auto users = ServiceLocator::UserManager();
  args.currentUser = users ? users->CurrentUser() : nullptr;
  args.forceSinglePlayer = users && users->ShouldForceBot();
  navigation::NavigationArgs open;
  open.saveBaseCheckpoint = "EnterGame";
  args.openGamePanelNavigationArgs = open;
  const auto context = MakeRef<match::JoinOperationContext>(args);
  // Not awaited: the spinner opens while the lines below wait for the join through the context
  // that both share.
  ServiceLocator::Navigator()->Open(match::kJoinRoomSpinner, context).Forget();
  const auto joined = co_await Settled(context->Result());
  if (joined) co_return;
  // A cancelled join ends without a word, but one cancelled by a timeout does get the toast. It is
  // tested apart because a timeout can count as a CancelledError too.
  if (joined.Error().Is<CancelledError>() && !joined.Error().Is<CancelledByTimeoutError>()) {
    co_return;
  }
  Toast(kJoinRoomErrorKey, kJoinRoomErrorFallback);
}

void MedievalWarController::AbortCurrentMatchmaking() {
  if (const auto joins = ServiceLocator::JoinRoomController()) joins->AbortCurrent();
}

bool MedievalWarController::IsUserInMyTeam(const std::string& userId) const {
  if (cachedContext && cachedContext->status && cachedContext->status->team &&
      cachedContext->status->team->members.Any(
          [&](const MedievalWarOwnTeamMembersData& member) { return member.userId == userId; })) {
    return true;
  }
  // Being in either list is enough: a mate of the club who is not among the war's members still
  // counts.
  return Shared<clubs::ClubsController>().IsUserInTeam(userId);
}

Promise<Ref<data::TreskUser>> MedievalWarController::GetUserTeam(std::string userId) {
  return ServiceLocator::UserDataManager()->GetUser(userId);
}

void MedievalWarController::UpdateLastWonMatches() {
  // Without a status nothing is stored, so the last known count stays.
  if (cachedContext && cachedContext->status) {
    SetLastWonMatches(cachedContext->status->intermediatePrizes.intermediatePrizesMatchWon);
  }
}

// The preferences.

namespace {

std::string UserKey(std::string_view format, const std::string& userId) {
  return Format(format, userId);
}

void SetIfNotEmpty(const std::string& key, const std::string& value) {
  // An empty id leaves the stored one alone, so a list that happens to be empty does not wipe the
  // mark of what was last seen. Setters that call SetString directly can store an empty text.
  if (!value.empty()) SelectablePrefs::SetString(key, value);
}

}  // namespace

std::string MedievalWarController::LastMatchIdSeen() const {
  return SelectablePrefs::GetString(UserKey("MedievalWarLostLastSeenKey_{0}", UserId()));
}
void MedievalWarController::SetLastMatchIdSeen(const std::string& value) {
  SetIfNotEmpty(UserKey("MedievalWarLostLastSeenKey_{0}", UserId()), value);
}
std::string MedievalWarController::LastWar() const {
  return SelectablePrefs::GetString(UserKey("MedievalWarLastWar_{0}", UserId()));
}
void MedievalWarController::SetLastWar(const std::string&) {
  SelectablePrefs::SetString(UserKey("MedievalWarLastWar_{0}", UserId()), EventId());
}
std::string MedievalWarController::LastTeam() const {
  return SelectablePrefs::GetString(UserKey("MedievalWarUserLastTeam_{0}", UserId()));
}
void MedievalWarController::SetLastTeam(const std::string& value) {
  SelectablePrefs::SetString(UserKey("MedievalWarUserLastTeam_{0}", UserId()), value);
}

int MedievalWarController::GetLastTeamHealth(const std::string& teamId) const {
  const std::string text =
      SelectablePrefs::GetString(UserKey("MedievalWarLastCastleHealth_{0}", UserId()));
  if (text.empty()) return -1;
  // The text is a row of pairs: "a1_80_b2_55_" splits into "a1", "80", "b2", "55" and an empty
  // last piece, so asking for "b2" gives 55. A team id must hold no underscore, or it would be
  // split as well. The answer -1 means not known, which keeps 0 as a real health.
  const auto pieces = Split(text, "_");
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    if (pieces[i] != teamId) continue;
    if (const auto health = TryParseInt(pieces[i + 1])) return static_cast<int>(*health);
  }
  return -1;
}

void MedievalWarController::SetLastHealth(const List<std::string>& teams,
                                          const List<int>& healths) {
  std::string text;
  // The longer list is cut to the shorter: teams "a1" and "b2" with the single health 80 store
  // "a1_80_". The text is replaced as a whole, so pass the castles together; one left out is
  // forgotten.
  for (int i = 0; i < std::min(teams.Count(), healths.Count()); ++i) {
    text += teams[i] + "_" + ToText(healths[i]) + "_";
  }
  SelectablePrefs::SetString(UserKey("MedievalWarLastCastleHealth_{0}", UserId()), text);
}

std::string MedievalWarController::chatLastMessageId() const {
  return SelectablePrefs::GetString(UserKey("medievalWarChatLastMessageId_{0}", UserId()));
}
void MedievalWarController::SetChatLastMessageId(const std::string& value) {
  SetIfNotEmpty(UserKey("medievalWarChatLastMessageId_{0}", UserId()), value);
}
std::string MedievalWarController::logLastMessageId() const {
  return SelectablePrefs::GetString(UserKey("medievalWarLogLastMessageId_{0}", UserId()));
}
void MedievalWarController::SetLogLastMessageId(const std::string& value) {
  SetIfNotEmpty(UserKey("medievalWarLogLastMessageId_{0}", UserId()), value);
}
int MedievalWarController::LastWonMatches() const {
  // The event is part of the key, so a new war begins at -1, not known, without any reset.
  return SelectablePrefs::GetInt(Format("MedievalWar_LastWonMatches_{0}_{1}", UserId(), EventId()),
                                 -1);
}
void MedievalWarController::SetLastWonMatches(int value) {
  SelectablePrefs::SetInt(Format("MedievalWar_LastWonMatches_{0}_{1}", UserId(), EventId()), value);
}
bool MedievalWarController::DragonInfoPopupSeen() const {
  // A missing value reads as -1 and false is stored as 0. Neither is above 0, so both mean unseen.
  return SelectablePrefs::GetInt(UserKey("MedievalWarDragonInfoPopup_{0}", UserId()), -1) > 0;
}
void MedievalWarController::SetDragonInfoPopupSeen(bool value) {
  SelectablePrefs::SetInt(UserKey("MedievalWarDragonInfoPopup_{0}", UserId()), value ? 1 : 0);
}
std::string MedievalWarController::DragonLastHistory() const {
  return SelectablePrefs::GetString(UserKey("MedievalWarDragonLastHistoryEntry_{0}", UserId()));
}
void MedievalWarController::SetDragonLastHistory(const std::string& value) {
  SelectablePrefs::SetString(UserKey("MedievalWarDragonLastHistoryEntry_{0}", UserId()), value);
}
std::string MedievalWarController::DragonLastHistoryOverlayShown() const {
  return SelectablePrefs::GetString(
      UserKey("MedievalWarDragonLastHistoryOverlayShown_{0}", UserId()));
}
void MedievalWarController::SetDragonLastHistoryOverlayShown(const std::string& value) {
  SelectablePrefs::SetString(UserKey("MedievalWarDragonLastHistoryOverlayShown_{0}", UserId()),
                             value);
}
MedievalWarDragonStatus MedievalWarController::LastDragonStatus() const {
  const std::string text =
      SelectablePrefs::GetString(UserKey("MedievalWarDragonLastDragonStatus_{0}", UserId()));
  if (text.empty()) return MedievalWarDragonStatus::idle;
  const auto status = TryParseEnum<MedievalWarDragonStatus>(text);
  // An empty text is the ordinary start and gives idle without a word. A text that is no known
  // name gives idle as well, but leaves a warning.
  if (!status) ServiceLocator::Log()->Warning("MedievalWar - the last dragon status " + text);
  return status.ValueOr(MedievalWarDragonStatus::idle);
}
void MedievalWarController::SetLastDragonStatus(MedievalWarDragonStatus value) {
  // The value is stored by its name, so renaming an enumerator makes values already stored read
  // back as idle.
  SelectablePrefs::SetString(UserKey("MedievalWarDragonLastDragonStatus_{0}", UserId()),
                             EnumName(value));
}

void MedievalWarController::ScheduleDragonLocalNotification() {
  const auto log = ServiceLocator::Log();
  // CompleteContext comes here at the end of each run, successful or not, so this has to bear
  // being called often and with nothing cached. Each reason not to schedule leaves a line in the
  // debug log.
  if (!cachedContext || !cachedContext->status) {
    return log->Debug("MEDIEVAL WAR - Cannot schedule dragon notification : no cached context");
  }
  const auto& status = *cachedContext->status;
  if (!status.warAvailable) {
    return log->Debug("MEDIEVAL WAR - Cannot schedule dragon notification : no war");
  }
  const auto& dragon = status.round.dragon;
  switch (dragon.status) {
    case MedievalWarDragonStatus::attack:
      return log->Debug("MEDIEVAL WAR - Cannot schedule dragon notification : status attack");
    case MedievalWarDragonStatus::ended:
      return log->Debug("MEDIEVAL WAR - Cannot schedule dragon notification : status ended");
    case MedievalWarDragonStatus::idle:
    // Only these two states go on to a reminder, since the dragon's next arrival still lies ahead
    // in them.
    case MedievalWarDragonStatus::cooldown:
      break;
    default:
      return log->Debug("MEDIEVAL WAR - Cannot schedule dragon notification : status incorrect");
  }
  const DateTime when = dragon.NextArrival();
  // The arrival's text doubles as the mark of what was scheduled last: the same text stops below,
  // another one goes on. It follows the current culture, so a change of culture schedules the same
  // arrival again, and RemoveAll then replaces the entry.
  const std::string text = DefaultDateText(when);
  if (BetterPrefs::GetString(kDragonNotificationKey) == text) {
    return log->Debug("MEDIEVAL WAR - Cannot schedule dragon notification: already scheduled");
  }
  if (when < UtcNow()) {
    return log->Debug("MEDIEVAL WAR - Cannot schedule dragon notification : old time");
  }
  auto notification = MakeRef<support::LocalNotificationConfig>();
  notification->notificationID = kDragonNotificationId;
  notification->title = Localization::TextOr("MedievalWar_DragonNotification_Title", "");
  notification->message = Localization::TextOr("MedievalWar_DragonNotification_Message", "");
  notification->data = "panelID=MedievalWarPanel";
  notification->type = "OPEN_APP";
  notification->campaign = "medieval_war";
  // The arrival is compared in UTC above but handed to the reminder in local time.
  notification->SetScheduledTime(when.ToLocalTime());
  auto& extra = support::LocalNotificationsScheduler::extraPersistent();
  // An arrival that has moved replaces its reminder this way; otherwise the player would get one
  // for the old time too.
  extra.RemoveAll([](const Ref<support::LocalNotificationConfig>& entry) {
    return entry->notificationID == kDragonNotificationId;
  });
  extra.Add(notification);
  log->Debug(
      Format("MEDIEVAL WAR - Scheduling local notification {0} with title {1} and message "
             "{2} at time {3}",
             notification->notificationID, notification->title, notification->message,
             notification->scheduledTime));
  // Written last: if something above throws, the arrival is not marked as scheduled and the next
  // load tries again.
  BetterPrefs::SetString(kDragonNotificationKey, text, true);
}

// The actions.

Task<bool> MedievalWarController::Donate() {
  const LoadingCover cover;
  try {
    const auto context = co_await GetTypedContext();
    if (!context) {
      co_await StartDelayedLoading(-1);
      co_return false;
    }
    const auto answer = co_await MedievalWarRepairDonation();
    if (!answer.result) {
      co_await StartDelayedLoading(answer.errorCode);
      co_return false;
    }
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_MedievalwarDonate(
          context->status ? context->status->round.roundId : std::string(),
          analytics::MedievalwarDonate_Reason::repair, answer.userTransaction);
    }
    // Awaited, so that a caller told true finds the war as it stands after the repair.
    co_await ForceReloadStatusContext();
    co_return true;
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
  // This follows the catch and is not inside it because C++ allows no co_await in a handler. The
  // cover stays up meanwhile.
  co_await StartDelayedLoading(-1);
  co_return false;
}

Promise<> MedievalWarController::StartDelayedLoading(int errorCode) {
  return Promise<>(DelayedLoading(errorCode));
}

Task<> MedievalWarController::DelayedLoading(int errorCode) {
  // The cover stays through the wait, so that nothing can be tapped in between.
  const LoadingCover cover;
  const auto config = Config();
  co_await Delay(TimeSpan::FromSeconds(config ? config->donationFailedDelaySeconds : 1.5));
  // Lifted by hand so that the toast does not come up under the cover, which would otherwise last
  // to the end of the coroutine.
  cover.Lift();
  DonationError(errorCode, true);
}

Promise<bool> MedievalWarController::DragonDonate() { return Promise<bool>(FeedDragon()); }

Task<bool> MedievalWarController::FeedDragon() {
  const LoadingCover cover;
  try {
    const auto context = co_await GetTypedContext();
    if (!context) {
      cover.Lift();
      ConnectionError();
      co_return false;
    }
    const auto answer = co_await MedievalWarDragonFeed();
    if (answer.result) {
      if (const auto analytics = ServiceLocator::Analytics()) {
        analytics->SendEvent_MedievalwarDonate(
            context->status ? context->status->round.roundId : std::string(),
            analytics::MedievalwarDonate_Reason::bribe, answer.userTransaction);
      }
    } else {
      DonationError(answer.errorCode, false);
    }
    // Asked after a refusal too, since a refusal can mean that the war has moved on, as when mates
    // have completed the donation. It is not awaited, so the caller gets its answer without
    // waiting for the status.
    ForceReloadStatusContext().Forget();
    co_return answer.result;
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    cover.Lift();
    ConnectionError();
  }
  co_return false;
}

Promise<bool> MedievalWarController::MakeDragonChoice(MedievalWarDragonChoice choice) {
  return Promise<bool>(Choose(choice));
}

Task<bool> MedievalWarController::Choose(MedievalWarDragonChoice choice) {
  const LoadingCover cover;
  try {
    const auto context = co_await GetTypedContext();
    if (!context) {
      ServiceLocator::Log()->LogException(
          ErrorPtr(InvalidOperationError("MedievalWar - MakeDragonChoice -  No Context")));
      co_return false;
    }
    const auto answer = co_await MedievalWarDragonChoose(choice);
    if (!answer.result) {
      if (answer.errorCode == 5) {
        Toast("MedievalWar_DragonChoiceToast_AlreadyChosen",
              "Qualcuno ha già effettutato la scelta");
      } else if (answer.errorCode == 2) {
        Toast("MedievalWar_DragonChoiceToast_NoValidChoice", "L'opzione scelta non è valida");
      } else {
        ConnectionError();
      }
      co_return false;
    }
    const auto analytics = ServiceLocator::Analytics();
    const std::string roundId = context->status ? context->status->round.roundId : std::string();
    // A choice to feed is reported as bribe, the same word that FeedDragon uses for its donation.
    if (analytics && choice == MedievalWarDragonChoice::feed) {
      analytics->SendEvent_MedievalwarDragonChoice(
          roundId, analytics::MedievalwarDragonchoice_Choice::bribe);
    } else if (analytics && choice == MedievalWarDragonChoice::attack) {
      analytics->SendEvent_MedievalwarDragonChoice(
          roundId, analytics::MedievalwarDragonchoice_Choice::attack);
    }
    // A choice to feed leaves the cached status as it is; FeedDragon reloads it after the feeding
    // itself.
    if (choice == MedievalWarDragonChoice::attack) co_await ForceReloadStatusContext();
    co_return true;
  } catch (...) {
    // Errors reach the caller here, unlike in Donate and FeedDragon, which log them and answer
    // false.
    LogAndRethrow();
  }
}

Promise<bool> MedievalWarController::DragonSetTarget(std::string targetId) {
  return Promise<bool>(SetDragonTarget(std::move(targetId)));
}

Task<bool> MedievalWarController::SetDragonTarget(std::string targetId) {
  const LoadingCover cover;
  try {
    const auto context = co_await GetTypedContext();
    if (!context) {
      ServiceLocator::Log()->LogException(
          ErrorPtr(InvalidOperationError("MedievalWar - DragonSetTarget -  No Context")));
      co_return false;
    }
    const auto answer = co_await MedievalWarDragonSetTarget(std::move(targetId));
    if (!answer.result) {
      ConnectionError();
      co_return false;
    }
    // The answer brings the whole status, so no further request is needed. If the cache was
    // dropped during the wait, nothing is written and TriggerUpdatedContext raises nothing.
    if (cachedContext) cachedContext->status = answer.status;
    TriggerUpdatedContext();
    co_return true;
  } catch (...) {
    LogAndRethrow();
  }
}

Promise<> MedievalWarController::PurchaseBombPack(std::string shortcode) {
  // A second pack bought before the first has come would pass the limit's check on the balance
  // from before both.
  if (bombPackOnItsWay_) {
    // The refusal is a rejected promise and not a throw, so a caller handles it in the same place
    // as a purchase that fails later.
    return Promise<>::Rejected(store::PurchaseFailedError("A pack of bombs is on its way"));
  }
  return Promise<>(BuyBombPack(std::move(shortcode)));
}

Task<> MedievalWarController::BuyBombPack(std::string shortcode) {
  bombPackOnItsWay_ = true;
  // Clears the flag on success and on a throw alike, so a failed purchase does not block the next
  // one.
  const ScopeGuard arrived([this] { bombPackOnItsWay_ = false; });
  // The purchase entry leaves the cover up when it refuses a code before buying: lift it here.
  const LoadingCover cover;
  const auto rewards =
      co_await Shared<store::ProductOrVirtualGoodPurchaserSO>().PurchaseAsync(shortcode, true, "");
  const auto config = Config();
  const std::string currency = config ? config->virtualGoodCurrency : "warbomb";
  // The purchase names its rewards by their inventory ids, "currency.warbomb".
  const auto* bombs = rewards.Find("currency." + currency);
  // Both spellings are tried, "currency.warbomb" and then "warbomb". With neither,
  // lastBombPurchased becomes 0 and does not keep the figure of the purchase before.
  if (!bombs) bombs = rewards.Find(currency);
  lastBombPurchased = bombs ? static_cast<int>(*bombs) : 0;
}

Promise<PrizeList> MedievalWarController::RedeemChest() {
  return Promise<PrizeList>(RedeemTheChest());
}

Task<PrizeList> MedievalWarController::RedeemTheChest() {
  // Kept outside the try because the recovery has to await a reload, which a catch block cannot
  // do.
  ErrorPtr failure;
  try {
    const auto context = co_await GetTypedContext();
    if (!context) throw InvalidOperationError("no context");
    const auto answer = co_await MedievalWar_RewardRedeem();
    // Thrown so that a refusal takes the same way as a lost answer: reload, look whether the chest
    // was paid, and only then fail.
    if (!answer.Redeemed) throw InvalidOperationError("not redeemed");
    if (const auto analytics = ServiceLocator::Analytics()) {
      // Stays 0 when the status or the club's entry in the round is missing. A club of rank 2 is
      // reported as "medievalwar_final_chest_2".
      int rank = 0;
      if (context->status) {
        if (const auto own = context->status->round.GetTeamData(CurrentClubId())) rank = own->rank;
      }
      analytics->SendEvent_PrizeRedeem(Format("medievalwar_final_chest_{0}", rank), "medievalwar",
                                       answer.userTransaction,
                                       analytics::FeatureCtxType::medieval_war);
    }
    // Should this reload throw after the chest was paid, the catch takes over and the fallback
    // below can still show the prizes.
    co_await ForceReloadStatusContext();
    co_return data::ReadPrizes(answer.Data);
  } catch (...) {
    failure = ErrorPtr::Current();
  }
  // Refused, or paid with an answer that did not come: the war is asked again before the chest
  // hears of the failure, so that it knows whether it stands opened, and the war's end too.
  co_await Settled(ForceReloadStatusContext());
  // Paid all the same: the chest shows the prizes of the club's rank, which the server paid, as
  // one opened now.
  if (Redeemed()) {
    // Redeemed has just checked the cache and its status, and nothing is awaited in between, so
    // both can be dereferenced here.
    const MedievalWarStatus& status = *cachedContext->status;
    if (const auto own = status.round.GetTeamData(CurrentClubId())) {
      for (const auto& rank : status.prizes) {
        if (rank.rank != own->rank) continue;
        // A rank with an empty prize list is passed over. If nothing else matches, the first
        // failure is thrown after all.
        if (auto prizes = rank.Prizes(); !prizes.IsEmpty()) co_return prizes;
      }
    }
  }
  ServiceLocator::Log()->LogException(failure);
  failure.Throw();
}

bool MedievalWarController::Redeemed() const {
  // Reads the cache without asking the server. False also covers a missing status or player, so
  // whoever needs to be sure reloads first, as RedeemTheChest does.
  return cachedContext && cachedContext->status && cachedContext->status->player &&
         cachedContext->status->player->redeemed;
}

namespace {

/// Lends the controller to the chest panel, which keeps what redeems it.
class MedievalWarChest : public RefCounted, public store::IChestRedeemable {
 public:
  Promise<PrizeList> RedeemChest() override {
    return Shared<MedievalWarController>().RedeemChest();
  }
  bool Redeemed() const override { return Shared<MedievalWarController>().Redeemed(); }
};

}  // namespace

void MedievalWarController::RedeemPrize() {
  const bool redeemed = Redeemed();
  // A missing prefab and a chest already opened end the same way, in the log; the flag in the
  // message tells which it was.
  if (!medievalWarChestPrefab || redeemed) {
    ServiceLocator::Log()->Error(Format("NO CHEST! Redeemed: {0}", redeemed));
    return;
  }
  ServiceLocator::Navigator()
      ->Open("ChestRedeemPanel",
             MakeRef<store::ChestPanelContext>(medievalWarChestPrefab, MakeRef<MedievalWarChest>()))
      .Forget();
}

Promise<PrizeList> MedievalWarController::RedeemIntermediatePrizeFree(int minVictories) {
  return Promise<PrizeList>(RedeemRung(minVictories, false));
}

Promise<PrizeList> MedievalWarController::RedeemIntermediatePrizeIAP(int minVictories) {
  return Promise<PrizeList>(RedeemRung(minVictories, true));
}

// Gathers the war's own requests, names and purchasables for the shared ladder functions, which
// RedeemRung, ResetLadder and BuyPaidTrack call. It is built afresh for each act, so the
// purchasables come from the config of that moment. The functions in it capture this controller,
// which therefore has to outlive the act.
WarLadder MedievalWarController::Ladder() {
  const auto config = Config();
  return {.load =
              [this] {
                return GetTypedContext().Then(
                    this,
                    [](const Ref<MedievalWarContext>& context) -> Optional<IntermediatePrizes> {
                      // No context gives no value, while a context without a status gives an empty
                      // ladder: the receiver can tell the two apart.
                      if (!context) return {};
                      return context->status ? context->status->intermediatePrizes
                                             : IntermediatePrizes();
                    });
              },
          .redeem =
              [](int minVictories, bool iap) {
                return iap ? MedievalWar_RewardRedeem_IntermediatePrizeIAP(minVictories)
                           : MedievalWar_RewardRedeem_IntermediatePrizeFree(minVictories);
              },
          .reload = [this] { return Promise<>(ForceReloadStatusContext()); },
          .restart =
              [this] {
                // The answer carries the war's new status, as the paid track's answer does, so
                // ReplaceStatus shows it without another request.
                return MedievalWarIntermediatePrizesReset().Then(
                    this, [this](const MedievalWar_IntermediatePrizesResetResponse& answer) {
                      ReplaceStatus(answer.status);
                    });
              },
          .unlockPaidTrack =
              [this] {
                return MedievalWarIntermediatePrizesIAPPurchase().Then(
                    this, [this](const MedievalWar_IntermediatePrizesIAPPurchaseResponse& answer) {
                      ReplaceStatus(answer.status);
                    });
              },
          .restartPurchasable = config ? config->intermediatePrizeReset : std::string(),
          .restartItem = kLadderResetItem,
          .paidTrackPurchasable = config ? config->intermediatePrizeIAP : std::string(),
          .paidTrackItem = kPaidTrackItem,
          .freePrizeId = "medievalwar_prize_free_",
          .paidPrizeId = "medievalwar_prize_iap_",
          .prizeType = "medievalwar",
          .feature = analytics::FeatureCtxType::medieval_war};
}

Task<PrizeList> MedievalWarController::RedeemRung(int minVictories, bool iap) {
  co_return co_await RedeemLadderRung(Ladder(), minVictories, iap);
}

Promise<> MedievalWarController::ResetIntermediatePrizes() { return Promise<>(ResetLadder()); }

Task<> MedievalWarController::ResetLadder() { co_await RestartLadder(Ladder()); }

Promise<> MedievalWarController::PurchaseIntermediatePrizeIap() {
  return Promise<>(BuyPaidTrack());
}

Task<> MedievalWarController::BuyPaidTrack() {
  // Without a round of the club there is no ladder to open: the server would refuse the track
  // after the store had taken the purchase. After the end, one without a paid prize reached would
  // open nothing.
  const auto context = co_await GetTypedContext();
  // Refuses only on a known status that sells no track. The check has to come before the ladder's
  // purchase, since the player could not use what was bought.
  if (context && context->status && !context->status->SellsPaidTrack()) {
    ServiceLocator::Log()->Warning("[MedievalWar] The paid track has no prize to open");
    throw InvalidOperationError("No war");
  }
  co_await UnlockLadderPaidTrack(Ladder());
}

// The war chat and the log.

Task<> MedievalWarController::RegisterToChat(Ref<MedievalWarContext> ctx) {
  if (!ctx || !ctx->status) co_return;
  const std::string chatId = ctx->status->round.chatId;
  // CompleteContext calls this on each load that succeeds so far, so being in the right room
  // already has to cost nothing. A new round's id differs and goes on.
  if (chatId.empty() || (chatRegistered && chatId == currentChatId)) co_return;
  if (!Services::CanGet(typeid(chat::IKorvexChat))) co_return;
  const auto chat = Services::Get<chat::IKorvexChat>();
  // A new round, or a new club, has a room of its own: the old one is left.
  if (chatRegistered && !currentChatId.empty()) {
    // A room that cannot be left is logged and does not keep the player out of the new one.
    const auto left = co_await Settled(chat->LeaveRoomChat(currentChatId));
    if (!left) ServiceLocator::Log()->LogException(left.Error());
  }
  const auto joined = co_await Settled(chat->JoinRoomChat(chatId, false, false));
  // The join can fail by a throw or by an answer of false. Both clear the registration, so the
  // next load of the context tries again.
  if (!joined || !joined.Value()) {
    if (!joined) ServiceLocator::Log()->LogException(joined.Error());
    chatRegistered = false;
    currentChatId.clear();
    co_return;
  }
  // The earlier subscription goes first, so that a change of rooms leaves one listener and a
  // message is not handled twice.
  roomMessages_.Cancel();
  roomMessages_ =
      chat->RoomNewMessage.Subscribe(this, &MedievalWarController::TeamChatMessageReceived);
  chatRegistered = true;
  // Set once the join has succeeded. CompleteContext compares it with the round's room to notice
  // that the round has changed.
  currentChatId = chatId;
}

void MedievalWarController::UnregisterFromChat() {
  roomMessages_.Cancel();
  // Listening stops and the room is forgotten, but the chat is not told to leave it. With the flag
  // down, the next load joins the round's room again.
  chatRegistered = false;
  currentChatId.clear();
}

void MedievalWarController::TeamChatMessageReceived(const std::string& chatId,
                                                    const chat::ChatMessage& msg) {
  // Without a context there is no list to add to; the first page is loaded together with the next
  // context.
  if (!cachedContext) return;
  try {
    ReceiveMessage(chatId, MakeRef<clubs::TeamChatMessage>(msg)).Forget();
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
}

Task<> MedievalWarController::ReceiveMessage(std::string chatId,
                                             Ref<clubs::TeamChatMessage> message) {
  // A message that comes while the status is dropped waits for the status, and keeps the list.
  const auto context = co_await GetTypedContext();
  // Checked after the wait, as the round may have changed in the meantime; a message of another
  // room is dropped.
  if (!context || !context->status || chatId != context->status->round.chatId) co_return;
  if (!context->messageData) context->messageData = MedievalWarMessagesData{};
  auto& messages = context->messageData->messages;
  if (messages.Any(
          [&](const Ref<clubs::TeamChatMessage>& held) { return held->id == message->id; })) {
    co_return;
  }
  // The list runs from newest to oldest: new messages go in at 0, LoadOlderChat adds its pages at
  // the end, and HasNewMessages relies on the first being the newest.
  messages.Insert(0, message);
  OnNewMessageReceived.RaiseGuarded();
}

void MedievalWarController::GetMoreChat() { LoadOlderChat().Forget(); }

Task<> MedievalWarController::LoadOlderChat() {
  if (!HasMoreMessages) {
    // Raised although nothing was asked, so that a list waiting for older messages learns that
    // there are none.
    OnOlderMessagesLoaded.RaiseGuarded(false);
    co_return;
  }
  std::string cursor;
  std::string chatId;
  if (cachedContext) {
    if (cachedContext->messageData) cursor = cachedContext->messageData->nextCursor;
    if (cachedContext->status) chatId = cachedContext->status->round.chatId;
  }
  if (chatId.empty()) co_return;
  const LoadingCover cover;
  const auto config = Config();
  const int limit = config ? config->chatMessageLimit : 20;
  const auto page = co_await Settled(MedievalWarGetChat(chatId, cursor, limit, 0));
  if (page) {
    HasMoreMessages = page.Value().messages.Count() >= limit;
    // Looked at again after the wait, as the context may have been dropped while the page was on
    // its way.
    if (cachedContext) {
      if (!cachedContext->messageData) cachedContext->messageData = MedievalWarMessagesData{};
      auto& data = *cachedContext->messageData;
      if (!data.messages.IsEmpty()) data.messages.Last()->CellSize = -1;
      data.messages.AddRange(page.Value().messages);
      // The cursor moves on only with a page that came, so a failed request is repeated from the
      // same place.
      data.nextCursor = page.Value().nextCursor;
    }
  } else {
    ServiceLocator::Log()->LogException(page.Error());
  }
  // Raised after a failure too. HasMoreMessages is then unchanged, which lets the player try
  // again.
  OnOlderMessagesLoaded.RaiseGuarded(HasMoreMessages);
}

void MedievalWarController::SendChatMessage(std::string text, Optional<int> chat) {
  const std::string chatId =
      cachedContext && cachedContext->status ? cachedContext->status->round.chatId : std::string();
  if (chatId.empty()) return;
  if (chat) {
    // An emoji goes before the text, which is ignored when both are given. It travels as text:
    // number 7 is sent as "%%7%%".
    Send(chatId, Format(kEmojiFormat, *chat), chat).Forget();
    return;
  }
  const std::string trimmed = Trim(text);
  // A line of blanks is not sent. Nor is typed text that begins with the special tag, since it
  // would read as a special message and not as the player's words.
  if (trimmed.empty() || trimmed.starts_with(clubs::TeamChatMessage::SPECIAL_MESSAGE_TAG)) return;
  Send(chatId, trimmed, {}).Forget();
}

Task<> MedievalWarController::Send(std::string chatId, std::string content, Optional<int> emoji) {
  const auto sent = co_await Settled(MedievalWarSendChat(std::move(chatId), std::move(content)));
  if (!sent) {
    ServiceLocator::Log()->LogException(sent.Error());
    co_return;
  }
  // Reached only after the message was sent, so a failed emoji is not counted.
  if (emoji) {
    if (const auto analytics = ServiceLocator::Analytics())
      analytics->SendEvent_ProvocationSendemoji(ToText(*emoji));
  }
}

bool MedievalWarController::HasNewMessages(const std::string& lastMessageId) const {
  if (!cachedContext || !cachedContext->messageData ||
      cachedContext->messageData->messages.IsEmpty()) {
    return false;
  }
  // Any difference from the newest id counts as new, so an empty stored id, before anything was
  // read, marks the chat as unread.
  return cachedContext->messageData->messages.First()->id != lastMessageId;
}

bool MedievalWarController::HasNewLogMessages(const std::string& lastMessageId) const {
  if (!cachedContext || !cachedContext->status || !cachedContext->status->player) return false;
  // A round without entries has nothing to read, though the last entry seen was an earlier
  // round's: the empty id is never stored, so it would stay marked until the first entry.
  const std::string& newest = cachedContext->status->player->lastMessageId;
  return !newest.empty() && newest != lastMessageId;
}

void MedievalWarControllerProxy::NavigateToPanel() {
  // The controller is looked up at the call and not held, so the proxy can be created before it.
  ServiceLocator::MedievalWarController()->NavigateToPanel();
}

}  // namespace tresk::club_wars
