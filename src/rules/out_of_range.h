#pragma once

namespace tresk::rules {

/// Throws `ArgumentOutOfRangeError`, with the value given in its data as "ActualValue".
[[noreturn]] void ThrowOutOfRange(const char* paramName, int value, const char* message);

}  // namespace tresk::rules
