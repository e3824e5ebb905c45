/*
 * Turns the store's gift purchasables into the offers that the gift section and its popup show.
 * GiftShopStatus::From wraps each purchasable in a GiftShopSingleOfferData, whose constructor
 * reads the typed properties and builds both prize lists from them. An offer's type is not stored:
 * OfferType parses it from the properties' elementId on each call, and GetOffers picks by the
 * result.
 */
#include "monetization/gifts/gift_shop_records.h"

#include "foundation/services/service_locator.h"
#include "platform/base/format.h"

namespace tresk::monetization {

void GiftShopConfig::Fields(Archive& field) {
  field("enabled", enabled);
  field("maxMessageLength", maxMessageLength);
}

void GiftShopPurchasableParams::Fields(Archive& field) {
  field("elementId", elementId);
  field("priority", priority);
  field("prizesBuyer", prizesBuyer);
  field("prizesGift", prizesGift);
}

// The result can be shorter than `amounts`, as an amount is also dropped when ReadPrize yields
// nothing for it. Its indices therefore need not match theirs, but no entry is null, which Compare
// relies on.
List<Ref<data::IExtendedPrize>> GiftShopPurchasableParams::ExtendedPrizes(
    const List<backend::RewardAmount>& amounts) {
  List<Ref<data::IExtendedPrize>> prizes;
  for (const auto& amount : amounts) {
    if (amount.properties.empty()) continue;
    if (auto prize = data::ReadPrize(Json::Parse(amount.properties))) prizes.Add(prize);
  }
  return prizes;
}

std::string GiftShopOfferTypeName(GiftShopOfferType type) {
  switch (type) {
    case GiftShopOfferType::friend_:
      return "friend";
    case GiftShopOfferType::seasonpass:
      return "seasonpass";
    case GiftShopOfferType::team:
      return "team";
    case GiftShopOfferType::none:
      break;
  }
  return "none";
}

// Matches against GiftShopOfferTypeName, so each spelling stands in one place. "team" gives
// `team`; "Team" matches nothing and gives `none`.
GiftShopOfferType ParseGiftShopOfferType(std::string_view name) {
  for (const auto type :
       {GiftShopOfferType::friend_, GiftShopOfferType::seasonpass, GiftShopOfferType::team}) {
    if (GiftShopOfferTypeName(type) == name) return type;
  }
  return GiftShopOfferType::none;
}

GiftShopSingleOfferData::GiftShopSingleOfferData(store::PurchasableInstance instance)
    : purchasable(std::move(instance)) {
  // An Error here costs only this offer its details: purchasableParams stays unset, so the type is
  // `none`, the priority 0 and both prize lists are empty. GetOffers then leaves it out of the
  // three real types.
  try {
    purchasableParams = purchasable.GetProperties<GiftShopPurchasableParams>();
  } catch (const Error& error) {
    ServiceLocator::Log()->Warning("Unreadable gift offer {0}: {1}", purchasable.id,
                                   error.Message());
  }
  if (purchasableParams) {
    PrizesBuyer = GiftShopPurchasableParams::ExtendedPrizes(purchasableParams->prizesBuyer);
    PrizesGift = GiftShopPurchasableParams::ExtendedPrizes(purchasableParams->prizesGift);
  }
}

bool GiftShopSingleOfferData::Compare(const GiftShopSingleOfferData* a,
                                      const GiftShopSingleOfferData* b) {
  // A row that has not been filled yet passes null and so counts as different.
  if (!a || !b || a->OfferId() != b->OfferId()) return false;
  if (a->PrizesBuyer.Count() != b->PrizesBuyer.Count()) return false;
  if (a->PrizesGift.Count() != b->PrizesGift.Count()) return false;
  for (int i = 0; i < a->PrizesBuyer.Count(); ++i) {
    if (a->PrizesBuyer[i]->Type() != b->PrizesBuyer[i]->Type()) return false;
  }
  for (int i = 0; i < a->PrizesGift.Count(); ++i) {
    if (a->PrizesGift[i]->Type() != b->PrizesGift[i]->Type()) return false;
  }
  return true;
}

// With a limit of 3 and 1 remaining, 3 - 1 = 2 are bought: "2 / 3".
std::string GiftShopSingleOfferData::BoughtQuantity() const {
  return Format("{0} / {1}", QuantityPurchased(), max_quantity());
}

// A window whose end is empty counts as having no expiration either.
Optional<DateTime> GiftShopSingleOfferData::Expiration() const {
  if (!purchasable.window || purchasable.window->end.empty()) return {};
  return purchasable.window->End().ToUniversalTime();
}

GiftShopOfferType GiftShopSingleOfferData::OfferType() const {
  return purchasableParams ? ParseGiftShopOfferType(purchasableParams->elementId)
                           : GiftShopOfferType::none;
}

GiftShopStatus GiftShopStatus::From(const List<store::PurchasableInstance>& purchasables) {
  GiftShopStatus status;
  for (const auto& purchasable : purchasables) {
    status.currentOffers.offers.Add(MakeRef<GiftShopSingleOfferData>(purchasable));
  }
  return status;
}

// Takes unavailable offers too; the store's section filters those out itself.
List<Ref<GiftShopSingleOfferData>> GiftShopStatus::GetOffers(GiftShopOfferType type) const {
  List<Ref<GiftShopSingleOfferData>> offers;
  for (const auto& offer : currentOffers.offers) {
    if (offer->OfferType() == type) offers.Add(offer);
  }
  return offers;
}

// Null when no offer has the id.
Ref<GiftShopSingleOfferData> GiftShopStatus::GetSingleOffer(const std::string& offerId) const {
  for (const auto& offer : currentOffers.offers) {
    if (offer->OfferId() == offerId) return offer;
  }
  return nullptr;
}

}  // namespace tresk::monetization
