#pragma once

#include <functional>

namespace tresk::cloud {

struct KorvexOpenappResponse;

/// Reads a folder's own part of the open-app answer, once the player's record is set and before
/// it is saved on the device. A folder registers one from its `Install` with `app.Add`.
struct OpenAppAnswerHook {
  std::function<void(const KorvexOpenappResponse& response)> read;
};

}  // namespace tresk::cloud
