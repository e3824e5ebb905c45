#include "platform/base/beat.h"

#include <cmath>

#include "platform/base/clock.h"
#include "platform/base/delay.h"

namespace tresk {
namespace {

// A beat that is due now but for the rounding of the frames' lengths is the one just gone.
constexpr double kTolerance = 1e-5;

}  // namespace

Task<> DelayToBeat(double period, const CancellationToken& token) {
  if (!(period > 0)) return Delay(0, token);
  const double now = Clock::Time();
  return Delay((std::floor((now + kTolerance) / period) + 1) * period - now, token);
}

}  // namespace tresk
