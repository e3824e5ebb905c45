#pragma once

#include <string>

#include "accounts/migration/migration_records.h"
#include "platform/base/task.h"

namespace tresk::accounts {

struct GTResponse {
  static constexpr int ERROR_CODE_USER_NOT_FOUND = 404;

  /// Throws the transport's text if there were errors.
  const std::string& TextOrThrow() const;

  std::string Text;
  /// 0 when no answer came.
  int ResponseCode = 0;
  std::string ErrorMessage;
  bool HasErrors = false;
};

struct GTSession {
  void Fields(Archive& field);

  std::string token;
};

/// The REST service that hands out the previous backend's accounts. The sign-ins give whatever it
/// answers; the other calls fail on an error. Nothing is retried.
class GTApi {
 public:
  using Text = const std::string&;

  static Task<GTResponse> AuthenticateDevice(Text serverKey, Text endPoint,
                                             const AuthMethod& authMethod);
  static Task<GTResponse> AuthenticateFacebook(Text serverKey, Text endPoint, Text token);
  static Task<GTResponse> AuthenticateFacebookLimited(Text serverKey, Text endPoint, Text token);
  static Task<GTResponse> AuthenticateApple(Text serverKey, Text endPoint, Text token);

  static Task<GSUser> GetUser(GTSession session, std::string endPoint);
  static Task<std::string> DownloadMigrationUnit(GTSession session, std::string endPoint,
                                                 std::string unitName);
  static Task<> SetMigrated(GTSession session, std::string endPoint);
};

}  // namespace tresk::accounts
