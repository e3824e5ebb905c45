/*
 * Turns a screen size into a ratio such as "16:9" by expanding the quotient of its sides as a
 * continued fraction, with the larger side first.
 */
#include "devtools/qa/screen_ratio_calculator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/base/culture.h"
#include "platform/base/format.h"

namespace tresk::devtools {
namespace {

constexpr int64_t kMaxDenominator = 4096;
constexpr int kMaxTerms = 64;

}  // namespace

std::string ScreenRatioCalculator::GetScreenRatio(int width, int height) {
  const int larger = std::max(width, height);
  const int smaller = std::min(width, height);
  if (smaller <= 0) return "0:0";
  float ratio = static_cast<float>(larger) / static_cast<float>(smaller);
  // Exact equality works because the division rounds just as the literal does: 3840x1600 matches.
  if (ratio == 2.4f) return "Ultra-Wide 4K";

  // The float as an exact fraction: each doubling is exact.
  int64_t d = 1;
  while (ratio != std::floor(ratio)) {
    ratio *= 2;
    d *= 2;
  }
  int64_t n = static_cast<int64_t>(ratio);

  int64_t h = 1, k = 0, hPrevious = 0, kPrevious = 1;
  for (int term = 0; term < kMaxTerms; ++term) {
    // A fraction that has been expanded whole leaves nothing to divide by.
    if (d == 0) break;
    int64_t q = n / d;
    if (term > 0 && q == 0) break;
    bool last = false;
    // Stops before the denominator reaches the cap. For 1920x1080 the fractions run 1/1, 2/1, 7/4,
    // 9/5, 16/9; the next term is huge, so 16/9 stands.
    if (k * q + kPrevious >= kMaxDenominator) {
      const int64_t bounded = (kMaxDenominator - kPrevious) / k;
      if (k < kMaxDenominator && 2 * bounded < q) break;
      q = bounded;
      last = true;
    }
    const int64_t hNext = q * h + hPrevious;
    const int64_t kNext = q * k + kPrevious;
    hPrevious = h;
    kPrevious = k;
    h = hNext;
    k = kNext;
    const int64_t remainder = n % d;
    n = d;
    d = remainder;
    if (last) break;
  }
  // Halves larger pairs of which one is odd: 16:11 becomes "8:5.5", with the decimal sign of the
  // current culture.
  if (h >= 11 && k >= 11 && (h % 2) != (k % 2)) {
    return Format(Culture::Current(), "{0}:{1}", static_cast<double>(h) / 2,
                  static_cast<double>(k) / 2);
  }
  return Format("{0}:{1}", h, k);
}

}  // namespace tresk::devtools
