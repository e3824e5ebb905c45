#pragma once

#include <functional>

#include "navigation/authorities/authority.h"
#include "platform/engine/text/text.h"

namespace tresk::ui {
class TimerController;
}

namespace tresk::social {

/// What a feature does before the end of a temporary ban restarts the game, added with `app.Add`:
/// the sign-in forgets the automatic one, so that the fresh start signs in again.
struct BanEndRestart {
  std::function<void()> beforeRestart;
};

inline constexpr char kAppBanNotification[] = "AppBanNotification";
inline constexpr char kHelpDeskNotification[] = "HelpDeskNotification";
inline constexpr char kChatBanNotification[] = "ChatBanNotification";

/// Explains an app ban; a temporary one counts down, and its end starts the game afresh.
class BanHammerAppBanNotificationFiller : public Component {
 public:
  void Fill();
  void OnTimerEnd();

  Handle<Text> title;
  Handle<Text> labelC;
  Node timerContainer;
  Handle<ui::TimerController> timer;
};

class BanHammerHelpDeskNotificationFiller : public Component {
 public:
  void Fill();
  void OnTimerEnd();

  Handle<Text> title;
  Handle<Text> labelB;
  Node timerContainer;
  Handle<ui::TimerController> timer;
};

/// Explains a chat ban, and can be closed only after the configured wait.
class BanHammerChatBanNotificationFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill();
  void OnFocus(bool entering);
  void GotItClick();
  void OnEndButtonTimer();

  Handle<Text> title;
  Handle<Text> labelC;
  Handle<ui::TimerController> endOfBanTimer;
  Node timerArea;
  Handle<ui::TimerController> buttonTimer;
  Handle<Text> timerText;
  Node gotItText;
  bool timerInProgress = false;

 private:
  bool waited_ = false;
};

/// Shows the chat's tabs, or the notice of the ban in their place.
class BanHammerTableChatBlocker : public Component {
 public:
  void Start() override;

  Node tabsTopContainer;
  Node baseTabContent;
  Node blockedTabContent;
};

/// Opens the app-ban notice once the answer of the open-app has come.
class BanHammerAppBanRunner : public Component {
 public:
  void Start() override;
  Promise<> CheckBan();
};

/// Tells of a chat ban once per ban, on entering home.
class BanHammerChatNotificationAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  float Priority() const override { return 9999999; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint& entryPoint,
                                         navigation::AuthorityRunner& runner) override;

 protected:
  List<std::string> RelatedPanelNames() const override { return {kChatBanNotification}; }

 private:
  Promise<> Open();
};

/// The preference that remembers which chat ban was told, by its start in invariant form.
std::string ChatBanSeenKey();

}  // namespace tresk::social
