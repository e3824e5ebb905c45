#pragma once

#include "navigation/contexts/context_provider.h"
#include "platform/engine/scene/component.h"

namespace tresk::navigation {

/// Draws a context of one type in `CustomFill`: when its panel enters, and, while it is enabled,
/// when its update source announces one. Contexts of other types are ignored.
template <class TContext>
class BaseFiller : public Component {
 public:
  void Fill() {
    if (PanelContext) CustomFill();
  }
  /// Returns whether it was a `TContext`.
  bool SetContext(const Ref<IPanelContext>& context) {
    if (!context.Is<TContext>()) return false;
    PanelContext = context.As<TContext>();
    return true;
  }
  void PanelEnterHandler(Ref<IPanelContext> context) {
    if (SetContext(context)) Fill();
  }
  /// The listener for `onContextUpdated`; `ConnectFiller` subscribes it.
  void UpdateFill(Ref<TContext>) { Fill(); }
  void OnContextUpdated(Ref<IPanelContext> context) {
    if (SetContext(context)) onContextUpdated.Raise(PanelContext);
  }
  void OnContextDirty() { onContextDirty.Raise(); }

  void OnEnable() override {
    if (!updateSource) return;
    updates_ = updateSource->OnContextUpdated().Subscribe(this, &BaseFiller::OnContextUpdated);
    dirtyings_ = updateSource->OnContextDirty.Subscribe(this, &BaseFiller::OnContextDirty);
  }
  void OnDisable() override {
    updates_.Cancel();
    dirtyings_.Cancel();
  }

  Handle<IContextUpdateAndDirtySource> updateSource;
  Event<Ref<TContext>> onContextUpdated;
  Event<> onContextDirty;
  Ref<TContext> PanelContext;

 protected:
  virtual void CustomFill() = 0;

 private:
  Subscription updates_;
  Subscription dirtyings_;
};

/// Hears each context that its update source announces while it is enabled.
class UpdateResponsiveFiller : public Component {
 public:
  virtual void OnContextUpdated(Ref<IPanelContext> context) = 0;

  void OnEnable() override {
    if (!updateSource) return;
    updates_ =
        updateSource->OnContextUpdated().Subscribe(this, &UpdateResponsiveFiller::OnContextUpdated);
  }
  void OnDisable() override { updates_.Cancel(); }

  Handle<IContextUpdateSource> updateSource;

 private:
  Subscription updates_;
};

}  // namespace tresk::navigation
