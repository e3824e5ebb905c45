#include "navigation/panels/panel.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "navigation/authorities/authority_runner.h"
#include "platform/base/type_name.h"

namespace tresk::navigation {
namespace {

// Home's object holds the runner of its authorities and the listener of the table's exit, which
// must work while another screen shows: a panel that hosts a runner stays on.
void SwitchOff(const Node& node) {
  if (!node.Get<AuthorityRunner>()) node.SetActive(false);
}

}  // namespace

Promise<> Panel::Enter(Ref<IPanelContext> context, NavigationArgs args) {
  if (!transitionAnimator) {
    ServiceLocator::Log()->Error("[Panel] AbstractTransitionProvider is null for Panel {0}", ID());
  }
  ServiceLocator::Log()->Debug("[Panel] Enter {0}", ID());
  JoinOwner();
  // The object holds the fillers: switched off while the panel is closed, so that a screen that
  // was left runs no routine and its fillers hear OnDisable, and on again before they are filled.
  // A popup over the panel leaves it on.
  GetNode().SetActive(true);
  InvokeOnEnter(context);
  if (transitionAnimator) co_await transitionAnimator->EnterTransition(args);
  co_await Focus(true);
}

Promise<> Panel::Focus(bool isEntering) {
  ServiceLocator::Log()->Debug("[Panel] Focus {0}, entering: {1}", ID(), isEntering);
  LoadingCover::SetCovered(GetNode(), false);
  InvokeOnFocus(isEntering);
  return Promise<>::Fulfilled();
}

Promise<> Panel::Unfocus(bool isExiting) {
  ServiceLocator::Log()->Debug("[Panel] Unfocus {0}, exiting: {1}", ID(), isExiting);
  // Another screen comes over it, and it stays on under that one.
  LoadingCover::SetCovered(GetNode(), !isExiting);
  InvokeOnUnfocus(isExiting);
  return Promise<>::Fulfilled();
}

Promise<> Panel::Exit(NavigationArgs args) {
  co_await Unfocus(true);
  if (transitionAnimator) co_await transitionAnimator->ExitTransition(args);
  ServiceLocator::Log()->Debug("[Panel] Exit {0}", ID());
  InvokeOnExit();
  LeaveOwner();
  SwitchOff(GetNode());
}

void Panel::UpdateContext(Ref<IPanelContext> context) {
  ServiceLocator::Log()->Debug("[Panel] UpdateContext {0}", ID());
  OnContextUpdated.RaiseGuarded(context);
}

std::string TypeNameOf(const Ref<IPanelContext>& context) {
  const IPanelContext* given = context.Get();
  return given ? ShortTypeName(typeid(*given)) : std::string();
}

}  // namespace tresk::navigation
