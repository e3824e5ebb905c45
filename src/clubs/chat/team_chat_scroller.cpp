/*
 * Feeds the chat list with cells and fills the cells with messages. The scroller holds the
 * messages newest first, measures each through a hidden cell of the same template, keeps the
 * height in the message, and gives the list a filled cell on request. Fill only marks the list as
 * dirty and LateUpdate reloads it, whereas Renew, UpdateScroller and NewMessageReceived can reload
 * at once. The place in the list is remembered as a distance from its end, where the latest
 * message is. Cells are reused, so a cell that leaves the view is cleared and answers to its
 * earlier user lookups are ignored.
 */
#include "clubs/chat/team_chat_scroller.h"

#include "chat/filter/censorship.h"
#include "cloud/users/user_data_manager.h"
#include "clubs/challenges/team_challenge_controller.h"
#include "clubs/chat/chat_line_emoji.h"
#include "clubs/chat/team_chat_controller.h"
#include "clubs/model/club_player.h"
#include "clubs/model/grade_widgets.h"
#include "clubs/model/team_grade.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/device/orientation.h"
#include "foundation/services/service_locator.h"
#include "match/table/tables_manager.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/badge/user_info_panel.h"
#include "ui/time/timer_controller.h"

namespace tresk::clubs {
namespace {

// Gives null when the user is not in the team, for example the sender of an old message who has
// since left. Callers have to test for it.
Ref<data::TreskUser> MemberOf(const TeamData& team, const std::string& userId) {
  return team.Members().FirstOrDefault(
      [&](const Ref<data::TreskUser>& member) { return member->UserId == userId; });
}

// An empty handle is skipped, so a layout may leave out a label without the cell having to check.
void SetLabel(const Handle<Text>& label, const std::string& text) {
  if (label) label->SetText(Text::Literal(text));
}

std::string Translated(std::string_view key, std::string_view fallback) {
  return Localization::TextOr(key, fallback);
}

}  // namespace

// --- The list ---

void TeamChatScroller::Awake() {
  // Builds the map from which the cells are looked up. It is filled here once, so the templates
  // must be complete by now. A repeated identifier throws, as otherwise the later template would
  // silently replace the earlier one.
  for (const auto& prefab : prefabs) {
    if (_prefabMapping.contains(prefab.cellIdentifier)) {
      throw InvalidOperationError(Format("Two chat cells are named {0}", prefab.cellIdentifier));
    }
    _prefabMapping[prefab.cellIdentifier] = prefab;
  }
}

// Listens while enabled, and OnDisable ends both subscriptions, so that enabling again does not
// leave two of each.
void TeamChatScroller::OnEnable() {
  if (!scroller) return;
  scroller->onScrolled.Subscribe(this, &TeamChatScroller::ScrollerScrolled);
  scroller->onCellVisibilityChanged.Subscribe(this, &TeamChatScroller::CellViewVisibilityChanged);
}

void TeamChatScroller::OnDisable() {
  if (!scroller) return;
  scroller->onScrolled.Unsubscribe(*this);
  scroller->onCellVisibilityChanged.Unsubscribe(*this);
}

// Takes a new set of messages without drawing it: the flags leave the reload to LateUpdate, and
// every height is measured anew. Calling it several times before then costs one reload, with the
// last set.
void TeamChatScroller::Fill(List<Ref<TeamChatMessage>> messages, TeamData teamData, bool hasMore) {
  canLoadMore_ = hasMore;
  _messages = std::move(messages);
  _teamData = std::move(teamData);
  _dirty = true;
  _forceResize = true;
  // A new fill opens at the latest message, whatever the list did before its reload.
  toLatest_ = true;
  if (!_messages.IsEmpty() && controller) controller->UpdateLastSavedMessageId();
}

// Swaps the messages and nothing else, so the caller has to follow with a call that reloads, such
// as UpdateScroller or NewMessageReceived. Until then the cells on show still come from the
// earlier set.
void TeamChatScroller::Refilter(List<Ref<TeamChatMessage>> messages) {
  _messages = std::move(messages);
}

// Replaces the messages and keeps the reader's place, unlike Fill, which goes to the latest.
// Heights already measured stay with their messages; only a message without one is measured.
void TeamChatScroller::Renew(List<Ref<TeamChatMessage>> messages, TeamData teamData, bool hasMore) {
  canLoadMore_ = hasMore;
  _messages = std::move(messages);
  _teamData = std::move(teamData);
  // A fill not drawn yet draws these in its place.
  if (!_dirty) ReloadScroller(false);
}

void TeamChatScroller::LateUpdate() {
  if (settleFrames_ > 0 && scroller) {
    // The list's own layout may still move it in the frames after a reload: it keeps the place
    // that the reload chose until it has settled, or the player scrolls.
    --settleFrames_;
    // A moving or jumping list is left alone, but the frame still counts. Example: a reload left
    // the list 300 from its end, at 1700 of 2000. If the layout then grows to 2100, the next frame
    // moves it to 1800, still 300 from the end.
    if (scroller->LinearVelocity() == 0 && !scroller->IsJumping()) {
      scroller->SetScrollPosition(scroller->ScrollSize() - settleFromEnd_);
    }
  }
  // Several fills in one frame cost one reload; a list not laid out yet waits for its size.
  if (!_dirty || (scroller && scroller->ViewportSize() <= 0)) return;
  // Without a scroller the code gets here too: the flags are cleared and the heights reset, and
  // ReloadScroller stops before it draws.
  _dirty = false;
  ReloadScroller(_forceResize);
  _forceResize = false;
}

// Reloads the list and restores the distance from its end. That distance survives when older
// messages join at the top: at 500 of 2000 it is 1500, and after 800 more the position becomes
// 2800 - 1500 = 1300, with the same lines in view. With resize, -1 marks each height as unknown,
// so that GetCellSize measures again.
void TeamChatScroller::ReloadScroller(bool resize) {
  if (resize) {
    for (const auto& message : _messages) message->CellSize = -1;
  }
  if (!scroller) return;
  // Read before the reload, because a scroll event during it would overwrite the stored distance.
  // The exchange uses up the wish to open at the latest message, so the next reload keeps the
  // reader's place.
  const float fromEnd = std::exchange(toLatest_, false) ? 0 : _lastScrollPosBottom;
  scroller->ReloadData(1);
  scroller->SetScrollPosition(scroller->ScrollSize() - fromEnd);
  settleFromEnd_ = fromEnd;
  settleFrames_ = 3;
}

// Pass resize as true when heights may have changed. For example, the oldest message can turn into
// a continuation once older ones are loaded, and then loses its head.
void TeamChatScroller::UpdateScroller(bool moreMessages, bool resize) {
  canLoadMore_ = moreMessages;
  ReloadScroller(resize);
}

void TeamChatScroller::NewMessageReceived() {
  // Taken before the reload, so that the test below judges where the reader was when the message
  // came.
  const float fromEnd = _lastScrollPosBottom;
  if (scroller) {
    scroller->ReloadData(0);
    scroller->SetScrollPosition(_lastScrollPosTop);
  }
  if (_messages.IsEmpty()) return;
  // Index 0 is the newest message. The player's own always brings the list to the end; another
  // member's does so only for a reader near it. With a limit of 300, a reader 200 from the end
  // follows and one at 500 stays.
  if (_messages[0]->From() != data::CurrentUserId()) {
    if (controller) controller->UpdateLastSavedMessageId();
    // A reader far up in the history stays where they are.
    if (fromEnd > maxDistanceFromBottomToJump) return;
  }
  ScrollToLatestMessage();
}

// Moves to the last cell of the list, which is the newest message although that has index 0 among
// the messages, because the list shows them reversed. It does nothing for an empty or inactive
// list; the emptiness check also keeps the index from becoming -1.
void JumpToLatestChatLine(const Handle<ListView>& scroller, bool empty, float seconds) {
  if (empty || !scroller || !scroller->GetNode().ActiveInHierarchy()) return;
  scroller->JumpToDataIndex(scroller->NumberOfCells() - 1, {.scrollerOffset = 1,
                                                            .cellOffset = 1,
                                                            .useSpacing = true,
                                                            .seconds = seconds,
                                                            .ease = Ease::InOutSine});
}

// Called for cells that appear as well as for those that vanish, so a shown cell is left alone.
// The cast skips cells that are not chat messages, such as the row that loads more.
void ReleaseHiddenChatCell(ListCell& cell) {
  if (cell.IsShown()) return;
  if (auto* chatCell = dynamic_cast<ui::AbstractTeamChatPrefab*>(&cell)) chatCell->Clear();
}

void TeamChatScroller::ScrollToLatestMessage() {
  JumpToLatestChatLine(scroller, _messages.IsEmpty(), scrollAnimationTime);
}

// Keeps the place measured from both ends. At position 1400 in a list of 2000 the top value is
// 1400 and the bottom value 600. Reloads use the bottom value, and NewMessageReceived uses both.
void TeamChatScroller::ScrollerScrolled(float scrollPosition) {
  _lastScrollPosTop = scrollPosition;
  _lastScrollPosBottom = scroller ? scroller->ScrollSize() - scrollPosition : 0;
}

void TeamChatScroller::CellViewVisibilityChanged(ListCell& cell) { ReleaseHiddenChatCell(cell); }

// Gives one measuring cell per identifier and reuses it for every message of that kind. An
// identifier without a template, or a missing measuring list, gives an empty handle that is not
// cached, so a later call tries again.
Handle<ui::AbstractTeamChatPrefab> TeamChatScroller::FakeElement(const std::string& cellId) {
  if (const auto found = _fakeElementsMapping.find(cellId); found != _fakeElementsMapping.end()) {
    return found->second;
  }
  const auto prefab = _prefabMapping.find(cellId);
  if (prefab == _prefabMapping.end() || !measuringList) return {};
  const auto fake = measuringList->GetCellView(prefab->second).Cast<ui::AbstractTeamChatPrefab>();
  // A text's height depends on where its lines wrap, so the measuring cell must take the width of
  // the visible list. Only the message cell has this setting.
  if (auto* text = dynamic_cast<TeamChatMessageListElement*>(fake.Get())) {
    text->widthSource = scroller;
  }
  _fakeElementsMapping[cellId] = fake;
  return fake;
}

// Measures a message once and keeps the height in it. Only a height above 0 counts as known, so -1
// or 0 leads to a new measurement. A message whose type has no template gets 0 and takes no room.
// The index must lie within the current messages.
float TeamChatScroller::GetCellSize(int dataIndex) {
  const auto& message = *_messages[dataIndex];
  if (message.CellSize > 0) return message.CellSize;
  const auto fake = FakeElement(message.MessagePrefabID());
  if (!fake) return 0;
  // Has to come before the filling, since it decides whether the head is part of the height.
  UpdateMessageContinuation(dataIndex);
  fake->FakeFill(message, _teamData);
  _messages[dataIndex]->CellSize = fake->CalculateSize();
  return message.CellSize;
}

// Gives the list a cell of the message's template, filled and ready, or an empty handle if its
// type has none. The continuation is worked out here again, because a message with a known height
// skips that step in GetCellSize.
Handle<ListCell> TeamChatScroller::GetCellView(ListView& list, int dataIndex) {
  const auto& message = *_messages[dataIndex];
  const auto prefab = _prefabMapping.find(message.MessagePrefabID());
  if (prefab == _prefabMapping.end()) return {};
  const auto cell = list.GetCellView(prefab->second).Cast<ui::AbstractTeamChatPrefab>();
  if (!cell) return {};
  UpdateMessageContinuation(dataIndex);
  cell->Fill(message, _teamData);
  return cell;
}

// A message continues the one before it in time, at index + 1, if both are chat messages of one
// sender. With senders A, A, B at 0, 1, 2, only 0 is a continuation. The oldest message never is,
// and a system line in between breaks the run. The neighbours are those in the current list, so a
// filter can change the result.
void TeamChatScroller::UpdateMessageContinuation(int dataIndex) {
  auto& message = *_messages[dataIndex];
  if (message.Type() != TeamChatMessage::CHAT_MESSAGE) return;
  const bool olderExists = dataIndex + 1 < _messages.Count();
  message.IsMessageContinuation =
      olderExists && _messages[dataIndex + 1]->Type() == TeamChatMessage::CHAT_MESSAGE &&
      _messages[dataIndex + 1]->From() == message.From();
}

// --- The sender of a cell ---

void TeamChatSenderCell::FillSender(const std::string& userId, const TeamData& teamData,
                                    Handle<ui::UserInfoPanel> badge) {
  // Numbers this filling, so that a late answer can be told from a current one. If filling 4 asks
  // for a user and the cell is reused as filling 5, the answer to 4 no longer matches and is
  // dropped. Without this the badge could show the wrong person.
  const int lookup = ++lookup_;
  if (!badge) return;
  // A current member is at hand and fills the badge at once. Only other senders need the request
  // below, and an empty id is not asked for.
  if (const auto member = MemberOf(teamData, userId)) return badge->Fill(member);
  const auto users = ServiceLocator::UserDataManager();
  if (!users || userId.empty()) return;
  users->GetUser(userId)
      .Then(this,
            [this, lookup, badge](const Ref<data::TreskUser>& user) {
              if (lookup == lookup_ && badge && user) badge->Fill(user);
            })
      .Forget();
}

// --- A member's message ---

void TeamChatMessageListElement::Fill(const TeamChatMessage& shown, const TeamData& teamData) {
  // Someone who is no longer a member has no grade, so the icon gets an empty value below.
  const auto member = MemberOf(teamData, shown.From());
  // A continuation hides its head, so no user is looked up for a badge that nobody sees.
  if (!shown.IsMessageContinuation) FillSender(shown.From(), teamData, userInfo);
  SetLabel(userName, data::TreskUser::FormatUserName(shown.FromName()));
  ShowGradeIcon(gradeIcon, member ? Optional<data::TeamGrade>(member->Team().Grade())
                                  : Optional<data::TeamGrade>());
  ShowBody(shown.Message(), false);
  SetLabel(dateSent,
           Format(Translated("Teams_ChatMessageDateSentFormat", "{0:dd/MM HH.mm}"), shown.Sent()));
  for (const Node& node : disableForContinuation) Show(node, !shown.IsMessageContinuation);
  // Laid out at once, so that the bubble fits the new text before the cell is drawn and not with
  // the size of the message it held earlier.
  if (contentRectTransform) Layout::RebuildNow(contentRectTransform);
}

// Shows either words in the bubble or an emoji without one. Fill passes false, and the words go
// through the censor; FakeFill passes true, and they are used as written. The emoji is also told
// when it is only being measured.
void TeamChatMessageListElement::ShowBody(const std::string& text, bool measuring) {
  const bool emojiLike = ChatLineEmoji::IsToken(text);
  const auto emojiId = TeamChatMessage::EmojiId(text);
  Show(bubble, !emojiLike);
  if (!emojiLike) {
    if (emoji) emoji->Hide();
    return SetLabel(message, measuring ? text : chat::Censorship::Censor(text));
  }
  SetLabel(message, "");
  // "%%...%%" around no number shows nothing.
  if (emojiId && emoji) emoji->Show(*emojiId, measuring);
}

void TeamChatMessageListElement::ActivateEmoji(const chat::AnimatedEmojiTemplate& animated) {
  if (emoji) emoji->Activate(animated);
}

void TeamChatMessageListElement::ResetEmojiPool() {
  if (emoji) emoji->ResetPool();
}

// Sets only what affects the height, so measuring starts no user lookup and fills no badge. What
// it shows and hides has to match Fill, or the list reserves the wrong height.
void TeamChatMessageListElement::FakeFill(const TeamChatMessage& shown, const TeamData&) {
  SetLabel(userName, data::TreskUser::FormatUserName(shown.FromName()));
  ShowBody(shown.Message(), true);
  // Stands for any date: it is as long as one in the fallback format, such as "05/03 18.07".
  SetLabel(dateSent, "00/00 00.00");
  for (const Node& node : disableForContinuation) Show(node, !shown.IsMessageContinuation);
}

// Call it after FakeFill. The width is set first, as it decides how the text wraps; then the
// layout is rebuilt and the preferred height of the content is read. Axis 1 is the vertical one.
float TeamChatMessageListElement::CalculateSize() {
  if (!contentRectTransform) return 0;
  if (widthSource) GetNode().SetWidth(widthSource->GetNode().Size().x);
  Layout::RebuildNow(GetNode());
  return Layout::PreferredSize(contentRectTransform, 1);
}

void TeamChatMessageListElement::Clear() {
  // Comes first, so that an answer still on its way cannot fill the badge again after it has been
  // emptied.
  CancelLookup();
  if (userInfo) userInfo->ClearUI();
  SetLabel(dateSent, "");
  SetLabel(message, "");
  SetLabel(userName, "");
  if (emoji) emoji->Clear();
}

// --- A challenge ---

void TeamChatChallengeListElement::Fill(const TeamChatMessage& shown, const TeamData& teamData) {
  // Keeps a copy of the message, so that RefreshCellView can tell whether the cell is filled
  // without relying on the reference passed in. Clear drops it, and a refresh after that returns
  // at once.
  currentMessage_ = MakeRef<TeamChatMessage>(shown);
  currentChallenge_ = shown.SpecialMessage() ? shown.SpecialMessage()->MatchData() : nullptr;
  senderName_ = shown.SpecialMessage() ? shown.SpecialMessage()->FromName() : shown.FromName();
  const bool mine = shown.From() == data::CurrentUserId();
  if (userInfoMe) Show(userInfoMe->GetNode(), mine);
  if (userInfoOther) Show(userInfoOther->GetNode(), !mine);
  Show(arrowMe, mine);
  Show(arrowOther, !mine);
  // Only the badge on the visible side is filled.
  FillSender(shown.From(), teamData, mine ? userInfoMe : userInfoOther);
  RefreshCellView();
}

void TeamChatChallengeListElement::RefreshCellView() {
  if (!currentMessage_) return;
  SetLabel(message,
           Format(Translated("Teams_ChatElementMessageFormat", "{0} HA LANCIATO UNA SFIDA!"),
                  data::TreskUser::FormatUserName(senderName_)));
  const auto& challenge = currentChallenge_;
  // A challenge at a table that the catalogue lacks is shown as ended.
  const auto table = challenge ? challenge->Table() : nullptr;
  if (table) {
    SetLabel(matchMode, table->rules.Treskone
                            ? Translated("Teams_ChallengeMode_Treskone", "TRESKONE")
                            : Translated("Teams_ChallengeMode_Tresk", "TRESK"));
    SetLabel(matchType, challenge->Points() != 0
                            ? Translated("Teams_ChallengeMode_11Points", "11 PUNTI")
                            : Translated("Teams_ChallengeMode_Quick", "VELOCE"));
    SetLabel(tableName, match::TableName(*table));
  }
  // A rule that is off stays in its place in a dimmer colour, so the row keeps its width. With no
  // challenge all three are dimmed.
  const auto tint = [&](const Handle<Image>& variant, bool on) {
    if (variant) variant->color = on ? Color::White() : disabledVariantColor;
  };
  tint(asso, challenge && challenge->Asso());
  tint(rebello, challenge && challenge->Rebello());
  tint(napola, challenge && challenge->Napola());
  const int seats = challenge ? challenge->AcceptedPlayers().Count() : 0;
  // Open means a known table, an end still ahead, at least one player and a free seat, and no end
  // announced. At a table for 4, two players keep it open as "2/4", while four close it. The table
  // is tested first because it is null whenever the challenge is, which protects the calls after
  // it.
  const bool open = table && challenge->End() > DateTime::UtcNow() && seats > 0 &&
                    seats < table->maxPlayers && !challenge->Ended();
  Show(timerAndButton, open);
  Show(challengeEnded, !open);
  if (!open) {
    if (timer) timer->StopTimer(false);
    return;
  }
  if (timer) {
    timer->Initialize(challenge->End(), ServiceLocator::NowProvider());
    timer->StartTimer();
  }
  for (const auto& label : acceptedPlayers)
    SetLabel(label, Format("{0}/{1}", seats, table->maxPlayers));
  // A member who has accepted waits for the others; the rest get the button. The player's own id
  // among the accepted players decides it, not who sent the challenge.
  const bool joined = challenge->AcceptedPlayers().Contains(data::CurrentUserId());
  Show(acceptButton, !joined);
  Show(waitForPlayers, joined);
}

// Passes the challenge on and does not wait for the result. The cell itself changes only with the
// next Fill or RefreshCellView.
void TeamChatChallengeListElement::AcceptChallenge() {
  if (currentChallenge_)
    Shared<TeamChallengeController>().AcceptChallenge(currentChallenge_).Forget();
}

// The height depends on the orientation alone and not on the content. As the list keeps measured
// heights, a turn of the device shows only after a reload with resize.
float TeamChatChallengeListElement::CalculateSize() {
  const auto orientation = OrientationManager::CurrentOrientation();
  const bool landscape = orientation == ScreenOrientation::LandscapeLeft ||
                         orientation == ScreenOrientation::LandscapeRight;
  return landscape ? cellHeightLandscape : cellHeightPortrait;
}

void TeamChatChallengeListElement::Clear() {
  CancelLookup();
  if (userInfoMe) userInfoMe->ClearUI();
  if (userInfoOther) userInfoOther->ClearUI();
  if (timer) timer->StopTimer(false);
  currentMessage_ = nullptr;
  currentChallenge_ = nullptr;
  senderName_.clear();
}

// --- A change of grade ---

void TeamChatChangeGradeListElement::Fill(const TeamChatMessage& shown, const TeamData&) {
  const auto& special = shown.SpecialMessage();
  if (!special) return;
  // Any type other than the promotion is worded as a demotion, so this cell must be given only
  // those two kinds of line.
  const bool promotion = special->Type() == TeamChatMessage::SM_CLUB_PROMOTION;
  const auto newGrade = special->ChangeGrade().Grade();
  SetLabel(label,
           Format(promotion ? Translated("Team_PromotionMessage_LabelA", "{0} è stato promosso a")
                            : Translated("Team_DemoteMessage_LabelA", "{0} è stato degradato a"),
                  data::TreskUser::FormatUserName(special->SubjectName())));
  SetLabel(grade, Format(promotion ? Translated("Team_PromotionMessage_LabelB", "{0}!")
                                   : Translated("Team_DemoteMessage_LabelB", "{0}!"),
                         TeamGradeExtensions::GetTranslation(newGrade)));
  ShowGradeIcon(gradeIcon, newGrade);
}

void TeamChatChangeGradeListElement::Clear() {
  SetLabel(label, "");
  SetLabel(grade, "");
  if (gradeIcon) Show(gradeIcon->GetNode(), false);
}

// --- Any other line ---

std::string TeamChatSpecialMessageListElement::MessageFormat(const std::string& kind) {
  // Maps a line's type to the key of its sentence, not to the sentence. A type that is not listed
  // gets the generic key, so a new type still shows a line; add it here to give it words of its
  // own.
  static const std::pair<std::string_view, std::string_view> formats[] = {
      {"CLUB_OWNER", "Teams_SystemMessage_Owner"},
      {"CLUB_BAN", "Teams_SystemMessage_Ban"},
      {"CLUB_LEAVE", "Teams_SystemMessage_Leave"},
      {"CLUB_MOTD", "Teams_SystemMessage_Motd"},
      {"CLUB_UPDATE", "Teams_SystemMessage_Update"},
      {"CLUB_JOIN_ACCEPT", "Teams_SystemMessage_JoinAccept"},
      {"CLUB_CREATE", "Teams_SystemMessage_Create"},
      {"CLUB_JOIN_REQUEST_DELETED", "Teams_SystemMessage_Generic"},
      {"MATCH_REQUEST", "Teams_SystemMessage_Challenge"},
      {"FOOD_TRUCK_INGREDIENT_REQUEST", "Teams_SystemMessage_Generic"},
      {"TRANS_RESOURCE_REQUEST", "Teams_SystemMessage_Generic"},
  };
  for (const auto& [name, key] : formats) {
    if (name == kind) return std::string(key);
  }
  return "Teams_SystemMessage_Generic";
}

void TeamChatSpecialMessageListElement::Fill(const TeamChatMessage& shown, const TeamData&) {
  const auto& special = shown.SpecialMessage();
  const auto kind = special ? special->Type() : shown.Type();
  const auto key = MessageFormat(kind);
  // The key is its own fallback, so a sentence without a translation shows as its key.
  const auto format = Localization::TextOr(key, key);
  // The order of the arguments is a contract with the translations: {0} is the member concerned,
  // {1} the grade and {2} the sender. A sentence may leave some out. A line without a special
  // message gives an empty {0} and the plain member grade.
  SetLabel(message,
           Format(format, data::TreskUser::FormatUserName(special ? special->SubjectName() : ""),
                  TeamGradeExtensions::GetTranslation(special ? special->SubjectGrade().Grade()
                                                              : data::TeamGrade::Member),
                  special ? special->FromName() : shown.FromName()));
}

void TeamChatSpecialMessageListElement::Clear() { SetLabel(message, ""); }

// --- The season pass and the donation ---

void TeamChatSeasonPassBought::Fill(const TeamChatMessage& shown, const TeamData& teamData) {
  // The buyer is the sender of the line itself; no special message is read here.
  SetLabel(playerName, data::TreskUser::FormatUserName(shown.FromName()));
  FillSender(shown.From(), teamData, userInfo);
}

void TeamChatSeasonPassBought::Clear() {
  CancelLookup();
  SetLabel(playerName, "");
  if (userInfo) userInfo->ClearUI();
}

void TeamChatDonation::Fill(const TeamChatMessage& shown, const TeamData& teamData) {
  const auto& special = shown.SpecialMessage();
  // The giver is named in the special message, and the sender of the line is only the fallback.
  // The id and the name follow the same choice, so that the badge and the label show the same
  // person.
  const std::string from = special ? special->From() : shown.From();
  SetLabel(playerName_From,
           data::TreskUser::FormatUserName(special ? special->FromName() : shown.FromName()));
  FillSender(from, teamData, userInfo_From);
}

// Cancels the lookup before emptying the badge, as the other cells with a sender do, so that the
// next donation does not appear with this giver's picture.
void TeamChatDonation::Clear() {
  CancelLookup();
  SetLabel(playerName_From, "");
  if (userInfo_From) userInfo_From->ClearUI();
}

}  // namespace tresk::clubs
