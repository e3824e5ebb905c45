/*
 * Registers one answer for a fresh profile's start: the button that refuses the tutorial question,
 * paired with the routine that goes on from there. The routine waits for the game table or home to
 * settle. At home it stops; at the table it runs the `hand` command, taps Continue and empties the
 * chest. A missing command or a chest that does not end throws.
 */
#include "ftue/flow/first_run_answers.h"

#include "app/install.h"
#include "foundation/services/service_locator.h"
#include "match/join/join_room_controller.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/driver/driver.h"
#include "store/prizes/chest/chest_panel.h"

namespace tresk::ftue {
namespace {

// Bounds the looks for a button: Collect has to turn up by the eighth look, after at most seven
// taps on Next.
constexpr int kMostPrizes = 8;

// An open panel does not count while the navigator is still moving, so a wait on this ends after
// the transition.
bool Settled(const char* panel) {
  const auto navigator = ServiceLocator::Navigator();
  return navigator->IsOpen(panel) && !navigator->IsNavigating();
}

void RunCommand(Driver& driver, const std::string& name) {
  const auto command = List(Registry<DriverCommand>::All()).Find([&](const DriverCommand& entry) {
    return entry.name == name;
  });
  if (!command) throw InvalidOperationError("The driver has no command " + name);
  command->run(driver, {});
}

/// The chest shows its prizes one at a time.
void CollectChest(Driver& driver) {
  driver.WaitUntil([] { return Settled(store::kChestRedeemPanel); }, "the first match's chest");
  driver.Tap("ChestRedeemPanel/Stage");
  for (int prize = 0; prize < kMostPrizes; ++prize) {
    driver.WaitUntil(
        [&] {
          return driver.CanTap("ChestRedeemPanel/Collect") ||
                 driver.CanTap("ChestRedeemPanel/Next");
        },
        "the chest's prizes");
    // Collect is tried first, so it wins when both buttons can be tapped, and it ends the loop.
    if (driver.CanTap("ChestRedeemPanel/Collect")) return driver.Tap("ChestRedeemPanel/Collect");
    driver.Tap("ChestRedeemPanel/Next");
  }
  throw InvalidOperationError("The first match's chest never ends");
}

/// A refusal of the 2023 road leads into a first match against an easy bot; that of the 2020 road
/// leads home, where the invitation to that match waits.
void PlayFirstMatchThrough(Driver& driver) {
  driver.WaitUntil(
      [] { return Settled(match::kGameTablePanel) || Settled(navigation::kHomePanel); },
      "the first match or home");
  if (!Settled(match::kGameTablePanel)) return;
  RunCommand(driver, "hand");
  driver.Tap("Continue");
  CollectChest(driver);
}

}  // namespace

void AddFirstRunAnswers(AppBuilder& app) {
  app.Add(app::FirstStartAnswer{"TutorialQuestion/Question/Refuse", PlayFirstMatchThrough});
}

}  // namespace tresk::ftue
