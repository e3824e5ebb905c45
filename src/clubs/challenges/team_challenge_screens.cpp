/*
 * Fills the challenge creation screen and the waiting room, and shows the banner that announces a
 * challenge. The creation filler draws a TeamChallengeContext and passes the player's choices to
 * the shared TeamChallengeController. The waiting room follows one tracked challenge: the
 * controller's updates redraw its seats while a countdown runs, and the end of the countdown
 * closes the popup. The banner is one object kept across scenes; it does not open while a panel of
 * the "no_invites" group is active, but remembers that it should.
 */
#include "clubs/challenges/team_challenge_controller.h"
#include "clubs/model/club_player.h"
#include "clubs/model/team_config.h"
#include "clubs/screens/club_screens.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "match/join/join_room_controller.h"
#include "match/table/tables_manager.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/base/static.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/controls/toggle.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/kit/kit.h"
#include "ui/time/timer_controller.h"

namespace tresk::clubs {
namespace {

// Must stay the same string as the waiting room's group in InstallChallenges, or the banner would
// open over that room.
constexpr char kNoInvites[] = "no_invites";

TeamChallengeController& Controller() { return Shared<TeamChallengeController>(); }

// Gives the full range of the waiting room's slider. A missing config, or a value of 0 or less,
// gives 60, so the range is never empty.
int ExpirationSeconds() {
  const auto config = data::RemoteConfig()->SyncTreskClubsConfig();
  return config && config->challengeExpiration > 0 ? config->challengeExpiration : 60;
}

}  // namespace

// --- The creation screen ---

void TeamChallengeFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto challenge = context.As<TeamChallengeContext>();
  if (!challenge) return;
  // While this is set, Variant drops what the checkboxes report, so that showing the context's
  // variants is not sent back as a choice of the player.
  filling_ = true;
  ShowChoices(*challenge);
  if (asso) asso->SetIsOnWithoutNotify(challenge->asso);
  if (rebello) rebello->SetIsOnWithoutNotify(challenge->rebello);
  if (napola) napola->SetIsOnWithoutNotify(challenge->napola);
  filling_ = false;
  FillTables(challenge);
}

void TeamChallengeFiller::FillTables(const Ref<TeamChallengeContext>& context) {
  if (!tables) return;
  Node list = tables;
  // A second Fill would otherwise list the tables twice.
  list.DestroyChildren();
  const BuildScope scope;
  const auto manager = ServiceLocator::TablesManager();
  for (const auto& table : context->tables) {
    // Without a tables manager no table counts as locked.
    const bool locked = manager && manager->IsLocked(table);
    const auto row = kit::ListRow(list, "Table_" + table->id, {.height = 112});
    const auto words = kit::Column(row, "Words", {.gap = 2, .align = anchor::kLeft});
    words.Grow();
    kit::Heading(words, "Name", kit::Literal(match::TableName(*table)),
                 {.align = kit::Align::Left, .oneLine = true});
    const auto costs = kit::Row(words, "Costs", {.gap = 12, .align = anchor::kLeft});
    if (table->bet.value > 0)
      kit::Amount(costs, "Bet", "coin", kit::Literal(Format("{0:n0}", table->bet.value)));
    if (table->fee.value > 0)
      kit::Amount(costs, "Fee", "token", kit::Literal(Format("{0:n0}", table->fee.value)));
    // A locked table stays in the list, with the lock in place of the button that would choose it.
    if (locked) {
      kit::Glyph(row, "Locked", "lock", {.size = 56});
      continue;
    }
    // The click holds its own copy of table, since the loop's reference is gone by the time of the
    // tap.
    kit::Button(
        row, "Choose",
        {.label = "Teams_Challenge_Create", .small = true, .onClick = Action<>(kNoOwner, [table] {
                                                             if (!NavigationBusy())
                                                               Controller().ChooseTable(table);
                                                           })});
  }
}

// Lights the mark at the chosen index and puts out the others, so the indices must follow the
// button order in BuildTeamChallengePanel. With matchType "11points" and treskone false, the
// second match type mark and the first players mark are lit.
void TeamChallengeFiller::ShowChoices(const TeamChallengeContext& challenge) {
  const auto mark = [](const List<Node>& marks, int chosen) {
    for (int index = 0; index < marks.Count(); ++index) marks[index].SetActive(index == chosen);
  };
  mark(matchTypeMarks, challenge.matchType == "11points" ? 1 : 0);
  mark(playersMarks, challenge.treskone ? 1 : 0);
}

void TeamChallengeFiller::Mode(const std::string& mode) {
  if (NavigationBusy()) return;
  auto& controller = Controller();
  // Read before GameModeChanged, which may change currentContext: the comparison at the end needs
  // the old value.
  const bool treskone = controller.currentContext && controller.currentContext->treskone;
  controller.GameModeChanged(mode);
  if (!controller.currentContext) return;
  ShowChoices(*controller.currentContext);
  // The tables of the other number of players come with the new context: none of the old ones may
  // be chosen meanwhile.
  if (tables && controller.currentContext->treskone != treskone) Node(tables).DestroyChildren();
}

void TeamChallengeFiller::Variant(const std::string& variant, bool selected) {
  if (!filling_) Controller().SetVariantSelected(variant, selected);
}

// The toggles ask the checkbox for its state, and a missing checkbox counts as not selected.
void TeamChallengeFiller::ToggleAsso() { Variant("asso", asso && asso->IsOn()); }
void TeamChallengeFiller::ToggleRebello() { Variant("rebello", rebello && rebello->IsOn()); }
void TeamChallengeFiller::ToggleNapola() { Variant("napola", napola && napola->IsOn()); }

// --- The waiting room ---

void TeamChallengeWaitingRoomFiller::OnEnable() {
  Controller().OnChallengeUpdated.Subscribe(this,
                                            &TeamChallengeWaitingRoomFiller::OnChallengeUpdated);
}

void TeamChallengeWaitingRoomFiller::OnDisable() {
  Controller().OnChallengeUpdated.Unsubscribe(this);
  StopAllRoutines();
  // With no challenge held, Draw does nothing, and the next Fill sees a new challenge and clears
  // withdrawn_.
  challenge_ = nullptr;
}

void TeamChallengeWaitingRoomFiller::Fill(Ref<navigation::IPanelContext> context) {
  if (const auto room = context.As<TeamChallengeWaitingRoomContext>()) {
    // Each challenge starts without the mark of the last one's withdrawal.
    if (room->Challenge != challenge_) withdrawn_ = false;
    // The record that Track returns is kept, not the context's own, because OnChallengeUpdated
    // compares references with the record that the controller raises.
    challenge_ = Controller().Track(room->Challenge);
    if (timerSlider) {
      timerSlider->SetRange(0, static_cast<float>(ExpirationSeconds()));
    }
    // An earlier countdown is stopped first; two running together would each reach OnEnd.
    StopAllRoutines();
    StartRoutine(CountDown());
  }
  Draw();
}

void TeamChallengeWaitingRoomFiller::OnChallengeUpdated(const Ref<TeamChallengeData>& challenge) {
  if (challenge == challenge_) Draw();
}

void TeamChallengeWaitingRoomFiller::Draw() {
  if (!challenge_) return;
  const auto table = challenge_->Table();
  // Without a table the room counts two seats. With 2 players accepted out of 4 the label reads
  // "2/4" and the waiting part shows; at "4/4" the starting part takes its place.
  const int seats = table ? table->maxPlayers : 2;
  const int joined = challenge_->AcceptedPlayers().Count();
  if (playersLabel) playersLabel->SetText(Format("{0}/{1}", joined, seats));
  if (waiting) waiting.SetActive(joined < seats);
  if (starting) starting.SetActive(joined >= seats);
}

Routine TeamChallengeWaitingRoomFiller::CountDown() {
  const auto end = challenge_->End();
  while (true) {
    const auto left = end - ServiceLocator::NowProvider()->UtcNow();
    // Rounds up, so that 0.2 seconds left still reads 1 and the loop ends only when the time is
    // over; an end already past gives 0.
    const int seconds = std::max(0, static_cast<int>(std::ceil(left.TotalSeconds())));
    if (timeLabel) timeLabel->SetText(Format("{0}", seconds));
    if (timerSlider) timerSlider->SetValueWithoutNotify(static_cast<float>(seconds));
    if (seconds <= 0) break;
    // The time left is computed from the clock at each step, so late wake-ups do not add up.
    co_await Delay(0.25F);
  }
  OnEnd().Forget();
}

Promise<> TeamChallengeWaitingRoomFiller::OnEnd() {
  // Copied before the first wait, because a new Fill may reset withdrawn_ while this is suspended.
  const bool withdrawn = withdrawn_;
  const auto navigator = ServiceLocator::Navigator();
  co_await NavigationFree();
  // Asked only after the wait, during which the room may have closed. A failed close is logged and
  // the steps below still run.
  if (navigator->IsOpen(kTeamChallengeWaitingRoom)) {
    const auto closed = co_await Settled(navigator->BackFrom(kTeamChallengeWaitingRoom));
    if (!closed) ServiceLocator::Log()->Warning(closed.Error().Message());
  }
  // The toast and the abort of the current join are for a room that ended without this player's
  // withdrawal.
  if (withdrawn) co_return;
  kit::ShowToast("Teams_ChallengeWithdrawn");
  if (const auto joins = ServiceLocator::JoinRoomController()) joins->AbortCurrent();
}

void TeamChallengeWaitingRoomFiller::Withdraw() {
  if (!challenge_ || NavigationBusy()) return;
  // Set before the request goes out, so that a countdown ending meanwhile already finds it.
  withdrawn_ = true;
  Controller().WithdrawChallenge(challenge_).Forget();
}

// --- The banner ---

void TeamChallengeNotificationController::Open() {
  // Set before the group test, so that a banner held back now can still be shown by AutoOpen
  // later.
  _shouldOpen = true;
  if (ServiceLocator::Navigator()->PanelGroupIsActive(kNoInvites)) return;
  GetNode().SetActive(true);
  if (animator) animator->SetBool("Visible", true);
  CloseLater().Forget();
}

Promise<> TeamChallengeNotificationController::CloseLater() {
  const Handle<TeamChallengeNotificationController> self(this);
  // Each opening takes a new number, and only the latest timer closes the banner. After two
  // openings the first timer wakes with 1 while shown_ is 2 and does nothing, so the second
  // message gets its full time.
  const int shown = ++shown_;
  co_await Delay(notificationTime);
  // The handle is tested first, as the banner may have been destroyed during the delay.
  if (self && shown == self->shown_) self->Close();
}

void TeamChallengeNotificationController::AutoOpen() {
  ServiceLocator::Log()->Debug("Called should open with {0}", _shouldOpen);
  if (_shouldOpen) Open();
}

// Hides the banner but keeps _shouldOpen, so that AutoOpen can bring it back; Close clears it as
// well.
void TeamChallengeNotificationController::AutoClose() {
  if (animator) animator->SetBool("Visible", false);
  GetNode().SetActive(false);
}

void TeamChallengeNotificationController::Close() {
  _shouldOpen = false;
  AutoClose();
}

void TeamChallengeNoticationHanlder::OnBeginDrag(PointerEvent&) {
  ServiceLocator::Log()->Debug("Begin drag");
}

void TeamChallengeNoticationHanlder::OnEndDrag(PointerEvent& event) {
  // The direction of the drag as a unit vector: from (100, 100) to (100, 160) it is (0, 1).
  const auto normalized = (event.position - event.pressPosition).Normalized();
  ServiceLocator::Log()->Debug("End drag with press position: {0} end position {1} normalized: {2}",
                               Format("({0}, {1})", event.pressPosition.x, event.pressPosition.y),
                               Format("({0}, {1})", event.position.x, event.position.y),
                               Format("({0}, {1})", normalized.x, normalized.y));
}

namespace {

void BuildChallengeBanner(Node banner) {
  banner.Add<Canvas>(Sorting{"Overlay", 900});
  const auto plate = kit::Card(banner, "Plate", {.gap = 8}).Width(640).At(anchor::kTop, {0, -130});
  kit::Heading(plate, "Title", "Teams_ChallengeBanner_Title");
  plate.node.Add<TeamChallengeNoticationHanlder>();
  auto& controller = banner.Add<TeamChallengeNotificationController>();
  controller.message = kit::Body(plate, "Message", "Teams_ChallengeBanner");
}

struct BannerSlot {
  Handle<TeamChallengeNotificationController> banner;
};

}  // namespace

Handle<TeamChallengeNotificationController> ChallengeBanner() {
  auto& slot = Singleton<BannerSlot>();
  // An empty handle means that no banner was made yet or that it was destroyed; either way a new
  // one is built.
  if (!slot.banner) {
    const Node banner = Instantiate(BuildChallengeBanner, {}, "TeamChallengeBanner");
    banner.KeepAcrossScenes();
    slot.banner = banner.Get<TeamChallengeNotificationController>();
    banner.SetActive(false);
  }
  return slot.banner;
}

void ShowChallengeBanner(const std::string& senderName) {
  const auto banner = ChallengeBanner();
  if (!banner) return;
  if (banner->message) {
    banner->message->SetText(
        Localization::Text("Teams_ChallengeBanner", data::TreskUser::FormatUserName(senderName)));
  }
  banner->Open();
}

}  // namespace tresk::clubs
