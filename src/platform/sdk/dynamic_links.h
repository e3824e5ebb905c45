#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/base/task.h"
#include "platform/sdk/messaging.h"

namespace tresk::sdk {

/// How long the path of a short link is: short, or too long to be guessed.
enum class LinkPathLength { Default, Short, Unguessable };

/// Links that lead into the game from outside it. Its stand-in is "dynamic-links": the driver's
/// "link URL" opens the game with a link, and a short link keeps the long one's address and adds a
/// code made from it.
class IDynamicLinks {
 public:
  virtual ~IDynamicLinks() = default;

  virtual Task<DependencyStatus> CheckAndFixDependencies() = 0;
  /// Fails, or never ends, as scripted.
  virtual Task<std::string> GetShortLink(std::string longLink, LinkPathLength pathLength) = 0;

  /// A link that opened the game.
  Event<const std::string&> LinkReceived;
};

IDynamicLinks& DynamicLinks();

}  // namespace tresk::sdk
