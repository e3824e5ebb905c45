#pragma once

#include <string>

#include "support/badges/notification_source.h"

namespace tresk {
class ICondition;
class Text;
}  // namespace tresk
namespace tresk::ui {
class AnimatorProxy;
}  // namespace tresk::ui
namespace tresk::navigation {
class IAsyncCondition;
}

namespace tresk::support {

/// A badge: shows the count of its sources while it is above zero, as "9+" past `maxCount`, and
/// drives its animator. Listening while enabled, it shows their sum at first and then the count
/// of whichever source reports: give it one aggregate source where a total is meant.
class BaseNotificationDisplayer : public Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  virtual void UpdateNotification(int cnt);

  List<Handle<INotificationSource>> sourceList;
  /// Shown while the count is above 0.
  Node notification;
  Handle<Text> count;
  /// 0 or less writes every count whole.
  int maxCount = 9;
  Handle<ui::AnimatorProxy> animator;
  std::string animatorNotificationState;
  std::string animatorNotificationCount;

 protected:
  /// Draws the count, whatever the conditions say.
  void Show(int cnt);

 private:
  List<Handle<INotificationSource>> _source;
};

/// A badge that stays still until the first-time flow is done, and shows 0 while its condition
/// is false.
class NotificationDisplayer : public BaseNotificationDisplayer {
 public:
  void UpdateNotification(int cnt) override;
  bool CanShow();

  Handle<ICondition> showCondition;
};

/// The same with a condition that answers later; without one it shows 0.
class AsyncNotificationDisplayer : public BaseNotificationDisplayer {
 public:
  void UpdateNotification(int cnt) override;
  Task<bool> CanShow();

  Handle<navigation::IAsyncCondition> showCondition;

 private:
  Task<> UpdateWhenAllowed(int cnt);
};

struct NamedNotificationDisplayer {
  std::string type;
  Handle<NotificationDisplayer> displayer;
};

/// One badge per channel of a multiple source.
class MultipleNotificationDisplayer : public Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void UpdateNotification(std::string type, int cnt);
  void UpdateSource(Handle<IMultipleNotificationSource> newSource);

  Handle<IMultipleNotificationSource> source;
  List<NamedNotificationDisplayer> displayers;

 private:
  void RefreshAll();

  Handle<IMultipleNotificationSource> _source;
  bool listenerAdded = false;
};

}  // namespace tresk::support
