#pragma once

#include <string>

#include "platform/base/list.h"

namespace tresk {
class Archive;
}

namespace tresk::backend {

/// The setting "backend.serverKey".
std::string DefaultServerKey();

struct SocketConnectionParameters {
  void Fields(Archive& field);

  /// Kept for stored sets; this socket raises its events on the main thread in any case.
  bool useMainThread = true;
  std::string langTag = "en";
  int connectTimeout = 30;
  bool appearOnline = true;
  std::string createMatchRpc = "multiplayer_creatematch";
};

/// How to reach one environment of the game server.
struct KorvexConnectionParameters {
  void Fields(Archive& field);

  std::string scheme = "http";
  std::string host = "localhost";
  int port = 7350;
  std::string serverKey = DefaultServerKey();
  bool autoRefreshSession = true;
  /// How many seconds before its end a session is refreshed.
  int preemptiveSessionExpiration = 300;
  /// Marks the production environment.
  bool live = false;
  SocketConnectionParameters socketParameters;
};

struct ConnectionParametersItem {
  void Fields(Archive& field);

  std::string setName = "default";
  KorvexConnectionParameters parameters;
};

struct ConnectionParametersCollection {
  void Fields(Archive& field);

  List<ConnectionParametersItem> list;
};

}  // namespace tresk::backend
