/*
 * Lets a feature's screen drive a card of the chooser through match::IFeatureTableButton, without
 * knowing the chooser's own types. The adapter holds a handle to the card and tests it before use,
 * so calls on an empty handle do nothing. MakeChooserTableButton loads the table, creates its card
 * under the given parent and wraps it in the adapter; a failure on the way reaches the caller
 * through the promise.
 */
#include "home/choose_table/feature_table_button.h"

#include "foundation/async/promise_coroutine.h"
#include "foundation/services/service_locator.h"
#include "home/choose_table/choose_table_button.h"
#include "home/choose_table/choose_table_controller.h"
#include "home/choose_table/choose_table_info.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"

namespace tresk::home {
namespace {

class ChooserTableButton : public match::IFeatureTableButton {
 public:
  explicit ChooserTableButton(Handle<ChooseTableButton> button) : button_(std::move(button)) {}

  Node Object() const override { return button_ ? button_->GetNode() : Node(); }
  // The card and its pill take taps alike: a table that waits turns both away, and the pill, a
  // button of its own, goes grey with it.
  void SetInteractable(bool interactable) override {
    if (!button_) return;
    if (button_->button) button_->button->SetInteractable(interactable);
    if (button_->playNowButton) button_->playNowButton->SetInteractable(interactable);
  }
  void SetTint(Color tint) override {
    // Only a card of the locked kind has a picture to tint; for others the cast gives an empty
    // handle and the call does nothing.
    const auto locked = button_.As<ChooseTableButtonLocked2>();
    if (locked && locked->picture) locked->picture->color = tint;
  }
  void SetExpirationText(const std::string& text) override {
    const auto locked = button_.As<ChooseTableButtonLocked2>();
    if (!locked || !locked->chooseInfo) return;
    // Writes to the label directly and not through InitTimer, because the caller supplies finished
    // text and no countdown should start.
    const auto& info = *locked->chooseInfo;
    if (info.expirationObj) info.expirationObj.SetActive(true);
    if (info.expirationText) info.expirationText->SetText(text);
  }
  void EnableAnimators(bool enabled) override {
    if (button_) button_->EnableAllAnimators(enabled);
  }
  void ShowVideoMultiplier(bool shown) override {
    if (button_) ShowVideoMultiplierBadge(*button_, shown);
  }

 private:
  Handle<ChooseTableButton> button_;
};

}  // namespace

Ref<match::IFeatureTableButton> AsFeatureTableButton(Handle<ChooseTableButton> button) {
  return MakeRef<ChooserTableButton>(std::move(button));
}

namespace {

// The parameters are taken by value, since the coroutine still needs them after the wait, when the
// caller's own may be gone.
Task<Ref<match::IFeatureTableButton>> Make(Ref<data::TableConfig> table, Node parent,
                                           match::FeatureTableTap onTap) {
  co_await ServiceLocator::TablesManager()->LoadTable(table);
  // Looked up after the load, as the chooser may have changed meanwhile. It is required even when
  // the caller brings its own `onTap`.
  const auto controller = ServiceLocator::ChooseTableController();
  if (!controller) throw InvalidOperationError("No chooser");
  if (!onTap) onTap = TableTapHandler(*controller, &ChooseTableController::ChooseTable);
  const auto button = CreateTableButton(table, parent, false, onTap);
  if (!button) throw InvalidOperationError("The table has no button");
  button->GetNode().Stretch();
  co_return AsFeatureTableButton(button);
}

}  // namespace

Promise<Ref<match::IFeatureTableButton>> MakeChooserTableButton(Ref<data::TableConfig> table,
                                                                Node parent,
                                                                match::FeatureTableTap onTap) {
  return Promise<Ref<match::IFeatureTableButton>>(
      Make(std::move(table), std::move(parent), std::move(onTap)));
}

}  // namespace tresk::home
