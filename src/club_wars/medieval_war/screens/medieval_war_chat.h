#pragma once

#include <map>
#include <string>

#include "club_wars/medieval_war/medieval_war_controller.h"
#include "clubs/chat/team_chat_message.h"
#include "foundation/async/promise.h"
#include "platform/engine/scroll/list_view.h"
#include "ui/lists/abstract_team_chat_prefab.h"
#include "ui/lists/list_sources.h"

namespace tresk {
class Image;
class InputField;
class Text;
}  // namespace tresk
namespace tresk::ui {
class TimerController;
class UserInfoPanel;
}  // namespace tresk::ui
namespace tresk::clubs {
class ChatLineEmoji;
class EnabledIfGradeDependentAuthorization;
class DisabledIfGradeDependentAuthorization;
}  // namespace tresk::clubs
namespace tresk::chat {
struct AnimatedEmojiTemplate;
}  // namespace tresk::chat

namespace tresk::club_wars {

inline constexpr char kMedievalWarEmojiChatPanel[] = "MedievalWarEmojiChatPanel";

/// One line of the war chat: the sender's badge, name and grade, the text or emoji, and its time.
/// The own club's lines and the rivals' are two templates of it.
class MedievalWarChatMessageFiller : public ui::AbstractTeamChatPrefab {
 public:
  void Fill(const clubs::TeamChatMessage& message, const clubs::TeamData& teamData) override;
  void FakeFill(const clubs::TeamChatMessage& message, const clubs::TeamData& teamData) override;
  void Clear() override;
  float CalculateSize() override;
  void Fill(const clubs::TeamChatMessage& message, const Ref<data::TreskUser>& user);
  void ResetEmojiPool();
  void ActivateEmoji(const chat::AnimatedEmojiTemplate& animated);

  Node content;
  Handle<ui::UserInfoPanel> badge;
  Handle<Text> senderName;
  Handle<Text> messageText;
  Handle<Text> dateText;
  List<Node> disableForContinuation;
  Handle<Image> gradeIcon;
  Handle<clubs::ChatLineEmoji> emoji;
  /// Sizes a measuring cell like the list.
  Handle<ListView> widthSource;

 private:
  Task<> FillWithSender(Ref<clubs::TeamChatMessage> message, int request);
  void ShowBody(const std::string& text, bool measuring);

  int profileRequest_ = 0;
};

/// The war chat, "MedievalWarChatPanel": the round's messages of every club, newest at the bottom,
/// as the controller's context holds them; the text field, the emoji button and the chat bans.
class MedievalWarChatScroller : public Component, public ui::IEnhancedScrollerPagedDelegate {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void Fill(Ref<MedievalWarContext> context);
  void OnEndEdit(const std::string& text);
  void EmojiButton();
  void ScrollToLatestMessage();
  bool CanLoadMore() const override { return Shared<MedievalWarController>().HasMoreMessages; }

  int GetNumberOfCells(ListView&) override { return messages.Count(); }
  float GetCellViewSize(ListView&, int index) override;
  Handle<ListCell> GetCellView(ListView& list, int index) override;

  void NewMessageReceived();
  void OlderMessagesLoaded(bool moreMessages);
  void ScrollerScrolled(float position);
  void CellViewVisibilityChanged(ListCell& cell);
  void ReloadScroller(bool forceResize);
  void UpdateMessageContinuation(int index);
  bool NextMessageDifferentUser(int index) const;

  Handle<InputField> inputField;
  Handle<ListView> scroller;
  float scrollAnimationTime = 0.3f;
  float maxDistanceFromBottomToJump = 400;
  List<CellTemplate> prefabs;
  /// Builds the measuring cells, off screen.
  Handle<ListView> fakeElements;
  float minimumCellHeight = 140;
  Handle<clubs::EnabledIfGradeDependentAuthorization> inputArea;
  Handle<clubs::DisabledIfGradeDependentAuthorization> lowGrade;
  Node noMessage;
  Handle<ui::TimerController> chatBanTimer;
  Node temporaryChatBan;
  Node permanentChatBan;

  List<Ref<clubs::TeamChatMessage>> messages;
  bool dirty = false;
  bool forceResize = false;
  float lastScrollPosTop = 0;
  float lastScrollPosBottom = 0;

 private:
  Handle<ui::AbstractTeamChatPrefab> FakeElement(const std::string& cellId);
  Task<> Refresh();

  std::map<std::string, CellTemplate, std::less<>> prefabsById_;
  std::map<std::string, Handle<ui::AbstractTeamChatPrefab>, std::less<>> fakesById_;
};

void BuildMedievalWarChatPanel(Node panel);
void BuildMedievalWarEmojiChatPanel(Node popup);

}  // namespace tresk::club_wars
