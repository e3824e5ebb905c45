#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/base/task.h"
#include "platform/sdk/messaging.h"

namespace tresk::sdk {

/// How long the path of a short link is: short, or too long to be guessed.
enum class LinkPathLength { Default, Short, Unguessable };

/// Links that lead into the game from outside it. Its stand-in is "dynamic-links": the driver's
/// "link URL" opens the game with a link, and a short link keeps the long one's address, adds a
/// code made from it, and carries its deep link along, as the service would remember it.
class IDynamicLinks {
 public:
  virtual ~IDynamicLinks() = default;

  virtual Task<DependencyStatus> CheckAndFixDependencies() = 0;
  /// Fails, or never ends, as scripted.
  virtual Task<std::string> GetShortLink(std::string longLink, LinkPathLength pathLength) = 0;

  /// The game is opened with `link`: a dynamic link reaches it as the deep link it stands for.
  void Open(const std::string& link);

  /// A link that opened the game.
  Event<const std::string&> LinkReceived;
};

IDynamicLinks& DynamicLinks();

}  // namespace tresk::sdk
