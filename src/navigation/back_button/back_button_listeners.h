#pragma once

#include "foundation/async/promise.h"
#include "navigation/back_button/back_button_manager.h"
#include "platform/base/event.h"

namespace tresk::navigation {

class NavPanel;

/// Goes back through the navigator.
class BackButtonNavigationListener : public BaseBackButtonListener {
 public:
  void OnBackAction() override;

  Event<> onNavigateBack;
};

/// The popup that asks whether to close the game.
inline constexpr char kLeaveGamePopup[] = "LeaveGamePopup";

/// Asks whether to leave the game, when home is the current panel.
class BackButtonQuitter : public BaseBackButtonListener {
 public:
  void OnBackAction() override;

  /// Without one it is the standard home panel, in either layout.
  Handle<NavPanel> home;
  /// One that is in another scene goes by its id.
  Handle<NavPanel> popup;
  std::string popupID;

 private:
  Promise<> AskOnceIn();
};

/// Swallows the back key, even above listeners that are enabled after it.
class BackButtonBlocker : public BaseBackButtonListener {
 public:
  void OnBackAction() override {}
  void Update() override;
};

class BackButtonMotraEventListener : public BaseBackButtonListener {
 public:
  void OnBackAction() override { action.Raise(); }

  Event<> action;
};

/// Shows a house when going back leads home, and an arrow otherwise.
class HomeBackButtonIcon : public Component {
 public:
  enum class Mode { Auto, ForceHome, ForceBack };

  void SetIcon();
  void SetIcon(std::string_view destination);

  void OnEnable() override;

  Node homeIcon;
  Node backIcon;
  Mode mode = Mode::Auto;

 private:
  void Show(bool home) const;
};

}  // namespace tresk::navigation
