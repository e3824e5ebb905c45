/*
 * Declares the events for advertising income, store purchases, metagames, offers, prizes and
 * goods. A purchase is described by a start and an end event that repeat the sku, price, net and
 * currency, so each can be read without the other. Prize and goods events carry an id and a type,
 * the same pair that the feature lookups take.
 */
#pragma once

#include "analytics/client/records.h"
#include "analytics/events/event_values.h"

// Purchases, prizes and goods.
namespace tresk::analytics::events {

// The value is a plain double, so it means something only together with the currency sent beside
// it.
TRESK_ANALYTICS_EVENT(EconomyAdv, "economy", "adv",
                      "depot:com.quillfen/analytics/economy_adv/1-0-0", (std::string, adv_source),
                      (std::string, adv_type), (double, admob_value),
                      (std::string, admob_precision), (std::string, admob_currency));
TRESK_ANALYTICS_EVENT(EconomyConvert, "economy", "convert",
                      "depot:com.quillfen/analytics/economy_convert/1-0-0",
                      (std::string, conversion_type));
// The status and order_id stand before purchasable_id, which in IapStartpurchase follows the
// currency directly, so the two field lists can't be copied by position. The status is limited to
// its enum, while the reason is free text.
TRESK_ANALYTICS_EVENT(IapEndpurchase, "iap", "end purchase",
                      "depot:com.quillfen/analytics/iap_endpurchase/1-1-0", (std::string, sku),
                      (double, price), (double, net), (std::string, currency),
                      (IapEndpurchase_Status, status), (std::string, order_id),
                      (std::string, purchasable_id), (std::string, reason));
TRESK_ANALYTICS_EVENT(IapStartpurchase, "iap", "start purchase",
                      "depot:com.quillfen/analytics/iap_startpurchase/1-1-0", (std::string, sku),
                      (double, price), (double, net), (std::string, currency),
                      (std::string, purchasable_id));
TRESK_ANALYTICS_EVENT(MetagamePlay, "metagame", "play",
                      "depot:com.quillfen/analytics/metagame_play/1-0-0",
                      (std::string, metagame_type), (std::string, metagame_subtype));
// The first two fields match MetagamePlay, so plays and transactions can be grouped by the same
// type and subtype.
TRESK_ANALYTICS_EVENT(MetagameTransaction, "metagame", "transaction",
                      "depot:com.quillfen/analytics/metagame_transaction/1-0-0",
                      (std::string, metagame_type), (std::string, metagame_subtype),
                      (std::string, item_name), (int64_t, item_qty), (std::string, transaction_id));
// The field is a list, so one event covers all the offers of a popup and needn't be sent once for
// each.
TRESK_ANALYTICS_EVENT(OfferOpenpopup, "offer", "open popup",
                      "depot:com.quillfen/analytics/offer_openpopup/1-0-0",
                      (List<std::string>, offers));
TRESK_ANALYTICS_EVENT(PrizePick, "prize", "pick", "depot:com.quillfen/analytics/prize_pick/1-0-0",
                      (std::string, prize_id), (std::string, prize_type));
// The fields equal those of PrizePick, so picking and redeeming differ only by the event type.
TRESK_ANALYTICS_EVENT(PrizeRedeem, "prize", "redeem",
                      "depot:com.quillfen/analytics/prize_redeem/1-0-0", (std::string, prize_id),
                      (std::string, prize_type));
TRESK_ANALYTICS_EVENT(VirtualgoodGet, "virtual good", "get",
                      "depot:com.quillfen/analytics/virtualgood_get/1-0-0", (std::string, item_id),
                      (std::string, item_type), (int64_t, item_qty));
// Unlike VirtualgoodGet, it has no quantity, so the event doesn't tell how many were used.
TRESK_ANALYTICS_EVENT(VirtualgoodUse, "virtual good", "use",
                      "depot:com.quillfen/analytics/virtualgood_use/1-0-0", (std::string, item_id),
                      (std::string, item_type));

}  // namespace tresk::analytics::events
