#pragma once

#include "foundation/async/promise.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"
#include "store/catalogue/store_item.h"

namespace tresk::store {
class TreskKorvexPurchasingService;
}

namespace tresk::monetization {

/// One kind of special offer, which the home's offer button may advertise.
class IUnifiedSpecialOfferController {
 public:
  virtual ~IUnifiedSpecialOfferController() = default;

  /// The higher is asked first.
  virtual int OfferPriority() const = 0;
  /// Those of the offers that this kind handles, in their order; may be empty.
  virtual List<store::GSStoreWrapper> FilterHandledSpecialOffers(
      const List<store::GSStoreWrapper>& offers) = 0;
  /// The home button for a non-empty set of its offers; may be fulfilled with none.
  virtual Promise<Template> LoadButtonTemplate(List<store::GSStoreWrapper> offers) = 0;
};

/// The home's special offer: its button, its offers and when it ends.
struct UnifiedSpecialOffer {
  /// Its kind's offers among the offer list as it is now, so a sold or ended one drops out.
  List<store::GSStoreWrapper> SpecialOffers() const;

  Template buttonTemplate;
  /// In UTC, as worked out when it was loaded.
  DateTime expiration;
  Handle<IUnifiedSpecialOfferController> controller;
};

class ITreskKorvexUnifiedSpecialOffersService {
 public:
  virtual ~ITreskKorvexUnifiedSpecialOffersService() = default;

  virtual void Initialize(Ref<store::TreskKorvexPurchasingService> purchasing) = 0;
  virtual void TearDown() = 0;
  virtual Promise<Optional<UnifiedSpecialOffer>> LoadCurrentOffer() = 0;

  /// After an offers reload that yields an offer.
  Event<const UnifiedSpecialOffer&> onSpecialOfferButtonLoaded;
};

/// Picks the home's special offer: of the offer kinds, highest priority first, the first that
/// handles any of the purchasing service's offers supplies it. It keeps no current offer.
class TreskKorvexUnifiedSpecialOffersService : public SharedAsset,
                                               public ITreskKorvexUnifiedSpecialOffersService {
 public:
  TreskKorvexUnifiedSpecialOffersService();
  /// For a test: these kinds, ordered by priority, in place of the game's own.
  explicit TreskKorvexUnifiedSpecialOffersService(
      List<Handle<IUnifiedSpecialOfferController>> controllers);

  /// Without a service given, the one of `Services`.
  void Initialize(Ref<store::TreskKorvexPurchasingService> purchasing) override;
  void TearDown() override;
  Promise<Optional<UnifiedSpecialOffer>> LoadCurrentOffer() override;

  /// The kind that handles any of the offers, and those it handles; empty when none does.
  Optional<std::pair<Handle<IUnifiedSpecialOfferController>, List<store::GSStoreWrapper>>>
  GetSpecialOffers(const List<store::GSStoreWrapper>& offers) const;
  /// The latest end among the offers' expiries, or their windows' ends.
  static DateTime GetOfferExpiration(const List<store::GSStoreWrapper>& offers);

  Ref<store::TreskKorvexPurchasingService> purchasingService;

 private:
  void OnOffersLoaded(const store::GSStoreControllerItemsLoadedEventArgs& e);
  Task<> ReloadOffer();

  List<Handle<IUnifiedSpecialOfferController>> _controllers;
  Subscription offersLoaded_;
};

/// Hands the game's purchasing service to the special offers once there is one.
class UnifiedSpecialOffersStartup : public Component {
 public:
  void Start() override { StartRoutine(Initialize()); }

 private:
  Routine Initialize();

  Subscription announce_;
};

}  // namespace tresk::monetization
