#pragma once

#include "accounts/migration/gamesparks_migration_client.h"
#include "accounts/migration/nakama_migration_client.h"
#include "platform/base/action.h"

namespace tresk::accounts {

/// How one stage of a unit's transfer ended.
struct MigrationUnitResult {
  std::string unit;
  /// Only after a download that succeeded.
  std::string data;
  bool success = false;
  ErrorPtr error;
  /// The real time at which the unit's first download began.
  double startTime = 0;
};

using UnitTask = Task<MigrationUnitResult>;

/// Who hears of a stage's transfers, and what stops them.
struct TransferWatch {
  /// For each transfer that succeeds.
  Action<> onComplete;
  /// For each transfer's final result; it may be empty.
  Action<const MigrationUnitResult&> sendEvent;
  CancellationToken cancellationToken;
};

/// The first stage: fetches the units from the previous backend, in order and a few at a time.
class Downloader final : public RefCounted {
 public:
  /// Throws `ArgumentError` for a name that is repeated.
  Downloader(Ref<IGameSparksMigrationClient> client, List<std::string> migrationUnits,
             const MigrationConfig& config);

  /// A task for each unit, in their order. None of them fails: the result tells.
  List<UnitTask> StartDownloads(const TransferWatch& watch);

 private:
  Task<> DownloadInTurn(TransferWatch watch);

  Ref<IGameSparksMigrationClient> client_;
  List<std::string> units_;
  List<TaskCompletionSource<MigrationUnitResult>> results_;
  int maxRetries_;
  int maxParallel_;
  int next_ = 0;
};

/// The second stage: hands what was downloaded to the game server, in order and a few at a time.
class Uploader final : public RefCounted {
 public:
  Uploader(Ref<INakamaMigrationClient> client, Ref<net::Session> session,
           const MigrationConfig& config);

  /// Gives one result for each download, in the order in which they ended. Only a cancellation
  /// fails it.
  Task<List<MigrationUnitResult>> StartUploads(List<UnitTask> downloadTasks, TransferWatch watch);

 private:
  UnitTask Upload(const MigrationUnitResult& download, const TransferWatch& watch) const;
  /// Waits until no more than that many uploads are running.
  Task<> CollectUploads(int left, CancellationToken cancellationToken);

  Ref<INakamaMigrationClient> client_;
  Ref<net::Session> session_;
  int maxRetries_;
  int maxParallel_;
  List<UnitTask> running_;
  List<MigrationUnitResult> results_;
};

}  // namespace tresk::accounts
