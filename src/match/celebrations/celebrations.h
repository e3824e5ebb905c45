#pragma once

#include <string>

#include "platform/base/archive.h"
#include "platform/engine/animation/animator.h"

namespace tresk::match {

/// How one sweep celebration looks, as its bundle describes it.
struct CelebrationLook {
  void Fields(Archive& field) {
    field("treskId", treskId);
    field("words", words);
    field("icon", icon);
    field("colors", colors);
  }

  int treskId = 0;
  /// A text key.
  std::string words;
  std::string icon;
  /// "#rrggbb" each, for the burst.
  List<std::string> colors;
};

struct CelebrationLooks {
  void Fields(Archive& field) { field("celebrations", celebrations); }

  List<CelebrationLook> celebrations;
};

/// One controller for all of them: "Index" picks the celebration, and "Show" plays it.
Handle<Animator> BuildTreskAnimator(Node parent, const List<CelebrationLook>& looks);

}  // namespace tresk::match
