/*
 * Builds the analytics events for real-money purchases, offers, adverts, prizes, virtual goods and
 * metagames. Methods pass their values to an event's Get, then call Send, in many cases with
 * contexts that hold the inventory change and the feature concerned. That feature comes from the
 * caller or is derived by AnalyticsV3_FeatureCtxHelper from a short code, prize or item. Of the
 * purchase events, only a successful end carries a transaction. Neighbouring parameters often
 * share a type, so the compiler does not guard their order.
 */
#include "analytics/analytics_manager.h"
#include "analytics/events/economy_events.h"

namespace tresk::analytics {
namespace {

using Features = AnalyticsV3_FeatureCtxHelper;

// The short code selects the feature for every purchase but becomes the offer only when isOffer is
// set: for "pack1", true gives the offer "pack1" and false leaves it empty. The members must stay
// in this order, since designated initializers have to follow the declaration.
EventContexts OfPurchase(const std::string& shortCode, bool isOffer,
                         TransactionSource transaction = {}) {
  return {.transaction = transaction,
          .feature = Features::GetFeatureContextFromShortCode(shortCode, false),
          .offer = isOffer ? Optional(shortCode) : std::nullopt};
}

}  // namespace

void AnalyticsManagerV3::SendEvent_IapStartpurchase(Id shortCode, Id sku, double price, double net,
                                                    Id currency, bool isOffer) {
  Send(events::IapStartpurchase::Get(sku, price, net, currency, shortCode),
       OfPurchase(shortCode, isOffer));
}

// Pairs the inventory change with the user transaction, which the cancelled and failed cases do
// not receive. shortCode is the first parameter but follows order_id in the event.
void AnalyticsManagerV3::SendEvent_IapEndpurchase_Success(Id shortCode, Id sku, double price,
                                                          double net, Id currency, Id order_id,
                                                          Delta inventoryDelta,
                                                          Transaction userTransactionKorvex,
                                                          Id reason, bool isOffer) {
  Send(events::IapEndpurchase::Get(sku, price, net, currency, IapEndpurchase_Status::succeeded,
                                   order_id, shortCode, reason),
       OfPurchase(shortCode, isOffer, {inventoryDelta, userTransactionKorvex}));
}

void AnalyticsManagerV3::SendEvent_IapEndpurchase_Cancelled(Id shortCode, Id sku, double price,
                                                            double net, Id currency, Id orderId,
                                                            Id reason, bool isOffer) {
  Send(events::IapEndpurchase::Get(sku, price, net, currency, IapEndpurchase_Status::cancelled,
                                   orderId, shortCode, reason),
       OfPurchase(shortCode, isOffer));
}

// Reports the same fields as the cancelled case, with only the status different. The transaction
// stays at the empty default of OfPurchase.
void AnalyticsManagerV3::SendEvent_IapEndpurchase_Failed(Id shortCode, Id sku, double price,
                                                         double net, Id currency, Id orderId,
                                                         Id reason, bool isOffer) {
  Send(events::IapEndpurchase::Get(sku, price, net, currency, IapEndpurchase_Status::failed,
                                   orderId, shortCode, reason),
       OfPurchase(shortCode, isOffer));
}

void AnalyticsManagerV3::SendEvent_OfferOpenpopup(const List<std::string>& offers) {
  Send(events::OfferOpenpopup::Get(offers));
}

void AnalyticsManagerV3::SendEvent_EconomyConvert(Id conversionType, FeatureCtxType featureCtxType,
                                                  Delta inventoryDelta) {
  // Without an inventory change there is no conversion to report, so nothing is sent.
  if (!inventoryDelta) return;
  Send(events::EconomyConvert::Get(conversionType),
       {.transaction = inventoryDelta, .feature = featureCtxType});
}

// The event takes the type and the value before the precision, unlike the parameters. adv_type and
// admob_precision are both Id, so exchanging them would compile unnoticed.
void AnalyticsManagerV3::SendEvent_EconomyAdv(Id adv_source, Id admob_precision, Id adv_type,
                                              double admob_value, Id admob_currency) {
  Send(events::EconomyAdv::Get(adv_source, adv_type, UnsetIfNegative(admob_value), admob_precision,
                               admob_currency));
}

void AnalyticsManagerV3::SendEvent_PrizeRedeem(Id prize_id, Id prize_type, Delta inventoryDelta,
                                               FeatureCtxType featureCtxType) {
  // A caller that passes none leaves the choice to the prize; any other feature is kept. The
  // parameter is a copy, so the caller's value does not change.
  if (featureCtxType == FeatureCtxType::none) {
    featureCtxType = Features::GetFeatureContextFromPrizeType(prize_id, prize_type);
  }
  Send(events::PrizeRedeem::Get(prize_id, prize_type),
       {.transaction = inventoryDelta, .feature = featureCtxType});
}

void AnalyticsManagerV3::SendEvent_PrizePick(Id prize_id, Id prize_type) {
  Send(events::PrizePick::Get(prize_id, prize_type));
}

void AnalyticsManagerV3::SendEvent_VirtualgoodGet(Id item_id, Id item_type, int64_t item_qty,
                                                  Delta inventoryDelta,
                                                  Transaction userTransactionKorvex) {
  Send(events::VirtualgoodGet::Get(item_id, item_type, UnsetIfNegative(item_qty)),
       {.transaction = {inventoryDelta, userTransactionKorvex},
        .feature = Features::GetFeatureContextFromVirtualGood(item_id, item_type)});
}

// Asks the same helper with the same arguments as VirtualgoodGet, so that getting and using an
// item are filed under the same feature.
void AnalyticsManagerV3::SendEvent_VirtualgoodUse(Id item_id, Id item_type, Delta inventoryDelta) {
  Send(events::VirtualgoodUse::Get(item_id, item_type),
       {.transaction = inventoryDelta,
        .feature = Features::GetFeatureContextFromVirtualGood(item_id, item_type)});
}

void AnalyticsManagerV3::SendEvent_MetagamePlay(Id meta_game_type, Id meta_game_subtype,
                                                Delta inventoryDelta) {
  // The event takes the type first, but the helper takes an ID and then a type, so below the
  // subtype stands in for the prize ID and goes first.
  Send(events::MetagamePlay::Get(meta_game_type, meta_game_subtype),
       {.transaction = inventoryDelta,
        .feature = Features::GetFeatureContextFromPrizeType(meta_game_subtype, meta_game_type)});
}

// No feature is derived here, unlike in MetagamePlay, so the context keeps its default. The
// quantity is sent as given.
void AnalyticsManagerV3::SendEvent_MetagameTransaction(Id meta_game_type, Id meta_game_subtype,
                                                       Id item_name, int64_t item_qty,
                                                       Id transactionId, Delta inventoryDelta) {
  Send(events::MetagameTransaction::Get(meta_game_type, meta_game_subtype, item_name, item_qty,
                                        transactionId),
       {.transaction = inventoryDelta});
}

}  // namespace tresk::analytics
