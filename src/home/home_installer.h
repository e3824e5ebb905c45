#pragma once

#include "platform/engine/scene/container.h"

namespace tresk::home {

/// Gives the screens of the home scene a `CardGenerator` for the chosen deck.
class HomeInstaller : public Installer {
 public:
  void InstallBindings(Container& container) override;

 private:
  void RebindDeck();

  Handle<Container> container_;
};

}  // namespace tresk::home
