/*
 * Turns the socket's two events into one that carries a bool; CurrentStatus asks the socket
 * itself, so no copy of the state can go stale here.
 */
#include "match/session/socket_status_reporter.h"

#include "backend/adapters/i_korvex_socket.h"

namespace tresk::match {

SocketStatusReporter::SocketStatusReporter(Ref<backend::IKorvexSocket> socket)
    : socket_(std::move(socket)) {
  socket_->Closed.Subscribe(this, [this] { ConnectionStatusChanged.Raise(false); });
  socket_->Connected.Subscribe(this, [this] { ConnectionStatusChanged.Raise(true); });
}

SocketStatusReporter::~SocketStatusReporter() {
  // Both handlers capture this, and other refs may keep the socket alive longer.
  socket_->Closed.Unsubscribe(this);
  socket_->Connected.Unsubscribe(this);
}

bool SocketStatusReporter::CurrentStatus() const { return socket_->IsConnected(); }

}  // namespace tresk::match
