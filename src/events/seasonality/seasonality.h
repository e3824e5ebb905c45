#pragma once

#include <string>

#include "data/config/config_object.h"
#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "foundation/values/base_config.h"
#include "navigation/contexts/caching_context_provider.h"
#include "platform/base/archive.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"

namespace tresk::events {

struct SeasonalityEventData {
  void Fields(Archive& field);

  std::string eventName;
  std::string bundleUrl;
  std::string tableId;
  std::string custom;
};

struct SeasonalityEvent {
  void Fields(Archive& field);

  std::string seasonId;
  List<SeasonalityEventData> events;
};

struct SeasonalitySchedule {
  void Fields(Archive& field);

  /// A text without an offset is the device's local time.
  DateTime Start() const;
  DateTime End() const;
  const std::string& SeasonId() const { return seasonId; }
  bool IsCurrentSeasonality() const;

  std::string start;
  std::string end;
  std::string seasonId;
};

/// The seasons and their calendar: "default" of "seasonality".
struct SeasonalityConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"seasonality"};
  void Fields(Archive& field) override;

  Optional<SeasonalitySchedule> CurrentScheduling() const;
  Optional<SeasonalityEvent> CurrentSeason() const;
  /// Empty without a current season, an entry of the name, or the value.
  std::string GetBundleUrlForEvent(const std::string& eventName) const;
  std::string GetCustomTableIdForEvent(const std::string& eventName) const;
  std::string GetCustomDataForEvent(const std::string& eventName) const;
  template <class T>
  T GetCustomDetails(const std::string& eventName) const {
    return FromJson<T>(GetCustomDataForEvent(eventName));
  }

  List<SeasonalityEvent> seasons;
  List<SeasonalitySchedule> scheduling;

 private:
  Optional<SeasonalityEventData> EventData(const std::string& eventName) const;
};

/// The seasons as a versioned payload.
using SeasonalitySerializationConfig = BaseConfig<SeasonalityConfig>;

/// The "default" seasonality, or none without the configuration.
Ref<SeasonalityConfig> SyncSeasonalityConfig();

/// A season's own settings: its season pass, as the season pass reads it.
struct SeasonConfig {
  void Fields(Archive& field);
  const std::string& ID() const { return _id; }
  const Json& SeasonPass() const { return seasonPass; }

  std::string _id;
  Json seasonPass;
};

/// The seasons' settings as a versioned payload.
struct SeasonSerializationConfig : VersionedConfig {
  void Fields(Archive& field);
  /// The season of that id, else the "default" one, else none.
  Optional<SeasonConfig> operator[](std::string_view seasonId) const;

  List<SeasonConfig> elements;
};

/// The empty base of a feature's details for one season.
struct SeasonalityCustomData {
  virtual ~SeasonalityCustomData() = default;
};

/// What a skin adds and hides in a view, by id.
struct SkinUI : RefCounted {
  struct AddObject {
    std::string id;
    Template build;
  };

  virtual ~SkinUI() = default;

  List<AddObject> addObjects;
  List<std::string> hideObjects;
};

/// A skin that also gives the feature's button at home.
struct SkinUIHomeButton : SkinUI {
  Template homeButton;
  Template GetSeasonalityHomeButtonPrefab() const { return homeButton; }
};

/// A skin of the game's own, for an event name, when no season's bundle gives one.
struct SeasonalityDefaultData {
  std::string eventName;
  Ref<SkinUI> defaultSkinUI;
  Ref<SkinUI> DefaultSkinUI() const { return defaultSkinUI; }
};

/// How a feature reads the rest of its season's bundle: given the skin of what every bundle holds
/// and the bundle's record, the skin to use.
struct SeasonalitySkinReader {
  std::string eventName;
  std::function<Ref<SkinUI>(Ref<SkinUI> common, const Json& record, const std::string& bundle)>
      read;
};

/// Turns an event name into its skin for this season: `ServiceLocator::SeasonalityController()`.
/// The default skins come from the features' `Install`, as `SeasonalityDefaultData` records.
class SeasonalityController : public SharedAsset {
 public:
  void Inject(Container& container) override;

  /// Never rejected: a bundle that fails is logged, and the default skin is given.
  Promise<Ref<SkinUI>> GetEventSkin(std::string eventName);
  Ref<SkinUI> GetDefaultSkin(const std::string& eventName) const;
  /// Empty without the configuration.
  Ref<SeasonalityConfig> Config() const;

  List<SeasonalityDefaultData> defaultSeasonalities;

 private:
  Task<Ref<SkinUI>> LoadSkin(std::string eventName, std::string url);
};

/// What a seasonal feature implements.
class ISeasonalityController {
 public:
  virtual ~ISeasonalityController() = default;

  virtual std::string SeasonalityEventName() const = 0;
  virtual bool HasCheckedSeasonality() const = 0;
  virtual Promise<> UpdateCurrentSkin() = 0;
  virtual Ref<SkinUI> GetCurrentSkin() const = 0;
  virtual void InvalidateCurrentSkin() = 0;
};

/// Chooses a skin once, at the first context: a seasonal feature's context always comes with its
/// skin.
class SeasonalitySkinHolder : public ISeasonalityController {
 public:
  bool HasCheckedSeasonality() const override { return static_cast<bool>(selectedSkin_); }
  Promise<> UpdateCurrentSkin() override;
  Ref<SkinUI> GetCurrentSkin() const override { return selectedSkin_; }
  void InvalidateCurrentSkin() override { selectedSkin_ = nullptr; }

 private:
  Task<> Choose();

  Ref<SkinUI> selectedSkin_;
};

template <class TContext, class TArgs = navigation::NoArgs>
class SeasonalityCachingPanelContextProvider
    : public navigation::CachingPanelContextProvider<TContext, TArgs>,
      public SeasonalitySkinHolder {
 public:
  navigation::ContextPromise GetContext(Ref<navigation::IPanelContextProviderArgs> args) override {
    return navigation::ContextPromise(WithSkin(std::move(args)));
  }

 private:
  Task<Ref<navigation::IPanelContext>> WithSkin(Ref<navigation::IPanelContextProviderArgs> args) {
    const auto context =
        co_await navigation::CachingPanelContextProvider<TContext, TArgs>::GetContext(args);
    co_await UpdateCurrentSkin();
    co_return context;
  }
};

/// For a panel that needs only a skin.
class SeasonalitySkinProvider : public navigation::AbstractPanelContextProvider,
                                public SeasonalitySkinHolder {
 public:
  std::string SeasonalityEventName() const override { return eventName; }
  navigation::ContextPromise GetContext(Ref<navigation::IPanelContextProviderArgs> args) override;

  std::string eventName;

 private:
  Task<Ref<navigation::IPanelContext>> Skinned();
};

/// Applies a skin to a view once: hides what it names and adds its objects under the parents of
/// their ids; later fills rerun only the feature's part, and only when forced.
class AbstractSkinUIHandler : public Component {
 public:
  struct AddTransform {
    std::string id;
    Node transform;
  };
  struct HideObject {
    std::string id;
    List<Node> obj;
  };

  AddTransform defaultTransformToInstantiate;
  List<AddTransform> transformsToInstantiate;
  List<HideObject> objectsToHide;
  Ref<SkinUI> Skin;

  void Fill(bool forceInternalFill = false);
  void Fill(Ref<SkinUI> skin, bool forceInternalFill = false);
  static Node InstantiatePrefab(const Template& prefab, Node parent);

 protected:
  virtual ISeasonalityController* Controller() = 0;
  virtual void InternalFill() {}

 private:
  void CommonFill();

  bool skinFilled_ = false;
};

/// Shown only from 30 November 2017 to 7 January 2018, both days included.
class ChristmasDecoration : public Component {
 public:
  Node decoration;

  void OnEnable() override;
};

}  // namespace tresk::events

TRESK_LOCATED(SeasonalityController, events::SeasonalityController)
