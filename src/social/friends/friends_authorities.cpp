/*
 * Connects two moments of the game to the friends features. The authority publishes the online
 * status at both of its entry points through one shared method and lets the chain go on. The
 * listener subscribes to incoming challenges when it awakes and stops when disabled or destroyed.
 */
#include "social/friends/friends_authorities.h"

#include "cloud/presence/online_status_manager.h"
#include "foundation/services/services.h"
#include "multiplayer/challenges/challenge_data.h"
#include "multiplayer/i_multiplayer.h"
#include "platform/engine/scene/container.h"

namespace tresk::social {

navigation::AuthorityDirective SetOnlineStatusAuthority::PublishReady() {
  if (const auto statuses = Services::GetIfRegistered<cloud::OnlineStatusManager>()) {
    // Sent without waiting, so a slow or failing status update does not hold up the arrival home.
    statuses->SetOnlineStatus(cloud::OnlineStatusManager::STATUS_ONLINE).Forget();
  }
  return navigation::AuthorityDirective::Continue;
}

navigation::AuthorityDirective SetOnlineStatusAuthority::Execute(
    const navigation::FirstTimeHomeEntryPoint&, navigation::AuthorityRunner&) {
  return PublishReady();
}

navigation::AuthorityDirective SetOnlineStatusAuthority::Execute(
    const navigation::ExitGamePanelEntryPoint&, navigation::AuthorityRunner&) {
  return PublishReady();
}

void CacheInvitesListener::Awake() {
  // A handle that was set beforehand is kept; otherwise the node's container is asked, and with no
  // result nothing is listened to.
  if (!multiplayer) multiplayer = ContainerOf(GetNode()).TryResolve<multiplayer::IMultiplayer>();
  if (multiplayer) multiplayer->ChallengeReceived.Subscribe(this, &CacheInvitesListener::Received);
}

void CacheInvitesListener::StopListening() {
  if (multiplayer) multiplayer->ChallengeReceived.Unsubscribe(*this);
}

void CacheInvitesListener::OnDisable() { StopListening(); }
void CacheInvitesListener::OnDestroy() { StopListening(); }

}  // namespace tresk::social
