#include "clubs/chat/team_chat_panel.h"

#include "clubs/chat/team_chat_operations.h"
#include "clubs/chat/team_chat_requests.h"
#include "clubs/chat/team_chest_event.h"
#include "navigation/suppliers.h"

#include "clubs/chat/team_chat_scroller.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/controller/grade_dependent_authorization.h"
#include "clubs/donations/donation_popups.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/model/club_player.h"
#include "clubs/screens/club_screens.h"
#include "clubs/service/clubs_config.h"
#include "clubs/settings/team_settings_events.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "social/conversations/conversation_panel.h"
#include "social/moderation/ban_hammer_controller.h"
#include "store/panel/gift_shop_access.h"
#include "ui/kit/labels.h"

namespace tresk::clubs {
namespace {

constexpr char kTeamEmojiChatPanel[] = "TeamEmojiChatPanel";
/// The older pages that the Chat filter reads, at most, for what the members said.
constexpr int kPagesSoughtForChat = 5;

void SetVisible(const Node& node, bool shown) {
  if (node && node.ActiveSelf() != shown) node.SetActive(shown);
}

}  // namespace

void OpenFromTap(std::string panelId, Ref<navigation::IPanelContext> context,
                 Ref<navigation::IPanelContextProviderArgs> args) {
  if (NavigationBusy()) return;
  Quietly(ServiceLocator::Navigator()->Open(std::move(panelId), std::move(context), {},
                                            std::move(args)));
}

// --- The aggregate ---

navigation::ContextPromise TeamChatAggregateController::GetContext(
    Ref<navigation::IPanelContextProviderArgs>) {
  return navigation::detail::Untyped(Gather());
}

Promise<Ref<TeamChatAggregateContext>> TeamChatAggregateController::Gather() {
  auto aggregate = MakeRef<TeamChatAggregateContext>();
  auto chat = chatController
                  ? chatController->GetContext({})
                  : navigation::ContextPromise::Fulfilled(Ref<navigation::IPanelContext>());
  auto club = clubsController
                  ? clubsController->GetContext(
                        MakeRef<navigation::StringPanelContextProviderArgs>(ClubPlayerClubId()))
                  : navigation::ContextPromise::Fulfilled(Ref<navigation::IPanelContext>());
  const auto chatContext = co_await Settled(chat);
  if (chatContext) {
    aggregate->teamChatContext = chatContext.Value().As<TeamChatContext>();
  } else {
    LogWarning("[ChatAggregateController] chat context missing");
  }
  const auto clubContext = co_await Settled(club);
  if (clubContext) {
    aggregate->club = clubContext.Value().As<ClubContext>();
  } else {
    LogWarning("[ChatAggregateController] club context missing");
  }
  if (const auto chest = navigation::Supplied<ITeamChestEvent>()) {
    const auto chestContext = co_await Settled(chest->GetTeamChestContext());
    if (chestContext) {
      aggregate->teamChestContext = chestContext.Value();
    } else {
      LogWarning("[ChatAggregateController] chest context missing");
    }
  }
  const auto settings = co_await Settled(Shared<TeamSettingsEventsController>().GetTypedContext());
  if (settings) {
    aggregate->teamSettingsContext = settings.Value();
  } else {
    LogWarning("[ChatAggregateController] settings context missing");
  }
  co_return aggregate;
}

navigation::ContextPromise TeamSettingsController::GetContext(
    Ref<navigation::IPanelContextProviderArgs>) {
  return navigation::ContextPromise::Rejected(
      ErrorPtr(NotImplementedError("The club settings have no context here")));
}

// --- The head ---

void TeamChatMainFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto aggregate = context.As<TeamChatAggregateContext>();
  if (aggregate && aggregate->club) InternalFill(aggregate->club);
}

void TeamChatMainFiller::OnContextUpdated(Ref<navigation::IPanelContext> context) {
  if (const auto club = context.As<ClubContext>()) InternalFill(club);
}

void TeamChatMainFiller::InternalFill(const Ref<ClubContext>& clubContext) {
  cachedTeam = clubContext;
  const auto& team = clubContext->ClubData();
  if (emblemFiller && team.Logo()) emblemFiller->Fill(team.Logo());
  if (teamNameField) teamNameField->SetText(Text::Literal(ToUpper(team.Name())));
  const auto config = data::RemoteConfig()->SyncClubsConfig();
  if (teamMembersField) {
    teamMembersField->SetText(
        Format("{0}/{1}", team.MembersCount(), config ? config->MembersMax() : 0));
  }
}

void TeamChatMainFiller::OpenTeamInfo() {
  if (!cachedTeam) return;
  OpenFromTap("TeamInfoPanel", {},
              MakeRef<navigation::StringPanelContextProviderArgs>(cachedTeam->ClubData().ID()));
}

void TeamChatMainFiller::OpenMembersPopup() {
  if (!cachedTeam) return;
  OpenFromTap("TeamInfoMembersPopup", {},
              MakeRef<navigation::StringPanelContextProviderArgs>(cachedTeam->ClubData().ID()));
}

// --- The message of the day ---

void TeamMotdFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto aggregate = context.As<TeamChatAggregateContext>();
  if (aggregate && aggregate->club) InternalFill(aggregate->club);
}

void TeamMotdFiller::OnContextUpdated(Ref<navigation::IPanelContext> context) {
  const auto club = context.As<ClubContext>();
  if (!club) return;
  if (context_) {
    const bool sameMessage = context_->ClubData().MessageOfTheDay().ValueOr("") ==
                             club->ClubData().MessageOfTheDay().ValueOr("");
    if (sameMessage && context_->GetPlayerGradeInTeam() == club->GetPlayerGradeInTeam()) return;
  }
  InternalFill(club);
  if (motdAnimator) motdAnimator->SetBool(MOTD_OPEN_KEY, true);
}

void TeamMotdFiller::InternalFill(const Ref<ClubContext>& context) {
  context_ = context;
  const auto message = context->ClubData().MessageOfTheDay().ValueOr("");
  const auto rules = ServiceLocator::GradeDependentAuthorizationProvider();
  SetVisible(adminButtons,
             rules && rules->Evaluate(GradeDependentAuthorization::EditMOTD,
                                      context->GetPlayerGradeInTeam(), data::TeamGrade::None));
  SetVisible(deleteMotdButton, !message.empty());
  if (editButton) SetVisible(editButton->GetNode(), true);
  SetVisible(chatBlockedMOTDButton, false);
  if (editButton) editButton->SetTextWithoutNotify(message);
  const auto shown =
      message.empty() ? Localization::TextOr("Teams_MOTD_NoMessage", "Nessun messaggio impostato..")
                      : message;
  if (placeholder) {
    placeholder->SetText(Truncate(shown, charBeforeEllipsis));
    SetVisible(placeholder->GetNode(), true);
  }
  SetVisible(messageN, false);
}

std::string TeamMotdFiller::Truncate(const std::string& value, int maxChars) const {
  return TruncateMotd(value, maxChars, afterEllipsisColor);
}

// The message is shown as written: only the suffix is markup.
std::string TruncateMotd(const std::string& value, int maxChars, Color afterEllipsisColor) {
  if (maxChars >= Utf16Length(value)) return Text::Literal(value);
  return Format("{0}<color=#{1}>...{2}</color>", Text::Literal(::tresk::Truncate(value, maxChars)),
                ToUpper(afterEllipsisColor.ToHexRgb()),
                Localization::TextOr("Teams_MOTD_AfterEllipsis", "mostra altro"));
}

void TeamMotdFiller::OpenMotdPanel() {
  if (!context_) return;
  const auto message = context_->ClubData().MessageOfTheDay().ValueOr("");
  if (message.empty()) return;
  OpenFromTap("MessageOfTheDayPopup", MakeRef<navigation::StringPanelContext>(message));
}

void TeamMotdFiller::OnStartMOTDEdit() {
  if (placeholder) SetVisible(placeholder->GetNode(), false);
  SetVisible(messageN, true);
}

void TeamMotdFiller::OnEndMotdEdit(const std::string& text) { Save(text).Forget(); }

Promise<> TeamMotdFiller::Save(std::string text) {
  const bool unchanged = context_ && text == context_->ClubData().MessageOfTheDay().ValueOr("");
  // The wait shows in place of the tool that asked for the change: the field's confirm, or the
  // delete, which a message deleted leaves hidden.
  const bool deletes = text.empty() && !(messageN && messageN.ActiveSelf());
  const Node asked = deletes ? deleteMotdButton : saveButton;
  const Node spinner = deletes ? deleting : saving;
  Show(asked, false);
  Show(spinner, true);
  const auto saved = co_await Settled(Shared<ClubsController>().UpdateMotd(std::move(text)));
  Show(spinner, false);
  if (!deletes || !saved) Show(asked, true);
  // The controller has told the player; the view goes back to the club's last message. A message
  // confirmed as it stood changes nothing, so no update of the club comes to close the field.
  if ((!saved || unchanged) && context_) InternalFill(context_);
}

void TeamMotdFiller::OnToggleMOTDArea() {
  if (motdAnimator) motdAnimator->SetBool(MOTD_OPEN_KEY, !motdAnimator->GetBool(MOTD_OPEN_KEY));
}

// --- The chat ---

void TeamChatFiller::OnEnable() {
  UpdateResponsiveFiller::OnEnable();
  if (teamChatController) {
    teamChatController->onNewMessageReceived.Subscribe(this, &TeamChatFiller::OnNewMessage);
    teamChatController->onOlderMessagesLoaded.Subscribe(this, &TeamChatFiller::OnOlderMessages);
  }
  // The club's tools bar carries the donate button of this screen, so the chat shows none of its
  // own.
  SetVisible(donationButton, false);
  SetVisible(giftShopButton, store::GiftShopVisible());
}

void TeamChatFiller::OnDisable() {
  UpdateResponsiveFiller::OnDisable();
  if (teamChatController) {
    teamChatController->onNewMessageReceived.Unsubscribe(*this);
    teamChatController->onOlderMessagesLoaded.Unsubscribe(*this);
  }
}

void TeamChatFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto aggregate = context.As<TeamChatAggregateContext>();
  if (aggregate && aggregate->teamChatContext) InternalFill(aggregate->teamChatContext).Forget();
}

Promise<> TeamChatFiller::InternalFill(Ref<TeamChatContext> context) {
  _teamChatContext = context;
  co_await FilterMessages();
  if (scroller) scroller->Fill(_filteredMessageList, context->TeamData, context->HasMoreMessages);
  ShowFilter();
}

void TeamChatFiller::OnContextUpdated(Ref<navigation::IPanelContext> context) {
  const auto fresh = context.As<TeamChatContext>();
  const auto drawn = std::exchange(_teamChatContext, fresh);
  if (!fresh) return;
  if (!drawn || drawn == fresh) return RefreshScroll();
  // The history was read again: the list draws its messages, whose requests and challenges are
  // the ones that the controller keeps current, under the filter that the player chose, and after
  // them the older pages that the player had loaded.
  fresh->CurrentChatFilter = drawn->CurrentChatFilter;
  if (!fresh->Messages.IsEmpty()) {
    const auto oldest = fresh->Messages.Last()->ID();
    const int at = drawn->Messages.FindIndex(
        [&](const Ref<TeamChatMessage>& message) { return message->ID() == oldest; });
    if (at >= 0 && at + 1 < drawn->Messages.Count()) {
      fresh->AddOlderPage(drawn->Messages.Skip(at + 1), drawn->NextCursor, drawn->HasMoreMessages);
    }
  }
  FilterMessages()
      .Then(this,
            [this] {
              if (!scroller || !_teamChatContext) return;
              scroller->Renew(_filteredMessageList, _teamChatContext->TeamData, CanLoadMore());
            })
      .Forget();
}

// Older pages are fetched for the whole history; the donations filter shows only the requests
// already loaded, so it never offers more.
bool TeamChatFiller::CanLoadMore() const {
  return _teamChatContext && _teamChatContext->CurrentChatFilter != chat::ChatFilters::Donations &&
         _teamChatContext->HasMoreMessages;
}

void TeamChatFiller::RefreshScroll() {
  if (scroller && scroller->scroller) scroller->scroller->RefreshActiveCellViews();
}

Promise<> TeamChatFiller::FilterMessages() {
  if (!_teamChatContext) co_return;
  const auto filter = _teamChatContext->CurrentChatFilter;
  const auto shows = [this, filter] {
    return !_teamChatContext || !FilterChatMessages(_teamChatContext->Messages, filter).IsEmpty();
  };
  // What the members said may lie under pages of the club's own lines, as after a run of changes
  // to the message of the day: the Chat filter reads a few older pages for it rather than show
  // none of it.
  if (filter == chat::ChatFilters::Chat && teamChatController && !shows()) {
    const auto read = co_await Settled(
        teamChatController->GetOldMessagesUntil({this, shows}, kPagesSoughtForChat));
    if (!read)
      LogWarning("[TeamChat] The older messages were not read: {0}", read.Error().Message());
    if (!_teamChatContext) co_return;
  }
  _filteredMessageList = FilterChatMessages(_teamChatContext->Messages, filter);
  const bool empty = _filteredMessageList.IsEmpty();
  const bool requests = filter == chat::ChatFilters::Donations;
  // Nothing said yet, of a chat whose older pages may still hold what was said, would be untrue.
  const bool more = filter == chat::ChatFilters::Chat && _teamChatContext->HasMoreMessages;
  if (noMessages) noMessages.SetActive(empty && !requests && !more);
  if (noRequests) noRequests.SetActive(empty && requests);
  co_return;
}

namespace {

/// The server tells a change of the message of the day with the change of the club's details that
/// makes every member read the club again, then with a line of its own, next and about the same
/// member: that line alone tells of it. The messages come newest first.
bool SaidByTheLineAfter(const List<Ref<TeamChatMessage>>& messages, int index) {
  const auto& message = *messages[index];
  if (index == 0 || message.SpecialType() != TeamChatMessage::SM_CLUB_UPDATE) return false;
  const auto& newer = *messages[index - 1];
  return newer.SpecialType() == TeamChatMessage::SM_CLUB_MOTD &&
         newer.SpecialMessage()->Subject() == message.SpecialMessage()->Subject();
}

}  // namespace

List<Ref<TeamChatMessage>> FilterChatMessages(const List<Ref<TeamChatMessage>>& messages,
                                              chat::ChatFilters filter) {
  int index = -1;
  return messages.Where([&](const Ref<TeamChatMessage>& message) {
    ++index;
    // A request that its feature says is over leaves every filter.
    if (!RequestListed(*message)) return false;
    if (SaidByTheLineAfter(messages, index)) return false;
    switch (filter) {
      case chat::ChatFilters::All:
        return true;
      case chat::ChatFilters::Chat:
        return message->Type() != TeamChatMessage::SPECIAL_MESSAGE &&
               message->Type() != TeamChatMessage::SM_FOOD_TRUCK_INGREDIENT_REQUEST;
      case chat::ChatFilters::Donations:
        return message->Type() == TeamChatMessage::SM_FOOD_TRUCK_INGREDIENT_REQUEST;
    }
    return true;
  });
}

void TeamChatFiller::OnNewMessage() {
  if (!_teamChatContext) return;
  FilterMessages()
      .Then(this,
            [this] {
              if (!scroller) return;
              scroller->Refilter(_filteredMessageList);
              scroller->NewMessageReceived();
            })
      .Forget();
}

void TeamChatFiller::OnOlderMessages(bool moreMessages) {
  if (!_teamChatContext) return;
  FilterMessages()
      .Then(this,
            [this, moreMessages] {
              if (!scroller) return;
              scroller->Refilter(_filteredMessageList);
              scroller->UpdateScroller(moreMessages, false);
            })
      .Forget();
}

void TeamChatFiller::SetFilter(chat::ChatFilters filter) {
  if (!_teamChatContext) return;
  _teamChatContext->CurrentChatFilter = filter;
  ShowFilter();
  OnFilterApplied();
}

void TeamChatFiller::ShowFilter() {
  if (!_teamChatContext) return;
  const int selected = static_cast<int>(_teamChatContext->CurrentChatFilter);
  for (int index = 0; index < filterMarks.Count(); ++index)
    SetVisible(filterMarks[index], index == selected);
}

void TeamChatFiller::OnFilterApplied() {
  if (!_teamChatContext) return;
  FilterMessages()
      .Then(this,
            [this] {
              if (!scroller || !_teamChatContext) return;
              scroller->Refilter(_filteredMessageList);
              scroller->SetCanLoadMore(CanLoadMore());
              scroller->ReloadScroller(true);
            })
      .Forget();
}

void TeamChatFiller::OnEndEdit(const std::string& text) {
  if (!inputField) return;
  const auto status = inputField->Keyboard();
  if (status == KeyboardStatus::Visible) return;
  if (status == KeyboardStatus::Done) SendChat(text);
  inputField->SetTextWithoutNotify("");
}

void TeamChatFiller::SendChat(const std::string& text) {
  const auto trimmed = Trim(text);
  if (trimmed.empty() || text.starts_with(TeamChatMessage::SPECIAL_MESSAGE_TAG)) return;
  Send(trimmed).Forget();
}

Promise<> TeamChatFiller::Send(std::string text) {
  // A send waits for the server while it is away: the mark says so until it goes or fails, and a
  // message that fails goes back to the field, to be sent again.
  unsent_.Add(text);
  ShowUnsent();
  const bool sent = co_await SendTeamChatOrTell(text);
  unsent_.Remove(text);
  ShowUnsent();
  if (!sent && inputField && inputField->GetText().empty()) inputField->SetTextWithoutNotify(text);
  // A message sent comes back to the list as a live one.
}

void TeamChatFiller::ShowUnsent() {
  if (!unsentMark) return;
  unsentMark->GetNode().SetActive(!unsent_.IsEmpty());
  if (unsent_.IsEmpty()) return;
  unsentMark->SetText(
      Format(Localization::Text("Teams_ChatNotSent"), Text::Literal(unsent_.Last())));
}

void TeamChatFiller::EmojiButton() {
  const auto bans = ServiceLocator::BanHammerController();
  if (bans && bans->Initialized() && bans->IsBannedFromChat()) {
    bans->OpenChatBanToast();
    return;
  }
  OpenFromTap(kTeamEmojiChatPanel, MakeRef<social::FriendChatEmojiiContext>(nullptr));
}

void TeamChatFiller::ReloadContext() {
  SetVisible(reloadButton, false);
  SetVisible(reloadSpinner, true);
  Reload().Forget();
}

Promise<> TeamChatFiller::Reload() {
  const int reload = ++reload_;
  if (!teamChatController) co_return;
  const auto context = co_await Settled(teamChatController->GetTypedContext());
  if (reload != reload_ || !context || !context.Value()) co_return;
  co_await InternalFill(context.Value());
}

void TeamChatFiller::ExitPanel() { ++reload_; }

void TeamChatFiller::TokenDonationClick() { clubs::TokenDonationClick::Donate(); }

void TeamChatFiller::OpenGiftShop() { store::OpenGiftShop(); }

// --- The page ---

void TeamChatPage::Enter() { Load().Forget(); }

Promise<> TeamChatPage::Load() {
  if (!aggregate) co_return;
  const auto context = co_await Settled(aggregate->GetContext({}));
  if (!context) co_return;
  if (header) header->Fill(context.Value());
  if (motd) motd->Fill(context.Value());
  if (chat) chat->Fill(context.Value());
}

}  // namespace tresk::clubs
