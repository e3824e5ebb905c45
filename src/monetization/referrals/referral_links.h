#pragma once

#include <functional>
#include <string>

#include "foundation/async/promise.h"
#include "platform/base/event.h"
#include "platform/base/optional.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class NativeTextSharer;
}
namespace tresk::app {
class AppInitializer;
}
namespace tresk::support {
class FirebaseDynamicLinkCreator;
class FirebaseDynamicLinkReceiver;
}  // namespace tresk::support

namespace tresk::monetization {

struct ReferralQueryResponse;

/// The query of a link, split at "&" and "=": a key without "=" has no value, and a key named
/// twice makes the whole query unreadable, so it gives nothing.
Optional<OrderedMap<std::string, Optional<std::string>>> ReadLinkQuery(std::string_view link);
/// The link with `referrer_id` = `userId` added to its query.
std::string WithReferrer(std::string_view link, std::string_view userId);

/// The invite button: shares the player's own link, which names them as the one who invited.
/// The link is made once for each player and then kept.
class ReferralLinkSharer : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  void ShareReferralLink() { Share().Forget(); }
  Promise<> Share();
  void ShareComplete();
  std::string PrefsKey() const;

  std::string baseLink;
  std::string shareText;
  Handle<support::FirebaseDynamicLinkCreator> linkCreator;
  Handle<NativeTextSharer> textSharer;
};

/// Hears the links that open the game and, once open-app is done, accepts the invitation that one
/// of them carries. A link that comes earlier waits for open-app.
class ReferralLinkChecker : public Component {
 public:
  using ReferralAccepted = std::function<void(Promise<bool>)>;
  using ReferralQueried = std::function<void(Promise<ReferralQueryResponse>)>;

  static constexpr char REFERRAL_LINK_KEY[] = "ReferralLinkChecker_referralLink";

  void Inject(Container& container) override;
  void OnEnable() override;
  void OnDisable() override;

  void ReferralLinkReceived(const std::string& link);
  Promise<bool> AcceptReferral(std::string link);
  Optional<Promise<ReferralQueryResponse>> QueryReferral() const { return _referralQuery; }
  /// A listener added while there is a current answer hears it at once.
  void AddOnReferralAccept(ReferralAccepted listener);
  void AddOnReferralQuery(ReferralQueried listener);
  void Gsi_OpenAppDone();

  Handle<app::AppInitializer> gsi;
  Handle<support::FirebaseDynamicLinkReceiver> receiver;
  Optional<std::string> uri;
  bool openAppDone = false;
  Optional<Promise<bool>> _referralAccept;
  List<ReferralAccepted> _onReferralAccept;
  Optional<Promise<ReferralQueryResponse>> _referralQuery;
  List<ReferralQueried> _onReferralQuery;
  Event<const List<std::string>&> OnNewReferral;
  bool query = false;

 private:
  Promise<bool> SendAccept(std::string referrerId);
};

}  // namespace tresk::monetization
