#pragma once

#include "navigation/authorities/authority.h"
#include "platform/engine/scene/component.h"

namespace tresk::match {
class ChallengeData;
class IMultiplayer;
}  // namespace tresk::match

namespace tresk::social {

/// Tells the friends that the player is there, "Ready", on the first arrival home and after
/// each match; every other authority of those moments still has its turn.
class SetOnlineStatusAuthority
    : public navigation::CrossSceneAuthority,
      public navigation::IEntryPointHandler<navigation::FirstTimeHomeEntryPoint>,
      public navigation::IEntryPointHandler<navigation::ExitGamePanelEntryPoint> {
 public:
  float Priority() const override { return 100000; }
  navigation::AuthorityDirective Execute(const navigation::FirstTimeHomeEntryPoint&,
                                         navigation::AuthorityRunner&) override;
  navigation::AuthorityDirective Execute(const navigation::ExitGamePanelEntryPoint&,
                                         navigation::AuthorityRunner&) override;

 private:
  static navigation::AuthorityDirective PublishReady();
};

/// Keeps the latest table invitation that the player received, for a screen to take.
class CacheInvitesListener : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  void OnDisable() override;
  Ref<match::ChallengeData> GetCached() const { return cachedChallege; }
  void ConsumeCached() { cachedChallege = nullptr; }

  Handle<match::IMultiplayer> multiplayer;

 private:
  void Received(const Ref<match::ChallengeData>& challenge) { cachedChallege = challenge; }
  void StopListening();

  Ref<match::ChallengeData> cachedChallege;
};

}  // namespace tresk::social
