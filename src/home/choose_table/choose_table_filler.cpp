#include "home/choose_table/choose_table_filler.h"

#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "home/choose_table/choose_table_controller.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/services/localization.h"
#include "ui/snap/snapped_scroll_rect.h"
#include "ui/toast/toast.h"

namespace tresk::home {
namespace {

constexpr float kScrollSeconds = 0.65f;

TableTapHandler Choose() {
  return {*ServiceLocator::ChooseTableController(), &ChooseTableController::ChooseTable};
}

}  // namespace

void ChooseTableFiller::Switch::Show(bool second) const {
  marks[0].SetActive(!second);
  marks[1].SetActive(second);
}

void ChooseTableFiller::Awake() {
  const auto controller = ServiceLocator::ChooseTableController();
  controller->OnContextUpdated.Subscribe(this, [this](Ref<navigation::IPanelContext> context) {
    Fill(context.As<ChooseTableContext>());
  });
  snappedScroll->onSnapCompleted.Subscribe(
      *controller, [controller](int index, Node) { controller->SelectedTableChanged(index); });
}

void ChooseTableFiller::Fill(Ref<ChooseTableContext> context) {
  if (!context) return;
  noTable.SetActive(context->tables.IsEmpty());
  modeToggle.Show(context->treskone);
  FillTables(*context);
  FillInvite(*context);
  // TODO(competitions): show the division booster and the championship multiplier.

  snappedScroll->Init(ChooseTableController::scrollElementWidthP, elementSpacing,
                      context->tables.Count());
  snappedScroll->DOAutoScrollTo(context->snapToIndex, kScrollSeconds, 0);
  ServiceLocator::Log()->Verbose("SNAP TO INDEX {0}", context->snapToIndex);
}

void ChooseTableFiller::FillTables(const ChooseTableContext& context) {
  // TODO(social): for an invite, keep the tables that FriendsManager::IsValidTableForInvite allows.
  const bool isInvite = static_cast<bool>(context.invitedUser);
  for (const auto& button : loadedTables_.Values()) button->GetNode().SetActive(false);
  int position = 0;
  for (const auto& table : context.tables) {
    auto button = loadedTables_.GetOr(table->material);
    if (button) {
      button->Fill(table, isInvite, Choose());
    } else {
      button = CreateTableButton(table, tablesContainer, isInvite, Choose());
      if (!button) continue;
      loadedTables_.Set(table->material, button);
    }
    button->GetNode().SetActive(true);
    button->GetNode().SetSiblingIndex(position++);
  }
}

void ChooseTableFiller::FillInvite(const ChooseTableContext& context) {
  invite.SetActive(static_cast<bool>(context.invitedUser));
  if (!context.invitedUser) return;
  inviteUser->SetText(Localization::Text("ChooseTable_Inviting",
                                         Text::Literal(context.invitedUser->DisplayName())));
  inviteModeToggle.row.SetActive(context.treskone);
  inviteModeToggle.Show(
      BetterPrefs::GetBool(ChooseTableController::MODE_INVITE_AS_FRIEND_KEY, true));
}

void ChooseTableFiller::ChooseInviteMode(bool asPartner) {
  ServiceLocator::ChooseTableController()->InviteModeChanged(asPartner ? "friend" : "foe");
  inviteModeToggle.Show(asPartner);
}

void SingleChooseTableFiller::Fill(Ref<ITableConfigContext> context) {
  if (!context) {
    LogError("NO CONTEXT");
    return ui::Toast::Show(Localization::Text("Generic_ConnectionError"));
  }
  const auto table = context->Table();
  if (fromBundle &&
      (!buttonInstance || buttonInstance->TableConfig()->material != table->material)) {
    if (buttonInstance) buttonInstance->GetNode().Destroy();
    buttonInstance = CreateTableButton(table, chooseTableContainer, false, Choose());
  }
  if (buttonInstance) buttonInstance->Fill(table, false, Choose());
}

}  // namespace tresk::home
