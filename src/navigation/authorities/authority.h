#pragma once

#include <concepts>
#include <functional>
#include <string>

#include "navigation/authorities/entry_points.h"
#include "platform/base/event.h"
#include "platform/engine/application/app_builder.h"

namespace tresk::navigation {

class AuthorityRunner;

enum class AuthorityDirective {
  Continue,
  /// The entry point is claimed: no other authority is asked.
  Break,
};

class IAuthority {
 public:
  virtual ~IAuthority() = default;

  /// The higher is asked first, unless the remote configuration says otherwise.
  virtual float Priority() const = 0;
  virtual bool ActiveOnRerun() const = 0;

  /// Has the runs that were claimed offer their entry point again.
  Event<> OnTransitionEnd;
};

/// What an authority implements for each entry point that it may claim.
template <class T>
class IEntryPointHandler {
 public:
  virtual ~IEntryPointHandler() = default;

  /// Answers at once; slow work is only started.
  virtual AuthorityDirective Execute(const T& entryPoint, AuthorityRunner& runnerInstance) = 0;
};

/// One feature's claim to a shared moment, so that popups do not fight over it:
/// `class FreeChestAuthority : public Authority, public
/// IEntryPointHandler<EnterHomePanelEntryPoint>`.
class Authority : public Component, public IAuthority {
 public:
  bool ActiveOnRerun() const override { return activeOnRerun; }

  void OnEnable() override;
  void OnDisable() override;

  bool activeOnRerun = false;

 protected:
  /// Coming home from one of these panels gives the next authority in line its turn.
  virtual List<std::string> RelatedPanelNames() const { return {}; }

 private:
  Task<> OnEndTransition(std::string from, std::string to);

  Subscription transitions_;
};

/// An authority that every runner finds, in whichever loaded scene it is a root object.
class CrossSceneAuthority : public Authority {};

/// The screens that have a runner. That of home also raises the match table's exit.
enum class AuthoritySite { Home, Profile, SpecialEvent, Notifications };

struct AuthorityDefinition {
  AuthoritySite site;
  std::string name;
  Template build;
  bool crossScene;
};

/// Registers an authority, from a folder's `Install`. It is built, on an object of its own, with
/// the runner of that site; `setUp` fills its fields.
template <std::derived_from<Authority> T>
void AddAuthority(AppBuilder& app, std::function<void(T&)> setUp = {},
                  AuthoritySite site = AuthoritySite::Home) {
  const auto build = [setUp](Node node) {
    T& authority = node.Add<T>();
    if (setUp) setUp(authority);
  };
  app.Add(AuthorityDefinition{site, ShortTypeName(typeid(T)), build,
                              std::derived_from<T, CrossSceneAuthority>});
}

}  // namespace tresk::navigation
