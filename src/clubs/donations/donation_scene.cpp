/*
 * Lays out the six donation popups and registers them together with the services behind them. Five
 * of the builders add a filler component, create the widgets and store them in the filler's
 * fields, and their action buttons are bound to filler methods, so a builder and its filler have
 * to change together. The builders themselves keep no state and call no service.
 * InstallDonationPopups is the way in: it registers the service provider, the component that asks
 * for the service, the startup wait, the manager and the notification handler, then the popups by
 * name.
 */
#include "backend/services/service_registrar.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/donations/donation_manager.h"
#include "clubs/donations/donation_popups.h"
#include "clubs/donations/donations_service.h"
#include "clubs/donations/token_donation_notifications.h"
#include "data/startup_module.h"
#include "foundation/services/service_locator.h"
#include "navigation/screens.h"
#include "support/inbox/notification_handler.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::clubs {
namespace {

/// The donations service must hear the first session, so it is made as the game starts.
class DonationsServiceStarter : public Component {
 public:
  // The result is dropped because the asking is what counts: the provider is a lazy one and makes
  // the service in CreateInstance.
  void Awake() override { Services::Get<IKorvexDonations>(); }
};

// Sets nothing but the gap of 12, so how the children line up is left to kit::Row.
kit::Box Centered(Node card, std::string name) {
  return kit::Row(card, std::move(name), {.gap = 12});
}

void BuildSendTokensPopup(Node popup) {
  auto& filler = navigation::AddFiller<DonationClubSendTokensPopupFiller>(popup);
  const auto card =
      kit::PopupCard(popup, {.title = "Donation_SendTitle", .width = kit::kWidePopup});
  const auto balance = Centered(card, "Balance");
  kit::Caption(balance, "Label", "Donation_YourTokens");
  filler.currentTokens = kit::Amount(balance, "Tokens", "token");
  const auto amount = Centered(card, "Amount");
  kit::IconButton(
      amount, "Prev",
      {.icon = "left",
       .size = 72,
       .onClick = {filler, &DonationClubSendTokensPopupFiller::OnClick_PrevTokenAmount}});
  filler.tokensToSend = kit::Amount(amount, "ToSend", "token");
  kit::IconButton(
      amount, "Next",
      {.icon = "right",
       .size = 72,
       .onClick = {filler, &DonationClubSendTokensPopupFiller::OnClick_NextTokenAmount}});
  // The scroller sits on the popup's own node, not on the list it works with, so the list has to
  // be handed to it before the filler gets the scroller.
  auto& members = popup.Add<TeamMemberListDonationScroller>();
  members.list = kit::ScrollList(card, "Members", {.gap = 6}).Height(600);
  filler.membersScroll = members;
}

// The card is not closable and no button is added, so nothing laid out here lets the player
// dismiss this popup.
void BuildSentPopup(Node popup) {
  auto& filler = navigation::AddFiller<DonationSentPopupFiller>(popup);
  popup.Add<DonationSentTokensAnimator>();
  const auto card = kit::PopupCard(popup, {.title = "Donation_SentTitle", .closable = false});
  const auto people = kit::Column(card, "People", {.gap = 8});
  filler.userInfoPanel_From = ui::BuildBadge(people, "From", 72);
  filler.tokens = kit::Icon(people, "Tokens", {.sprite = "token", .size = 72}).node;
  filler.userInfoPanel_To = ui::BuildBadge(people, "To", 72);
  kit::Body(card, "Message", "Donation_SentMessage");
}

void BuildReceivedPopup(Node popup) {
  auto& filler = navigation::AddFiller<DonationReceivedPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Donation_ReceivedTitle"});
  // No text key is given, unlike the messages of the other popups, so the text has to come through
  // the filler's field.
  filler.message = kit::Body(card, "Message");
  filler.tokensValue = kit::Amount(card, "Tokens", "token");
  // The wording is fixed by its key; the filler receives the caption's node, not a text to write.
  filler.timerMessage = kit::Caption(card, "TimerMessage", "Donation_ReceiveCooldown").node;
  filler.timer = kit::Countdown(card, "Timer");
  const auto redeem =
      kit::Button(card, "Redeem",
                  {.label = "Redeem",
                   .icon = "token",
                   .hue = kit::Hue::Gold,
                   .onClick = {filler, &DonationReceivedPopupFiller::OnClick_Redeem}});
  kit::WaitsOn(redeem);
  filler.redeemButton = redeem.node;
}

void BuildUnlockPopup(Node popup) {
  auto& filler = navigation::AddFiller<DonationCooldownUnlockPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Donation_UnlockTitle"});
  kit::Body(card, "Message", "Donation_UnlockMessage");
  filler.timer = kit::Countdown(card, "Timer");
  const auto confirm =
      kit::Button(card, "Confirm",
                  {.label = "Donation_Unlock",
                   .hue = kit::Hue::Gold,
                   .onClick = {filler, &DonationCooldownUnlockPopupFiller::OnClick_Confirm}});
  // The cost is a child of the confirm button, so the button must exist first and the price shows
  // on the button itself.
  filler.costValue = kit::Amount(confirm, "Cost", "token");
  kit::WaitsOn(confirm);
  filler.confirmButton = confirm.node;
}

void BuildMaxPopup(Node popup) {
  auto& filler = navigation::AddFiller<DonationCooldownMaxPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Donation_MaxTitle"});
  kit::Body(card, "Message", "Donation_MaxMessage");
  const auto used = Centered(card, "Used");
  kit::Caption(used, "Label", "Donation_UnlocksUsed");
  // A plain number, without the token icon, because it counts unlocks and not tokens.
  filler.timeAvailableValue = kit::Number(used, "Value");
  filler.timer = kit::Countdown(card, "Timer");
}

// Needs no filler: the texts are fixed keys and the button just goes back.
void BuildSendInfoPopup(Node popup) {
  const auto card = kit::PopupCard(popup, {.title = "Donation_InfoTitle"});
  kit::Body(card, "Message", "Donation_InfoMessage");
  kit::Button(card, "Ok", {.label = "Teams_Ok", .onClick = navigation::GoesBack()});
}

}  // namespace

void InstallDonationPopups(AppBuilder& app) {
  // The provider answers for IKorvexDonations, which both the starter and the startup wait below
  // depend on.
  app.Add(backend::Provided<KorvexDonationsServiceProvider>());
  app.AddService<DonationsServiceStarter>();
  app.Add(data::AwaitedAtStartup<IKorvexDonations>("Donations"));
  ServiceLocator::AddService<DonationManager>(app);
  app.AddAsset<TokenDonationNotificationManager>();
  // Routes notifications of this type to the manager asset added just above.
  support::AddNotificationHandler<TokenDonationNotificationManager>(
      app, TokenDonationNotificationManager::NotificationType);
  // The one popup here registered with a provider; the other five need just a name and a builder.
  navigation::AddPopup(app, "DonationClubSendTokensPopup", BuildSendTokensPopup,
                       {.provider = navigation::ProviderOf<ClubsController>()});
  navigation::AddPopup(app, "DonationSentPopup", BuildSentPopup);
  navigation::AddPopup(app, "DonationReceivedPopup", BuildReceivedPopup);
  navigation::AddPopup(app, "DonationCooldownUnlockPopup", BuildUnlockPopup);
  navigation::AddPopup(app, "DonationCooldownMaxPopup", BuildMaxPopup);
  navigation::AddPopup(app, "DonationSendInfoPopup", BuildSendInfoPopup);
}

}  // namespace tresk::clubs
