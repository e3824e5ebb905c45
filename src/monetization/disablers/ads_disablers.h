#pragma once

#include <string>

#include "platform/base/list.h"
#include "platform/base/ref.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Scene;
}

namespace tresk::data {
class TableConfig;
}

namespace tresk::monetization {

class AdsManager;

/// Switches ads off while one of its scenes is active, and on again when the player leaves it.
class AdsDisablerManager : public SharedAsset {
 public:
  /// The terms, consent and tracking screens show no ads.
  List<std::string> noAdsScenes = {"TermsBootstrap", "TermsAndConditions", "TrackingExplanation"};
  Handle<AdsManager> manager;

  void Init(Handle<AdsManager> adsManager);
  void SetAdsEnabled(bool enabled);
  void SceneManager_ActiveSceneChanged(Handle<Scene> from, Handle<Scene> to);
};

/// On the table panel: a match on any table but the first one, outside training, turns ads off.
/// It never turns them on again.
class GamePanelAdsDisabler : public Component {
 public:
  Handle<data::TableConfig> table;
  Handle<AdsManager> adsManager;

  void Inject(Container& container) override;
  void Fill() { OnEnterPanel(); }
  void OnEnterPanel();
};

}  // namespace tresk::monetization
