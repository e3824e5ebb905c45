// Runs the decoder that TRESK_FUZZ_TARGET names; scripts/fuzz lists them and runs each.

#include <cstdint>
#include <cstdio>
#include <vector>

#include "fuzz/targets.h"

namespace tresk::fuzz {
namespace {

// Set once by LLVMFuzzerInitialize and read for each input after that.
const FuzzTarget* chosen = nullptr;

std::vector<FuzzTarget> All() {
  std::vector<FuzzTarget> all;
  for (const auto list : {ServerTargets(), RecordTargets(), DeviceTargets()}) {
    all.insert(all.end(), list.begin(), list.end());
  }
  return all;
}

}  // namespace

void Fail(std::string_view reason) {
  // The length is passed along because a string_view need not end in a zero byte.
  std::fprintf(stderr, "Finding: %.*s\n", static_cast<int>(reason.size()), reason.data());
  std::abort();
}

}  // namespace tresk::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace tresk::fuzz;
  // Static, because chosen points into this vector long after the function has returned.
  static const std::vector<FuzzTarget> targets = All();
  const char* name = std::getenv("TRESK_FUZZ_TARGET");
  for (const auto& target : targets) {
    if (name && target.name == name) chosen = &target;
  }
  if (chosen) return 0;
  std::fprintf(stderr, "Set TRESK_FUZZ_TARGET to one of:");
  for (const auto& target : targets) {
    std::fprintf(stderr, " %.*s", static_cast<int>(target.name.size()), target.name.data());
  }
  std::fprintf(stderr, "\n");
  // Ends the process when the name is unset or unknown, so no input is ever run with chosen still
  // null.
  std::exit(2);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tresk::fuzz::chosen->run({reinterpret_cast<const char*>(data), size});
  return 0;
}
