#pragma once

#include "backend/socket/korvex_socket_extensions.h"

namespace tresk::backend {

/// The realtime socket of the whole run. It connects by itself once there is a session, and again
/// whenever the connection is lost; subscriptions hold across that.
class IKorvexSocketV2 : public KorvexSocketExtensions, public net::SocketEvents {
 public:
  /// None after the socket has been disposed.
  virtual Ref<net::Socket> NakamaSocket() const = 0;
};

}  // namespace tresk::backend
