#include "home/choose_table/choose_table_filler.h"

#include <algorithm>

#include "competitions/divisions/division_boosters.h"
#include "data/tables/club_division_hooks.h"
#include "home/choose_table/championship_multiplier.h"

#include "monetization/videos/video_multiplier.h"

#include "data/config/records/social_configs.h"
#include "data/config/tresk_config.h"
#include "data/services/inventory.h"
#include "data/user/user_sources.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "home/choose_table/choose_table_controller.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/engine/tween/tweens.h"
#include "social/friends/friends_manager.h"
#include "ui/animation/animator_extensions.h"
#include "ui/kit/kit.h"
#include "ui/kit/labels.h"
#include "ui/snap/snapped_scroll_rect.h"
#include "ui/time/timer_controller.h"
#include "ui/toast/toast.h"

namespace tresk::home {
namespace {

constexpr float kScrollSeconds = 0.65f;
/// The buttons made in each frame after the list is drawn, of those out of sight: what one costs
/// is about a tenth of a frame.
constexpr int kButtonsMadeAFrame = 1;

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
  controller->OnContextUpdated.Subscribe(this, &ChooseTableFiller::UpdateContext);
  controller->OnTableOnItsWay.Subscribe(this, &ChooseTableFiller::HoldWhileTheTableComes);
  // A booster bought or run out while the chooser shows.
  if (const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>()) {
    inventory->InventoryUpdated.Subscribe(this, [this] {
      if (GetNode().ActiveInHierarchy()) FillDivisionBooster();
    });
  }
  snappedScroll->onSnapCompleted.Subscribe(this, [this, controller](int index, Node) {
    centred_ = index;
    ShowArrows();
    controller->SelectedTableChanged(index);
  });
}

// Left while the table was on its way, the chooser shows it still coming, or come, once it is back.
void ChooseTableFiller::OnEnable() { HoldWhileTheTableComes(); }

void ChooseTableFiller::HoldWhileTheTableComes() {
  const bool holds = ServiceLocator::ChooseTableController()->TableOnItsWay();
  if (tableOnItsWay) tableOnItsWay.SetActive(holds);
  if (holds && !holding_.IsRunning() && GetNode().ActiveInHierarchy()) {
    holding_ = StartRoutine(HoldUntilTheTableHasCome());
  }
}

// Only while a table is on its way: the join tells its end to nobody, and it is over within a few
// seconds, as the table opens or the join fails.
Routine ChooseTableFiller::HoldUntilTheTableHasCome() {
  while (ServiceLocator::ChooseTableController()->TableOnItsWay()) co_await NextFrame();
  if (tableOnItsWay) tableOnItsWay.SetActive(false);
}

void ChooseTableFiller::Fill(Ref<ChooseTableContext> context) {
  if (!context) return;
  refill_.Stop();
  unshown_ = nullptr;
  if (championshipFiller) championshipFiller->Fill(context);
  Draw(*context);
}

void ChooseTableFiller::UpdateContext(Ref<navigation::IPanelContext> ctx) {
  const auto context = ctx.As<ChooseTableContext>();
  if (!context) return;
  modeToggle.Show(context->treskone);
  if (championshipFiller) championshipFiller->SetMultiplierContainerActive(context);
  refill_.Stop();
  // A list that comes while the chooser is left, as when an invite ends meanwhile, is drawn once
  // the chooser is entered again.
  if (!GetNode().ActiveInHierarchy()) {
    unshown_ = context;
    return;
  }
  unshown_ = nullptr;
  refill_ = StartRoutine(Refill(context));
}

Routine ChooseTableFiller::Refill(Ref<ChooseTableContext> context) {
  animator->SetBool("ScrollVisible", false);
  co_await ui::AnimatorExtensions::WaitAnimation(animator, "ScrollHidden");
  Draw(*context, true);
}

void ChooseTableFiller::ShowVideoMultipliers(bool offered, bool invited) {
  videoOffered_ = offered;
  invited_ = invited;
  for (const auto& button : shown_) {
    if (button) ShowVideoMultiplier(*button);
  }
}

void ChooseTableFiller::ShowVideoMultiplier(const ChooseTableButton& button) const {
  const auto& table = button.TableConfig();
  // A championship's multiplied table makes no offer of its own.
  const bool show = videoOffered_ && table && table->HasVideoMultiplier() &&
                    !data::ChampionshipMultiplierEnabled(table->id, invited_);
  ShowVideoMultiplierBadge(button, show);
}

Routine ChooseTableFiller::MakeWaitingButtons() {
  while (buttons_.AnyWaiting()) {
    co_await NextFrame();
    for (const auto& made : buttons_.MakeWaiting(kButtonsMadeAFrame)) {
      shown_[made.place] = made.button;
      ShowVideoMultiplier(*made.button);
    }
  }
}

void ChooseTableFiller::Draw(const ChooseTableContext& context, bool keepPlace) {
  FillDivisionBooster();
  // The refreshed list was asked for before the player may have moved along it: the place is
  // theirs, and the table proposed at the opening (the league's, the one unlocked last) is not
  // proposed again.
  Ref<data::TableConfig> kept;
  if (keepPlace && centred_ >= 0 && centred_ < shown_.Count() && shown_[centred_]) {
    kept = shown_[centred_]->TableConfig();
  }
  auto tables = context.tables;
  const auto friends = ServiceLocator::FriendsManager();
  if (context.invitedUser && friends) {
    tables = tables.Where([&](const Ref<data::TableConfig>& each) {
      return friends->IsValidTableForInvite(context.invitedUser, each);
    });
  }
  // Only the buttons in sight as the row slides to its table are made in this frame.
  const int from = snappedScroll->SelectedElement();
  int to = kept ? KeptPlace(tables, *kept) : -1;
  if (to < 0) to = context.snapToIndex;
  shown_ = buttons_.Show(tables, tablesContainer, static_cast<bool>(context.invitedUser),
                         {this, &ChooseTableFiller::OnTableTapped},
                         TableButtons::Sight{std::max(from, 0), std::max(to, 0)});
  makeWaiting_.Stop();
  if (buttons_.AnyWaiting()) makeWaiting_ = StartRoutine(MakeWaitingButtons());
  ShowVideoMultipliers(context.videoMultiplier, context.invitedUser != nullptr);
  noTable.SetActive(shown_.IsEmpty());
  // The chip comes and goes as the tables pass the middle; its room stays while the list of either
  // mode holds a table that takes tickets, so that nothing moves under the finger, nor at a change
  // of mode.
  ticketsLine.SetActive(context.ticketsRoom);
  comingSoon.SetActive(showComingSoon && context.comingSoon && !shown_.IsEmpty());
  modeToggle.Show(context.treskone);
  FillInvite(context);

  centred_ = kept ? KeptPlace(buttons_.Shown(), *kept) : -1;
  if (centred_ < 0) centred_ = context.snapToIndex;
  InitializeScroll();
  animator->SetBool("ScrollVisible", true);
  ServiceLocator::Log()->Verbose("SNAP TO INDEX {0}", context.snapToIndex);
}

int ChooseTableFiller::KeptPlace(const List<Ref<data::TableConfig>>& shown,
                                 const data::TableConfig& kept) {
  // The same table, or in the other mode the one of the same room.
  const int table = shown.FindIndex([&](const auto& each) { return each->id == kept.id; });
  if (table >= 0) return table;
  return shown.FindIndex([&](const auto& each) { return each->material == kept.material; });
}

void ChooseTableFiller::InitializeScroll() {
  CentreRow();
  Centre(centred_, kScrollSeconds);
}

void ChooseTableFiller::CentreRow() {
  snappedScroll->Init(ChooseTableController::scrollElementWidthP, elementSpacing, ElementCount());
}

void ChooseTableFiller::ShowPrevious() {
  if (centred_ > 0) Centre(centred_ - 1, kScrollSeconds);
}

void ChooseTableFiller::ShowNext() {
  if (centred_ < ElementCount() - 1) Centre(centred_ + 1, kScrollSeconds);
}

void ChooseTableFiller::Centre(int index, float seconds) {
  centred_ = index;
  ShowArrows();
  snappedScroll->DOAutoScrollTo(index, seconds);
}

void ChooseTableFiller::ShowArrows() const {
  previous->SetBool("Visible", centred_ > 0);
  next->SetBool("Visible", centred_ < ElementCount() - 1);
}

int ChooseTableFiller::ElementCount() const {
  return shown_.Count() + (comingSoon.ActiveSelf() ? 1 : 0);
}

bool ChooseTableFiller::HasDivisionBooster() const {
  return divisionBoosterContainer && divisionBoosterTimer && divisionBoosterGroup &&
         doppiettaIcon && triplettaIcon && boosterBalloonText;
}

void ChooseTableFiller::FillDivisionBooster() {
  if (!HasDivisionBooster()) return;
  tween::Kill(divisionBoosterGroup->GetNode());
  divisionBoosterGroup->alpha = 1;
  const auto boosters = competitions::DivisionBoosters::OfCurrentUser();
  if (boosters.doubles > 0) {
    const DateTime end =
        boosters.triples > 0 ? boosters.tripleExpiration : boosters.doubleExpiration;
    divisionBoosterTimer->Initialize(end.ToUniversalTime(), {}, true);
    divisionBoosterTimer->StartTimer();
  }
  doppiettaIcon.SetActive(boosters.doubles > 0 && boosters.triples < 1);
  triplettaIcon.SetActive(boosters.triples > 0);
  divisionBoosterContainer.SetActive(boosters.doubles > 0 || boosters.triples > 0);
  boosterBalloonText->SetText(
      boosters.triples < 1
          ? Localization::TextOr("ChooseTable_BoosterLabel",
                                 "Il booster divisione è attivo.\nPer la sua durata, il contributo "
                                 "al punteggio di squadra è raddoppiato")
          : Localization::TextOr("ChooseTable_TripleBoosterLabel",
                                 "Il booster divisione è attivo.\nPer la sua durata, il contributo "
                                 "al punteggio di squadra è triplicato"));
}

void ChooseTableFiller::FadeOutDivisionBooster() {
  if (!divisionBoosterContainer || !divisionBoosterGroup || !divisionBoosterTimer ||
      !doppiettaIcon || !triplettaIcon) {
    return;
  }
  const auto boosters = competitions::DivisionBoosters::OfCurrentUser();
  if (boosters.doubles < 1) {
    tween::Fade(*divisionBoosterGroup, 0, divisionBoosterFadeOutDuration).OnComplete(this, [this] {
      divisionBoosterContainer.SetActive(false);
    });
  } else {
    doppiettaIcon.SetActive(true);
    triplettaIcon.SetActive(false);
    divisionBoosterTimer->Initialize(boosters.doubleExpiration.ToUniversalTime(), {}, true);
    divisionBoosterTimer->StartTimer();
  }
  if (boosterBalloonText) {
    boosterBalloonText->SetText(Localization::TextOr(
        "ChooseTable_BoosterLabel",
        "Il booster divisione è attivo.\nPer la sua durata, il contributo al punteggio di squadra "
        "è raddoppiato"));
  }
}

void ChooseTableFiller::ToggleBoosterBalloon() {
  if (boosterBalloon) boosterBalloon.SetActive(!boosterBalloon.ActiveSelf());
}

void ChooseTableFiller::FillInvite(const ChooseTableContext& context) {
  const auto& guest = context.invitedUser;
  const auto blocks = data::RemoteConfig()->SyncFriendsConfig()->deactivatedBlocks;
  const bool modeIsFixed = guest && (blocks.MatchTresk() || blocks.MatchTreskone());
  modeToggle.row.SetActive(!modeIsFixed);
  modeToggleSwitchButtonMaintenance.SetActive(modeIsFixed);

  invite.SetActive(static_cast<bool>(guest));
  if (inviteFriendButton) {
    const bool modeOff = context.treskone ? blocks.MatchTreskone() : blocks.MatchTresk();
    inviteFriendButton.SetActive(!guest && !blocks.General());
    if (const auto button = inviteFriendButton.Get<tresk::Button>())
      button->SetInteractable(!modeOff);
  }
  if (!guest) return;
  inviteUser->SetText(Localization::Text(
      "ChooseTable_Inviting", Text::Literal(data::TreskUser::FormatUserName(guest->name))));
  inviteModeToggle.row.SetActive(context.treskone && !blocks.TreskoneChoice());
  const auto& log = ServiceLocator::Log();
  const char* key = ChooseTableController::MODE_INVITE_AS_FRIEND_KEY;
  log->Verbose("Invite toggle pref has Key? {0}", BetterPrefs::HasKey(key));
  const bool asFriend = BetterPrefs::GetBool(key, true);
  log->Verbose("Setting invite toggle to {0}", asFriend ? "friend" : "foe");
  inviteModeToggle.Show(asFriend);
}

/// A table of which only an edge shows is brought to the middle, rather than paid for unseen.
void ChooseTableFiller::OnTableTapped(Ref<data::TableConfig> table) {
  const int index = buttons_.Shown().FindIndex([&](const auto& each) { return each == table; });
  if (index == centred_) return ServiceLocator::ChooseTableController()->ChooseTable(table);
  Centre(index, kScrollSeconds / 2);
}

void ChooseTableFiller::OnFocus(bool entering) {
  if (!entering) return;
  buttons_.EnableAllAnimators(true);
  if (const auto unshown = std::exchange(unshown_, nullptr)) Draw(*unshown, true);
  if (buttons_.AnyWaiting() && !makeWaiting_.IsRunning()) {
    makeWaiting_ = StartRoutine(MakeWaitingButtons());
  }
  // A chooser opened again on the same list draws no new list, but a booster may have come.
  FillDivisionBooster();
  // A refill under way shows the row once it has drawn the new tables.
  if (!refill_.IsRunning()) animator->SetBool("ScrollVisible", true);
}

void ChooseTableFiller::OnUnfocus(bool exiting) {
  if (!exiting) return;
  buttons_.EnableAllAnimators(false);
  animator->SetBool("ScrollVisible", false);
}

void ChooseTableFiller::ChooseInviteMode(bool asPartner) {
  ServiceLocator::ChooseTableController()->InviteModeChanged(asPartner ? "friend" : "foe");
  inviteModeToggle.Show(asPartner);
}

void SingleChooseTableFiller::Fill(Ref<ITableConfigContext> context) {
  if (!context) {
    LogError("NO CONTEXT");
    return kit::ShowToast("Generic_ConnectionError");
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
