#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

namespace tresk::fuzz {

/// One decoder of what comes from outside, fed any bytes. It returns normally for bytes that are
/// refused as well as for those that are taken; anything else (a crash, a sanitizer's report, an
/// escaped error or a broken promise of the decoder's) is a finding.
struct FuzzTarget {
  std::string_view name;
  void (*run)(std::string_view bytes);
};

/// Ends the run as a finding, with the reason on stderr.
[[noreturn]] void Fail(std::string_view reason);
inline void Require(bool condition, std::string_view reason) {
  if (!condition) Fail(reason);
}

inline FuzzedDataProvider Provider(std::string_view bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

std::span<const FuzzTarget> ServerTargets();
std::span<const FuzzTarget> RecordTargets();
std::span<const FuzzTarget> DeviceTargets();

}  // namespace tresk::fuzz
