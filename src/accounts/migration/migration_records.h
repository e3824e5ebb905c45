#pragma once

#include <string>

#include "platform/base/errors.h"
#include "platform/base/list.h"

namespace tresk {
class Archive;
}

namespace tresk::accounts {

/// One way to sign in to an account. Two are equal whatever their parameters.
struct AuthMethod {
  void Fields(Archive& field);
  bool operator==(const AuthMethod& other) const {
    return authType == other.authType && socialId == other.socialId;
  }

  /// An account type of `IAccountService`.
  std::string authType;
  std::string socialId;
  /// The provider's arguments, which may be credentials.
  List<std::string> parameters;
};

/// A way to sign in to the old account that must lead to the new one too.
struct ExpectedAuthMethod : AuthMethod {
  void Fields(Archive& field);

  bool connected = false;
};

/// The previous backend's word on how its user signs in; the game only carries it to the server.
struct SignedAuthentications {
  void Fields(Archive& field);

  std::string authenticationsJson;
  std::string signature;
};

struct KVPair {
  void Fields(Archive& field);

  std::string key;
  std::string value;
};

/// A user of the previous backend.
struct GSUser {
  void Fields(Archive& field);

  std::string id;
  bool finalized = false;
  bool migrated = false;
  SignedAuthentications authentications;
  List<KVPair> customData;
};

/// A piece of an account's data. That of the highest priority is the main one, and moves first.
struct MigrationUnit {
  void Fields(Archive& field);

  std::string name;
  int priority = 0;
};

/// Left empty, it means one transfer at a time and no retry.
struct MigrationConfig {
  void Fields(Archive& field);

  List<MigrationUnit> allUnits;
  int maxParallelDownloads = 0;
  int maxParallelUploads = 0;
  int maxRetryDownloads = 0;
  int maxRetryUploads = 0;
};

/// How far a player's migration has come, as the game server sees it.
struct MigrationStatus {
  void Fields(Archive& field);
  /// Ids and counts alone, so it is safe to log.
  std::string ToString() const;

  MigrationConfig config;
  bool migrated = false;
  List<std::string> unitsMigrated;
  int migratedNumber = 0;
  List<ExpectedAuthMethod> expectedAuthentications;
  int totalAuths = 0;
  std::string gsUserId;
};

struct DevicePlayerInfo {
  void Fields(Archive& field);

  std::string id;
  std::string displayName;
  /// Holds "FB" and "AP" for the networks that the player signs in with.
  std::string social;
  int level = 0;
  bool migrated = false;
};

enum class ErrorCodes {
  UnknownError,
  GsAuthenticationException,
  GsUserNotFound,
  GsDownMigrationImpossible,
  AuthenticationAlreadyConnected,
  DataMigrationFailed,
  MainMigrationUnitFailed,
  MigrationUnitUploadTimeout,
};

class MigrationException : public Error {
 public:
  MigrationException(const std::string& message, ErrorCodes code, bool retryable = false)
      : MigrationException(message, {}, code, retryable) {}
  MigrationException(const std::string& message, ErrorPtr inner, ErrorCodes code,
                     bool retryable = false);

  ErrorCodes Code;
  /// Whether a unit's transfer may be tried again.
  bool Retryable;
};

/// The sign-in to the previous backend gave no user.
class GSAuthException : public MigrationException {
 public:
  using MigrationException::MigrationException;
};

}  // namespace tresk::accounts
