/*
 * Finds which season runs now and dresses views in its skin. The config matches the current time
 * to a schedule, the schedule to a season and the season to an event's bundle. The controller
 * loads that bundle's record into a SkinUI, or falls back to the event's default skin. Holders
 * keep the chosen skin, and the handlers apply it to a view by hiding objects and adding pictures
 * under matching ids.
 */
#include "events/seasonality/seasonality.h"

#include "data/config/tresk_config.h"
#include "data/services/i_asset_bundle_manager.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/registry.h"
#include "ui/time/app_clock.h"
#include "ui/time/date_range.h"

namespace tresk::events {

void SeasonalityEventData::Fields(Archive& field) {
  field("eventName", eventName);
  field("bundleUrl", bundleUrl);
  field("tableId", tableId);
  field("custom", custom);
}

void SeasonalityEvent::Fields(Archive& field) {
  field("seasonId", seasonId);
  field("events", events);
}

void SeasonalitySchedule::Fields(Archive& field) {
  field("start", start);
  field("end", end);
  field("seasonId", seasonId);
}

DateTime SeasonalitySchedule::Start() const {
  return ui::DateTimeExtensions::ParseStringToDate(start).ToUniversalTime();
}

DateTime SeasonalitySchedule::End() const {
  return ui::DateTimeExtensions::ParseStringToDate(end).ToUniversalTime();
}

// The start belongs to the season and the end doesn't, so when one schedule ends at the moment
// another starts, just the later one is current.
bool SeasonalitySchedule::IsCurrentSeasonality() const {
  const DateTime now = ui::AppClock()->UtcNow();
  return Start() <= now && now < End();
}

void SeasonalityConfig::Fields(Archive& field) {
  field("seasons", seasons);
  field("scheduling", scheduling);
}

// Where schedules overlap, the first in the list wins.
Optional<SeasonalitySchedule> SeasonalityConfig::CurrentScheduling() const {
  for (const auto& schedule : scheduling) {
    if (schedule.IsCurrentSeasonality()) return schedule;
  }
  return {};
}

// A current schedule whose id matches no season gives an empty result; it doesn't fall back to the
// season without an id.
Optional<SeasonalityEvent> SeasonalityConfig::CurrentSeason() const {
  const auto schedule = CurrentScheduling();
  for (const auto& season : seasons) {
    // Without a current schedule only a season without an id matches.
    if (schedule ? season.seasonId == schedule->seasonId : season.seasonId.empty()) return season;
  }
  return {};
}

Optional<SeasonalityEventData> SeasonalityConfig::EventData(const std::string& eventName) const {
  const auto season = CurrentSeason();
  if (!season) return {};
  for (const auto& data : season->events) {
    if (data.eventName == eventName) return data;
  }
  return {};
}

// Empty when there is no season, no such event or no address in it. GetEventSkin takes all three
// as a call for the default skin.
std::string SeasonalityConfig::GetBundleUrlForEvent(const std::string& eventName) const {
  const auto data = EventData(eventName);
  return data ? data->bundleUrl : std::string();
}

std::string SeasonalityConfig::GetCustomTableIdForEvent(const std::string& eventName) const {
  const auto data = EventData(eventName);
  return data ? data->tableId : std::string();
}

std::string SeasonalityConfig::GetCustomDataForEvent(const std::string& eventName) const {
  const auto data = EventData(eventName);
  return data ? data->custom : std::string();
}

void SeasonalityController::Inject(Container&) {
  defaultSeasonalities =
      List<SeasonalityDefaultData>(Registry<SeasonalityDefaultData>::All().begin(),
                                   Registry<SeasonalityDefaultData>::All().end());
}

// Null while there is no remote config, so callers have to test the result.
Ref<SeasonalityConfig> SyncSeasonalityConfig() {
  const auto config = data::RemoteConfig();
  return config ? config->Sync<SeasonalityConfig>() : nullptr;
}

Ref<SeasonalityConfig> SeasonalityController::Config() const { return SyncSeasonalityConfig(); }

Ref<SkinUI> SeasonalityController::GetDefaultSkin(const std::string& eventName) const {
  for (const auto& entry : defaultSeasonalities) {
    if (entry.eventName == eventName) return entry.DefaultSkinUI();
  }
  return nullptr;
}

// Without a bundle address the promise is already fulfilled with the default skin, which may
// itself be null when the event has no entry.
Promise<Ref<SkinUI>> SeasonalityController::GetEventSkin(std::string eventName) {
  const auto config = Config();
  const std::string url = config ? config->GetBundleUrlForEvent(eventName) : std::string();
  if (url.empty()) return Promise<Ref<SkinUI>>::Fulfilled(GetDefaultSkin(eventName));
  return Promise<Ref<SkinUI>>(LoadSkin(std::move(eventName), url));
}

namespace {

/// A season's skin as its bundle holds it, "<bundle>.json": pictures of the bundle to add under
/// the views' ids, and the ids to hide.
struct SkinRecord {
  struct Added {
    void Fields(Archive& field) {
      field("id", id);
      field("sprite", sprite);
    }

    std::string id;
    std::string sprite;
  };

  void Fields(Archive& field) {
    field("addObjects", addObjects);
    field("hideObjects", hideObjects);
    field("homeButton", homeButton);
  }

  List<Added> addObjects;
  List<std::string> hideObjects;
  std::string homeButton;
};

// The template runs later, when a view instantiates it, so it keeps its own copy of the sprite's
// name.
Template PictureOf(std::string sprite) {
  return [sprite](Node node) { node.Add<Image>(sprite).SetPreserveAspect(true); };
}

// Takes the text after the last slash up to the first dot: "skins/winter.v2.bundle" gives
// "winter". With no slash the search result plus one wraps to 0, so the whole text is used.
std::string NameOf(const std::string& url) {
  std::string name = url.substr(url.find_last_of('/') + 1);
  return name.substr(0, name.find('.'));
}

}  // namespace

// Each failure ends in the default skin: no bundle manager, a failed load, or a record that can't
// be read. The last two are logged, and the caller gets no error from them. The arguments are
// taken by value because the task outlives the call.
Task<Ref<SkinUI>> SeasonalityController::LoadSkin(std::string eventName, std::string url) {
  const auto bundles = ServiceLocator::AssetBundleManager();
  const std::string name = NameOf(url);
  if (bundles) {
    // Waits for the manifest before loading. Settled turns a rejection into a result that can be
    // tested, so the error can be logged below instead of thrown.
    const auto loaded = co_await Settled(bundles->WaitManifest().Then(
        kNoOwner, [bundles, url, name] { return bundles->Load(url, name + ".json"); }));
    if (loaded) {
      try {
        const auto record = FromJson<SkinRecord>(loaded.Value());
        // The home button variant is made just when the record names a picture for it, and the
        // cast below relies on that choice.
        auto skin = record.homeButton.empty() ? MakeRef<SkinUI>() : MakeRef<SkinUIHomeButton>();
        for (const auto& added : record.addObjects) {
          skin->addObjects.Add({added.id, PictureOf(name + "/" + added.sprite)});
        }
        skin->hideObjects = record.hideObjects;
        if (const auto home = skin.As<SkinUIHomeButton>()) {
          home->homeButton = PictureOf(name + "/" + record.homeButton);
        }
        // The first reader registered for this event gets the filled skin, the whole record and
        // the bundle's name, and what it returns is used instead. An error it throws is caught
        // below and leads to the default skin.
        for (const auto& reader : Registry<SeasonalitySkinReader>::All()) {
          if (reader.eventName == eventName)
            co_return reader.read(skin, Json::Parse(loaded.Value()), name);
        }
        co_return skin;
      } catch (...) {
        ServiceLocator::Log()->LogException(ErrorPtr::Current());
      }
    } else {
      ServiceLocator::Log()->LogException(loaded.Error());
    }
  }
  co_return GetDefaultSkin(eventName);
}

// A skin once chosen is kept for the holder's life. When the choice gave null, the next call tries
// again.
Promise<> SeasonalitySkinHolder::UpdateCurrentSkin() {
  if (selectedSkin_) return Promise<>::Fulfilled();
  return Promise<>(Choose());
}

Task<> SeasonalitySkinHolder::Choose() {
  const auto controller = ServiceLocator::SeasonalityController();
  if (!controller) co_return;
  selectedSkin_ = co_await controller->GetEventSkin(SeasonalityEventName());
}

navigation::ContextPromise SeasonalitySkinProvider::GetContext(
    Ref<navigation::IPanelContextProviderArgs>) {
  return navigation::ContextPromise(Skinned());
}

// The context it yields is null; the use of the call is that it settles once the skin has been
// chosen.
Task<Ref<navigation::IPanelContext>> SeasonalitySkinProvider::Skinned() {
  co_await UpdateCurrentSkin();
  co_return Ref<navigation::IPanelContext>();
}

// Without a controller the view is filled with a null skin, which leaves the common part undone.
void AbstractSkinUIHandler::Fill(bool forceInternalFill) {
  const auto controller = Controller();
  Fill(controller ? controller->GetCurrentSkin() : nullptr, forceInternalFill);
}

// The first call does both parts. Later calls do nothing unless forced, and then repeat just
// InternalFill, because a second CommonFill would add the pictures again. The first call counts as
// done even with a null skin.
void AbstractSkinUIHandler::Fill(Ref<SkinUI> skin, bool forceInternalFill) {
  if (skinFilled_) {
    if (!forceInternalFill) return;
    Skin = std::move(skin);
    InternalFill();
    return;
  }
  Skin = std::move(skin);
  CommonFill();
  InternalFill();
  skinFilled_ = true;
}

void AbstractSkinUIHandler::CommonFill() {
  if (!Skin) return;
  for (const auto& entry : objectsToHide) {
    if (!Skin->hideObjects.Contains(entry.id)) continue;
    for (const Node& object : entry.obj) object.SetActive(false);
  }
  for (const auto& add : Skin->addObjects) {
    // A transform listed under the id comes first, and the default one is tried when none is
    // listed. A picture whose id the view doesn't know is skipped.
    const int parent =
        transformsToInstantiate.FindIndex([&](const auto& t) { return t.id == add.id; });
    if (parent >= 0) {
      InstantiatePrefab(add.build, transformsToInstantiate[parent].transform);
    } else if (defaultTransformToInstantiate.id == add.id) {
      InstantiatePrefab(add.build, defaultTransformToInstantiate.transform);
    }
  }
}

Node AbstractSkinUIHandler::InstantiatePrefab(const Template& prefab, Node parent) {
  return Instantiate(prefab, parent);
}

void ChristmasDecoration::OnEnable() {
  // The time of day is cut off, so the first and last days both count in full.
  const DateTime today = ui::AppClock()->UtcNow().Date();
  decoration.SetActive(today >= DateTime(2017, 11, 30) && today <= DateTime(2018, 1, 7));
}

void SeasonConfig::Fields(Archive& field) {
  field("_id", _id);
  field("seasonPass", seasonPass);
}

void SeasonSerializationConfig::Fields(Archive& field) {
  VersionedConfig::Fields(field);
  field("elements", elements);
}

// Searches the whole list for the asked id before it looks for "default", so a default entry that
// stands earlier doesn't win over an exact match. With neither present the result is empty.
Optional<SeasonConfig> SeasonSerializationConfig::operator[](std::string_view seasonId) const {
  for (const std::string_view id : {seasonId, std::string_view("default")}) {
    if (const auto found =
            elements.Find([&](const SeasonConfig& each) { return each._id == id; })) {
      return *found;
    }
  }
  return {};
}

}  // namespace tresk::events
