/*
 * Runs jobs on up to four worker threads and hands their results back on the main thread. Start
 * queues an entry as Held or Ready, a worker takes the oldest Ready one through Running to Done,
 * and FinishBackgroundJobs takes out the Done ones and settles their completers. Workers and main
 * thread share the list under one mutex, which is free while a job runs.
 */
#include "platform/base/background.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/static.h"

namespace tresk {
namespace {

constexpr size_t kMaxWorkers = 4;

struct Entry {
  enum class Stage { Held, Ready, Running, Done };

  void Run() {
    detail::SetRandomOfThisThread(&random);
    try {
      value = job->Run(random);
    } catch (...) {
      failure = ErrorPtr::Current();
    }
    // Cleared before the worker marks the entry Done, because the main thread may destroy the
    // entry, and its random with it, from then on.
    detail::SetRandomOfThisThread(nullptr);
  }

  std::unique_ptr<detail::BackgroundJob> job;
  Stage stage;
  // The initializer reads job, so job must stay declared above it.
  Random random = job->usesChance ? Random::Shared().Fork() : Random(0);
  detail::Completer completer{};
  detail::Boxed value{};
  Optional<ErrorPtr> failure{};
};

using Stage = Entry::Stage;

/// Entries are made, finished and destroyed on the main thread; a worker only runs them.
class Executor {
 public:
  ~Executor() { Stop(); }

  detail::Completion Start(std::unique_ptr<detail::BackgroundJob> job) {
    const std::scoped_lock lock(mutex_);
    entries_.push_back({std::move(job), holding_ ? Stage::Held : Stage::Ready});
    // Held and Done entries count too. A second entry with one worker starts another; a fifth with
    // four does not, as the minimum stays 4.
    if (workers_.size() < std::min(entries_.size(), kMaxWorkers)) {
      workers_.emplace_back([this] { Work(); });
    }
    changed_.notify_all();
    return entries_.back().completer.Result();
  }

  std::list<Entry> TakeDone() {
    const std::scoped_lock lock(mutex_);
    std::list<Entry> done;
    for (auto next = entries_.begin(); next != entries_.end();) {
      // Steps on before the splice, which moves this node into the other list and would take the
      // loop with it.
      const auto entry = next++;
      if (entry->stage == Stage::Done) done.splice(done.end(), entries_, entry);
    }
    return done;
  }

  void WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    // Held jobs are left out, or this would block until someone releases them.
    changed_.wait(lock, [this] { return !Find(Stage::Ready) && !Find(Stage::Running); });
  }

  void SetHolding(bool holding) {
    const std::scoped_lock lock(mutex_);
    holding_ = holding;
    if (holding) return;
    while (Entry* held = Find(Stage::Held)) held->stage = Stage::Ready;
    changed_.notify_all();
  }

  int HeldCount() {
    const std::scoped_lock lock(mutex_);
    return static_cast<int>(std::ranges::count(entries_, Stage::Held, &Entry::stage));
  }

  void Stop() {
    {
      const std::scoped_lock lock(mutex_);
      stopping_ = true;
      changed_.notify_all();
    }
    // Joins the threads. The lock must be free by now, since a worker needs it to mark its job
    // Done and to see stopping_.
    workers_.clear();
    stopping_ = false;
    const std::list<Entry> forgotten = std::exchange(entries_, {});
  }

 private:
  Entry* Find(Stage stage) {
    const auto found = std::ranges::find(entries_, stage, &Entry::stage);
    return found == entries_.end() ? nullptr : &*found;
  }

  void Work() {
    std::unique_lock lock(mutex_);
    while (true) {
      changed_.wait(lock, [this] { return stopping_ || Find(Stage::Ready); });
      if (stopping_) return;
      // The reference stays good without the lock: list nodes do not move, and TakeDone leaves a
      // Running entry alone.
      Entry& entry = *Find(Stage::Ready);
      entry.stage = Stage::Running;
      lock.unlock();
      entry.Run();
      lock.lock();
      entry.stage = Stage::Done;
      changed_.notify_all();
      Clock::Wake();
    }
  }

  std::mutex mutex_;
  // Idle workers and WaitUntilIdle both wait on this, so each signal goes to all; waking just one
  // could pick a thread whose condition is still false.
  std::condition_variable changed_;
  std::list<Entry> entries_;
  std::vector<std::jthread> workers_;
  bool holding_ = false;
  bool stopping_ = false;
};

const Static<Executor> executor;

}  // namespace

namespace {
std::atomic<std::int64_t> nanosecondsWaitedUntilIdle = 0;
}

void Background::WaitUntilIdle() {
  const auto start = std::chrono::steady_clock::now();
  executor->WaitUntilIdle();
  nanosecondsWaitedUntilIdle +=
      std::chrono::nanoseconds(std::chrono::steady_clock::now() - start).count();
}

double Background::SecondsWaitedUntilIdle() { return nanosecondsWaitedUntilIdle * 1e-9; }

void Background::Hold() { executor->SetHolding(true); }

void Background::Release() { executor->SetHolding(false); }

int Background::HeldCount() { return executor->HeldCount(); }

detail::Completion detail::StartBackgroundJob(std::unique_ptr<BackgroundJob> job) {
  return executor->Start(std::move(job));
}

void detail::FinishBackgroundJobs() {
  // The entries have left the executor and its lock is free, so code resumed by a completer can
  // start new jobs without a deadlock.
  for (Entry& entry : executor->TakeDone()) {
    entry.failure ? entry.completer.Reject(*entry.failure) : entry.completer.Fulfill(entry.value);
  }
}

void detail::StopBackgroundJobs() {
  if (Executor* started = executor.Peek()) started->Stop();
}

}  // namespace tresk
