/*
 * Answers questions about the machine from the system, the environment and the profile, while the
 * language and the network's state are plain values held for the whole process.
 */
#include "platform/engine/services/device.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/base/culture.h"
#include "platform/base/static.h"
#include "platform/engine/services/profile.h"

namespace tresk {
namespace {

struct DeviceState {
  std::string language = "English";
  bool reachable = true;
};

DeviceState& State() { return Singleton<DeviceState>(); }

}  // namespace

const std::string& Device::UniqueId() { return Profile::DeviceId(); }

std::string Device::Name() {
  // Zeroed, and one byte longer than the call is told, so a cut name still ends in a null.
  char name[256] = {};
  return gethostname(name, sizeof name - 1) == 0 ? name : std::string(kModel);
}

int Device::MemoryMegabytes() {
  return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20);
}

const std::string& Device::SystemLanguage() { return State().language; }

void Device::SetSystemLanguage(std::string_view locale) {
  // The prefix decides, so a list such as "it:en" counts as Italian.
  const bool italian = locale.starts_with("it");
  State().language = italian ? "Italian" : "English";
  Culture::SetCurrent(Culture::Named(italian ? "it-IT" : "en-US"));
}

std::string Device::DesktopLocale() {
  // The first variable that is set and not empty wins.
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(variable); value && *value) return value;
  }
  return "en";
}

bool Device::IsNetworkReachable() { return State().reachable; }

void Device::SetNetworkReachable(bool reachable) { State().reachable = reachable; }

}  // namespace tresk
