#pragma once

#include <functional>
#include <string>

#include "foundation/services/services.h"
#include "platform/base/task.h"

namespace tresk::data {

/// Something that start-up waits for after the app has opened. The initializer reads
/// `Registry<StartupModule>::All()`, and names those that do not report in time.
struct StartupModule {
  std::string name;
  std::function<Task<>()> initialized;
};

/// For a service with a `Task<> Initialized()`. In a folder's `Install`:
/// `app.Add(data::AwaitedAtStartup<IKorvexChat>("Chat"))`.
template <class Service>
StartupModule AwaitedAtStartup(std::string name) {
  return {std::move(name), [] { return Services::Get<Service>()->Initialized(); }};
}

}  // namespace tresk::data
