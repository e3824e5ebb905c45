#pragma once

#include <string>

#include "clubs/service/club_records.h"
#include "data/config/config_object.h"
#include "data/currency/currency.h"
#include "foundation/values/condition.h"
#include "navigation/contexts/updating_context_provider.h"
#include "platform/base/date_time.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class AppBuilder;
class Button;
class InputField;
class Text;
}  // namespace tresk

namespace tresk::ui {
class TimerController;
}

namespace tresk::clubs {

class DisabledIfGradeDependentAuthorization;
class EmblemFiller;
class EnabledIfGradeDependentAuthorization;
class TeamData;

inline constexpr char kBulletinBoardPanel[] = "BulletinBoardPanel";

/// The board's pages, lengths and price, "bulletinBoard" of the configuration.
class BulletinBoardConfig : public data::ConfigObject {
 public:
  static constexpr data::ConfigTypeAttribute kConfigType{"bulletinBoard"};
  void Fields(Archive& field) override;

  int PageSize() const { return bulletinBoard_page_size; }
  int CharMin() const { return bulletinBoard_message_char_min; }
  int CharLimit() const { return bulletinBoard_message_char_limit; }
  int PublishingCost() const { return bulletinBoard_publishing_cost; }
  /// In the player's language when the configuration has it there.
  std::string PublishingDuration() const;
  data::Currency PublishCurrencyCost() const {
    return {data::CurrencyType::Tokens, bulletinBoard_publishing_cost};
  }

  int bulletinBoard_page_size = 10;
  int bulletinBoard_message_char_min = 0;
  int bulletinBoard_message_char_limit = 140;
  int bulletinBoard_publishing_cost = 0;
  std::string bulletinBoard_publishing_duration;
  /// The duration's text in other languages.
  struct LocalizedText {
    void Fields(Archive& field);

    std::string language;
    std::string text;
  };
  List<LocalizedText> bulletinBoard_publishing_duration_localized;
  List<std::string> bulletinBoard_publishing_grade_enabled;
};

/// One club's post.
struct BulletinData {
  void Fields(Archive& field);

  const std::string& Message() const { return message; }
  int Rank() const { return rank; }
  const std::string& LastModifierName() const { return lastModifierName; }
  const std::string& PublishStartTimeStr() const { return publishStartTime; }
  /// The minimum date for text that is no date.
  DateTime PublishStartTime() const;
  DateTime PublishEndTime() const;
  /// Made anew at each read.
  TeamData ClubData() const;
  /// The time left is in the future.
  bool Current() const;

  std::string clubId;
  Optional<clubs::ClubData> clubData;
  std::string publishEndTime;
  std::string publishStartTime;
  int rank = 0;
  std::string lastModifierName;
  std::string message;
};

struct BoardData {
  void Fields(Archive& field);

  List<BulletinData> board;
  Optional<BulletinData> clubBulletin;
  int bulletinBoardSortOrder = 0;
  bool HasMoreMessages = false;
};

struct BoardDataRequest {
  void Fields(Archive& field);

  std::string cursor;
  int limit = 10;
  bool sortOrder = true;
};

struct BulletinBoard_SetBulletinRequest {
  void Fields(Archive& field);

  std::string message;
  bool toDelete = false;
};

struct BulletinBoard_SetBulletinResponse {
  void Fields(Archive& field);

  bool result = false;
  Json userTransaction;
};

struct BulletinBoardContext : RefCounted, navigation::IPanelContext {
  BoardData BulletinBoardData;
};
struct BulletinBoardEditorDataContext : RefCounted, navigation::IPanelContext {
  Optional<BulletinData> Bulletin;
  /// The words typed when the editor was left for the store, given back when it returns.
  Optional<std::string> typed;
};
struct BulletinBoardDetailsDataContext : RefCounted, navigation::IPanelContext {
  BulletinData bulletin;
};
struct BulletinBoardPublishSuccessPopupContext : RefCounted, navigation::IPanelContext {
  bool isPublishing = true;
};

/// The board, page by page, and the player's own club's post with what changes it.
class BulletinBoardController
    : public navigation::UpdatingCachingPanelContextProvider<BulletinBoardContext,
                                                             navigation::NoArgs> {
 public:
  void Init();
  void LoginLogout();
  void RequestModifyTeamBulletin();
  void RequestOpenBulletinDetails();
  void RequestDeleteTeamBulletin();
  Promise<> ChangeSortMessages(int sort);
  /// The server's answer: true once the post is written.
  Promise<bool> ModifyBulletin(std::string message, bool toDelete);
  /// Writes the editor's post; `LastBulletinWrite` tells whether the server wrote it.
  void SetTeamBulletin(const std::string& message);
  Optional<Promise<bool>> LastBulletinWrite() const { return lastWrite_; }
  Promise<> LoadMoreMessages();
  Promise<> DeleteTeamBulletin();
  void RoleChangeHandler() { SetContextDirty(); }
  void NewTeamJoinHandler() { SetContextDirty(); }
  void TeamKickBanHandler() { SetContextDirty(); }

  static constexpr char BULLETIN_BOARD_KEY[] = "HasSeenBulletinBoardBalloon_{0}";

  std::string BulletinBoardKey() const;
  bool HasSeenBulletinBalloon() const;
  void SetHasSeenBulletinBalloon(bool seen);

 protected:
  std::string FeatureName() const override { return "bulletin"; }
  Promise<Ref<BulletinBoardContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  Optional<Promise<bool>> lastWrite_;
  Promise<BoardData> LoadBoard();
  void Listen();

  int sortOrder_ = -1;
  bool initialized_ = false;
};

/// Whether the board's hint balloon is still to show; once it has been seen, the first-run step
/// of the board is saved.
class BulletinBoardFTUECondition : public SharedAsset, public ICondition {
 public:
  static constexpr char kStep[] = "TEAM_BULLETIN_FTUE_00";

  bool Evaluate() override;
};

/// One post, drawn.
class BulletinBoardElementFiller : public Component {
 public:
  void Fill(const BulletinData& post);

  int previewMessageCharNum = 60;
  Handle<Text> previewMessage;
  Handle<Text> dateLabel;
  Handle<Text> authorLabel;
  Handle<Text> teamNameLabel;
  Handle<Text> rankLabel;
  Handle<Text> message;
  Handle<ui::TimerController> timerController;
  Handle<EmblemFiller> emblemFiller;
};

/// One post of the board's list; a tap opens its details.
class BulletinBoardScrollElement : public Component {
 public:
  void Fill(const BulletinData& post, bool alternate);
  void OnClick_Open();
  float Size() const { return size; }

  Handle<BulletinBoardElementFiller> bulletinFiller;
  float size = 140;

 private:
  Optional<BulletinData> data;
};

/// The posts of the board, and the control that loads more of them at its end.
class BulletinBoardScroller : public Component {
 public:
  void Start() override;
  void LateUpdate() override;
  /// Keeps the posts whose club has a name.
  void Fill(const List<BulletinData>& posts, bool resetScroll, bool withMoreMessagesBtn);
  int GetNumberOfCells() const { return data.Count() + (withMoreMessagesBtn ? 1 : 0); }

  /// The list, and the more-messages cell that stays at its end.
  Node scroller;
  Node moreMessages;
  Node noData;

 private:
  bool withMoreMessagesBtn = false;
  bool resetScroll = false;
  bool dirty = false;
  float lastScrollPosTop = 1;
  List<BulletinData> data;
  Subscription scrolls_;
};

/// The board: the posts, and the player's own club's post with the controls of its grade.
class BulletinBoardPanelFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<navigation::IPanelContext> context);
  void SortNewest();
  void SortOldest();
  void LoadMore();
  void Edit();
  void Delete();
  void OpenOwn();

  /// The own club's part, which a player without a club does not see.
  Node ownPost;
  Handle<BulletinBoardScroller> scroller;
  Node teamBulletin;
  Node teamBulletinEmpty;
  /// The tools of the grades that may post, and the words for the others.
  Handle<EnabledIfGradeDependentAuthorization> authElement01;
  Handle<EnabledIfGradeDependentAuthorization> authElement02;
  Handle<DisabledIfGradeDependentAuthorization> noAuthElement01;
  Node maintenanceBulletinBoard;
  Node contentBulletinBoard;
  Node deleteButton;
  Handle<BulletinBoardElementFiller> teamBulletinElement;
};

class BulletinBoardDetailsPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void OnClick_OpenTeam();

  Handle<BulletinBoardElementFiller> bulletinFiller;
  Node teamPrivateYes;
  Node teamPrivateNo;
  Node goToTeamButton;

 private:
  void OpenTeam();

  Optional<BulletinData> post_;
};

class BulletinBoardEditorPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void OnClick_Publish();
  void SetTeamBulletin();
  /// Writes the post, the wait on `button` until the server has answered.
  Promise<> SetTeamBulletinWaitingOn(Node button);
  void Modify();
  void OnClickClose();

  /// The text to post, once it passed the checks; the board's controller sends it.
  Event<const std::string&> onBulletinMessageSet;
  Handle<InputField> inputField;
  Handle<Text> infoDurationLabel;
  Handle<Text> titleLabel;
  Handle<Text> publishCost;
  Node buttonModify;
  Node buttonPublish;

 private:
  void Publish();
  void Close();
  Promise<> Send(bool publishing);
  void LengthError();
  std::string Input() const;

  Optional<BulletinData> post_;
  Ref<BulletinBoardEditorDataContext> context_;
};

class BulletinBoardPublishConfirmPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void Confirm();

  Handle<Text> message;
  Handle<Button> buttonConfirm;
  Handle<Text> buttonConfirmLabel;

 private:
  /// Writes the post, its wait on the button until the server has answered.
  void ConfirmNow();
};

/// Whether to leave the editor without posting: leaving closes both.
class BulletinBoardEditorCloseConfirmPopupFiller : public Component {
 public:
  void CloseToTeamPanel();
};

/// Whether to delete the club's post: one delete however often Delete is tapped, also a tap while
/// the popup still comes in, which waits for its entrance.
class BulletinBoardDeleteConfirmPopupFiller : public Component {
 public:
  void OnEnable() override { deleting_ = false; }
  void Delete();

 private:
  Promise<> DeleteAndClose();
  bool deleting_ = false;
};

class BulletinBoardPublishSuccessPopup : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void CloseToTeamPanel();

  float duration = 1.5F;
  Handle<Text> message;

 private:
  Promise<> CloseLater();
  Promise<> BackTwice();
};

/// The board's button, for any player.
void BuildBulletinBoardButton(Node parent);
void InstallBulletinBoard(AppBuilder& app);

}  // namespace tresk::clubs
