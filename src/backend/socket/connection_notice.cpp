/*
 * Shows a notice for as long as the older client's socket is not connected, by reading the
 * socket's state on enabling and again at each of its two events.
 */
#include "backend/socket/connection_notice.h"

#include "backend/adapters/i_korvex_client.h"
#include "backend/adapters/i_korvex_socket.h"
#include "foundation/services/services.h"
#include "ui/kit/kit.h"

namespace tresk::backend {

void ConnectionNotice::OnEnable() {
  const auto client = Services::GetIfExists<IKorvexClient>();
  socket_ = client ? client->Socket() : nullptr;
  if (socket_) {
    socket_->Closed.Subscribe(this, &ConnectionNotice::Show);
    socket_->Connected.Subscribe(this, &ConnectionNotice::Show);
  }
  Show();
}

void ConnectionNotice::OnDisable() {
  // Emptying `socket_` first makes a second disable, or one that never found a client, do nothing.
  if (const auto socket = std::exchange(socket_, nullptr)) {
    socket->Closed.Unsubscribe(this);
    socket->Connected.Unsubscribe(this);
  }
}

void ConnectionNotice::Show() {
  // Both events lead here, since the state comes from the socket; without a socket the notice
  // stays hidden.
  if (notice) notice.SetActive(socket_ && !socket_->IsConnected());
}

Node BuildConnectionNotice(Node parent) {
  auto& follower = parent.Add<ConnectionNotice>();
  const auto notice = kit::Glass(parent, "ConnectionLost", {.gap = kit::kTight});
  const auto line = kit::Row(notice, "Line", {.gap = kit::kTight});
  kit::Spinner(line, "Spinner", 44);
  kit::Caption(line, "Text", "Connection_Lost");
  follower.notice = notice;
  notice.node.SetActive(false);
  return notice;
}

}  // namespace tresk::backend
