/*
 * Turns the program's arguments into LaunchOptions and starts the game, in a window or under the
 * driver. Both entry points register the shared options, and the driver adds a seed and a clock.
 * Parsing writes straight into the options, so the launch comes after it.
 */
#include "main/command_line.h"

#include <CLI/CLI.hpp>

#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/engine/application/application.h"

namespace tresk {
namespace {

constexpr int kSmallestSide = 100;
constexpr int kLargestSide = 8192;

// "450x800" gives 450 by 800. A side that is not a number becomes 0 and fails the lower bound, as
// in "450xabc"; "450" fails on its count. Both limits are themselves allowed.
Vector2 ParseSize(const std::string& text) {
  const auto sides =
      Split(text, 'x').Select([](const auto& n) { return TryParseInt(n).ValueOr(0); });
  if (sides.Count() != 2 || sides.Min() < kSmallestSide || sides.Max() > kLargestSide) {
    // Thrown while the arguments are parsed, so CLI11_PARSE reports it like any other bad
    // argument.
    throw CLI::ValidationError("--size", "give a width and a height, such as 450x800");
  }
  return {static_cast<float>(sides[0]), static_cast<float>(sides[1])};
}

// The parser keeps references to the options' fields, so `options` must live until parsing has
// ended.
void AddSharedOptions(CLI::App& program, LaunchOptions& options) {
  program.set_version_flag("--version",
                           Format("{0} {1}", Application::kName, Application::Version()));
  program.add_option("--profile", options.profile, "Where this player's data is kept")
      ->option_text("DIR");
  program.add_option("--server", options.server, "A game server, in place of the built-in one")
      ->option_text("URL");
  program.add_option("--language", options.language, "The language of the texts")
      ->check(CLI::IsMember({"it", "en"}))
      ->option_text("it|en");
  program
      .add_option_function<std::string>(
          "--size", [&](const std::string& text) { options.size = ParseSize(text); },
          "The size of the screen")
      ->option_text("WxH");
}

}  // namespace

int PlayFromCommandLine(int argc, char** argv, std::span<const InstallFunction> folders) {
  LaunchOptions options;
  CLI::App program("Tresk, the Italian fishing card game.", "tresk");
  AddSharedOptions(program, options);
  // Returns from this function on a bad argument, and also after --help or --version, so the game
  // does not start then.
  CLI11_PARSE(program, argc, argv);
  return RunInWindow(options, folders);
}

int DriveFromCommandLine(int argc, char** argv, std::span<const InstallFunction> folders) {
  LaunchOptions options;
  CLI::App program(
      "Plays Tresk on stepped time, without a display. It reads one command a line and answers "
      "each with a line of JSON; the command \"help\" lists them.",
      "tresk_drive");
  AddSharedOptions(program, options);
  // Registered for the driver alone: the windowed program rejects --seed and --clock as unknown.
  program.add_option("--seed", options.seed, "The same seed gives the same run")->option_text("N");
  program.add_option("--clock", options.clock, "The date at the start")->option_text("DATE");
  CLI11_PARSE(program, argc, argv);
  return RunUnderDriver(options, folders);
}

}  // namespace tresk
