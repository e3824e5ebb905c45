#pragma once

#include "navigation/contexts/panel_context.h"
#include "platform/base/list.h"
#include "store/catalogue/store_item.h"

namespace tresk::monetization {

/// What an offers popup shows.
class IOfferPopupPanelContext : public navigation::IPanelContext {
 public:
  virtual const List<store::GSStoreWrapper>& Offers() const = 0;
};

/// The offers of one popup, fixed when it is made.
class OfferPopupPanelContext : public RefCounted, public IOfferPopupPanelContext {
 public:
  explicit OfferPopupPanelContext(List<store::GSStoreWrapper> offers)
      : offers_(std::move(offers)) {}

  const List<store::GSStoreWrapper>& Offers() const override { return offers_; }

 private:
  List<store::GSStoreWrapper> offers_;
};

}  // namespace tresk::monetization
