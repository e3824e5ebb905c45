#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/base/event.h"
#include "platform/base/optional.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/component.h"
#include "platform/sdk/dynamic_links.h"

namespace tresk::support {

/// Makes the links that players share, which lead to the game or to its store page. Its addresses
/// are the settings "links.*" of assets/support/settings.json.
class FirebaseDynamicLinkCreator : public SharedAsset {
 public:
  struct AndroidParameters {
    std::string packageName;
    int minimumVersion = 0;
    std::string fallbackUrl;
  };
  struct IosParameters {
    std::string bundleId;
    std::string ipadBundleId;
    std::string minimumVersion;
    std::string appStoreId;
    std::string fallbackUrl;
    std::string ipadFallbackUrl;
    std::string customScheme;
  };
  struct SocialMetaTagParameters {
    std::string title;
    std::string description;
    std::string imageUrl;
  };

  FirebaseDynamicLinkCreator();

  /// The long link needs no service, so only a short one can fail.
  Promise<std::string> CreateDynamicLink(std::string deepLink,
                                         Optional<SocialMetaTagParameters> smtParams = {});
  /// The link as the service takes it, before it is shortened.
  std::string LongLink(const std::string& deepLink,
                       const Optional<SocialMetaTagParameters>& smtParams) const;

  std::string dynamicLinkDomain;
  bool shortLink = true;
  sdk::LinkPathLength pathLength = sdk::LinkPathLength::Short;
  AndroidParameters androidParameters;
  IosParameters iosParameters;
  SocialMetaTagParameters socialMetaTagParameters;
};

/// Hears the links that open the game, and passes each on.
class FirebaseDynamicLinkReceiver : public Component {
 public:
  void Start() override;
  void OnDestroy() override;
  /// For a link that reaches the game some other way.
  void CustomDynamicLinkReceived(const std::string& link);

  Event<const std::string&> OnDynamicLinkReceived;

 private:
  Task<> Listen();
  void OnLinkReceived(const std::string& link);
};

}  // namespace tresk::support
