/*
 * Looks up the advertising in the persistent scene's container, at each call.
 */
#include "match/match_ads.h"

#include "platform/engine/scene/container.h"
#include "platform/engine/scene/scenes.h"

namespace tresk::match {

Handle<IMatchAds> MatchAds() {
  const auto ads = Scenes::Persistent()->GetContainer().TryResolve<IMatchAds>();
  // Unbound and unavailable both give null, so callers need one test.
  return ads && ads->Available() ? ads : nullptr;
}

}  // namespace tresk::match
