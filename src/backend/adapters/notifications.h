#pragma once

#include "backend/adapters/i_korvex_client.h"
#include "backend/adapters/i_korvex_socket.h"
#include "foundation/services/services.h"
#include "platform/base/archive.h"
#include "platform/base/log.h"

namespace tresk::backend {

/// Hands `owner` the content of every notification of that code that the game server pushes, read
/// as a `T`, for as long as `owner` lives. Call it once the client is there, from `Start` or later:
/// `backend::OnNotification(*this, kClubInvite, &ClubInvites::OnInvite)`, where `OnInvite` takes a
/// `const ClubInvite&`. The codes are in support/notifications/notification_codes.h.
/// Content that is no `T`, or a handler that throws, is logged, and the next one comes all the
/// same.
template <class T, class Owner>
Subscription OnNotification(Owner& owner, int code, void (Owner::*handler)(const T&)) {
  return Services::Get<IKorvexClient>()->Socket()->ReceivedNotification.Subscribe(
      owner, [&owner, code, handler](const net::ApiNotification& notification) {
        if (notification.Code != code) return;
        RunGuarded([&] { (owner.*handler)(FromJson<T>(notification.Content, JsonMode::Graph)); });
      });
}

}  // namespace tresk::backend
