#pragma once

#include <string>

#include "clubs/chat/team_chat_controller.h"
#include "navigation/contexts/updating_context_provider.h"
#include "navigation/fillers/base_filler.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class InputField;
class Text;
class Animator;
}  // namespace tresk

namespace tresk::clubs {

class ClubContext;
class ClubsController;
struct TeamSettingsEventsContext;
class EmblemFiller;
class TeamChatScroller;

/// What the club chat screen shows, each part absent when its source failed.
struct TeamChatAggregateContext : RefCounted, navigation::IPanelContext {
  Ref<TeamChatContext> teamChatContext;
  /// The club chest's context, from whoever binds `ITeamChestEvent`.
  Ref<navigation::IPanelContext> teamChestContext;
  Ref<TeamSettingsEventsContext> teamSettingsContext;
  Ref<ClubContext> club;
};

/// Gathers the club chat screen's contexts at once; it caches nothing.
class TeamChatAggregateController final : public navigation::AbstractPanelContextProvider {
 public:
  navigation::ContextPromise GetContext(Ref<navigation::IPanelContextProviderArgs> args) override;
  void InvalidateCachedContext() {}

  Handle<TeamChatController> chatController;
  Handle<ClubsController> clubsController;

 private:
  Promise<Ref<TeamChatAggregateContext>> Gather();
};

/// A provider of the club's event settings whose context never comes.
class TeamSettingsController final : public navigation::AbstractPanelContextProvider {
 public:
  navigation::ContextPromise GetContext(Ref<navigation::IPanelContextProviderArgs> args) override;
};

/// The head of the club chat: the club's emblem, name and members, leading to its info.
class TeamChatMainFiller : public navigation::UpdateResponsiveFiller {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void OnContextUpdated(Ref<navigation::IPanelContext> context) override;
  void InternalFill(const Ref<ClubContext>& clubContext);
  void OpenTeamInfo();
  void OpenMembersPopup();

  Handle<EmblemFiller> emblemFiller;
  Handle<Text> teamNameField;
  Handle<Text> teamMembersField;
  Ref<ClubContext> cachedTeam;
};

/// The club's message of the day over the chat, shortened, editable by the grades that may.
class TeamMotdFiller : public navigation::UpdateResponsiveFiller {
 public:
  static constexpr char MOTD_OPEN_KEY[] = "Open";

  void Fill(Ref<navigation::IPanelContext> context);
  void OnContextUpdated(Ref<navigation::IPanelContext> context) override;
  void InternalFill(const Ref<ClubContext>& context);
  std::string Truncate(const std::string& value, int maxChars) const;
  void OpenMotdPanel();
  void OnEndMotdEdit(const std::string& text);
  void OnStartMOTDEdit();
  void OnToggleMOTDArea();
  void DeleteMotd() { OnEndMotdEdit({}); }

  Handle<InputField> editButton;
  Handle<Text> placeholder;
  Node adminButtons;
  Node chatBlockedMOTDButton;
  Node deleteMotdButton;
  Node messageN;
  /// The field's confirm, and the spinners that stand in its place and in the delete's while a
  /// change is on its way.
  Node saveButton;
  Node saving;
  Node deleting;
  int charBeforeEllipsis = 60;
  Color afterEllipsisColor = Color::Hex(0xB8860B);
  Handle<Animator> motdAnimator;

 private:
  Promise<> Save(std::string text);

  Ref<ClubContext> context_;
};

/// The club chat: its list, its filters, the field to write in, the emoji picker and the reload.
class TeamChatFiller : public navigation::UpdateResponsiveFiller {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<navigation::IPanelContext> context);
  void OnContextUpdated(Ref<navigation::IPanelContext> context) override;
  void OnEndEdit(const std::string& text);
  void SendChat(const std::string& text);
  void EmojiButton();
  void ReloadContext();
  void TokenDonationClick();
  void SetAllFilter() { SetFilter(chat::ChatFilters::All); }
  void SetChatFilter() { SetFilter(chat::ChatFilters::Chat); }
  void SetDonationsFilter() { SetFilter(chat::ChatFilters::Donations); }
  void OpenGiftShop();
  void ExitPanel();
  void OnNewMessage();
  void OnOlderMessages(bool moreMessages);
  const List<Ref<TeamChatMessage>>& Shown() const { return _filteredMessageList; }

  Handle<TeamChatScroller> scroller;
  Node reloadSpinner;
  Node reloadButton;
  Handle<InputField> inputField;
  /// "Not sent yet" and the text, while a message waits for the server.
  Handle<Text> unsentMark;
  /// The mark of each filter, in the order of `chat::ChatFilters`.
  List<Node> filterMarks;
  Node donationButton;
  Node giftShopButton;
  /// What shows in place of the list when a filter leaves nothing: the chat's words, or those of
  /// the requests for the donations.
  Node noMessages;
  Node noRequests;
  Handle<TeamChatController> teamChatController;

 private:
  Promise<> InternalFill(Ref<TeamChatContext> context);
  Promise<> FilterMessages();
  Promise<> Reload();
  Promise<> Send(std::string text);
  void SetFilter(chat::ChatFilters filter);
  void ShowFilter();
  void OnFilterApplied();
  void RefreshScroll();
  bool CanLoadMore() const;
  void ShowUnsent();

  List<Ref<TeamChatMessage>> _filteredMessageList;
  Ref<TeamChatContext> _teamChatContext;
  int reload_ = 0;
  List<std::string> unsent_;
};

/// The club tab's page: it asks for the aggregate once the tab opens, and fills its parts.
class TeamChatPage : public Component {
 public:
  void Enter();

  Handle<TeamChatAggregateController> aggregate;
  Handle<TeamChatMainFiller> header;
  Handle<TeamMotdFiller> motd;
  Handle<TeamChatFiller> chat;

 private:
  Promise<> Load();
};

/// The messages that a filter of the chat shows, in their order.
List<Ref<TeamChatMessage>> FilterChatMessages(const List<Ref<TeamChatMessage>>& messages,
                                              chat::ChatFilters filter);
/// The message of the day cut after `maxChars`, with a coloured "show more"; the message itself is
/// shown as written.
std::string TruncateMotd(const std::string& value, int maxChars, Color afterEllipsisColor);

/// Opens a panel from a tap; a tap while a screen comes or goes is dropped, as on the club screens.
void OpenFromTap(std::string panelId, Ref<navigation::IPanelContext> context = {},
                 Ref<navigation::IPanelContextProviderArgs> args = {});

/// Builds the club chat into the club tab's page.
void BuildTeamChat(Node page);

}  // namespace tresk::clubs
