#pragma once

#include <string>

#include "app/loading/app_loading_operation.h"
#include "platform/base/optional.h"

namespace tresk::ftue {

/// The start-up's first-run step, after open-app: it learns which named steps the player has
/// seen, and asks a newcomer whether to learn the game in the tutorial; one who accepts then
/// chooses the cards' design.
class FirstRunOperation : public app::AppLoadingOperation {
 public:
  static constexpr char kName[] = "FirstRun";

 protected:
  Promise<> Run() override;

 private:
  static bool ShouldAsk();
  static bool DeckStillToChoose();
  static void SkipTheWelcomeOf2023();
  Task<bool> AskTutorialQuestion();
  Task<> ChooseDeck();

  Optional<bool> answer_;
  Optional<std::string> deck_;
};

}  // namespace tresk::ftue
