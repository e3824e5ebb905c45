#pragma once

#include <string>

#include "navigation/authorities/authority.h"
#include "platform/base/optional.h"
#include "platform/base/static.h"
#include "platform/base/task.h"

namespace tresk::club_wars {

/// Invites the player into the war on entering home, at most once a local day per event and
/// player, while the war is visible and a "MedievalWar" notification waits. Entering
/// "MedievalWarPanel" by any road counts as seeing it that day.
class MedievalWarAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  static constexpr char MEDIEVALWAR_AUTHORITY_KEY[] = "medievalWarAuthoritySeen_{0}_{1}";

  void OnEnable() override;
  void OnDisable() override;
  float Priority() const override { return 759; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;

  bool IsAuthoritySeen() const;
  void SetAuthoritySeen(bool seen);

  /// Home keeps the call to itself: the driver's "war-popups off".
  static const Static<bool> held;

 protected:
  List<std::string> RelatedPanelNames() const override { return {"MedievalWarCallToArmsPopup"}; }

 private:
  /// Whether the call would go out now, on what the server last told of the war, if anything.
  bool Calls() const;
  void Call();
  /// Whether the call went out.
  Task<bool> CallOnceTheServerAnswers();

  Subscription warPanel_;
  Optional<Task<bool>> asking_;
};

}  // namespace tresk::club_wars
