#pragma once

#include <string>

namespace tresk {

/// A random number that tells the logs of one run from those of another. It is no secret.
class SessionProvider {
 public:
  static std::string GetInternalGenerateNewSessionID();

  /// Draws a new one if it was set to nothing.
  const std::string& SessionID();
  void SetSessionID(std::string sessionID) { sessionID_ = std::move(sessionID); }

 private:
  std::string sessionID_ = GetInternalGenerateNewSessionID();
};

}  // namespace tresk
