#include "accounts/migration/migration_run.h"
#include "platform/base/ordered_set.h"

namespace tresk::accounts {
namespace {

constexpr int kStagesPerUnit = 2;

}  // namespace

Task<MigrationRun::UnitResults> MigrationRun::MigrateData(Session session) {
  const OrderedSet<std::string> migrated(status_.unitsMigrated);
  const auto units = status_.config.allUnits.OrderByDescending(&MigrationUnit::priority)
                         .Select(&MigrationUnit::name);
  auto missing = units.Where([&](const std::string& unit) { return !migrated.Contains(unit); });
  opCount_ = kStagesPerUnit * (units.Count() - missing.Count());
  ReportProgress();

  Optional<MigrationUnitResult> mainUnit;
  if (!missing.IsEmpty() && missing.First() == units.First()) {
    mainUnit = co_await MigrateMainUnit(session, missing.RemoveFirst());
  }
  UnitResults results = co_await MigrateUnits(session, missing, status_.config);
  if (mainUnit) results.Add(*mainUnit);
  co_return results;
}

UnitTask MigrationRun::MigrateMainUnit(Session session, std::string unit) {
  const UnitResults results = co_await MigrateUnits(session, {unit}, MigrationConfig());
  const MigrationUnitResult& result = results.First();
  if (!result.success) {
    throw MigrationException("Failed to migrate main unit", result.error,
                             ErrorCodes::MainMigrationUnitFailed);
  }
  co_return result;
}

// Each unit is reported once: by its upload, or by a download that fails and so gets none.
Task<MigrationRun::UnitResults> MigrationRun::MigrateUnits(Session session, List<std::string> units,
                                                           MigrationConfig config) {
  const auto onDownloaded = [this](const MigrationUnitResult& result) {
    if (!result.success) SendMigrationEvent(result);
  };
  const auto onUploaded = [this](const MigrationUnitResult& result) {
    if (result.success) ++ctx_.muCompleted;
    SendMigrationEvent(result);
  };
  const Action<> onComplete(this, &MigrationRun::UpdateProgress);
  const auto downloads = MakeRef<Downloader>(GSClient(), units, config)
                             ->StartDownloads({onComplete, {this, onDownloaded}, cancellation_});
  co_return co_await MakeRef<Uploader>(NKClient(), session, config)
      ->StartUploads(downloads, {onComplete, {this, onUploaded}, cancellation_});
}

void MigrationRun::UpdateProgress() {
  ++opCount_;
  ReportProgress();
}

void MigrationRun::ReportProgress() {
  const int totalOps = kStagesPerUnit * status_.config.allUnits.Count();
  progressReporter_->ProgressChanged.Raise(
      totalOps == 0 ? 1 : static_cast<float>(opCount_) / static_cast<float>(totalOps));
}

void MigrationRun::SendMigrationEvent(const MigrationUnitResult& result) {
  SendEvent(MigrationMigrateitem::Get(MigrationMigrateitem_ItemType::unit, result.unit,
                                      result.success ? Status::succeeded : Status::pending,
                                      MillisecondsSince(result.startTime), result.error.Message()));
}

}  // namespace tresk::accounts
