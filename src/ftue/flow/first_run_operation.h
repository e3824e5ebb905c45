#pragma once

#include "app/loading/app_loading_operation.h"

namespace tresk::ftue {

/// The start-up's first-run step, after open-app: it learns which named steps the player has
/// seen, so that home's first screens decide on the player's own steps.
class FirstRunOperation : public app::AppLoadingOperation {
 public:
  static constexpr char kName[] = "FirstRun";

 protected:
  Promise<> Run() override;
};

}  // namespace tresk::ftue
