#pragma once

#include <string>

#include "backend/records/amounts.h"
#include "backend/records/server_call.h"
#include "data/config/config_object.h"
#include "data/prizes/extended_prize.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/legacy/page.h"
#include "store/panel/gift_shop_access.h"
#include "store/purchasing/purchasing_records.h"

namespace tresk::monetization {

/// Whether the gift shop exists for the player, and how long a gift's message may be.
struct GiftShopConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"giftShop"};
  void Fields(Archive& field) override;

  bool enabled = false;
  int maxMessageLength = 80;
};

/// The payload form of the same object.
struct GiftShopConfigSerializationConfig {
  void Fields(Archive& field) { field("elements", elements); }

  List<GiftShopConfig> elements;
};

/// What a gift purchasable's properties say of it.
struct GiftShopPurchasableParams : store::PurchasableInstance::PurchasableProperties {
  void Fields(Archive& field) override;

  /// "friend", "seasonpass" or "team".
  std::string elementId;
  int priority = 0;
  List<backend::RewardAmount> prizesBuyer;
  List<backend::RewardAmount> prizesGift;

  /// The prize of each amount's typed property, in order; amounts without one are left out.
  static List<Ref<data::IExtendedPrize>> ExtendedPrizes(const List<backend::RewardAmount>& amounts);
};

/// `friend_` travels as "friend".
enum class GiftShopOfferType { none = 0, friend_ = 1, seasonpass = 2, team = 3 };

/// The server's text of a type, as a received gift names it: "friend", "team", "seasonpass".
std::string GiftShopOfferTypeName(GiftShopOfferType type);
/// `none` for a text that names no type, in exact case.
GiftShopOfferType ParseGiftShopOfferType(std::string_view name);

/// One gift offer: a purchasable of the "GiftShop" container.
struct GiftShopSingleOfferData : RefCounted {
  explicit GiftShopSingleOfferData(store::PurchasableInstance instance);

  /// Whether the two show the same prize rows: the same purchasable and prize kinds in the same
  /// places. Amounts are not compared.
  static bool Compare(const GiftShopSingleOfferData* a, const GiftShopSingleOfferData* b);

  const std::string& OfferId() const { return purchasable.id; }
  const std::string& ShortCode() const { return purchasable.id; }
  const std::string& Name() const { return purchasable.key; }
  int Priority() const { return purchasableParams ? purchasableParams->priority : 0; }
  int QuantityPurchased() const { return purchasable.limit - purchasable.remaining; }
  int max_quantity() const { return purchasable.limit; }
  /// "2 / 3".
  std::string BoughtQuantity() const;
  /// The end of the sale's window; none without a window.
  Optional<DateTime> Expiration() const;
  bool IsAvailable() const { return purchasable.IsAvailable(); }
  GiftShopOfferType OfferType() const;

  store::PurchasableInstance purchasable;
  Optional<GiftShopPurchasableParams> purchasableParams;
  List<Ref<data::IExtendedPrize>> PrizesBuyer;
  List<Ref<data::IExtendedPrize>> PrizesGift;
};

struct GiftShopOffersData {
  List<Ref<GiftShopSingleOfferData>> offers;
};

struct GiftShopStatus {
  /// One offer per purchasable, in the same order.
  static GiftShopStatus From(const List<store::PurchasableInstance>& purchasables);

  List<Ref<GiftShopSingleOfferData>> GetOffers(GiftShopOfferType type) const;
  Ref<GiftShopSingleOfferData> GetSingleOffer(const std::string& offerId) const;

  GiftShopOffersData currentOffers;
};

struct GiftShopContext : RefCounted, navigation::IPanelContext {
  GiftShopStatus status;
};

/// Opens the store at its gift shop.
using store::GiftShopNavParam;

/// The purchase popup's offer.
struct GiftShopPopupContext : RefCounted, navigation::IPanelContext {
  explicit GiftShopPopupContext(Ref<GiftShopSingleOfferData> offer) : data(std::move(offer)) {}

  GiftShopOfferType OfferType() const { return data ? data->OfferType() : GiftShopOfferType::none; }
  bool HasPrizesBuyer() const { return data && !data->PrizesBuyer.IsEmpty(); }

  Ref<GiftShopSingleOfferData> data;
};

/// The status query of the same family; the controller reads the containers instead.
struct GiftShop_GetStatus : backend::ServerCallData {};

}  // namespace tresk::monetization
