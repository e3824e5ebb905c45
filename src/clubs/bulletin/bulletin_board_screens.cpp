/*
 * Fills the bulletin board's screens and carries their taps to the shared board controller. Data
 * reaches a screen as a panel context handed to its Fill, and writes leave through the controller
 * or the editor's message event. The list works in two steps: Fill stores the posts, and the next
 * LateUpdate builds their rows. To publish, the editor checks price and length, leaves a handle to
 * itself in a singleton and opens the confirmation, which calls back into that editor. The editor
 * then raises its event, waits for the board's last write to settle, and only after that opens the
 * success popup, which goes back past both itself and the editor.
 */
#include "clubs/bulletin/bulletin_board.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/controller/grade_dependent_authorization.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/model/club_player.h"
#include "clubs/model/grade_widgets.h"
#include "clubs/model/team_config.h"
#include "clubs/model/team_controller.h"
#include "clubs/model/team_data.h"
#include "clubs/screens/club_screens.h"
#include "clubs/service/clubs_config.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/static.h"
#include "platform/base/text.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/kit/kit.h"
#include "ui/time/timer_controller.h"

namespace tresk::clubs {
namespace {

BulletinBoardController& Board() { return Shared<BulletinBoardController>(); }

Ref<BulletinBoardConfig> SyncConfig() { return data::RemoteConfig()->Sync<BulletinBoardConfig>(); }

// True only with a signed-in player who has a team, so callers may read that player's team after a
// true answer.
bool IsOwn(const BulletinData& post) {
  const auto me = data::CurrentUser();
  return me && me->HasTeam() && post.clubId == me->Team().id;
}

// A player without a club is refused before any grade is read.
bool MayEdit() {
  const auto me = data::CurrentUser();
  return me && me->HasTeam() &&
         Shared<GradeDependentAuthorizationProvider>().Evaluate(
             GradeDependentAuthorization::EditTeamBulletin, me->Team().Grade());
}

// Counts code points, not bytes: in UTF-8 "perché" takes 7 bytes but counts as 6, so accented
// letters don't help a text reach the minimum.
int Length(const std::string& text) { return static_cast<int>(ToCodePoints(text).size()); }

// Skips a label that isn't wired, which lets one filler serve both the short list row and the
// fuller details view.
void Set(const Handle<Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

// --- One post ---

void BulletinBoardElementFiller::Fill(const BulletinData& post) {
  // The player's own post takes its name and emblem from the live team, not from the club data
  // carried in the post, so a change to the team shows at once.
  const bool own = IsOwn(post);
  const auto me = data::CurrentUser();
  const TeamData club = post.ClubData();
  Set(teamNameLabel, ToUpper(own ? me->Team().name : club.Name()));
  const auto& text = post.Message();
  // The show-more words are added after the cut, so they don't count against
  // previewMessageCharNum.
  Set(previewMessage,
      Truncate(text, previewMessageCharNum) + " " + Localization::Text("BulletinBoard_ShowMore"));
  Set(message, text);
  Set(rankLabel, Format("{0}", post.Rank()));
  Set(authorLabel, Localization::Text("BulletinBoard_Board_CreatedBy") + " " +
                       data::TreskUser::FormatUserName(post.LastModifierName()));
  // With the fallback format, a post published on 5 March at 14:07 local time reads "05/03 14.07".
  if (dateLabel) {
    // The chat's format, so that a post reads its date as the club's messages do.
    dateLabel->SetText(
        Format(Localization::TextOr("Teams_ChatMessageDateSentFormat", "{0:dd/MM HH.mm}"),
               post.PublishStartTime().ToLocalTime()));
  }
  // Only a current post counts down. The timer gets its end time in UTC before it starts, while
  // the date label above uses local time.
  if (timerController) {
    timerController->GetNode().SetActive(post.Current());
    if (post.Current()) {
      timerController->Initialize(post.PublishEndTime().ToUniversalTime());
      timerController->StartTimer();
    }
  }
  if (emblemFiller) {
    own ? emblemFiller->Fill(me->Team()) : emblemFiller->Fill(club);
  }
}

namespace {

// Wires only the labels a row has; the filler skips the message, author and date it isn't given.
// LateUpdate calls this inside its build scope.
void BuildPostRow(Node list, const BulletinData& post, int index) {
  const auto row = kit::ListRow(list, "Bulletin_" + post.clubId, {.height = 140});
  auto& element = row.node.Add<BulletinBoardScrollElement>();
  kit::Tappable(row.node, {element, &BulletinBoardScrollElement::OnClick_Open});
  auto& filler = row.node.Add<BulletinBoardElementFiller>();
  element.bulletinFiller = filler;
  filler.emblemFiller = BuildEmblem(row, "Emblem", 84);
  const auto words = kit::Column(row, "Words", {.gap = 2, .align = anchor::kLeft});
  words.Grow();
  filler.teamNameLabel =
      kit::Heading(words, "TeamName", {}, {.align = kit::Align::Left, .oneLine = true});
  filler.previewMessage = kit::Caption(words, "Preview", {}, {.align = kit::Align::Left});
  const auto rank = kit::Column(row, "Rank", {.gap = 0});
  kit::Glyph(rank, "RankIcon", "trophy", {.size = 32});
  filler.rankLabel = kit::Number(rank, "Number");
  // Filling comes last because the filler writes only to labels that are already wired. The flag
  // alternates by index: false for rows 0 and 2, true for rows 1 and 3.
  element.Fill(post, index % 2 == 1);
}

}  // namespace

// --- The list ---

void BulletinBoardScrollElement::Fill(const BulletinData& post, bool) {
  // Kept for OnClick_Open, which ignores taps until a post has been filled in.
  data = post;
  if (bulletinFiller) bulletinFiller->Fill(post);
}

void BulletinBoardScrollElement::OnClick_Open() {
  if (!data || NavigationBusy()) return;
  // The post travels inside the context, and the details popup reads it from there in its own
  // Fill.
  auto context = MakeRef<BulletinBoardDetailsDataContext>();
  context->bulletin = *data;
  ServiceLocator::Navigator()->Open("BulletinBoardDetailsPopup", context);
}

void BulletinBoardScroller::Start() {
  // The scroll view is looked up among the parents of the row container. With either one absent,
  // nothing is subscribed and lastScrollPosTop keeps its value.
  if (const auto scroll = scroller ? scroller.GetInParent<ScrollRect>() : Handle<ScrollRect>()) {
    scrolls_ = scroll->onValueChanged.Subscribe(
        this, [this](Vector2 position) { lastScrollPosTop = position.y; });
  }
}

// Only stores what to show; the rows wait for LateUpdate, so several calls in one frame cost a
// single rebuild.
void BulletinBoardScroller::Fill(const List<BulletinData>& posts, bool reset, bool more) {
  // Posts whose club has no name are dropped. Of three posts with one nameless club, two rows are
  // built.
  data = posts.Where([](const BulletinData& post) { return !post.ClubData().Name().empty(); });
  withMoreMessagesBtn = more;
  resetScroll = reset;
  // Judged after the filter: the empty notice shows only when no row is left and no further page
  // can be asked for.
  if (noData) noData.SetActive(data.IsEmpty() && !more);
  dirty = true;
}

void BulletinBoardScroller::LateUpdate() {
  // Without a container the dirty flag stays set, so the stored posts are still built once there
  // is one.
  if (!dirty || !scroller) return;
  dirty = false;
  // The more-messages button lives among the rows and is spared, since it is reused and not
  // rebuilt.
  for (const Node& child : scroller.Children()) {
    if (child != moreMessages) child.Destroy();
  }
  {
    // The braces end this scope as soon as the rows are built, before the button is moved.
    const BuildScope scope;
    for (int index = 0; index < data.Count(); ++index) BuildPostRow(scroller, data[index], index);
  }
  // The rows were just added to the same container, so the button has to be moved back below them.
  if (moreMessages) {
    moreMessages.SetActive(withMoreMessagesBtn);
    moreMessages.SetAsLastSibling();
  }
  const auto scroll = scroller.GetInParent<ScrollRect>();
  if (!scroll) return;
  // A normalized position is relative to the content's height, so the new rows must be laid out
  // before it is set.
  Layout::RebuildNow(scroller);
  // A page added at the end keeps the reader's place.
  scroll->SetVerticalNormalizedPosition(resetScroll ? 1 : lastScrollPosTop);
}

// --- The board ---

void BulletinBoardPanelFiller::OnEnable() {
  // Paired with OnDisable, which unsubscribes by the same owner. Turning the panel off and on
  // therefore leaves one subscription, not two.
  Board().OnContextUpdate.Subscribe(this, &BulletinBoardPanelFiller::Fill);
}

void BulletinBoardPanelFiller::OnDisable() { Board().OnContextUpdate.Unsubscribe(this); }

void BulletinBoardPanelFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto clubs = data::RemoteConfig()->SyncTreskClubsConfig();
  // A config that is absent, or has no list of deactivated blocks, counts as the board being on.
  const bool off = clubs && clubs->deactivatedBlocks && clubs->deactivatedBlocks->BulletinBoard();
  // The maintenance and content nodes are switched before the context is checked, so they are
  // right even when there is no board to fill.
  if (maintenanceBulletinBoard) maintenanceBulletinBoard.SetActive(off);
  if (contentBulletinBoard) contentBulletinBoard.SetActive(!off);
  const auto board = context.As<BulletinBoardContext>();
  if (off || !board) return;
  const auto& data = board->BulletinBoardData;
  // The reset flag is false, so after each update the list goes back to the last recorded scroll
  // position.
  if (scroller) scroller->Fill(data.board, false, data.HasMoreMessages);
  const auto me = data::CurrentUser();
  const bool inClub = me && me->HasTeam();
  const bool mayEdit = inClub && MayEdit();
  if (ownPost) ownPost.SetActive(inClub);
  // A player without a club has no tools, and is told who has them.
  const auto grade = inClub ? me->Team().Grade() : data::TeamGrade::None;
  // For a member the grade decides what each element shows. Without a club there is no grade to
  // judge by, so the nodes are switched directly.
  for (const auto& element : {authElement01, authElement02}) {
    if (!element) continue;
    if (inClub) {
      element->SetActive(grade, data::TeamGrade::None);
    } else {
      element->GetNode().SetActive(false);
    }
  }
  if (noAuthElement01) {
    if (inClub) {
      noAuthElement01->SetActive(grade, data::TeamGrade::None);
    } else {
      noAuthElement01->GetNode().SetActive(true);
    }
  }
  // An expired post counts as none: the empty state shows, the delete button hides, and the
  // element isn't filled.
  const bool current = inClub && data.clubBulletin && data.clubBulletin->Current();
  if (teamBulletin) teamBulletin.SetActive(current);
  if (teamBulletinEmpty) teamBulletinEmpty.SetActive(!current);
  if (deleteButton) deleteButton.SetActive(current && mayEdit);
  if (current && teamBulletinElement) teamBulletinElement->Fill(*data.clubBulletin);
}

// The sorts differ only in sign, -1 for newest and 1 for oldest. Sorting and loading more are
// dropped while navigation is busy, whereas the requests further down wait for it to be free.
void BulletinBoardPanelFiller::SortNewest() {
  if (!NavigationBusy()) Board().ChangeSortMessages(-1).Forget();
}
void BulletinBoardPanelFiller::SortOldest() {
  if (!NavigationBusy()) Board().ChangeSortMessages(1).Forget();
}
void BulletinBoardPanelFiller::LoadMore() {
  if (!NavigationBusy()) Board().LoadMoreMessages().Forget();
}
// The lambda uses nothing of the panel, so it needs no owner and goes straight to the controller.
void BulletinBoardPanelFiller::Edit() {
  NavigationFree().Then(kNoOwner, [] { Board().RequestModifyTeamBulletin(); });
}
void BulletinBoardPanelFiller::Delete() {
  NavigationFree().Then(kNoOwner, [] { Board().RequestDeleteTeamBulletin(); });
}
void BulletinBoardPanelFiller::OpenOwn() {
  NavigationFree().Then(kNoOwner, [] { Board().RequestOpenBulletinDetails(); });
}

// --- Details ---

void BulletinBoardDetailsPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto details = context.As<BulletinBoardDetailsDataContext>();
  if (!details) return;
  // Kept because the button handlers run later, when the context is no longer at hand.
  post_ = details->bulletin;
  if (bulletinFiller) bulletinFiller->Fill(*post_);
  const bool open = post_->ClubData().Open();
  if (teamPrivateYes) teamPrivateYes.SetActive(!open);
  if (teamPrivateNo) teamPrivateNo.SetActive(open);
  if (goToTeamButton) goToTeamButton.SetActive(!IsOwn(*post_));
}

// The popup is passed as owner because the lambda uses its members after the wait.
void BulletinBoardDetailsPopupFiller::OnClick_OpenTeam() {
  NavigationFree().Then(this, [this] { OpenTeam(); });
}

void BulletinBoardDetailsPopupFiller::OpenTeam() {
  if (!post_) return;
  // Checked again at the tap, since the player's club may have changed after Fill decided whether
  // to show the button. For their own club the popup just closes.
  if (IsOwn(*post_)) {
    Quietly(navigation::CloseItsPanel(*this));
    return;
  }
  Shared<TeamController>().OpenSpecificTeamInfo(post_->clubId);
}

// --- The editor ---

std::string BulletinBoardEditorPopupFiller::Input() const {
  // Without a field the text is empty, which the publishing checks refuse.
  return inputField ? inputField->GetText() : std::string();
}

void BulletinBoardEditorPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto editor = context.As<BulletinBoardEditorDataContext>();
  const auto config = SyncConfig();
  if (!editor || !config) return;
  post_ = editor->Bulletin;
  // Held so that Publish can leave the typed words in it for the next Fill with this context.
  context_ = editor;
  if (inputField) inputField->characterLimit = config->CharLimit();
  // No post, or an expired one, means publishing; a post still current means modifying. An expired
  // post's words are still offered as the starting text.
  const bool publishing = !post_ || !post_->Current();
  if (buttonPublish) buttonPublish.SetActive(publishing);
  if (buttonModify) buttonModify.SetActive(!publishing);
  // The exchange empties the saved draft, so it is restored once; a later Fill starts from the
  // post's message again.
  const std::string text =
      editor->typed ? *std::exchange(editor->typed, {}) : (post_ ? post_->message : std::string());
  if (inputField) inputField->SetTextWithoutNotify(text);
  if (titleLabel) {
    kit::SetWords(*titleLabel,
                  publishing ? "BulletinBoard_Create_Title" : "BulletinBoard_Create_Title_Modify");
  }
  Set(publishCost, Format("{0}", config->PublishingCost()));
  Set(infoDurationLabel,
      Localization::Text("BulletinBoard_Create_Message_Duration", config->PublishingDuration()));
}

void BulletinBoardEditorPopupFiller::LengthError() {
  const auto config = SyncConfig();
  // With a minimum of 10 the toast names 10. With 0 there is no length worth naming, so the
  // general error shows.
  if (!config || config->CharMin() < 1) {
    kit::ShowToast("BulletinBoard_PublishError");
    return;
  }
  kit::ShowToast(
      kit::Literal(Localization::Text("BulletinBoard_PublishError_withLength", config->CharMin())));
}

void BulletinBoardEditorPopupFiller::OnClick_Publish() {
  NavigationFree().Then(this, [this] { Publish(); });
}

void BulletinBoardEditorPopupFiller::Publish() {
  const auto config = SyncConfig();
  const auto me = data::CurrentUser();
  if (!config || !me) return;
  // The first check only tests the balance. The words are saved before the second, because that
  // one may take the player away from the editor.
  if (!me->CheckCurrency(config->PublishCurrencyCost())) {
    // The store may be opened from the popup: the editor comes back over the board after it, with
    // the words as they stand.
    if (context_) context_->typed = Input();
    me->CheckCurrency(config->PublishCurrencyCost(), true);
    return;
  }
  const auto text = Input();
  // Empty text is tested on its own so that it is refused even when the minimum is 0. With a
  // minimum of 10, "ciao" counts 4 and is refused.
  if (text.empty() || Length(text) < config->CharMin()) return LengthError();
  // The confirmation popup gets no context and finds the editor through this handle. Each publish
  // overwrites the one before.
  auto& confirm = Singleton<Handle<BulletinBoardEditorPopupFiller>>();
  confirm = Handle<BulletinBoardEditorPopupFiller>(this);
  ServiceLocator::Navigator()->Open("BulletinBoardPublishConfirmPopup");
}

void BulletinBoardEditorPopupFiller::SetTeamBulletin() {
  const auto config = SyncConfig();
  if (!config) return;
  // The text is read and tested again here, since Modify arrives without passing through Publish.
  const auto text = Input();
  const std::string old = post_ ? post_->message : std::string();
  if (text.empty() || text == old || Length(text) < config->CharMin()) return LengthError();
  // The event must come before Send, which takes the board's last write as the one to wait for.
  onBulletinMessageSet.Raise(text);
  Send(!post_ || !post_->Current()).Forget();
}

Promise<> BulletinBoardEditorPopupFiller::SetTeamBulletinWaitingOn(Node button) {
  // The cover lives in the coroutine's frame, so it stays over the button until the write has
  // settled.
  const auto cover = LoadingCover::On(button);
  SetTeamBulletin();
  if (const auto write = Board().LastBulletinWrite()) static_cast<void>(co_await Settled(*write));
}

// Changing a current post skips the price check and the confirmation that publishing goes through.
void BulletinBoardEditorPopupFiller::Modify() { SetTeamBulletinWaitingOn(buttonModify).Forget(); }

Promise<> BulletinBoardEditorPopupFiller::Send(bool publishing) {
  const auto write = Board().LastBulletinWrite();
  if (!write) co_return;
  // The success shows only once the server has written the post.
  const auto written = co_await Settled(*write);
  // A write that settles without a value ends here; one that answers false gets the error toast
  // below.
  if (!written) co_return;
  if (!written.Value()) {
    kit::ShowToast("BulletinBoard_PublishError");
    co_return;
  }
  auto context = MakeRef<BulletinBoardPublishSuccessPopupContext>();
  context->isPublishing = publishing;
  // Over the editor, in place of the confirmation.
  ServiceLocator::Navigator()->Open("BulletinBoardPublishSuccessPopup", context);
}

void BulletinBoardEditorPopupFiller::OnClickClose() {
  NavigationFree().Then(this, [this] { Close(); });
}

void BulletinBoardEditorPopupFiller::Close() {
  const std::string old = post_ ? post_->message : std::string();
  // Without a post the old text is empty, so an untouched blank editor closes at once. Any
  // difference asks for confirmation first.
  if (Input() == old) {
    Quietly(navigation::CloseItsPanel(*this));
    return;
  }
  ServiceLocator::Navigator()->Open("BulletinBoardEditorCloseConfirmPopup");
}

// --- Confirmations ---

void BulletinBoardPublishConfirmPopupFiller::Fill(Ref<navigation::IPanelContext>) {
  const auto config = SyncConfig();
  const auto clubs = data::RemoteConfig()->SyncClubsConfig();
  const auto me = data::CurrentUser();
  if (!config || !me) return;
  const auto own = Shared<ClubsController>().myTeamCached;
  // With no cached team the count is 0 and the ordinary words are used. A maximum of 0 or less
  // means no limit: 50 members of 50 is full, 50 of 0 is not.
  const int members = own ? own->ClubData().MembersCount() : 0;
  const bool full = clubs && clubs->MembersMax() > 0 && members >= clubs->MembersMax();
  Set(message, Localization::Text(full ? "BulletinBoard_PublishConfirmPopup_MessageTeamFull"
                                       : "BulletinBoard_PublishConfirmPopup_Message",
                                  config->PublishingCost()));
  if (buttonConfirmLabel) {
    kit::SetWords(*buttonConfirmLabel, full ? "BulletinBoard_PublishConfirmPopup_ButtonTeamFull"
                                            : "BulletinBoard_PublishConfirmPopup_Button");
  }
}

void BulletinBoardPublishConfirmPopupFiller::Confirm() {
  NavigationFree().Then(this, [this] { ConfirmNow(); });
}

void BulletinBoardPublishConfirmPopupFiller::ConfirmNow() {
  // Does nothing if the editor has gone. The loading cover goes on this popup's own button, though
  // the editor does the waiting.
  if (const auto editor = Singleton<Handle<BulletinBoardEditorPopupFiller>>()) {
    editor->SetTeamBulletinWaitingOn(buttonConfirm ? buttonConfirm->GetNode() : Node()).Forget();
  }
}

void BulletinBoardPublishSuccessPopup::Fill(Ref<navigation::IPanelContext> context) {
  const auto success = context.As<BulletinBoardPublishSuccessPopupContext>();
  if (message) {
    // Without a context of the expected type the popup speaks of publishing, not of modifying.
    kit::SetWords(*message, !success || success->isPublishing
                                ? "BulletinBoard_Publish_Done"
                                : "BulletinBoard_Publish_Modify_Done");
  }
  CloseLater().Forget();
}

Promise<> BulletinBoardPublishSuccessPopup::CloseLater() {
  // The popup may be gone when the delay ends, so a handle is taken first and this is not used
  // afterwards.
  const Handle<BulletinBoardPublishSuccessPopup> self(this);
  co_await Delay(duration);
  if (self && self->GetNode().ActiveInHierarchy()) co_await self->BackTwice();
}

namespace {

/// The popup, then the editor below it; nothing once the popup has gone, as by the back key.
Promise<> GoBackTwice(std::string popup) {
  const auto navigator = ServiceLocator::Navigator();
  while (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
  // Comparing by name after the wait stops a late call from closing whichever panel is now on top.
  if (navigator->CurrentPanel != popup) co_return;
  // The first step back must settle before the second starts, and a failed first step doesn't
  // prevent the second.
  static_cast<void>(co_await Settled(navigator->BackFrom(popup)));
  static_cast<void>(co_await Settled(navigator->BackFrom("BulletinBoardEditorPopup")));
}

}  // namespace

Promise<> BulletinBoardPublishSuccessPopup::BackTwice() {
  return GoBackTwice("BulletinBoardPublishSuccessPopup");
}

// A tap before the delay ends is harmless: the timed close later finds the popup gone and does
// nothing.
void BulletinBoardPublishSuccessPopup::CloseToTeamPanel() {
  if (!NavigationBusy()) BackTwice().Forget();
}

void BulletinBoardDeleteConfirmPopupFiller::Delete() {
  // The first tap reads false and sets the flag; a second reads true and is ignored, so one popup
  // sends one delete.
  if (!std::exchange(deleting_, true)) DeleteAndClose().Forget();
}

Promise<> BulletinBoardDeleteConfirmPopupFiller::DeleteAndClose() {
  // The popup closes before the delete starts. Nothing after this wait touches a member, so the
  // coroutine can outlive the popup.
  static_cast<void>(
      co_await Settled(ServiceLocator::Navigator()->BackFrom("BulletinBoardDeleteConfirmPopup")));
  co_await Board().DeleteTeamBulletin();
}

// Leaving goes back past this popup and the editor, dropping the unsaved words.
void BulletinBoardEditorCloseConfirmPopupFiller::CloseToTeamPanel() {
  if (!NavigationBusy()) GoBackTwice("BulletinBoardEditorCloseConfirmPopup").Forget();
}

}  // namespace tresk::clubs
