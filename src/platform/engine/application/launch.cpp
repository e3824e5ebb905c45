#include "platform/engine/application/launch.h"

#include <malloc.h>

#include <csignal>
#include <iostream>

#include "platform/base/clock.h"
#include "platform/base/date_time.h"
#include "platform/base/runtime.h"
#include "platform/engine/application/application.h"
#include "platform/engine/driver/driver.h"
#include "platform/engine/graphics/picture_helper.h"
#include "platform/engine/graphics/start_pictures.h"
#include "platform/engine/scene/registry.h"
#include "platform/engine/services/device.h"
#include "platform/engine/services/profile.h"
#include "platform/engine/services/screen.h"
#include "platform/engine/services/settings.h"
#include "platform/engine/text/fonts.h"
#include "platform/engine/window/window.h"

namespace tresk {
namespace {

/// Blocks from this size up are mapped apart, and so given back to the system when freed.
constexpr int kMappedBlockBytes = 128 << 10;

void Apply(const LaunchOptions& options) {
  // Otherwise, once a large block is freed, the allocator serves blocks up to its size from the
  // heap, which keeps their pages after they are freed too: the game's memory grew in steps with
  // each screen that read or built something large, and never shrank.
  mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
  // A peer that goes away is an error of that write, not the end of the game.
  std::signal(SIGPIPE, SIG_IGN);
  if (!options.profile.empty()) Profile::Open(options.profile);
  if (!options.server.empty()) Settings::Set(Settings::kServerUrl, options.server);
  Device::SetSystemLanguage(options.language);
}

int Complain(const std::exception& error) {
  std::cerr << Application::kName << ": " << error.what() << '\n';
  return 1;
}

}  // namespace

int RunInWindow(const LaunchOptions& given, std::span<const InstallFunction> folders) try {
  LaunchOptions options = given;
  if (options.profile.empty()) options.profile = Profile::DefaultFolder();
  if (options.language.empty()) options.language = Device::DesktopLocale();

  const Runtime runtime;
  Apply(options);
  // Until the window first shows.
  StartPictures::Open(Profile::Path("pictures"));
  PictureHelper::Use(PictureHelper::Installed());
  Window window(options.size);
  Application::Start(folders);
  window.Run();
  Application::Stop();
  return 0;
} catch (const std::exception& error) {
  return Complain(error);
}

int RunUnderDriver(const LaunchOptions& options, std::span<const InstallFunction> folders) try {
  const Runtime runtime({.stepped = true, .seed = options.seed});
  Apply(options);
  if (options.size) Screen::Resize(*options.size);
  if (!options.clock.empty()) {
    Clock::SetUtcTicks(DateTime::Parse(options.clock).ToUniversalTime().Ticks());
  }
  for (const auto& command : StandardDriverCommands()) Registry<DriverCommand>::Add(command);

  // Meanwhile the folders are installed.
  Fonts::FindInBackground();
  Driver driver(std::cin, std::cout, options.seed);
  Application::Start(folders);
  driver.StepFrame();
  return driver.Serve() ? 0 : 1;
} catch (const std::exception& error) {
  return Complain(error);
}

}  // namespace tresk
