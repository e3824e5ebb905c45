#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Text;
}

namespace tresk::navigation {

/// The stock confirm popup, opened with a `ModalPopupContext<>`.
inline constexpr char kModalPopup[] = "ModalPopup";

template <class T = void>
struct ModalPopupContext;

/// A question to confirm. The texts are translated already; an empty one leaves the popup's own.
template <>
struct ModalPopupContext<> : RefCounted, IPanelContext {
  explicit ModalPopupContext(PromiseFactory onConfirm, std::string title = {},
                             std::string description = {}, std::string confirmText = {},
                             bool backOnConfirm = true)
      : Title(std::move(title)),
        Description(std::move(description)),
        ConfirmButtonText(std::move(confirmText)),
        OnConfirm(std::move(onConfirm)),
        BackOnConfirm(backOnConfirm) {}

  std::string Title;
  std::string Description;
  std::string ConfirmButtonText;
  /// If it fails, the popup stays open.
  PromiseFactory OnConfirm;
  bool BackOnConfirm;
};

/// The same with a value that the player chooses on the popup.
template <class T>
struct ModalPopupContext : ModalPopupContext<> {
  explicit ModalPopupContext(Func<Promise<>(T)> onConfirm, std::string title = {},
                             std::string description = {}, std::string confirmText = {},
                             bool backOnConfirm = true)
      : ModalPopupContext<>(nullptr, std::move(title), std::move(description),
                            std::move(confirmText), backOnConfirm),
        OnConfirm(std::move(onConfirm)) {
    ModalPopupContext<>::OnConfirm = {this, [this] { return Confirm(T()); }};
  }

  Promise<> Confirm(T value) const {
    return OnConfirm ? OnConfirm(std::move(value)) : Promise<>::Fulfilled();
  }

  Func<Promise<>(T)> OnConfirm;
};

template <class T>
class IModalPopupArgsGetter {
 public:
  virtual ~IModalPopupArgsGetter() = default;

  virtual T GetArgs() = 0;
};

template <class T = void>
class ModalPopupFiller;

/// Shows a `ModalPopupContext` and runs its action.
template <>
class ModalPopupFiller<> : public Component {
 public:
  virtual void Fill(Ref<IPanelContext> context);
  /// Ignored while the action of an earlier tap is under way.
  Promise<> OnConfirm();

  Handle<Text> title;
  Handle<Text> description;
  Handle<Text> confirmText;
  Ref<ModalPopupContext<>> currentContext;

 protected:
  virtual Promise<> RunAction();

 private:
  void Show(const Handle<Text>& label, const std::string& text, Optional<std::string>& own);

  Ref<ModalPopupContext<>> confirming_;
  // What each label said before a context overwrote it.
  Optional<std::string> ownTitle_, ownDescription_, ownConfirmText_;
};

template <class T>
class ModalPopupFiller : public ModalPopupFiller<> {
 public:
  void Fill(Ref<IPanelContext> context) override {
    if (context.Is<ModalPopupContext<T>>()) ModalPopupFiller<>::Fill(context);
  }

  /// Without one the action gets the default value.
  Handle<IModalPopupArgsGetter<T>> argsGetter;

 protected:
  Promise<> RunAction() override {
    const auto context = currentContext.template As<ModalPopupContext<T>>();
    return context->Confirm(argsGetter ? argsGetter->GetArgs() : T());
  }
};

using ModalPopupFillerBool = ModalPopupFiller<bool>;

}  // namespace tresk::navigation
