/*
 * Names the fields of each migration record for the Archive that carries it, and builds the texts
 * of a status and of a migration error. The strings are the names used in the data, so a member
 * can be renamed freely, but a changed string no longer matches data written with the old one.
 */
#include "accounts/migration/migration_records.h"

#include "platform/base/archive.h"
#include "platform/base/format.h"

namespace tresk::accounts {

void AuthMethod::Fields(Archive& field) {
  field("authType", authType);
  field("socialId", socialId);
  field("parameters", parameters);
}

void ExpectedAuthMethod::Fields(Archive& field) {
  // The same archive takes the base fields, so they lie beside "connected" on one level and not in
  // a nested object.
  AuthMethod::Fields(field);
  field("connected", connected);
}

void SignedAuthentications::Fields(Archive& field) {
  field("authenticationsJson", authenticationsJson);
  field("signature", signature);
}

void KVPair::Fields(Archive& field) {
  field("key", key);
  field("value", value);
}

void GSUser::Fields(Archive& field) {
  field("id", id);
  field("finalized", finalized);
  field("migrated", migrated);
  field("authentications", authentications);
  field("customData", customData);
}

void MigrationUnit::Fields(Archive& field) {
  field("name", name);
  field("priority", priority);
}

void MigrationConfig::Fields(Archive& field) {
  field("allUnits", allUnits);
  field("maxParallelDownloads", maxParallelDownloads);
  field("maxParallelUploads", maxParallelUploads);
  field("maxRetryDownloads", maxRetryDownloads);
  field("maxRetryUploads", maxRetryUploads);
}

void MigrationStatus::Fields(Archive& field) {
  field("config", config);
  field("migrated", migrated);
  field("unitsMigrated", unitsMigrated);
  field("migratedNumber", migratedNumber);
  field("expectedAuthentications", expectedAuthentications);
  field("totalAuths", totalAuths);
  field("gsUserId", gsUserId);
}

void DevicePlayerInfo::Fields(Archive& field) {
  field("id", id);
  field("displayName", displayName);
  field("social", social);
  field("level", level);
  field("migrated", migrated);
}

// The counts of migrated units and of all sign-ins come from their own fields, the other two from
// the lists. With migratedNumber 2, five units, one expected sign-in and totalAuths 3, it ends in
// "2 of 5 units, 1 of 3 sign-ins to link".
std::string MigrationStatus::ToString() const {
  return Format("user '{0}', migrated {1}, {2} of {3} units, {4} of {5} sign-ins to link", gsUserId,
                migrated, migratedNumber, config.allUnits.Count(), expectedAuthentications.Count(),
                totalAuths);
}

// The number is the enumerator's position, so DataMigrationFailed reads "Code 5". Inserting a code
// before others changes the numbers in their messages.
MigrationException::MigrationException(const std::string& message, ErrorPtr inner, ErrorCodes code,
                                       bool retryable)
    : Error(Format("Code {0}: {1} (retryable: {2})", static_cast<int>(code), message, retryable),
            std::move(inner)),
      Code(code),
      Retryable(retryable) {}

}  // namespace tresk::accounts
