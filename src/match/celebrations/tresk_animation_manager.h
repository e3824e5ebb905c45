#pragma once

#include <string>

#include "data/config/config_object.h"
#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/graphics/sprite.h"
#include "ui/pictures/icon_set.h"

namespace tresk::match {

/// One sweep celebration of the catalogue.
struct TreskAnimationConfigElement {
  void Fields(Archive& field);

  /// An amount of it above 0 owns the celebration.
  std::string currency;
  /// The purchasable that sells it.
  std::string shortCode;
  int treskId = 0;
  std::string prefabName;
};

/// The catalogue of sweep celebrations, in the order they are shown, and the bundles of their
/// previews and of their controller.
struct TreskAnimationConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"treskAnimation"};
  void Fields(Archive& field) override;

  std::string previewBundleUrl;
  std::string treskAnimationBundle;
  List<TreskAnimationConfigElement> animations;
};

/// Which celebrations the player owns, and their previews. 0 is the one that everybody has.
class TreskAnimationManager : public SharedAsset {
 public:
  static constexpr int kDefault = 0;
  static constexpr int kEmpty = -1;

  /// The cached catalogue; an empty one until it has come.
  Ref<TreskAnimationConfig> Config() const;
  bool TreskAnimationOwned(int treskId) const;
  /// In catalogue order.
  List<int> GetTreskAnimationOwned() const;
  /// -1 when no celebration is sold by it.
  int GetTreskIdFromPurchasableId(const std::string& purchasableId) const;
  /// None for a purchasable that sells no celebration.
  Promise<Ref<Sprite>> GetIcon(std::string purchasableId);
  /// None when the preview set has no icon of that id.
  Promise<Ref<Sprite>> GetIcon(int treskId);
  /// The controller of every celebration, from its bundle, under `parent`: its integer "Index"
  /// picks the celebration and its trigger "Show" plays it. None without a catalogue.
  static Promise<Handle<Animator>> LoadTreskAnimator(Node parent);

  Optional<ui::IconSet> treskAnimationPreview;

 private:
  static int64_t Amount(const std::string& currency);
};

}  // namespace tresk::match

TRESK_LOCATED(TreskAnimationManager, match::TreskAnimationManager)
