#pragma once

#include <functional>
#include <string>

#include "foundation/async/promise.h"

// What other folders add to the cloud context. Each registers its own from its `Install` with
// `app.Add`.

namespace tresk::cloud {

struct KorvexOpenappResponse;

/// Reads a folder's own part of the open-app answer, once the player's record is set and before
/// it is saved on the device.
struct OpenAppAnswerHook {
  std::function<void(const KorvexOpenappResponse& response)> read;
};

/// Answers a friend request that the player received. The first one registered is used.
struct FriendRequestAnswers {
  std::function<Promise<>(std::string userId)> accept;
  std::function<Promise<>(std::string userId)> decline;
};

}  // namespace tresk::cloud
