/*
 * Fills the popup's labels from a context and runs that context's action on confirm, going back
 * afterwards only if the same context is still shown.
 */
#include "navigation/fillers/modal_popup.h"

#include "navigation/navigator.h"
#include "platform/base/scope_guard.h"
#include "platform/engine/text/text.h"

namespace tresk::navigation {

void ModalPopupFiller<>::Fill(Ref<IPanelContext> context) {
  const auto modal = context.As<ModalPopupContext<>>();
  if (!modal) return;
  currentContext = modal;
  Show(title, modal->Title, ownTitle_);
  Show(description, modal->Description, ownDescription_);
  Show(confirmText, modal->ConfirmButtonText, ownConfirmText_);
}

Promise<> ModalPopupFiller<>::OnConfirm() {
  const auto context = currentContext;
  if (!context || confirming_ == context) co_return;
  // Holds the context rather than a flag, so a popup refilled with another question can be
  // confirmed while the first action still runs.
  confirming_ = context;
  const ScopeGuard ended([this, context] {
    // If A's action ends after B was confirmed, `confirming_` is B and has to stay.
    if (confirming_ == context) confirming_ = nullptr;
  });
  const auto navigator = ServiceLocator::Navigator();
  const std::string popup = navigator->CurrentPanel;
  co_await RunAction();
  // The player may have closed the popup meanwhile; going back then would leave another screen.
  if (context->BackOnConfirm && context == currentContext) co_await navigator->BackFrom(popup);
}

Promise<> ModalPopupFiller<>::RunAction() {
  return currentContext->OnConfirm ? currentContext->OnConfirm() : Promise<>::Fulfilled();
}

void ModalPopupFiller<>::Show(const Handle<Text>& label, const std::string& text,
                              Optional<std::string>& own) {
  if (!label) return;
  if (!text.empty()) {
    // Saved on the first overwrite only: "OK" shown as "Buy" and then "Sell" still comes back as
    // "OK" when a text is empty.
    if (!own) own = label->GetText();
    label->SetText(text);
  } else if (own) {
    label->SetText(*std::exchange(own, {}));
  }
}

}  // namespace tresk::navigation
