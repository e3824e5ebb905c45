/*
 * Declares the context and the events that describe a migration, together with CurrentMigration,
 * the tally of one run. The run's ids and counts become a context through ToCtx, which copies them
 * as they stand at that moment, so the tally has to be updated before the context is taken.
 * Durations are whole milliseconds.
 */
#pragma once

#include "analytics/client/records.h"
#include "platform/base/clock.h"
#include "platform/base/enum_names.h"
#include "platform/base/guid.h"
#include "platform/base/numbers.h"

namespace tresk::accounts {

enum class MigrationMigrateitem_ItemType { unit, auth };
// The list repeats the enumerators, so a value added to the enum has to be added here as well.
TRESK_ENUM_NAMES(MigrationMigrateitem_ItemType, unit, auth);
/// What a later run may still mend is "pending", and not "failed".
enum class MigrationMigrateitem_Status { pending, succeeded, failed };
TRESK_ENUM_NAMES(MigrationMigrateitem_Status, pending, succeeded, failed);
using MigrationEndmigration_Status = MigrationMigrateitem_Status;

TRESK_ANALYTICS_CONTEXT(MigrationCtx, "depot:com.quillfen.migration/analytics/migration_ctx/1-0-0",
                        (int64_t, mu_total), (int64_t, mu_completed), (int64_t, auths_total),
                        (int64_t, auths_completed), (std::string, gamesparks_id),
                        (std::string, nakama_id), (std::string, id));
TRESK_ANALYTICS_EVENT(MigrationShowpopup, "migration", "show popup",
                      "depot:com.quillfen.migration/analytics/migration_showpopup/1-0-0");
TRESK_ANALYTICS_EVENT(MigrationDelaymigration, "migration", "delay migration",
                      "depot:com.quillfen.migration/analytics/migration_delaymigration/1-0-0");
TRESK_ANALYTICS_EVENT(MigrationStartmigration, "migration", "start migration",
                      "depot:com.quillfen.migration/analytics/migration_startmigration/1-0-0");
TRESK_ANALYTICS_EVENT(MigrationMigrateitem, "migration", "migrate item",
                      "depot:com.quillfen.migration/analytics/migration_migrateitem/1-1-0",
                      (MigrationMigrateitem_ItemType, item_type), (std::string, item_id),
                      (MigrationMigrateitem_Status, status), (int64_t, duration),
                      (std::string, reason));
TRESK_ANALYTICS_EVENT(MigrationEndmigration, "migration", "end migration",
                      "depot:com.quillfen.migration/analytics/migration_endmigration/1-1-0",
                      (MigrationEndmigration_Status, status), (int64_t, duration),
                      (std::string, reason));

// Takes a start in seconds on the same clock: from 12.5 to 14.75 it gives 2250.
inline int64_t MillisecondsSince(double realTime) {
  return RoundToInt64((Clock::RealTime() - realTime) * 1000);
}

/// How far one run has come, which each of its events tells.
struct CurrentMigration {
  int64_t GetDuration() const { return MillisecondsSince(startTime); }
  // The arguments follow the field order of MigrationCtx. Four of them are counts and three are
  // strings, so two swapped values of one kind would still compile and be reported under the wrong
  // names.
  MigrationCtx ToCtx() const {
    return MigrationCtx::Get(muTotal, muCompleted, authTotal, authCompleted, gsId, nkId,
                             operationId);
  }

  // Made anew with each object, so it tells one run's events from another's. As this and startTime
  // are const, an object cannot be assigned over, and a new run needs a new one.
  const std::string operationId = Guid::NewGuid().ToString();
  std::string gsId;
  std::string nkId;
  int muTotal = 0;
  int muCompleted = 0;
  int authTotal = 0;
  int authCompleted = 0;
  // Set when the object is made, so the duration includes all that happens between that moment and
  // the first step of the run.
  const double startTime = Clock::RealTime();
};

}  // namespace tresk::accounts
