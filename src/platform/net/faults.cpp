/*
 * Keeps the arranged faults, one for each target, and finds the first that matches a call.
 */
#include "platform/net/faults.h"

namespace tresk::net {

void Faults::Add(Fault fault) {
  Clear(fault.target);
  faults_.Add(std::move(fault));
}

void Faults::Clear(std::string_view target) {
  faults_.RemoveAll([&](const Fault& fault) { return fault.target == target; });
}

Optional<Fault> Faults::Strike(std::string_view name, std::string_view path) {
  for (auto& fault : faults_) {
    const auto& target = fault.target;
    // "/consents" matches the beginning of a path; "EndMatch" must equal the whole name.
    const bool aimed =
        target == "*" || (target.starts_with('/') ? path.starts_with(target) : name == target);
    if (!aimed || fault.times == 0) continue;
    // A negative count never runs down. A spent fault stays listed, so StillHolds goes on holding
    // the calls it struck.
    if (fault.times > 0) --fault.times;
    return fault;
  }
  return {};
}

bool Faults::StillHolds(const Fault& fault) const {
  return faults_.Any([&](const Fault& arranged) {
    return arranged.target == fault.target && arranged.kind == fault.kind;
  });
}

}  // namespace tresk::net
