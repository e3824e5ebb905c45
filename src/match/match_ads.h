#pragma once

#include "foundation/async/promise.h"
#include "platform/base/event.h"

namespace tresk::match {

/// The moments of the match flow that may show a full-screen ad; spelled as they are stored.
enum class InterstitialWhen {
  OpenApp,
  Continue,
  StartMatch,
  ReMatchMutli,
  ReMatchSingle,
  LeftMatch
};

/// The full-screen ads at a match's moments, which the advertising binds in the run's container.
/// Without them, a match shows none.
class IMatchAds {
 public:
  virtual ~IMatchAds() = default;

  /// Whether the run has advertising at all.
  virtual bool Available() const = 0;
  /// Settles once the ad of that moment, if any, has closed.
  virtual Promise<> ShowInterstitial(InterstitialWhen when) = 0;
  virtual void PreloadInterstitial() = 0;
  /// Raised as a full-screen ad shows, and as it closes; none while no ad can show.
  virtual Event<>* InterstitialShown() = 0;
  virtual Event<>* InterstitialClosed() = 0;
};

/// The run's advertising, while it has one.
Handle<IMatchAds> MatchAds();

}  // namespace tresk::match
