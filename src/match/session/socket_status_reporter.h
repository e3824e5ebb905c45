#pragma once

#include <string>

#include "match/session/connection_status.h"
#include "platform/base/ref.h"

namespace tresk::backend {
class IKorvexSocket;
}

namespace tresk::match {

/// Reports whether the game server's socket is up, as it opens and closes: the table's notice that
/// the connection is lost listens to it through the manager.
class SocketStatusReporter final : public RefCounted, public IConnectionStatusReporter {
 public:
  static constexpr char kType[] = "Socket";

  explicit SocketStatusReporter(Ref<backend::IKorvexSocket> socket);
  ~SocketStatusReporter() override;

  std::string Type() const override { return kType; }
  bool CurrentStatus() const override;

 private:
  Ref<backend::IKorvexSocket> socket_;
};

}  // namespace tresk::match
