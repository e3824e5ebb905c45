#pragma once

#include <functional>
#include <string>

#include "navigation/authorities/authority_runner.h"
#include "navigation/authorities/entry_points.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/application/application.h"
#include "support/engine/touch_test.h"
#include "ui/install.h"

namespace tresk {

/// A home authority below the others that only counts how often it is asked: whether home's turn
/// came down to it.
struct CountingAuthority : navigation::Authority,
                           navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
  float Priority() const override { return 1; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner&) override {
    ++asked;
    return navigation::AuthorityDirective::Continue;
  }

  int asked = 0;
};

/// For tests of screens without a server: register them with `app`, then call `Start`.
class NavigationTest : public TouchTest {
 public:
  void Start() {
    void (*const folders[])(AppBuilder&) = {navigation::Install, ui::Install};
    Application::Start(folders);
    navigator = ServiceLocator::Navigator();
    Step();
  }

  /// Steps until it has settled; true if it was fulfilled.
  bool Finish(const Promise<>& promise) {
    EXPECT_TRUE(StepUntil([&] { return promise.State() != PromiseState::Pending; }, 30));
    return promise.State() == PromiseState::Fulfilled;
  }
  void Open(const std::string& id, Ref<navigation::IPanelContext> context = {}) {
    EXPECT_TRUE(Finish(navigator->Open(id, std::move(context)))) << id;
  }

  /// Runs `authority` as home is entered, once more as if unseen: it opens `panel` over home when
  /// it `invites`, and otherwise lets home be. An opened panel is closed again.
  template <class A>
  void ExpectAtHome(A& authority, navigation::AuthorityRunner& runner, std::string_view panel,
                    bool invites, std::string_view why) {
    authority.SetAuthoritySeen(false);
    EXPECT_EQ(
        authority.Execute(navigation::EnterHomePanelEntryPoint(), runner),
        invites ? navigation::AuthorityDirective::Break : navigation::AuthorityDirective::Continue)
        << why;
    ASSERT_TRUE(StepUntil([&] { return !navigator->IsNavigating(); })) << why;
    EXPECT_EQ(Visible().ends_with(panel), invites) << why << ": " << Visible();
    if (invites) Finish(navigator->Back());
  }

  /// The visible panels, bottom first: "Home,Popup".
  std::string Visible() const { return Join(",", navigator->GetCurrentVisiblePanels()); }
  static Node Find(std::string_view name) { return Scenes::World().FindDescendant(name); }

  AppBuilder app;
  Handle<navigation::Navigator> navigator;
};

}  // namespace tresk
