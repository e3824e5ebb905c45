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
    return Task<T>(detail::StartBackgroundJob(
        std::unique_ptr<detail::BackgroundJob>(new Job(std::move(job)))));
  }

  /// Blocks until no job is running or ready to run. A stepped frame does so by itself.
  static void WaitUntilIdle();

  /// For a test that wants a job to be late: the jobs started after `Hold` wait for `Release`.
  static void Hold();
  static void Release();
  /// How many jobs wait for `Release`.
  static int HeldCount();
};

}  // namespace tresk
