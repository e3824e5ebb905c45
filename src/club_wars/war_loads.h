#pragma once

#include <functional>

#include "platform/base/event.h"
#include "platform/base/owner.h"

// Both wars load their status on entering, after an action and when a push tells them that the war
// changed elsewhere (a mate's or a rival's match, a repair, the dragon). The server answers those
// loads in whatever order they finish, and a push can come while the war's screen is still coming
// in, or while nothing of the war shows.
namespace tresk::club_wars {

/// A war's loads of its status, against each other and against the pushes.
/// - An answer that a load asked later has overtaken is older than what the game holds: dropped.
/// - A load that a push overtook may have been answered before the change: it is asked again.
/// - A push heard while no load runs asks the war again at once where a screen of it shows, and
///   otherwise leaves the war stale: asked again the next time it is wanted. A load that fails
///   leaves it so too.
class WarLoads {
 public:
  /// One load, from its asking to its answer.
  class Load {
   public:
    explicit Load(WarLoads& loads);
    Load(const Load&) = delete;
    Load& operator=(const Load&) = delete;
    ~Load();

    /// Whether its answer is the newest so far, which it then is; false when one asked after it
    /// has been taken first. Called once, when the answer has come. An answer taken that a push
    /// overtook has the war asked again in the next frame, once its own has been told.
    bool Take();

   private:
    WarLoads& loads_;
    int order_;
    int pushes_;
  };

  /// Hears the pushes from now on, for `owner`, which holds these loads: once it is destroyed (a
  /// hard reset ends the war's controller), neither a push nor an asking again reaches it. `shown`
  /// tells whether a screen of the war shows, or is coming in; `refresh` asks the war again and
  /// tells it. `changes` tells whether the war can still change at all: a push heard when it
  /// cannot is not the war's.
  void Follow(Owner owner, std::function<bool()> shown, std::function<void()> refresh,
              std::function<bool()> changes = {});
  /// A push was heard that no answer taken since holds.
  bool Stale() const { return answered_ < pushes_; }
  /// A load is under way.
  bool Running() const { return running_ > 0; }

 private:
  void Pushed();

  Owner owner_;
  std::function<bool()> shown_;
  std::function<void()> refresh_;
  std::function<bool()> changes_;
  Subscription hooks_;
  int asked_ = 0;
  int taken_ = 0;
  int running_ = 0;
  int pushes_ = 0;
  /// The pushes heard before the newest answer taken was asked.
  int answered_ = 0;
};

}  // namespace tresk::club_wars
