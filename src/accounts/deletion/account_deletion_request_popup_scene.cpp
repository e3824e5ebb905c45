/*
 * Builds the node tree of the account-deletion popup: one card, one container and five sibling
 * sections inside it. Each builder stores the handles of its section in the shared view and binds
 * its buttons to the view's methods, so the tree holds no logic of its own. Every section starts
 * inactive and nothing here shows one; the first section to appear is chosen after building,
 * through the stored handles.
 */
#include "accounts/deletion/account_deletion_popup_prefab.h"
#include "navigation/screens.h"
#include "ui/kit/kit.h"

namespace tresk::accounts {
namespace {

using View = AccountDeletionPopupPrefab;

// The inactive start is what lets five sections share one container: a section made without it
// would stand beside whichever one is shown.
Node Section(Node card, const std::string& name) {
  const Node section = kit::Column(card, name);
  section.SetActive(false);
  return section;
}

// Both texts are created without a text key, unlike the fixed messages of the next two sections,
// and the view keeps their handles so that the wording can be set afterwards.
void BuildFirstConfirmation(View& view, Node card) {
  view.firstConfirmation = Section(card, "FirstConfirmation");
  kit::Icon(view.firstConfirmation, "Icon", {.sprite = "⚠️", .size = 110});
  view.firstConfirmationText = kit::Body(view.firstConfirmation, "Description");
  view.firstConfirmationSubText = kit::Caption(view.firstConfirmation, "SubDescription");
  kit::Button(view.firstConfirmation, "Confirm",
              {.label = "AccountDeletion_Continue",
               .hue = kit::Hue::Red,
               .onClick = {view, &View::AcceptFirstConfirmation}});
  view.guestExplanationButton = kit::LinkButton(view.firstConfirmation, "GuestExplanation",
                                                {.label = "AccountDeletion_GuestQuestion",
                                                 .onClick = {view, &View::GuestExplanationPopup}})
                                    .node;
}

void BuildGuestExplanation(View& view, Node card) {
  view.guestExplanation = Section(card, "GuestExplanation");
  kit::Body(view.guestExplanation, "Message", "AccountDeletion_GuestExplanation");
  kit::Button(view.guestExplanation, "Understood",
              {.label = "AccountDeletion_Understood",
               .onClick = {view, &View::CloseGuestExplanationMessage}});
}

// The one button leads to the club and none leads on to the questionnaire, so from this section
// the player can only go there or close the card.
void BuildClubOwnerWarning(View& view, Node card) {
  view.clubOwnerWarning = Section(card, "ClubOwner");
  kit::Icon(view.clubOwnerWarning, "Icon", {.sprite = "👑", .size = 110});
  kit::Body(view.clubOwnerWarning, "Message", "AccountDeletion_ClubOwnerWarning");
  kit::Button(view.clubOwnerWarning, "GoToClub",
              {.label = "AccountDeletion_GoToClub", .onClick = {view, &View::GoToClub}});
}

void BuildQuestionnaire(View& view, Node card) {
  view.questionnaire = Section(card, "Questionnaire");
  kit::Body(view.questionnaire, "Question", "AccountDeletion_Question");
  // Each name is used twice: as the checkbox's node name and as the end of its label key, so
  // "Migration" gives "AccountDeletion_ReasonMigration". The names also match the names of
  // DeletionReason, in the same order. Renaming a row therefore changes the label key that is
  // looked up.
  const std::pair<const char*, void (View::*)(bool)> reasons[] = {
      {"NoReason", &View::NoReasonToggleChange},
      {"Migration", &View::MigrationToggleChange},
      {"StopPlaying", &View::StopPlayingToggleChange},
      {"NotSatisfied", &View::NotSatisfiedToggleChange},
      {"NoPersonalData", &View::NoPersonalDataToggleChange},
      {"Other", &View::OtherToggleChange},
  };
  for (const auto& [name, onChange] : reasons) {
    // The toggles are added in table order, so index 0 is NoReason and index 5 is Other. Code that
    // goes by index depends on that order.
    view.reasonToggles.Add(kit::Checkbox(view.questionnaire, name,
                                         {.label = std::string("AccountDeletion_Reason") + name,
                                          .onChange = {view, onChange}})
                               .node);
  }
  // Nothing here ties the field to the Other checkbox; the view keeps its node and gets each
  // change through OtherTextChange.
  view.otherTextField = kit::TextField(view.questionnaire, "OtherText",
                                       {.placeholder = "AccountDeletion_OtherPlaceholder",
                                        .limit = 280,
                                        .onChange = {view, &View::OtherTextChange}})
                            .node;
  const auto links = kit::Row(view.questionnaire, "Links");
  kit::LinkButton(
      links, "MigrationFaq",
      {.label = "AccountDeletion_MigrationFaq", .onClick = {view, &View::GoToFaqMigration}});
  kit::LinkButton(
      links, "PrivacyPolicy",
      {.label = "AccountDeletion_PrivacyPolicy", .onClick = {view, &View::GoToPrivacyPolicy}});
  view.answerQuestionnaireButton = kit::Button(
      view.questionnaire, "Answer",
      {.label = "AccountDeletion_Continue", .onClick = {view, &View::AnswerQuestionnaire}});
}

void BuildSecondConfirmation(View& view, Node card) {
  view.secondConfirmation = Section(card, "SecondConfirmation");
  kit::Icon(view.secondConfirmation, "Icon", {.sprite = "🗑️", .size = 110});
  view.secondConfirmationText = kit::Body(view.secondConfirmation, "Description");
  view.secondConfirmationSubText = kit::Caption(view.secondConfirmation, "SubDescription");
  view.startDeletionButton = kit::Button(view.secondConfirmation, "Delete",
                                         {.label = "AccountDeletion_Delete",
                                          .hue = kit::Hue::Red,
                                          .onClick = {view, &View::AcceptSecondConfirmation}});
}

}  // namespace

// The view and the filler are added before the card because the callbacks bind to them: closing
// the card goes to the filler, while the buttons inside the sections go to the view.
void BuildAccountDeletionRequestPopup(Node popup) {
  auto& view = popup.Add<View>();
  auto& filler = navigation::AddFiller<AccountDeletionRequestPopupFiller>(popup);
  filler.popup = view;
  const auto card =
      kit::PopupCard(popup, {.title = "AccountDeletion_Title",
                             .onClose = {filler, &AccountDeletionRequestPopupFiller::OnClose}});
  // One node above all the sections lets the whole content be hidden at once, without changing
  // which section is active.
  view.container = kit::Column(card, "Container");
  BuildFirstConfirmation(view, view.container);
  BuildGuestExplanation(view, view.container);
  BuildClubOwnerWarning(view, view.container);
  BuildQuestionnaire(view, view.container);
  BuildSecondConfirmation(view, view.container);
}

}  // namespace tresk::accounts
