/*
 * Filters the socket's notifications by code and hands the parsed content to the subclass's Apply.
 */
#include "data/services/pushed_state.h"

#include "backend/adapters/i_korvex_socket.h"
#include "platform/base/log.h"

namespace tresk::data {

void PushedState::ListenTo(backend::IKorvexSocket& socket) {
  socket.ReceivedNotification.Subscribe(this, &PushedState::OnNotification);
}

void PushedState::Receive(const Json& content) {
  Apply(content);
  // Reached only if Apply didn't throw; on later pushes the task has already ended.
  initialized_.TrySetResult();
}

void PushedState::OnNotification(const net::ApiNotification& notification) {
  if (notification.Code != notificationCode_) return;
  RunGuarded([&] { Receive(Json::Parse(notification.Content)); });
}

}  // namespace tresk::data
