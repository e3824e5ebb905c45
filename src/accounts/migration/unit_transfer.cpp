#include "accounts/migration/unit_transfer.h"

#include "platform/base/clock.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"
#include "platform/base/ordered_set.h"
#include "platform/base/random.h"

namespace tresk::accounts {
namespace {

constexpr float kShortestRetryPause = 1;
constexpr float kLongestRetryPause = 5;

/// One stage of one unit.
struct Transfer {
  /// "downloading" or "uploading", for the log.
  std::string verb;
  std::string unit;
  double startTime;
  int maxRetries;
  /// Gives the data, if this stage has any to give.
  std::function<Task<std::string>()> attempt;
  TransferWatch watch;
};

Task<std::string> AttemptWithRetries(Transfer transfer) {
  const CancellationToken& cancellation = transfer.watch.cancellationToken;
  for (int retries = 0;; ++retries) {
    cancellation.ThrowIfCancellationRequested();
    LogInfo("Start {0} unit {1}", transfer.verb, transfer.unit);
    try {
      co_return co_await transfer.attempt();
    } catch (const MigrationException& error) {
      if (!error.Retryable || retries >= transfer.maxRetries) throw;
    }
    LogWarning("Error {0} unit {1}, retrying... ({2})", transfer.verb, transfer.unit, retries + 1);
    co_await DelayRealTime(Random::Shared().NextFloat(kShortestRetryPause, kLongestRetryPause),
                           cancellation);
  }
}

UnitTask Run(Transfer transfer) {
  MigrationUnitResult result{.unit = transfer.unit, .startTime = transfer.startTime};
  const double stageStart = Clock::RealTime();
  try {
    result.data = co_await AttemptWithRetries(transfer);
    LogInfo("Done {0} unit {1} (elapsed: {2})", transfer.verb, transfer.unit,
            Clock::RealTime() - stageStart);
    transfer.watch.onComplete();
    result.success = true;
  } catch (const Error& error) {
    LogError("Error {0} unit {1}", transfer.verb, transfer.unit);
    LogException(error);
    result.error = error;
  }
  RunGuarded([&] { transfer.watch.sendEvent.InvokeIfSet(result); });
  co_return result;
}

}  // namespace

Downloader::Downloader(Ref<IGameSparksMigrationClient> client, List<std::string> migrationUnits,
                       const MigrationConfig& config)
    : client_(std::move(client)),
      units_(std::move(migrationUnits)),
      maxRetries_(config.maxRetryDownloads),
      maxParallel_(std::max(config.maxParallelDownloads, 1)) {
  OrderedSet<std::string> seen;
  for (const std::string& unit : units_) {
    if (!seen.Add(unit)) throw ArgumentError("A migration unit is repeated: " + unit);
    results_.Add({});
  }
}

List<UnitTask> Downloader::StartDownloads(const TransferWatch& watch) {
  for (int lane = 0; lane < std::min(maxParallel_, units_.Count()); ++lane) {
    DownloadInTurn(watch).Forget();
  }
  return results_.Select([](const auto& source) { return source.GetTask(); });
}

Task<> Downloader::DownloadInTurn(TransferWatch watch) {
  while (next_ < units_.Count()) {
    const int index = next_++;
    const auto download = [client = client_, unit = units_[index]] {
      return client->DownloadMigrationUnit(unit);
    };
    const UnitTask transfer =
        Run({"downloading", units_[index], Clock::RealTime(), maxRetries_, download, watch});
    results_[index].TrySetResult(co_await transfer);
  }
}

Uploader::Uploader(Ref<INakamaMigrationClient> client, Ref<net::Session> session,
                   const MigrationConfig& config)
    : client_(std::move(client)),
      session_(std::move(session)),
      maxRetries_(config.maxRetryUploads),
      maxParallel_(std::max(config.maxParallelUploads, 1)) {}

Task<List<MigrationUnitResult>> Uploader::StartUploads(List<UnitTask> downloadTasks,
                                                       TransferWatch watch) {
  for (const UnitTask& task : downloadTasks) {
    const MigrationUnitResult download = co_await task;
    watch.cancellationToken.ThrowIfCancellationRequested();
    if (!download.success) {
      results_.Add(download);
      continue;
    }
    co_await CollectUploads(maxParallel_ - 1, watch.cancellationToken);
    running_.Add(Upload(download, watch));
  }
  co_await CollectUploads(0, watch.cancellationToken);
  co_return std::exchange(results_, {});
}

UnitTask Uploader::Upload(const MigrationUnitResult& download, const TransferWatch& watch) const {
  const auto upload = [client = client_, session = session_, data = download.data] {
    return client->UploadMigrationUnit(session, data).Then([] { return std::string(); });
  };
  return Run({"uploading", download.unit, download.startTime, maxRetries_, upload, watch});
}

Task<> Uploader::CollectUploads(int left, CancellationToken cancellationToken) {
  while (running_.Count() > left) {
    const int finished = co_await WhenAny(running_);
    cancellationToken.ThrowIfCancellationRequested();
    results_.Add(running_.RemoveAt(finished).Result());
  }
}

}  // namespace tresk::accounts
