/*
 * Turns the socket's connected and closed events into a task that can be awaited.
 */
#include "backend/adapters/korvex_socket_adapter.h"

namespace tresk::backend {

KorvexSocketAdapter::KorvexSocketAdapter(const Ref<IKorvexSocketV2>& socket)
    : IKorvexSocket(*socket), socket_(socket) {
  Connected.Subscribe(this, &KorvexSocketAdapter::OnConnected);
  Closed.Subscribe(this, &KorvexSocketAdapter::OnClosed);
}

void KorvexSocketAdapter::OnConnected() { connected_.TrySetResult(); }

// A fresh source is in place before the old one is cancelled, so a waiter that asks again at once
// waits for the next connection.
void KorvexSocketAdapter::OnClosed() { std::exchange(connected_, {}).TrySetCancelled(); }

void KorvexSocketAdapter::Dispose() {
  Connected.Unsubscribe(this);
  Closed.Unsubscribe(this);
}

}  // namespace tresk::backend
