#include "navigation/panels/panel.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/type_name.h"

namespace tresk::navigation {

Promise<> Panel::Enter(Ref<IPanelContext> context, NavigationArgs args) {
  if (!transitionAnimator) {
    ServiceLocator::Log()->Error("[Panel] AbstractTransitionProvider is null for Panel {0}", ID());
  }
  ServiceLocator::Log()->Debug("[Panel] Enter {0}", ID());
  JoinOwner();
  InvokeOnEnter(context);
  if (transitionAnimator) co_await transitionAnimator->EnterTransition(args);
  co_await Focus(true);
}

Promise<> Panel::Focus(bool isEntering) {
  ServiceLocator::Log()->Debug("[Panel] Focus {0}, entering: {1}", ID(), isEntering);
  InvokeOnFocus(isEntering);
  return Promise<>::Fulfilled();
}

Promise<> Panel::Unfocus(bool isExiting) {
  ServiceLocator::Log()->Debug("[Panel] Unfocus {0}, exiting: {1}", ID(), isExiting);
  InvokeOnUnfocus(isExiting);
  return Promise<>::Fulfilled();
}

Promise<> Panel::Exit(NavigationArgs args) {
  co_await Unfocus(true);
  if (transitionAnimator) co_await transitionAnimator->ExitTransition(args);
  ServiceLocator::Log()->Debug("[Panel] Exit {0}", ID());
  InvokeOnExit();
  LeaveOwner();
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
