#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "platform/base/random.h"
#include "platform/base/task.h"

namespace tresk {

namespace detail {

struct BackgroundJob {
  virtual ~BackgroundJob() = default;
  virtual Boxed Run(Random& random) = 0;

  bool usesChance = true;
};

Completion StartBackgroundJob(std::unique_ptr<BackgroundJob> job);
/// Ends the tasks of the jobs that are done, in the order in which they were started.
void FinishBackgroundJobs();
/// Waits for the running jobs and forgets the others.
void StopBackgroundJobs();

}  // namespace detail

/// The one way to work off the main thread. A job captures its input by value and shares nothing
/// with the game; its task ends on the main thread, at the start of a later frame.
class Background {
 public:
  /// The job takes a `Random&`, seeded from the game's source by this call, or nothing.
  template <class F>
  static auto Run(F job) {
    return Start(std::move(job), true);
  }
  /// For a job that uses no chance, such as a write: it draws nothing from the game's source, so
  /// that whatever the game draws later is the same whether the job ran or not.
  template <class F>
  static auto RunWithoutChance(F job) {
    return Start(std::move(job), false);
  }

  /// Blocks until no job is running or ready to run. A stepped frame does so by itself.
  static void WaitUntilIdle();
  /// How long `WaitUntilIdle` has blocked in all, for measuring a stepped frame without the waits
  /// that only stepped time makes.
  static double SecondsWaitedUntilIdle();

  /// For a test that wants a job to be late: the jobs started after `Hold` wait for `Release`.
  static void Hold();
  static void Release();
  /// How many jobs wait for `Release`.
  static int HeldCount();

 private:
  template <class F>
  static auto Start(F job, bool usesChance) {
    using T = std::remove_cvref_t<decltype(detail::CallOffering(job, std::declval<Random&>()))>;
    struct Job final : detail::BackgroundJob {
      explicit Job(F work) : work(std::move(work)) {}
      detail::Boxed Run(Random& random) override {
        if constexpr (std::is_void_v<T>) {
          detail::CallOffering(work, random);
          return {};
        } else {
          return detail::MakeBox<T>(detail::CallOffering(work, random));
        }
      }
      F work;
    };
    auto made = std::make_unique<Job>(std::move(job));
    made->usesChance = usesChance;
    return Task<T>(detail::StartBackgroundJob(std::move(made)));
  }
};

}  // namespace tresk
