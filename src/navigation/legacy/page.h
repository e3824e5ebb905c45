#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "navigation/contexts/panel_context.h"

namespace tresk::data {
class TreskUser;
}

namespace tresk::navigation {

/// Marks what an older screen is opened with: `struct Data : RefCounted, INavigationParameters`.
class INavigationParameters {
 public:
  virtual ~INavigationParameters() = default;
};

struct NavigationOtherUser : RefCounted, INavigationParameters {
  explicit NavigationOtherUser(Ref<data::TreskUser> user) : user(std::move(user)) {}

  Ref<data::TreskUser> user;
};

/// Carries an older screen's parameters through the navigator.
struct NavigationParametersWrapper : RefCounted, IPanelContext {
  explicit NavigationParametersWrapper(Ref<INavigationParameters> parameters)
      : Parameters(std::move(parameters)) {}

  Ref<INavigationParameters> Parameters;
};

struct TransitionEventArgs {
  std::string FromID;
  std::string ToID;
};

namespace legacy {

/// A page of the older screen layer.
class IPanel {
 public:
  virtual ~IPanel() = default;

  virtual std::string ID() const = 0;
  virtual void SetID(std::string id) = 0;
  /// True for a full page, false for a popup.
  virtual bool HidePrevious() const = 0;
  virtual Promise<> OnEnter() = 0;
  virtual Promise<> OnExit() = 0;

  /// Those of the present visit.
  Ref<INavigationParameters> navigationParameters;
};

}  // namespace legacy
}  // namespace tresk::navigation
