#pragma once

namespace tresk {

/// Turns each line written to `std::cout` into a plain entry of the engine's log, until the runtime
/// ends.
struct MotraSystemConsoleRedirector {
  static void Redirect();
};

/// The same for the diagnostics that libraries write to `std::clog`.
struct MotraTraceListener {
  static void Listen();
};

}  // namespace tresk
