/*
 * Chooses which hinted buttons get a bubble, which a marker and which nothing, and keeps what the
 * player has seen and used in the preferences. Stored entries are loaded first; the open-app pass
 * then adds built-in and catalogue hints, and the start routine, which waits for that, adds the
 * special event, saves and runs the first display pass. Entries live in two maps, one keyed by
 * enum type and one by string, which a display pass merges by priority. Bubbles shown in a run are
 * only noted at first, and become seen for good when the app pauses or quits.
 */
#include "ftue/hints/hint_balloon_manager.h"

#include "app/app_initializer.h"
#include "data/config/records/analytics_config.h"
#include "data/config/records/locked_feature_config.h"
#include "data/config/records/minigame_configs.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "foundation/values/condition.h"
#include "foundation/values/version_helper.h"
#include "ftue/hints/hint_balloon.h"
#include "platform/base/text.h"
#include "platform/engine/application/application.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/scene/registry.h"
#include "social/moderation/ban_hammer_controller.h"

namespace tresk::ftue {
namespace {

using Type = HintBalloonManager::Type;

// The list under this key names the stored hints, joined by semicolons, and each hint has its JSON
// under a key of its own. With `Piggy` in the list, its entry is at `NewHintsPref_Piggy`. The
// dynamic pair below works the same way with string keys.
constexpr char kKeys[] = "NewHintsPrefsKeys";
constexpr char kEntry[] = "NewHintsPref_{0}";
constexpr char kOldList[] = "HintListKey";
constexpr char kDynamicKeys[] = "DynamicHintsPrefsKey";
constexpr char kDynamicEntry[] = "DynamicHintsPref_{0}";
// Stands for no limit by join version: the feature check in `Eligible` wants a player who joined
// before the hint's version, and every join version below 99 passes.
constexpr char kLatestFeatureVersion[] = "99";

// Saving an empty map writes an empty list; dropping empty parts keeps that from being read back
// as one hint without a name.
List<std::string> SplitKeys(std::string_view key) {
  return Split(SelectablePrefs::GetString(key), ";").Where([](const auto& part) {
    return !part.empty();
  });
}

/// A date that does not parse counts as none given, so that the hint still shows for a while.
Optional<DateTime> ParseCatalogueDate(const std::string& text) {
  if (text.empty()) return {};
  const auto date = DateTime::TryParse(text, DateStyle::RoundtripKind);
  if (!date) {
    ServiceLocator::Log()->Error("[HintBalloonManager] endDate {0} cannot be read", text);
  }
  return date;
}

}  // namespace

// Until this is set `RaiseEvents` does nothing, so balloons enabled early stay closed until the
// start routine runs a pass for them.
const Static<bool> HintBalloonManager::initialized;
const Static<bool> HintBalloonManager::newTableChecked;
const Static<bool> HintBalloonManager::sessionOpenedMyProfile;

// These names are the keys of the stored JSON, `blokedBy` included: renaming one loses that value
// for existing players. `showCondition` is not stored, so a loaded entry has none until the
// catalogue is injected again.
void HintBalloonManager::Data::Fields(Archive& field) {
  field("id", id);
  field("type", type);
  field("blokedBy", blokedBy);
  field("priority", priority);
  field("seenBalloon", seenBalloon);
  field("opened", opened);
  field("isNews", isNews);
  field("ignoreSeenBalloon", ignoreSeenBalloon);
  field("endDate", endDate);
  field("featureVersion", featureVersion);
  field("newType", newType);
}

// No date means the hint never ends, while a stored date that cannot be read counts as long past
// and hides the hint.
DateTime HintBalloonManager::Data::EndDate() const {
  if (endDate.empty()) return DateTime::MaxValue();
  return DateTime::TryParse(endDate, DateStyle::RoundtripKind).ValueOr(DateTime::MinValue());
}

// Written as UTC in the round-trip format, which `EndDate` reads back with the matching parse
// style.
void HintBalloonManager::Data::SetEndDate(DateTime date) {
  endDate = date.ToUniversalTime().ToString("O");
}

// Loading and saving.

void HintBalloonManager::Inject(Container& container) {
  initializer_ = container.TryResolve<app::AppInitializer>();
}

void HintBalloonManager::Awake() { LoadEntries(); }

// Reads the current layout when its key list exists, and otherwise the older single JSON object.
// In the current layout a damaged entry is logged and skipped alone; in the older one it ends the
// loop, and the entries before it are kept. Names that are no longer in the enum are dropped.
void HintBalloonManager::LoadEntries() {
  const auto log = ServiceLocator::Log();
  dataDict.Clear();
  if (SelectablePrefs::HasKey(kKeys)) {
    log->Verbose("[HintBalloonManager] Load hints: {0}", SelectablePrefs::GetString(kKeys));
    for (const std::string& part : SplitKeys(kKeys)) {
      const std::string text = SelectablePrefs::GetString(Format(kEntry, part));
      const auto type = TryParseEnum<Type>(part);
      if (text.empty() || !type) continue;
      try {
        dataDict.Set(*type, FromJson<Data>(text));
      } catch (const Error& error) {
        log->Error("[HintBalloonManager] {0}: {1}", part, error.Message());
      }
    }
    // The old list goes only once the new key list is found, that is, on a load after a save in
    // the new layout. Until then it remains the only copy of the player's hints.
    SelectablePrefs::DeleteKey(kOldList);
  } else if (SelectablePrefs::HasKey(kOldList)) {
    try {
      const Json old = Json::Parse(SelectablePrefs::GetString(kOldList));
      for (const auto& [name, entry] : old.Members()) {
        if (const auto type = TryParseEnum<Type>(std::string_view(name))) {
          dataDict.Set(*type, FromJson<Data>(entry.ToString()));
        }
      }
    } catch (const Error& error) {
      log->Error("[HintBalloonManager] {0}", error.Message());
    }
  }

  dynamicDataDict.Clear();
  if (!SelectablePrefs::HasKey(kDynamicKeys)) return;
  const List<std::string> parts = SplitKeys(kDynamicKeys);
  log->Verbose("[HintBalloonManager] Loading dynamic hints n:{0}", parts.Count());
  for (const std::string& part : parts) {
    const std::string key = Format(kDynamicEntry, part);
    const std::string text = SelectablePrefs::GetString(key);
    log->Verbose("[HintBalloonManager] pKey {0} h {1}", key, text);
    if (text.empty()) continue;
    log->Verbose("[HintBalloonManager] Founded dynamic hint with format {0} saving to key {1}",
                 text, part);
    try {
      dynamicDataDict.Set(part, FromJson<Data>(text));
    } catch (const Error& error) {
      log->Error("[HintBalloonManager] {0}: {1}", part, error.Message());
    }
  }
}

// Replaces what is stored with the contents of both maps. The entries named by the stored list are
// deleted before that list is overwritten, since afterwards nothing would tell which keys to
// clear. With `Piggy;Tombola` stored and only Piggy in the map, both entries are deleted, the list
// becomes `Piggy`, and one entry is written again.
void HintBalloonManager::SaveAll() {
  const auto log = ServiceLocator::Log();
  for (const std::string& part : SplitKeys(kKeys)) SelectablePrefs::DeleteKey(Format(kEntry, part));
  List<std::string> names;
  for (const auto& [type, entry] : dataDict) names.Add(std::string(EnumName(type)));
  const std::string keys = Join(";", names);
  log->Verbose("[HintBalloonManager] Save Hints: {0}", keys);
  SelectablePrefs::SetString(kKeys, keys);
  for (const auto& [type, entry] : dataDict) {
    SelectablePrefs::SetString(Format(kEntry, EnumName(type)), ToJson(entry));
  }

  for (const std::string& part : SplitKeys(kDynamicKeys)) {
    SelectablePrefs::DeleteKey(Format(kDynamicEntry, part));
  }
  // A dynamic key must not contain a semicolon, or the next load would split it into two names
  // that have no entry.
  const std::string dynamicKeys = Join(";", dynamicDataDict.Keys());
  log->Verbose("[HintBalloonManager] Save dynamic key list {0}", dynamicKeys);
  SelectablePrefs::SetString(kDynamicKeys, dynamicKeys);
  for (const auto& [key, entry] : dynamicDataDict) {
    const std::string json = ToJson(entry);
    log->Verbose("[HintBalloonManager] Save data: {0}", json);
    SelectablePrefs::SetString(Format(kDynamicEntry, key), json);
  }
  // The store writes its changes after the frame, off the main thread: a write here would hold up
  // the frame of the tap that opened the feature. Pausing and quitting write at once.
}

// The open-app pass.

DateTime HintBalloonManager::JoinDate() const {
  // Gives the end of the newcomer's hint period, not the day of joining: with `maxDays` at 7, a
  // player who joined on the 1st gets the 8th. Without a user it counts from now.
  const auto user = data::CurrentUser();
  return (user ? user->JoinDate() : DateTime::UtcNow()).AddDays(maxDays);
}

DateTime HintBalloonManager::NowPlusMaxDays() const {
  return ServiceLocator::NowProvider()->UtcNow().AddDays(maxDays);
}

// The flag goes up even when the pass threw: the start routine waits for it, and would otherwise
// never show the hints that did load.
void HintBalloonManager::OnOpenAppDone() {
  try {
    OpenAppPass();
  } catch (const std::exception&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
  *newTableChecked = true;
}

// A new id under the same type makes it a new hint: the stored entry goes with its seen and opened
// flags, so its replacement can show to players who used the old one.
void HintBalloonManager::ResetChangedId(OrderedMap<Type, Data>& entries, Type type,
                                        const std::string& id) {
  const Data* stored = entries.Find(type);
  if (!stored || stored->id == id) return;
  SelectablePrefs::DeleteKey(stored->id);
  entries.Remove(type);
}

void HintBalloonManager::AddBuiltIn(Type type, std::string id, float priority, DateTime end,
                                    bool isNews, std::string featureVersion, Type blockedBy) {
  ResetChangedId(dataDict, type, id);
  // A stored entry with the same id is left as it is. A new priority, end date or version given in
  // code therefore reaches players who have the hint only together with a new id.
  if (dataDict.Contains(type)) return;
  Data entry{.id = std::move(id),
             .type = type,
             .blokedBy = blockedBy,
             .priority = priority,
             .isNews = isNews,
             .featureVersion = std::move(featureVersion)};
  // No end is stored as an empty date, which `EndDate` turns back into the maximum.
  if (end != DateTime::MaxValue()) entry.SetEndDate(end);
  dataDict.Set(type, std::move(entry));
}

void HintBalloonManager::OpenAppPass() {
  const auto& p = priorities;
  const DateTime joined = JoinDate();
  const DateTime now = NowPlusMaxDays();
  // The profile hints are added only when nothing at all was loaded, so this must come before the
  // other additions fill the map. They form a chain: another player's profile has to be opened
  // before the hint for one's own can show, and that one before the friend list's.
  if (dataDict.IsEmpty()) {
    AddBuiltIn(Type::T_OtherUserProfile, "T_OtherUserProfile", p.t_OtherUserProfile, joined, false,
               kLatestFeatureVersion);
    AddBuiltIn(Type::T_MyProfile, "T_MyProfile", p.t_MyProfile, joined, false,
               kLatestFeatureVersion, Type::T_OtherUserProfile);
    AddBuiltIn(Type::T_FriendList, "T_FriendList", p.t_FriendList, joined, false,
               kLatestFeatureVersion, Type::T_MyProfile);
  }
  // Messages waits for the friend list's hint to be opened, and is added only where that hint
  // exists: `Eligible` treats a missing blocker as still blocking.
  if (const Data* friends = dataDict.Find(Type::T_FriendList);
      friends && !dataDict.Contains(Type::Messages)) {
    const bool seen = !friends->seenBalloon;
    AddBuiltIn(Type::Messages, "HintId_Messages", p.messages, DateTime::MaxValue(), false, "6.10",
               Type::T_FriendList);
    dataDict.At(Type::Messages).seenBalloon = seen;
  }
  AddBuiltIn(Type::FreeCoins, "HintId_Safe_Offer", p.freeCoins, joined, false, "6.7");
  AddBuiltIn(Type::GameTicket, "HintId_Tickets_New", p.gameTicket, joined, false, "6.10");
  const auto config = data::RemoteConfig();
  // Comes after the addition so that it also removes an entry stored by an earlier run, once the
  // config grants no tickets for matches. Without a config the hint stays.
  if (const auto tickets = config ? config->SyncTicketConfig() : nullptr;
      tickets && tickets->matchesForGameTicket < 1) {
    dataDict.Remove(Type::GameTicket);
  }
  AddLeagueHints();
  AddBuiltIn(Type::Piggy, "HindId_Piggy", p.piggy, joined, false, "6.15");
  AddBuiltIn(Type::DailyMissions, "HintId_DailyMissions", p.dailyMissions, joined, false, "6.18");
  // From here the period starts at the pass that first adds the hint, not at joining, so long-time
  // players get it too. Being news, the hint also shows only in the app version given here.
  AddBuiltIn(Type::DailyMissionGame, "HintId_DailyMissionGame", p.dailyMissionGame, now, true,
             "6.20");
  AddBuiltIn(Type::SuperMission, "HintId_SuperMission", p.superMisssion, now, true, "6.23");
  AddBuiltIn(Type::Tombola, "HintId_Tombola", p.tombola, now, true, "6.26.7");
  // It has no end date, but as news it still stops showing once the app's version is no longer
  // 6.35.
  AddBuiltIn(Type::Trains, "HintId_Trains", p.train, DateTime::MaxValue(), true, "6.35");
  const auto log = ServiceLocator::Log();
  log->Debug("[HintBalloonManager] Adding team hint with id {0} key {1}", "HintId_Teams",
             dataDict.Contains(Type::Teams));
  // Read before the reset, so that the log can tell a removed entry from one that was never there.
  const bool hadTeams = dataDict.Contains(Type::Teams);
  ResetChangedId(dataDict, Type::Teams, "HintId_Teams");
  if (hadTeams && !dataDict.Contains(Type::Teams))
    log->Debug("[HintBalloonManager] Removed {0}", "HintId_Teams");
  if (!dataDict.Contains(Type::Teams)) {
    AddBuiltIn(Type::Teams, "HintId_Teams", p.teams, now, true, "6.32");
    log->Debug("[HintBalloonManager] Added {0}", "HintId_Teams");
  }
  InjectCatalogueEntries();
}

void HintBalloonManager::AddLeagueHints() {
  const auto user = data::CurrentUser();
  const auto config = data::RemoteConfig();
  const auto lock = config ? config->SyncLockedFeatureConfig("leagues") : nullptr;
  if (!user || !lock) return;
  const DateTime joined = JoinDate();
  // A player who joined before the leagues were locked has them from the start.
  const bool lockedForPlayer = user->CompareJoinVersion(lock->version) >= 0;
  // Nothing is added below the unlock level, so the hint's first chance is an open-app pass after
  // the player has reached it.
  if (lockedForPlayer && user->Level() < lock->level) return;
  // `Eligible` wants a join version below this one: 99 lets in players for whom the leagues were
  // locked, and 6.11 only those who joined before that version.
  const std::string version = lockedForPlayer ? kLatestFeatureVersion : "6.11";
  AddBuiltIn(Type::Leagues, "HintId_Leagues", priorities.leagues, joined, false, version);
  AddBuiltIn(Type::LeagueChampions, "HintId_LeagueChampions", priorities.leagueChampions, joined,
             false, version);
}

void HintBalloonManager::InjectCatalogueEntries() {
  if (!hintBaloonData) return;
  const auto log = ServiceLocator::Log();
  for (const auto& entry : hintBaloonData->dynamicBaloons) {
    log->Verbose(
        "[HintBalloonManager] Adding dynamic baloon from data. type: {0} oldType: {5} id: {1} "
        "priority: {2} isNews: {3} endDate: {4}",
        entry.type, entry.name, entry.priority, entry.isNews, entry.endDate,
        EnumName(entry.oldType));
    const DateTime end = ParseCatalogueDate(entry.endDate).ValueOr(NowPlusMaxDays());
    const std::string version =
        entry.featureVersion.empty() ? kLatestFeatureVersion : entry.featureVersion;
    // Built as a new hint, neither seen nor opened. It enters a map only where no entry with the
    // same id is stored.
    Data fresh{.id = entry.name,
               .priority = entry.priority,
               .isNews = entry.isNews,
               .ignoreSeenBalloon = entry.ignoreSeenBalloon,
               .featureVersion = version,
               .showCondition = entry.showCondition};
    fresh.SetEndDate(end);

    // A catalogue entry without an enum type lives in the string map under its own type name; the
    // others share the map of the built-in hints.
    if (entry.oldType == Type::None) {
      log->Verbose(
          "[HintBalloonManager] Adding new dynamic link using string type: {0} and date {1}",
          entry.type, fresh.endDate);
      if (const Data* stored = dynamicDataDict.Find(entry.type);
          stored && stored->id != entry.name) {
        log->Verbose("[HintBalloonManager] Removing previous prefs key {0} and dict entry",
                     stored->id);
        SelectablePrefs::DeleteKey(stored->id);
        dynamicDataDict.Remove(entry.type);
      }
      // The catalogue's values replace the stored ones while `opened` and `seenBalloon` stay, so a
      // hint can be changed remotely without showing again to those who used it. Only a new id,
      // handled above, starts it afresh.
      if (Data* stored = dynamicDataDict.Find(entry.type)) {
        stored->showCondition = entry.showCondition;
        stored->ignoreSeenBalloon = entry.ignoreSeenBalloon;
        stored->newType = entry.type;
        stored->id = entry.name;
        stored->priority = entry.priority;
        stored->endDate = fresh.endDate;
        stored->isNews = entry.isNews;
        stored->featureVersion = entry.featureVersion;
        continue;
      }
      // Type `None` with a `newType` is how a display pass matches a dynamic entry to its balloon.
      fresh.type = Type::None;
      fresh.newType = entry.type;
      dynamicDataDict.Set(entry.type, std::move(fresh));
      continue;
    }
    log->Verbose("[HintBalloonManager] Adding old type hint to dictionary. Type is {0}",
                 EnumName(entry.oldType));
    ResetChangedId(dataDict, entry.oldType, entry.name);
    // Unlike a dynamic entry, one with an enum type keeps its stored priority, dates and version,
    // and only gets back the condition that saving leaves out.
    if (Data* stored = dataDict.Find(entry.oldType)) {
      stored->showCondition = entry.showCondition;
      continue;
    }
    fresh.type = entry.oldType;
    dataDict.Set(entry.oldType, std::move(fresh));
  }
}

// The start routine and the display pass.

void HintBalloonManager::Start() {
  // After the stored entries: the open-app pass works on them, and runs at once when open-app has
  // already been.
  if (initializer_) initializer_->OpenAppDone.Subscribe(this, &HintBalloonManager::OnOpenAppDone);
  StartRoutine(StartRoutineBody());
}

namespace {

// The first registered provider, or null when there is none; the callers then go on without a
// special event.
const SpecialEventHints* EventHints() {
  for (const SpecialEventHints& hints : Registry<SpecialEventHints>::All()) return &hints;
  return nullptr;
}

}  // namespace

Routine HintBalloonManager::StartRoutineBody() {
  const SpecialEventHints* events = EventHints();
  // Checks once a frame until the open-app pass is over and the event provider, if there is one
  // with a readiness check, is ready. Adding the event sooner could miss it.
  while (!*newTableChecked || (events && events->isReady && !events->isReady())) {
    co_await NextFrame();
  }
  AddSpecialEvent();
  *initialized = true;
  // Saved only after every source has added its hints, so the stored lists match the maps that the
  // first display pass uses.
  SaveAll();
  RaiseEvents();
}

void HintBalloonManager::AddSpecialEvent() {
  const SpecialEventHints* events = EventHints();
  const auto evt = events && events->currentEvent ? events->currentEvent() : nullptr;
  if (!evt) return;
  // Another event's entry is dropped before the check for joining, so a past event's flags never
  // carry over to the new one, even when the player cannot take part in it.
  if (const Data* entry = dataDict.Find(Type::SpecialEvent); entry && entry->id != evt->_id) {
    dataDict.Remove(Type::SpecialEvent);
  }
  if (dataDict.Contains(Type::SpecialEvent) || !(evt->canJoin || evt->canPlay)) return;
  Data entry{.id = evt->_id, .type = Type::SpecialEvent, .priority = priorities.specialEvent};
  // The hint ends with the event's visible window, whatever `maxDays` says.
  entry.SetEndDate(evt->visibleWindow.End().ToUniversalTime());
  dataDict.Set(Type::SpecialEvent, std::move(entry));
}

// Whether a hint may show in any form; bubble or marker is settled by the caller, and
// `canShowBalloon` goes only into the debug text. Every condition is worked out even after one has
// failed, so `showCondition` runs on each call and should be cheap and free of side effects.
bool HintBalloonManager::Eligible(const Data& entry, bool canShowBalloon) const {
  const DateTime now = ServiceLocator::NowProvider()->UtcNow();
  const bool time = now < entry.EndDate().ToUniversalTime();
  // A blocker must be present and opened, not merely seen. One that is missing from the map keeps
  // the hint back.
  const Data* blocker = entry.blokedBy == Type::None ? nullptr : dataDict.Find(entry.blokedBy);
  const bool notBlocked = entry.blokedBy == Type::None || (blocker && blocker->opened);
  const auto user = data::CurrentUser();
  // Only players who joined before the feature came are told of it: a hint for 6.15 shows to one
  // who joined at 6.11 and not to one who joined at 6.15. An empty version lets everyone in.
  const bool feature =
      entry.featureVersion.empty() || (user && user->CompareJoinVersion(entry.featureVersion) < 0);
  // News needs the running app to be exactly the feature's version; without a version it never
  // shows.
  const bool news = !entry.isNews || (!entry.featureVersion.empty() &&
                                      VersionHelper::CompareVersions(entry.featureVersion,
                                                                     Application::Version()) == 0);
  const bool hasCondition = static_cast<bool>(entry.showCondition);
  const bool custom = !hasCondition || entry.showCondition->Evaluate();
  // Using the feature ends its hint for good, unless `ignoreSeenBalloon` keeps it coming until its
  // end date.
  const bool notUsed = time && (!entry.opened || entry.ignoreSeenBalloon);
  const bool eligible = time && notBlocked && feature && news && custom && notUsed;
  if (debugCondition) {
    const std::string rule(38, '#');
    std::string text = "[HintBalloonManager] \n" + rule + "\n";
    text += Format(
        "# id: {0} type: {4} newType: {5}\n# time condition: {1} with endDate: {2} and utcNow: "
        "{3}\n",
        entry.id, time, entry.endDate, now.ToString("O"), EnumName(entry.type), entry.newType);
    text += Format("# not blocked condition: {0} feature condition {1}\n", notBlocked, feature);
    text += Format("# news condition {0} isNews {1} featureVersion {2} compare {3}\n", news,
                   entry.isNews, entry.featureVersion,
                   VersionHelper::CompareVersions(entry.featureVersion, Application::Version()));
    text += Format("# custom condition exists? {0} Evaluates as: {1}", hasCondition, custom);
    text += Format("# FINAL CONDITION: {0} canShowBalloon {1}\n", eligible, canShowBalloon);
    ServiceLocator::Log()->Debug(text + rule);
  }
  return eligible;
}

// Gives at most one bubble a pass, to the eligible hint of highest priority that is still unseen
// or ignores having been seen; the other eligible ones get markers. Take Piggy at 5, already seen,
// Tombola at 3 and Trains at 1, both unseen: Piggy gets a marker, Tombola the bubble, and Trains a
// marker. Balloons of hints that are not eligible are left as they are, not closed.
void HintBalloonManager::RaiseEvents() {
  if (!*initialized) return;
  if (const auto bans = ServiceLocator::BanHammerController();
      bans && bans->Initialized() && bans->IsBannedFromApp()) {
    return;
  }
  // Points into the maps, because opening a balloon may mark its entry as used while the loop
  // runs. Nothing called from the loop may add or remove entries, or these pointers could go
  // stale.
  struct Candidate {
    Data* entry;
    bool dynamic;
  };
  List<Candidate> order;
  for (auto& [type, entry] : dataDict) order.Add({&entry, false});
  for (auto& [key, entry] : dynamicDataDict) order.Add({&entry, true});
  order = order.OrderByDescending([](const Candidate& it) { return it.entry->priority; });

  const auto log = ServiceLocator::Log();
  bool canShowBalloon = true;
  for (const Candidate& candidate : order) {
    Data& entry = *candidate.entry;
    if (candidate.dynamic) log->Verbose("[HintBalloonManager] Check newType {0}", entry.newType);
    // The first enabled balloon of that hint is the one used. A dynamic hint matches only balloons
    // whose type is `None`, so a balloon with both kinds of type counts as its enum one.
    const auto balloon = activeHints.FirstOrDefault([&](const Handle<HintBalloon>& it) {
      if (!it) return false;
      return candidate.dynamic ? it->type == Type::None && it->newType == entry.newType
                               : it->type == entry.type;
    });
    // A hint whose button is not on screen is passed over without using up the pass's one bubble.
    if (!balloon) continue;
    // Once the player's own profile was reported seen in this run, reaching the friend list's hint
    // ends the whole pass, and entries after it in the order are not looked at.
    if (!candidate.dynamic && entry.type == Type::T_FriendList && *sessionOpenedMyProfile) return;
    if (!Eligible(entry, canShowBalloon)) continue;
    log->Verbose(
        "[HintBalloonManager] Show baloon with id {0} type {5} canShow {1} condition {2} "
        "seen {3} news {4}",
        entry.id, canShowBalloon, true, entry.seenBalloon, entry.isNews, EnumName(entry.type));
    // `seenBalloon` is not set here, only noted for the run, so a later pass in the same run can
    // open the same bubble again.
    if (canShowBalloon && (!entry.seenBalloon || entry.ignoreSeenBalloon)) {
      balloon->OpenBalloon();
      if (!candidate.dynamic && !sessionSeenBalloons.Contains(entry.type)) {
        sessionSeenBalloons.Add(entry.type);
      } else if (candidate.dynamic && !dynamicSessionSeenBalloons.Contains(entry.newType)) {
        log->Verbose("[HintBalloonManager] Add dynamic hint to list of seen: {0}", entry.newType);
        dynamicSessionSeenBalloons.Add(entry.newType);
      }
      canShowBalloon = false;
    } else {
      balloon->OpenNotification();
      log->Debug("[HintBalloonManager] Show Notification {0}", entry.id);
      // A bubble that an earlier pass of this run opened and this one gives to a hint that came
      // first was not seen: each balloon runs a pass as it comes, before the others are there.
      if (!entry.seenBalloon) {
        candidate.dynamic ? dynamicSessionSeenBalloons.Remove(entry.newType)
                          : sessionSeenBalloons.Remove(entry.type);
      }
    }
  }
}

void HintBalloonManager::Subscribe(Handle<HintBalloon> balloon) {
  // A balloon subscribes each time it is enabled; the check keeps it in the list once, so that a
  // single removal is enough.
  if (balloon && !activeHints.Contains(balloon)) activeHints.Add(balloon);
}

void HintBalloonManager::Unsubscribe(Handle<HintBalloon> balloon) {
  if (balloon) activeHints.Remove(balloon);
}

namespace {

// A hint with a condition tells of something that only then can be done: using the feature while
// it does not hold, as a look at what a mission asks before its ingredients are at hand, is not
// the use that it tells of, and leaves it to come once the condition holds.
void MarkOpened(HintBalloonManager::Data& entry) {
  if (entry.showCondition && !entry.showCondition->Evaluate()) return;
  // Using the feature also counts as having seen its bubble, and lets hints blocked by this one
  // show from the next pass on.
  entry.opened = entry.seenBalloon = true;
}

}  // namespace

// Saves whether or not an entry was marked, and runs no display pass: closing the balloon is left
// to the caller, and other hints change when `RaiseEvents` next runs.
void HintBalloonManager::Opened(Type type) {
  if (Data* entry = dataDict.Find(type)) MarkOpened(*entry);
  ServiceLocator::Log()->Verbose("[HintBalloonManager] Opened {0}", EnumName(type));
  SaveAll();
}

void HintBalloonManager::Opened(const std::string& newType) {
  if (Data* entry = dynamicDataDict.Find(newType)) MarkOpened(*entry);
  ServiceLocator::Log()->Verbose("[HintBalloonManager] Opened {0}", newType);
  SaveAll();
}

// Changes the entry in memory only; it is stored with the next `SaveAll`, at the latest when the
// app pauses or quits.
void HintBalloonManager::SeenBalloon(Type type) {
  if (Data* entry = dataDict.Find(type)) entry->seenBalloon = true;
  ServiceLocator::Log()->Verbose("[HintBalloonManager] Seen Balloon {0}", EnumName(type));
  // Holds for this run only, and makes display passes stop at the friend list's hint.
  if (type == Type::T_MyProfile) *sessionOpenedMyProfile = true;
}

void HintBalloonManager::SeenBalloon(const std::string& newType) {
  if (Data* entry = dynamicDataDict.Find(newType)) entry->seenBalloon = true;
}

// Turns the bubbles noted in this run into seen ones, so that they come back as markers. The notes
// are kept, and running this again at the next pause does no harm; notes whose entry has since
// been removed are skipped.
void HintBalloonManager::MarkSessionSeen() {
  for (const Type type : sessionSeenBalloons) {
    if (Data* entry = dataDict.Find(type)) entry->seenBalloon = true;
  }
  for (const std::string& key : dynamicSessionSeenBalloons) {
    if (Data* entry = dynamicDataDict.Find(key)) entry->seenBalloon = true;
  }
  SaveAll();
}

void HintBalloonManager::OnApplicationPause(bool paused) {
  // Phones may end a paused app without any call to quit, so a pause has to store everything too.
  if (paused) OnApplicationQuit();
}

void HintBalloonManager::OnApplicationQuit() {
  const auto remote = data::RemoteConfig();
  const auto config = remote ? remote->SyncAnalyticsConfig() : nullptr;
  const bool anr = config && config->logsForAnrCheckEnabled;
  // Logged as an error although nothing failed: with the switch on, a start without its end shows
  // that the saving between them did not finish.
  if (anr) ServiceLocator::Log()->Error("HintBalloonManager OnApplicationQuit started");
  MarkSessionSeen();
  // Has to follow the marking: `SaveAll` only hands its values to the store, and this writes them
  // out before the app may be gone.
  SelectablePrefs::Save();
  if (anr) ServiceLocator::Log()->Error("HintBalloonManager OnApplicationQuit ended");
}

void HintBalloonManagerWrapper::Inject(Container& container) {
  hbm = container.TryResolve<HintBalloonManager>();
}

Handle<HintBalloonManager> HintBalloonManagerWrapper::Manager() const {
  // The injected manager comes first and the located one stands in for it. It is looked up on each
  // call, so the wrapper also works when the manager appears later; while there is none, its calls
  // do nothing.
  return hbm ? hbm : ServiceLocator::HintBalloonManager();
}

void HintBalloonManagerWrapper::Subscribe(Handle<HintBalloon> balloon) const {
  if (const auto manager = Manager()) manager->Subscribe(std::move(balloon));
}

void HintBalloonManagerWrapper::Unsubscribe(Handle<HintBalloon> balloon) const {
  if (const auto manager = Manager()) manager->Unsubscribe(std::move(balloon));
}

void HintBalloonManagerWrapper::RaiseEvents() const {
  if (const auto manager = Manager()) manager->RaiseEvents();
}

void HintBalloonManagerWrapper::SeenBalloon(HintBalloonManager::Type type) const {
  if (const auto manager = Manager()) manager->SeenBalloon(type);
}

void HintBalloonManagerWrapper::Opened(HintBalloonManager::Type type) const {
  if (const auto manager = Manager()) manager->Opened(type);
}

}  // namespace tresk::ftue
