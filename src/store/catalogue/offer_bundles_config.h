#pragma once

#include <string>

#include "data/config/config_object.h"

namespace tresk::store {

/// The bundles that decorate one store item, by its element id.
struct SingleOfferConfig {
  void Fields(Archive& field);

  std::string id;
  std::string downloadable;
  std::string popup_downloadable;
  std::string themedPopupBundle;
  std::string dovOzozPopUp;
};

/// Which bundles belong to which store item: the object "bundles".
struct OfferBundlesConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"offerBundles"};
  void Fields(Archive& field) override { field("bundles", bundles); }
  /// The first entry of that id.
  Optional<SingleOfferConfig> GetOfferConfig(const std::string& target) const;

  List<SingleOfferConfig> bundles;
};

}  // namespace tresk::store
