/*
 * Holds the older club panel's widgets, its handlers and the little state that they share: a
 * context, a filter, the list derived from both, and a reload counter. The handles are public so
 * that they can be set from outside, and the filler tests each one before using it. The three
 * filter setters meet in SetFilter, and both update notices meet in ReloadContext.
 */
#pragma once

#include <string>

#include "chat/widgets/chat_widgets.h"
#include "clubs/legacy/team_chat_controller.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Animator;
class InputField;
class Text;
}  // namespace tresk

namespace tresk::clubs {
class EmblemFiller;
class EnabledIfGradeDependentAuthorization;
class TeamChatScroller;
}  // namespace tresk::clubs

namespace tresk::clubs::legacy {

/// The older club panel over the first-generation chat: the club's head, its message of the day,
/// and its chat with the three filters, which the component keeps itself.
class TeamMainPanelFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  void Fill(Ref<navigation::IPanelContext> context);
  void OnEndEdit(const std::string& message);
  void SendChat(const std::string& text);
  void EmojiButton();
  void TokenDonationClick();
  void OpenTeamInfo();
  void OpenMembersPopup();
  void OpenGiftShop();
  void OpenMotdPanel();
  void OnStartMOTDEdit();
  void OnEndMotdEdit(const std::string& text);
  void OnToggleMOTDArea();
  void SetAllFilter() { SetFilter(chat::ChatFilters::All); }
  void SetChatFilter() { SetFilter(chat::ChatFilters::Chat); }
  void SetDonationsFilter() { SetFilter(chat::ChatFilters::Donations); }
  void ReloadContext();
  // Raising the counter makes a reload still under way stale, so its answer doesn't fill the panel
  // after the exit.
  void ExitPanel() { ++reload_; }
  void OnNotificationUpdate() { ReloadContext(); }
  void OnTeamChangeGradeUpdate() { ReloadContext(); }
  void OnNewMessage();
  void OnOlderMessages(bool moreMessages);
  void RefreshContext(Ref<navigation::IPanelContext> context);
  const List<Ref<TeamChatMessage>>& Shown() const { return _filteredMessageList; }
  chat::ChatFilters CurrentFilter() const { return _currentFilter; }

  Handle<TeamChatScroller> scroller;
  Handle<EmblemFiller> emblemFiller;
  Handle<Text> teamNameField;
  Handle<Text> teamMembersField;
  Node reloadSpinner;
  Node reloadButton;
  List<Handle<EnabledIfGradeDependentAuthorization>> gradeDependentFeatures;
  Handle<InputField> inputField;
  Handle<chat::ChatFilterBalloonFiller> chatFilterBalloonFiller;
  Node donationButton;
  Node giftShopButton;
  Handle<InputField> editButton;
  Handle<Text> placeholder;
  Node adminButtons;
  Node chatBlockedMOTDButton;
  Node deleteMotdButton;
  // Limits the placeholder's text only; the input field gets the whole message.
  int charBeforeEllipsis = 60;
  Color afterEllipsisColor = Color::Hex(0xB8860B);
  Node messageN;
  Handle<Animator> motdAnimator;
  Handle<TeamChatController> teamChatController;

 private:
  Promise<> FillAsync(Ref<TeamChatContext> context);
  void FillData(const Ref<TeamChatContext>& context);
  void FillMessageOfTheDay(const std::string& motd);
  void FilterMessages();
  void SetFilter(chat::ChatFilters filter);
  Promise<> Reload();

  // Null until the first real context arrives, and again if RefreshContext is given a null one.
  Ref<TeamChatContext> _currentContext;
  chat::ChatFilters _currentFilter = chat::ChatFilters::All;
  // Rebuilt only by FilterMessages. Shown() returns a reference to this list, so what a caller
  // holds changes with the next filtering.
  List<Ref<TeamChatMessage>> _filteredMessageList;
  int reload_ = 0;
};

}  // namespace tresk::clubs::legacy
