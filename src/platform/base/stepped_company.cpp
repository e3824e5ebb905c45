/*
 * Keeps three atomic flags in one runtime slot.
 */
#include "platform/base/stepped_company.h"

#include <atomic>

#include "platform/base/static.h"

namespace tresk {
namespace {

struct Company {
  std::atomic<bool> joined = false;
  std::atomic<bool> othersSent = false;
  std::atomic<bool> sent = false;
};

const Static<Company> company;

}  // namespace

void SteppedCompany::Join() { company->joined = true; }

bool SteppedCompany::IsJoined() { return company->joined; }

void SteppedCompany::OthersSent() { company->othersSent = true; }

// The exchange reads and clears in one step, so a send noted by another thread just after it is
// left for the next call.
bool SteppedCompany::TakeOthersSent() { return company->othersSent.exchange(false); }

void SteppedCompany::NoteSent() { company->sent = true; }

bool SteppedCompany::TakeSent() { return company->sent.exchange(false); }

}  // namespace tresk
