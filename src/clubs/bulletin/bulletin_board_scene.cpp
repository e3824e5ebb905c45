/*
 * Builds the node trees of the board's panel and popups, and registers them with the app under the
 * names by which they are opened. Each builder adds its component first, since the buttons'
 * callbacks are bound to it, and then, where the component has handles, stores the widgets in them
 * for filling later. Labels whose text depends on the post are therefore created empty. The panel
 * gets its context from BulletinBoardController, whereas the popups are registered without a
 * provider. Text to publish leaves the editor as an event, which is passed to the controller here.
 */
#include "clubs/bulletin/bulletin_board.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/model/grade_widgets.h"
#include "clubs/screens/club_screens.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/controls/input_field.h"
#include "ui/kit/kit.h"

namespace tresk::clubs {
namespace {

// Shared by the panel's own post and the details popup, so a change of layout here shows in both.
// The filler is returned for the caller to keep in its handle; its Fill puts a post into the
// labels made here.
BulletinBoardElementFiller& BuildPostView(Node parent) {
  auto& filler = parent.Add<BulletinBoardElementFiller>();
  const auto row = kit::Row(parent, "Post", {.gap = 12});
  filler.emblemFiller = BuildEmblem(row, "Emblem", 120);
  const auto words = kit::Column(row, "Words", {.gap = 2, .align = anchor::kLeft});
  // The words take the width that the emblem leaves in the row.
  words.Grow();
  filler.teamNameLabel =
      kit::Heading(words, "TeamName", {}, {.align = kit::Align::Left, .oneLine = true});
  const auto details = kit::Row(words, "Details", {.gap = 8, .align = anchor::kLeft});
  kit::Glyph(details, "RankIcon", "trophy", {.size = 28});
  filler.rankLabel = kit::Caption(details, "Rank");
  filler.timerController = kit::Countdown(details, "TimeLeft");
  filler.authorLabel = kit::Caption(words, "Author", {}, {.align = kit::Align::Left});
  filler.dateLabel = kit::Caption(words, "Date", {}, {.align = kit::Align::Left});
  filler.message = kit::Body(parent, "Message", {}, {.align = kit::Align::Left});
  return filler;
}

void BuildBoardPanel(Node panel) {
  auto& filler = navigation::AddFiller<BulletinBoardPanelFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "BulletinBoard_Title"});
  const auto off = kit::EmptyState(kit::Glass(frame, "Maintenance"), "Off",
                                   {.icon = "info",
                                    .title = "BulletinBoard_Maintenance_Title",
                                    .message = "BulletinBoard_Maintenance_Message"});
  // The handle is the parent of the notice, not the notice itself, so that switching it off takes
  // the backing away along with the words. It starts hidden, and the content column beside it is
  // what shows at first.
  filler.maintenanceBulletinBoard = off.node.Parent();
  filler.maintenanceBulletinBoard.SetActive(false);
  const auto content = kit::Column(frame, "Content", {.gap = 12, .align = anchor::kTop}).Grow();
  filler.contentBulletinBoard = content.node;

  const auto own = kit::Card(content, "OwnPost", {.gap = 8});
  filler.ownPost = own.node;
  const auto current = kit::Column(own, "Current", {.gap = 8});
  // Current and Empty are two states of the same card, each under a node of its own, so that one
  // can show without the other. The tools below belong to neither and stay in place when the state
  // changes.
  filler.teamBulletin = current.node;
  filler.teamBulletinElement = BuildPostView(current);
  const auto empty = kit::Column(own, "Empty", {.gap = 8});
  kit::Body(empty, "NoPost", "BulletinBoard_NoPost");
  filler.teamBulletinEmpty = empty.node;
  const auto tools = kit::Row(own, "Tools", {.gap = 12, .even = true});
  auto& tooled = tools.Add<EnabledIfGradeDependentAuthorization>();
  // The tools, the delete button and the caption for the other grades all name the same
  // authorization. They have to change together, or a grade could see both the tools and the words
  // saying that it may not use them, or neither.
  tooled.authorizationNeeded = {GradeDependentAuthorization::EditTeamBulletin};
  filler.authElement01 = tooled;
  kit::Button(tools, "Publish",
              {.label = "BulletinBoard_Write",
               .icon = "edit",
               .small = true,
               .onClick = {filler, &BulletinBoardPanelFiller::Edit}});
  // Delete is kept as a node of its own besides being in the row, so that it can be hidden alone,
  // when there is no post to delete, while Publish stays.
  filler.deleteButton =
      kit::SecondaryButton(tools, "Delete",
                           {.label = "BulletinBoard_Delete",
                            .hue = kit::Hue::Red,
                            .small = true,
                            .onClick = {filler, &BulletinBoardPanelFiller::Delete}})
          .node;
  auto& deletable = filler.deleteButton.Add<EnabledIfGradeDependentAuthorization>();
  deletable.authorizationNeeded = {GradeDependentAuthorization::EditTeamBulletin};
  filler.authElement02 = deletable;
  // The caption is a child of the card and not of the tools row, so hiding the row for a grade
  // does not hide the words meant for that grade. Its component is the opposite of the one on the
  // tools.
  auto& told =
      kit::Caption(own, "OnlyGrades", "BulletinBoard_OnlyGrades", {.tone = kit::Tone::Muted})
          .Add<DisabledIfGradeDependentAuthorization>();
  told.authorizationNeeded = {GradeDependentAuthorization::EditTeamBulletin};
  filler.noAuthElement01 = told;

  const auto sort = kit::Row(content, "Sort", {.gap = 12, .even = true});
  kit::SecondaryButton(sort, "Newest",
                       {.label = "BulletinBoard_SortNewest",
                        .small = true,
                        .onClick = {filler, &BulletinBoardPanelFiller::SortNewest}});
  kit::SecondaryButton(sort, "Oldest",
                       {.label = "BulletinBoard_SortOldest",
                        .small = true,
                        .onClick = {filler, &BulletinBoardPanelFiller::SortOldest}});
  const auto nothing = kit::EmptyState(kit::Glass(content, "Nothing"), "NoData",
                                       {.icon = "mail",
                                        .title = "BulletinBoard_NoData_Title",
                                        .message = "BulletinBoard_NoData_Message"});
  // The component sits on the column that holds both the list and the empty state, so that
  // switching either of them leaves the component's own node alone.
  auto& scroller = content.node.Add<BulletinBoardScroller>();
  filler.scroller = scroller;
  scroller.noData = nothing.node.Parent();
  const auto list = kit::ScrollList(content, "Posts", {.gap = 8});
  list.Grow();
  scroller.scroller = list;
  // The button is a child of the list and scrolls with the posts. It is the extra cell that
  // GetNumberOfCells counts: ten posts with the button make eleven cells.
  scroller.moreMessages =
      kit::SecondaryButton(list, "More",
                           {.label = "BulletinBoard_LoadMore",
                            .small = true,
                            .onClick = {filler, &BulletinBoardPanelFiller::LoadMore}})
          .node;
  // Hidden until a fill says that more posts follow, so that it does not show over a list still
  // empty.
  scroller.moreMessages.SetActive(false);
}

void BuildDetailsPopup(Node popup) {
  auto& filler = navigation::AddFiller<BulletinBoardDetailsPopupFiller>(popup);
  const auto card =
      kit::PopupCard(popup, {.title = "BulletinBoard_Details_Title", .closable = true});
  filler.bulletinFiller = BuildPostView(card);
  // Both captions are built, one for a private club and one for an open one; the filler holds each
  // so that only the fitting one need show.
  filler.teamPrivateYes =
      kit::Caption(card, "Private", "BulletinBoard_TeamPrivate", {.tone = kit::Tone::Muted}).node;
  filler.teamPrivateNo =
      kit::Caption(card, "Open", "BulletinBoard_TeamOpen", {.tone = kit::Tone::Muted}).node;
  filler.goToTeamButton =
      kit::Button(card, "GoToTeam",
                  {.label = "BulletinBoard_GoToTeam",
                   .onClick = {filler, &BulletinBoardDetailsPopupFiller::OnClick_OpenTeam}})
          .node;
}

void BuildEditorPopup(Node popup) {
  auto& filler = navigation::AddFiller<BulletinBoardEditorPopupFiller>(popup);
  // The editor only announces the checked text, and this is the one place where that text reaches
  // the controller. The subscription is made once for each popup built; a second one would write
  // the same post twice.
  filler.onBulletinMessageSet.Subscribe(&filler, [](const std::string& message) {
    Shared<BulletinBoardController>().SetTeamBulletin(message);
  });
  // Unlike the other popups with a closing control, which are simply closable, this one sends the
  // tap to the filler, so that its own code runs before typed text is given up.
  const auto card =
      kit::PopupCard(popup, {.title = "BulletinBoard_Create_Title",
                             .onClose = {filler, &BulletinBoardEditorPopupFiller::OnClickClose}});
  // Kept because the title set above is the one for a new post, while the same popup also serves
  // to change an existing one.
  filler.titleLabel = card.title;
  // This 140 equals the default of bulletinBoard_message_char_limit but is a separate constant:
  // changing one does not change the other.
  filler.inputField = kit::TextField(
      card, "Message", {.placeholder = "BulletinBoard_Placeholder", .limit = 140, .lines = 4});
  filler.infoDurationLabel = kit::Caption(card, "Duration", {}, {.tone = kit::Tone::Muted});
  const auto buttons = kit::Row(card, "Buttons", {.gap = 12, .even = true});
  const auto publish =
      kit::Button(buttons, "Publish",
                  {.label = "BulletinBoard_Publish",
                   .hue = kit::Hue::Gold,
                   .onClick = {filler, &BulletinBoardEditorPopupFiller::OnClick_Publish}});
  // Publish and Modify share the row, and the filler holds both nodes so that it can offer the one
  // that fits. Only Publish carries an amount, since its price is shown on the button.
  filler.buttonPublish = publish.node;
  filler.publishCost = kit::Amount(publish, "Cost", "token");
  const auto modify = kit::Button(buttons, "Modify",
                                  {.label = "BulletinBoard_Modify",
                                   .onClick = {filler, &BulletinBoardEditorPopupFiller::Modify}});
  // Modify writes from this popup, so the wait for the server shows on its button. Publish has no
  // such mark here; the wait of a new post is on the Confirm button of the confirmation popup.
  kit::WaitsOn(modify);
  filler.buttonModify = modify.node;
}

void BuildPublishConfirmPopup(Node popup) {
  auto& filler = navigation::AddFiller<BulletinBoardPublishConfirmPopupFiller>(popup);
  const auto card =
      kit::PopupCard(popup, {.title = "BulletinBoard_PublishConfirmPopup_Title", .closable = true});
  // Built without words, which come with Fill, as do any changes to the button and its label kept
  // below.
  filler.message = kit::Body(card, "Message");
  const auto confirm =
      kit::Button(card, "Confirm",
                  {.label = "BulletinBoard_PublishConfirmPopup_Button",
                   .hue = kit::Hue::Gold,
                   .onClick = {filler, &BulletinBoardPublishConfirmPopupFiller::Confirm}});
  kit::WaitsOn(confirm);
  filler.buttonConfirm = confirm;
  filler.buttonConfirmLabel = confirm.label;
}

void BuildPublishSuccessPopup(Node popup) {
  auto& filler = navigation::AddFiller<BulletinBoardPublishSuccessPopup>(popup);
  // The card has no closing control of its own: Ok leads through CloseToTeamPanel, so that leaving
  // goes back past the editor and not just to it.
  const auto card = kit::PopupCard(popup, {.title = "BulletinBoard_Publish_Title"});
  kit::Glyph(card, "Icon", "check", {.size = 96});
  // The words set here are those for publishing. The label is kept because the context's
  // isPublishing can also tell of a change to an existing post.
  filler.message = kit::Body(card, "Message", "BulletinBoard_Publish_Done");
  kit::Button(card, "Ok",
              {.label = "BulletinBoard_Ok",
               .onClick = {filler, &BulletinBoardPublishSuccessPopup::CloseToTeamPanel}});
}

void BuildCloseConfirmPopup(Node popup) {
  // Added as a plain component rather than through AddFiller, because it has no Fill and takes no
  // context.
  auto& filler = popup.Add<BulletinBoardEditorCloseConfirmPopupFiller>();
  // Closing the card gives up only the confirmation and returns to the editor; Discard is what
  // closes both.
  const auto card =
      kit::PopupCard(popup, {.title = "BulletinBoard_CloseConfirm_Title", .closable = true});
  kit::Body(card, "Message", "BulletinBoard_CloseConfirm_Message");
  kit::Button(card, "Discard",
              {.label = "BulletinBoard_CloseConfirm_Button",
               .hue = kit::Hue::Red,
               .onClick = {filler, &BulletinBoardEditorCloseConfirmPopupFiller::CloseToTeamPanel}});
}

void BuildDeleteConfirmPopup(Node popup) {
  auto& filler = popup.Add<BulletinBoardDeleteConfirmPopupFiller>();
  const auto card =
      kit::PopupCard(popup, {.title = "BulletinBoard_DeleteConfirm_Title", .closable = true});
  kit::Body(card, "Message", "BulletinBoard_DeleteConfirm_Message");
  // Not marked with WaitsOn, unlike the buttons that write a post: repeated taps are held off by
  // the component's deleting_ flag, which OnEnable clears so that the popup can delete again when
  // it is next shown.
  kit::Button(card, "Delete",
              {.label = "BulletinBoard_Delete",
               .hue = kit::Hue::Red,
               .onClick = {filler, &BulletinBoardDeleteConfirmPopupFiller::Delete}});
}

}  // namespace

void BuildBulletinBoardButton(Node parent) {
  // Opens the panel by the same constant under which InstallBulletinBoard registers it, so the two
  // cannot drift apart.
  kit::IconButton(parent, "BulletinBoard",
                  {.icon = "mail", .size = 72, .onClick = navigation::Opens(kBulletinBoardPanel)});
}

void InstallBulletinBoard(AppBuilder& app) {
  app.AddAsset<BulletinBoardController>();
  app.AddAsset<BulletinBoardFTUECondition>();
  // With the controller as provider, opening the panel asks it for the board, which ends in
  // DoGetContext when a new context is needed.
  navigation::AddScreen(
      app, kBulletinBoardPanel, BuildBoardPanel,
      {.provider = navigation::ProviderOf<BulletinBoardController>(), .groups = {"team"}});
  // The popup names are plain strings repeated where the controller opens them: renaming one here
  // alone would leave RequestOpenBulletinDetails, for example, asking for a popup that is not
  // registered.
  navigation::AddPopup(app, "BulletinBoardDetailsPopup", BuildDetailsPopup);
  // Its confirmations open over it, and going back from them finds it again; so does going back
  // from the store opened from its shortfall of tokens, with its post as typed.
  navigation::AddStackable(app, "BulletinBoardEditorPopup", BuildEditorPopup,
                           {.cacheContext = true, .trackHistory = true});
  navigation::AddPopup(app, "BulletinBoardPublishConfirmPopup", BuildPublishConfirmPopup);
  navigation::AddPopup(app, "BulletinBoardPublishSuccessPopup", BuildPublishSuccessPopup);
  navigation::AddPopup(app, "BulletinBoardEditorCloseConfirmPopup", BuildCloseConfirmPopup);
  // Opened by RequestDeleteTeamBulletin without a context; the delete itself takes the post from
  // the controller's cached board.
  navigation::AddPopup(app, "BulletinBoardDeleteConfirmPopup", BuildDeleteConfirmPopup);
}

}  // namespace tresk::clubs
