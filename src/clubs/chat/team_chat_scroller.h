#pragma once

#include <map>
#include <string>

#include "clubs/chat/team_chat_message.h"
#include "clubs/model/team_data.h"
#include "foundation/async/promise.h"
#include "platform/base/cancellation.h"
#include "platform/engine/scroll/list_view.h"
#include "ui/lists/abstract_team_chat_prefab.h"
#include "ui/lists/list_sources.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk {
class Image;
class Text;
}  // namespace tresk

namespace tresk::chat {
struct AnimatedEmojiTemplate;
}  // namespace tresk::chat

namespace tresk::ui {
class TimerController;
}

namespace tresk::clubs {

class ChatLineEmoji;
class TeamChatController;

/// Eases the list down to its newest line; nothing when there is none or the list is hidden.
void JumpToLatestChatLine(const Handle<ListView>& scroller, bool empty, float seconds);

/// A chat cell scrolled out of sight lets go of what it showed.
void ReleaseHiddenChatCell(ListCell& cell);

/// The list of a club's chat, newest first in its data: it takes each message's cell from the
/// message's cell id, measures each message once, marks a member's run of messages, keeps the
/// reading place when older ones come, and follows a new one to the end of the list.
class TeamChatScroller : public Component, public ui::IEnhancedScrollerPagedDelegate {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void Fill(List<Ref<TeamChatMessage>> messages, TeamData teamData, bool hasMore);
  /// The same history filtered again, before `NewMessageReceived` or `UpdateScroller`.
  void Refilter(List<Ref<TeamChatMessage>> messages);
  /// The messages of a history read again in place of the one shown, drawn where the reader is.
  void Renew(List<Ref<TeamChatMessage>> messages, TeamData teamData, bool hasMore);
  void NewMessageReceived();
  void UpdateScroller(bool moreMessages, bool resize);
  void ReloadScroller(bool resize);
  void ScrollToLatestMessage();
  bool CanLoadMore() const override { return canLoadMore_; }
  void SetCanLoadMore(bool value) { canLoadMore_ = value; }
  const List<Ref<TeamChatMessage>>& Messages() const { return _messages; }

  int GetNumberOfCells(ListView&) override { return _messages.Count(); }
  float GetCellViewSize(ListView&, int dataIndex) override { return GetCellSize(dataIndex); }
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;
  float GetCellSize(int dataIndex);
  void UpdateMessageContinuation(int dataIndex);
  void ScrollerScrolled(float scrollPosition);
  void CellViewVisibilityChanged(ListCell& cell);

  Handle<ListView> scroller;
  float scrollAnimationTime = 0.3f;
  float maxDistanceFromBottomToJump = 400;
  Handle<TeamChatController> controller;
  /// One per cell id.
  List<CellTemplate> prefabs;
  /// Builds the measuring cells, off screen.
  Handle<ListView> measuringList;

 private:
  Handle<ui::AbstractTeamChatPrefab> FakeElement(const std::string& cellId);

  List<Ref<TeamChatMessage>> _messages;
  TeamData _teamData;
  bool _dirty = false;
  bool _forceResize = false;
  bool canLoadMore_ = false;
  float _lastScrollPosTop = 0;
  float _lastScrollPosBottom = 0;
  bool toLatest_ = false;
  int settleFrames_ = 0;
  float settleFromEnd_ = 0;
  std::map<std::string, CellTemplate, std::less<>> _prefabMapping;
  std::map<std::string, Handle<ui::AbstractTeamChatPrefab>, std::less<>> _fakeElementsMapping;
};

/// A cell that shows who sent its message: the club member's badge, or the player looked up by
/// id, unless the cell has been cleared or filled again meanwhile.
class TeamChatSenderCell : public ui::AbstractTeamChatPrefab {
 protected:
  void FillSender(const std::string& userId, const TeamData& teamData,
                  Handle<ui::UserInfoPanel> badge);
  void CancelLookup() { ++lookup_; }

 private:
  int lookup_ = 0;
};

/// A cell as tall as `cellSize` whatever its message, so that there is nothing to measure.
template <class Cell = ui::AbstractTeamChatPrefab>
class FixedHeightTeamChatCell : public Cell {
 public:
  explicit FixedHeightTeamChatCell(float height) : cellSize(height) {}

  void FakeFill(const TeamChatMessage&, const TeamData&) override {}
  float CalculateSize() override { return cellSize; }

  float cellSize;
};

/// A member's text or emoji.
class TeamChatMessageListElement : public TeamChatSenderCell {
 public:
  void Fill(const TeamChatMessage& message, const TeamData& teamData) override;
  void FakeFill(const TeamChatMessage& message, const TeamData& teamData) override;
  void Clear() override;
  float CalculateSize() override;

  Node contentRectTransform;
  Handle<ui::UserInfoPanel> userInfo;
  Handle<Text> userName;
  Handle<Text> message;
  Handle<Text> dateSent;
  List<Node> disableForContinuation;
  Handle<Image> gradeIcon;
  Node bubble;
  /// The emoji's picture; its height is that of the emoji's animated form, if it has one.
  Handle<ChatLineEmoji> emoji;
  /// Sizes the cell like the list, before it is measured.
  Handle<ListView> widthSource;

  void ActivateEmoji(const chat::AnimatedEmojiTemplate& animated);
  void ResetEmojiPool();

 private:
  void ShowBody(const std::string& text, bool measuring);
};

/// A challenge that a member posted, to join while it is open.
class TeamChatChallengeListElement : public TeamChatSenderCell {
 public:
  void Fill(const TeamChatMessage& message, const TeamData& teamData) override;
  void FakeFill(const TeamChatMessage&, const TeamData&) override {}
  void Clear() override;
  float CalculateSize() override;
  void RefreshCellView() override;
  void AcceptChallenge();

  Handle<ui::UserInfoPanel> userInfoMe;
  Handle<ui::UserInfoPanel> userInfoOther;
  /// Point from the message to its sender's badge.
  Node arrowMe;
  Node arrowOther;
  Handle<Text> message;
  Handle<Text> matchMode;
  Handle<Text> matchType;
  Handle<Text> tableName;
  /// The three variants of the rules, white while the challenge plays them.
  Handle<Image> asso;
  Handle<Image> rebello;
  Handle<Image> napola;
  Color disabledVariantColor = Color::Hex(0x6b6b6b);
  Handle<ui::TimerController> timer;
  List<Handle<Text>> acceptedPlayers;
  Node timerAndButton;
  Node challengeEnded;
  Node acceptButton;
  Node waitForPlayers;
  float cellHeightPortrait = 200;
  float cellHeightLandscape = 200;

 private:
  Ref<TeamChatMessage> currentMessage_;
  Ref<TeamChallengeData> currentChallenge_;
  std::string senderName_;
};

/// A member promoted or demoted.
class TeamChatChangeGradeListElement : public FixedHeightTeamChatCell<> {
 public:
  TeamChatChangeGradeListElement() : FixedHeightTeamChatCell(96) {}

  void Fill(const TeamChatMessage& message, const TeamData& teamData) override;
  void Clear() override;

  Handle<Text> label;
  Handle<Text> grade;
  Handle<Image> gradeIcon;
};

/// Any other line of the club: a member joined, left, was banned, the message of the day...
class TeamChatSpecialMessageListElement : public FixedHeightTeamChatCell<> {
 public:
  TeamChatSpecialMessageListElement() : FixedHeightTeamChatCell(72) {}

  void Fill(const TeamChatMessage& message, const TeamData& teamData) override;
  void Clear() override;

  /// The text's key of each kind; the kind itself is the key of any other.
  static std::string MessageFormat(const std::string& kind);

  Handle<Text> message;
};

/// A member bought the season pass.
class TeamChatSeasonPassBought : public FixedHeightTeamChatCell<TeamChatSenderCell> {
 public:
  TeamChatSeasonPassBought() : FixedHeightTeamChatCell(120) {}

  void Fill(const TeamChatMessage& message, const TeamData& teamData) override;
  void Clear() override;

  Handle<Text> playerName;
  Handle<ui::UserInfoPanel> userInfo;
};

/// A member donated tokens to a club mate.
class TeamChatDonation : public FixedHeightTeamChatCell<TeamChatSenderCell> {
 public:
  TeamChatDonation() : FixedHeightTeamChatCell(120) {}

  void Fill(const TeamChatMessage& message, const TeamData& teamData) override;
  void Clear() override;

  Handle<Text> playerName_From;
  Handle<ui::UserInfoPanel> userInfo_From;
};

}  // namespace tresk::clubs
