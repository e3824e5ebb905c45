#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/scene/component.h"

namespace tresk::ui {
enum class CurrencyType;
class SafeAreaOverlayController;
}  // namespace tresk::ui

namespace tresk::devtools {

inline constexpr char kDeveloperTestersPanel[] = "DeveloperTestersPanel";

/// Plays currency-gain animations on demand, from the balances the player has; none is changed.
class DeveloperCGATester : public Component {
 public:
  void TestCoins(int value);
  void TestTokens(int value);
  void TestXP(int value);
  void TestGameTickets(int value);
  void TestExtraTickets(int value);
  void TestSpecialTickets(int value);
  void TestPickaxes(int value);
  /// Tells whoever waits for experience that a gain from 0 to 2000 has just arrived.
  void TestLevelUp();
  void TestParallelAnimations();

 private:
  static void Test(ui::CurrencyType currency, int value);
};

/// Opens a popup by its id, with what that popup needs.
class DeveloperPopupTester : public Component {
 public:
  static constexpr char kFatRaceFallback[] = "Evento sta per iniziare";

  void OpenPopup(const std::string& name);
};

/// Switches the bars that show where the safe area ends.
class SafeAreaOverlayTester : public Component {
 public:
  Handle<ui::SafeAreaOverlayController> controller;
  Node overlay;

  void ShowOverlay(bool show);
};

/// Marks an object that stands for the parts of a screen outside the safe area.
class SafeAreaSimulation : public Component {};

void BuildDeveloperTestersPanel(Node panel);

}  // namespace tresk::devtools
