/*
 * Builds the analytics events for donations between players and for club life, one event for each
 * call. A method fills its event through Get and hands it to Send, adding the inventory change as
 * the transaction if it receives one. Donation events also name a feature, which for giving and
 * retrieving depends on the currency; club events leave the feature at its default.
 */
#include "analytics/analytics_manager.h"
#include "analytics/events/club_events.h"
#include "platform/base/text.h"

namespace tresk::analytics {
namespace {

// A currency whose name contains "Tokens" counts as a token donation whatever the caller passes.
// So "ClubTokens" gives token_donation, while "Coins" gives streetfood when donating and none when
// retrieving.
EventContexts OfDonation(const std::string& currency, FeatureCtxType unlessTokens,
                         TransactionSource transaction) {
  return {.transaction = transaction,
          .feature = Contains(currency, "Tokens") ? FeatureCtxType::token_donation : unlessTokens};
}

}  // namespace

void AnalyticsManagerV3::SendEvent_DonationDonate(Id to_user_id, Id currency,
                                                  Delta inventoryDelta) {
  Send(events::DonationDonate::Get(to_user_id, currency),
       OfDonation(currency, FeatureCtxType::streetfood, inventoryDelta));
}

void AnalyticsManagerV3::SendEvent_DonationRetrieve(Id currency, Delta inventoryDelta) {
  Send(events::DonationRetrieve::Get(currency),
       OfDonation(currency, FeatureCtxType::none, inventoryDelta));
}

// The feature is fixed here: the currency is reported but does not select it, and no transaction
// is attached.
void AnalyticsManagerV3::SendEvent_DonationRequest(Id from_user_id, Id currency) {
  Send(events::DonationRequest::Get(from_user_id, currency),
       {.feature = FeatureCtxType::streetfood});
}

void AnalyticsManagerV3::SendEvent_ClubCreate(Id club_id, Id club_name, Id club_description,
                                              Id club_type, Id club_icon, int64_t club_min_league,
                                              Delta inventoryDelta) {
  Send(events::ClubCreate::Get(club_id, club_name, club_description, club_type, club_icon,
                               UnsetIfNegative(club_min_league)),
       {.transaction = inventoryDelta});
}

// The fields follow the order of ClubCreate, and the league passes through the same
// UnsetIfNegative, so both events report it alike. An edit attaches no inventory change.
void AnalyticsManagerV3::SendEvent_ClubEdit(Id club_id, Id club_name, Id club_description,
                                            Id club_type, Id club_icon, int64_t club_min_league) {
  Send(events::ClubEdit::Get(club_id, club_name, club_description, club_type, club_icon,
                             UnsetIfNegative(club_min_league)));
}

void AnalyticsManagerV3::SendEvent_ClubJoin(Id club_id) { Send(events::ClubJoin::Get(club_id)); }

void AnalyticsManagerV3::SendEvent_ClubRequestjoin(Id club_id) {
  Send(events::ClubRequestjoin::Get(club_id));
}

void AnalyticsManagerV3::SendEvent_ClubAcceptrequest(Id club_id, Id from) {
  Send(events::ClubAcceptrequest::Get(club_id, from));
}

void AnalyticsManagerV3::SendEvent_ClubDeclinerequest(Id club_id, Id from) {
  Send(events::ClubDeclinerequest::Get(club_id, from));
}

void AnalyticsManagerV3::SendEvent_ClubLeave(Id club_id) { Send(events::ClubLeave::Get(club_id)); }

void AnalyticsManagerV3::SendEvent_ClubKick(Id club_id, Id player_kicked) {
  Send(events::ClubKick::Get(club_id, player_kicked));
}

void AnalyticsManagerV3::SendEvent_ClubTransferownership(Id club_id, Id new_owner) {
  Send(events::ClubTransferownership::Get(club_id, new_owner));
}

// The new grade comes before the previous one. All four arguments have the same type, so
// exchanging the grades would compile and report the change backwards.
void AnalyticsManagerV3::SendEvent_ClubChangemembergrade(Id club_id, Id user_id, Id grade,
                                                         Id prev_grade) {
  Send(events::ClubChangemembergrade::Get(club_id, user_id, grade, prev_grade));
}

void AnalyticsManagerV3::SendEvent_ClubShare(Id club_id, Id to) {
  Send(events::ClubShare::Get(club_id, to));
}

// The event takes no fields of its own; the inventory change is all that the caller supplies.
void AnalyticsManagerV3::SendEvent_ClubBulletinpost(Delta inventoryDelta) {
  Send(events::ClubBulletinpost::Get(), {.transaction = inventoryDelta});
}

}  // namespace tresk::analytics
