/*
 * Fills the older club panel from one chat context and keeps it current while the panel is
 * enabled. The message list that the scroller shows is derived from the kept context and the
 * chosen filter, so it is rebuilt before the scroller hears of new messages or another filter. The
 * player's actions go out to the chat controller, the chat operations or the navigator, and a
 * reload comes back through Fill.
 */
#include "clubs/legacy/team_main_panel_filler.h"

#include "clubs/chat/team_chest_event.h"
#include "navigation/suppliers.h"

#include "clubs/chat/team_chat_operations.h"
#include "clubs/chat/team_chat_panel.h"
#include "clubs/chat/team_chat_scroller.h"
#include "clubs/controller/grade_dependent_authorization.h"
#include "clubs/donations/donation_popups.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/model/club_player.h"
#include "clubs/model/grade_widgets.h"
#include "clubs/service/clubs_config.h"
#include "data/config/records/social_configs.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "social/conversations/conversation_panel.h"
#include "store/panel/gift_shop_access.h"

namespace tresk::clubs::legacy {

// OnDisable drops the same four subscriptions; one left behind would go on filling a disabled
// panel.
void TeamMainPanelFiller::OnEnable() {
  if (chatFilterBalloonFiller) chatFilterBalloonFiller->Fill(_currentFilter);
  if (teamChatController) {
    teamChatController->onNewMessageReceived.Subscribe(this, &TeamMainPanelFiller::OnNewMessage);
    teamChatController->onOlderMessagesLoaded.Subscribe(this,
                                                        &TeamMainPanelFiller::OnOlderMessages);
    teamChatController->onMotdUpdated.Subscribe(this, &TeamMainPanelFiller::FillMessageOfTheDay);
    teamChatController->onContextDataChanged.Subscribe(this, &TeamMainPanelFiller::RefreshContext);
  }
  const auto donations = data::RemoteConfig()->SyncTreskDonationTokenConfig();
  Show(donationButton, donations && donations->enabled);
}

void TeamMainPanelFiller::OnDisable() {
  if (!teamChatController) return;
  teamChatController->onNewMessageReceived.Unsubscribe(*this);
  teamChatController->onOlderMessagesLoaded.Unsubscribe(*this);
  teamChatController->onMotdUpdated.Unsubscribe(*this);
  teamChatController->onContextDataChanged.Unsubscribe(*this);
}

void TeamMainPanelFiller::Fill(Ref<navigation::IPanelContext> context) {
  FillAsync(context.As<TeamChatContext>()).Forget();
}

// A null context changes neither the kept context nor the list: only FillData runs, with what the
// membership can tell. A real one resets the filter to All, and both must be set before
// FilterMessages, which reads them.
Promise<> TeamMainPanelFiller::FillAsync(Ref<TeamChatContext> context) {
  if (context) {
    _currentFilter = chat::ChatFilters::All;
    _currentContext = context;
    FilterMessages();
    if (scroller) scroller->Fill(_filteredMessageList, context->TeamData, context->HasMoreMessages);
    if (const auto chest = navigation::Supplied<ITeamChestEvent>()) chest->MarkEventSeen();
    Show(giftShopButton, store::GiftShopVisible());
  }
  FillData(context);
  co_return;
}

// The emblem and the name come first because they can fall back to the player's membership; what
// follows the null check needs the context. With a null context and a membership named Lupi, the
// name field shows LUPI.
void TeamMainPanelFiller::FillData(const Ref<TeamChatContext>& context) {
  const auto me = data::CurrentUser();
  const bool hasClub = context && !context->TeamData.ID().empty();
  if (emblemFiller) {
    if (hasClub && context->TeamData.Logo()) {
      emblemFiller->Fill(context->TeamData);
    } else if (me) {
      emblemFiller->Fill(me->Team());
    }
  }
  const auto name = hasClub && !context->TeamData.Name().empty() ? context->TeamData.Name()
                                                                 : (me ? me->Team().name : "");
  if (teamNameField) teamNameField->SetText(Text::Literal(ToUpper(name)));
  if (!context) return;
  const auto config = data::RemoteConfig()->SyncClubsConfig();
  // With 12 members and a maximum of 50 the field reads 12/50. A context without a club ID leaves
  // the left side empty, and a missing config puts 0 on the right.
  if (teamMembersField) {
    teamMembersField->SetText(Format("{0}/{1}",
                                     hasClub ? ToText(context->TeamData.MembersCount()) : "",
                                     config ? config->MembersMax() : 0));
  }
  for (const auto& feature : gradeDependentFeatures) {
    if (feature) feature->SetActiveForCurrentUser();
  }
  FillMessageOfTheDay(context->TeamData.MessageOfTheDay().ValueOr(""));
}

// Runs from FillData and also straight from the controller's event, which may come before the
// first context; without one there is no grade to judge the editing rights by.
void TeamMainPanelFiller::FillMessageOfTheDay(const std::string& motd) {
  if (!_currentContext) return;
  const auto rules = ServiceLocator::GradeDependentAuthorizationProvider();
  Show(adminButtons, rules && rules->Evaluate(GradeDependentAuthorization::EditMOTD,
                                              _currentContext->PlayerGradeInTeam));
  Show(deleteMotdButton, !motd.empty());
  if (editButton) Show(editButton->GetNode(), true);
  Show(chatBlockedMOTDButton, false);
  if (editButton) editButton->SetTextWithoutNotify(motd);
  // The default text goes to the placeholder alone. The input field was given the real message,
  // empty if there is none, so the player doesn't start editing from the default.
  const auto shown =
      motd.empty() ? Localization::TextOr("Teams_MOTD_NoMessage", "Nessun messaggio impostato..")
                   : motd;
  if (placeholder) {
    placeholder->SetText(TruncateMotd(shown, charBeforeEllipsis, afterEllipsisColor));
    Show(placeholder->GetNode(), true);
  }
}

void TeamMainPanelFiller::OnStartMOTDEdit() {
  if (placeholder) Show(placeholder->GetNode(), false);
  Show(messageN, true);
}

void TeamMainPanelFiller::OnEndMotdEdit(const std::string& text) {
  if (teamChatController) teamChatController->UpdateMotd(text).Forget();
}

void TeamMainPanelFiller::OnToggleMOTDArea() {
  if (motdAnimator) motdAnimator->SetBool("Open", !motdAnimator->GetBool("Open"));
}

void TeamMainPanelFiller::OpenMotdPanel() {
  if (!_currentContext) return;
  const auto motd = _currentContext->TeamData.MessageOfTheDay().ValueOr("");
  if (motd.empty()) return;
  OpenFromTap("MessageOfTheDayPopup", MakeRef<navigation::StringPanelContext>(motd));
}

void TeamMainPanelFiller::FilterMessages() {
  _filteredMessageList = _currentContext
                             ? FilterChatMessages(_currentContext->Messages, _currentFilter)
                             : List<Ref<TeamChatMessage>>();
}

// The event carries no message: the new one is found by filtering the context's history again, so
// it must be in there before the event is raised.
void TeamMainPanelFiller::OnNewMessage() {
  if (!_currentContext || !scroller) return;
  FilterMessages();
  scroller->Refilter(_filteredMessageList);
  scroller->NewMessageReceived();
}

void TeamMainPanelFiller::OnOlderMessages(bool moreMessages) {
  if (!_currentContext || !scroller) return;
  FilterMessages();
  scroller->Refilter(_filteredMessageList);
  scroller->UpdateScroller(moreMessages, false);
}

// Unlike Fill, this keeps the chosen filter and the filtered list. A null context is stored too,
// after which the message handlers return early until the next context.
void TeamMainPanelFiller::RefreshContext(Ref<navigation::IPanelContext> context) {
  _currentContext = context.As<TeamChatContext>();
  if (_currentContext && scroller && scroller->scroller) {
    scroller->scroller->RefreshActiveCellViews();
  }
  FillData(_currentContext);
}

void TeamMainPanelFiller::SetFilter(chat::ChatFilters filter) {
  _currentFilter = filter;
  if (chatFilterBalloonFiller) chatFilterBalloonFiller->Fill(filter);
  if (!_currentContext || !scroller) return;
  FilterMessages();
  scroller->Refilter(_filteredMessageList);
  // The first argument is the one that OnOlderMessages fills with its moreMessages; for Donations
  // it is false, for All and Chat true.
  scroller->UpdateScroller(filter != chat::ChatFilters::Donations, true);
}

// While the keyboard is still up the edit isn't over, so the text stays. Done sends it and clears
// the field; any other status clears it unsent.
void TeamMainPanelFiller::OnEndEdit(const std::string& message) {
  if (!inputField) return;
  const auto status = inputField->Keyboard();
  if (status == KeyboardStatus::Visible) return;
  if (status == KeyboardStatus::Done) SendChat(message);
  inputField->SetTextWithoutNotify("");
}

void TeamMainPanelFiller::SendChat(const std::string& text) {
  const auto trimmed = Trim(text);
  if (trimmed.empty() || text.starts_with(TeamChatMessage::SPECIAL_MESSAGE_TAG)) return;
  SendTeamChatOrTell(trimmed).Forget();
}

void TeamMainPanelFiller::EmojiButton() {
  OpenFromTap("TeamEmojiChatPanel", MakeRef<social::FriendChatEmojiiContext>(nullptr));
}

void TeamMainPanelFiller::ReloadContext() {
  Show(reloadButton, false);
  Show(reloadSpinner, true);
  Reload().Forget();
}

Promise<> TeamMainPanelFiller::Reload() {
  // Each reload takes the next number. If a second starts while the first waits, the counter goes
  // from 1 to 2, and the first finds 1 != 2 and drops its answer, so an older context can't cover
  // a newer one.
  const int reload = ++reload_;
  if (!teamChatController) co_return;
  // Settled hands back a failure as an empty result, so it reaches the Fill below instead of
  // ending the coroutine.
  const auto context = co_await Settled(teamChatController->GetTypedContext());
  if (reload != reload_) co_return;
  // A failure shows the player's own club from the membership.
  Fill(context ? Ref<navigation::IPanelContext>(context.Value()) : nullptr);
}

void TeamMainPanelFiller::OpenTeamInfo() {
  OpenFromTap("TeamInfoPanel", {},
              MakeRef<navigation::StringPanelContextProviderArgs>(ClubPlayerClubId()));
}

void TeamMainPanelFiller::OpenMembersPopup() {
  const auto id = _currentContext ? _currentContext->TeamData.ID() : ClubPlayerClubId();
  OpenFromTap("TeamInfoMembersPopup", {}, MakeRef<navigation::StringPanelContextProviderArgs>(id));
}

void TeamMainPanelFiller::OpenGiftShop() { store::OpenGiftShop(); }

void TeamMainPanelFiller::TokenDonationClick() { clubs::TokenDonationClick::Donate(); }

}  // namespace tresk::clubs::legacy
