#pragma once

#include "navigation/authorities/authority.h"

namespace tresk::social {

/// Keeps home's popups back while a new level is celebrated, or while the experience that reaches
/// it is still on its way to home's badge, as after a match left before its gains flew: the level
/// comes first, and they follow once it has been celebrated. It opens nothing itself.
class LevelUpAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  /// Above every other of home: a popup that opened first would stand under the celebration.
  float Priority() const override { return 20000000; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;

 private:
  /// False once the level has been celebrated: nothing of its own opened.
  Task<bool> UntilCelebrated();
};

}  // namespace tresk::social
