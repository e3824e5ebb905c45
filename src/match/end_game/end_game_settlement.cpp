/*
 * Settles a finished match with the server and fills the end screen from the answer. SettleMatch
 * drives it: ExecuteEndMatch sends the end, EndMatchContinuation shows the sheet, ReportEnd logs
 * the outcome and, after a short wait, StartAdditionalAnimations releases the held gains. An error
 * leads to ShowWithoutRewards instead. A Settlement carries what was noted before the request to
 * the steps after it. Features join in through the hooks of MatchExtension: `settling` before the
 * request, `answered` once the sheet is up, `settled` after the wait.
 */
#include "analytics/analytics_manager.h"
#include "analytics/external/analytics_wrapper.h"
#include "app/audio/audio_controller.h"
#include "cloud/i_user_manager.h"
#include "cloud/refunds/user_table_refund_manager.h"
#include "cloud/users/user_manager_hooks.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "data/tables/tables_service.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "match/captures/capture_recorder.h"
#include "match/cards/tresk_cards_manager_mono.h"
#include "match/end_game/end_game_extensions.h"
#include "match/end_game/end_game_other_currencies.h"
#include "match/end_game/end_game_ui.h"
#include "match/end_game/end_on_its_way.h"
#include "match/end_game/tresk_transaction_info.h"
#include "match/join/game_session_provider.h"
#include "match/join/join_room_controller.h"
#include "match/join/video_multiplier.h"
#include "match/match_extension.h"
#include "match/rooms/i_current_room.h"
#include "match/scene/game_ui.h"
#include "platform/base/delay.h"
#include "platform/base/scope_guard.h"
#include "platform/engine/tween/tweens.h"
#include "rules/game.h"
#include "ui/effects/particles_controller.h"

namespace tresk::match {
namespace {

using data::Currency;
using data::PlayMode;

constexpr float kSecondsBeforeRewards = 1;

auto Timeouts() { return data::RemoteConfig()->SyncGameTimeoutsConfig(); }

/// The special event that the match is played for, if a feature names one.
Ref<cloud::SpecialEvent> SettledEvent() {
  // The first extension to name an event wins, so their order matters when two would answer. An
  // empty result means that no feature claims the match.
  for (const MatchExtension* extension : MatchExtensions()) {
    if (!extension->settledFor) continue;
    if (auto event = extension->settledFor()) return event;
  }
  return {};
}

// Reads the stored confirmation at each call, so it must run before SettleMatch ends and deletes
// that key. Afterwards the same prize would come back unmultiplied.
Currency AsPaid(const data::TableConfig& table, const Currency& prize) {
  if (!video_multiplier::IsSet(video_multiplier::kConfirmed)) return prize;
  return table.GetMultipliedForVideo(prize, prize.type == data::CurrencyType::Coins);
}

}  // namespace

/// What the steps of a match's end hand to each other.
struct EndGameUI::Settlement : RefCounted {
  rules::TreskEndGame endGame;
  std::string inviteUserId;
  TreskTransactionInfo transaction;
  // True only for a won match in Multiplayer or Training; otherwise SetRewards is not called at
  // all.
  bool showRewards = false;
  // The player as they were before the end was sent, against which unlock progress is measured.
  Ref<data::TreskUser> oldUser;
  // Stays at its default until the server answers, so only the steps after a successful answer may
  // read it.
  cloud::KorvexEndMatchResult response;
};

Promise<> EndGameUI::SettleMatch(rules::TreskEndGame endGame, bool isFtue) {
  // Runs however the coroutine ends, including the early returns for an error or a closed screen.
  // Without it a failed settlement would leave the gains held and the video confirmation set for
  // the next match.
  const ScopeGuard release([] {
    cloud::HoldCurrencyGains(false);
    BetterPrefs::DeleteKey(video_multiplier::kConfirmed);
  });
  loading.SetActive(true);
  animator->SetBool("Visible", true);
  loadingTextPromise = StartRoutine(WaitAndShowLoadingText());
  cardsManager->LockConsume();

  const auto settlement = MakeRef<Settlement>();
  settlement->endGame = endGame;
  settlement->showRewards = won && (IsMode(PlayMode::Multiplayer) || IsMode(PlayMode::Training));
  // Both snapshots have to precede the request: what the match paid is found later as the
  // difference from them.
  settlement->transaction = TreskTransactionInfo::PrepareDelta(*userLoader->CurrentUser());
  settlement->oldUser = userLoader->BeforeDeltaOperation();
  const auto invite =
      ServiceLocator::JoinRoomController()->LastJoinOperation()->JoinArgs.inviteData;
  if (invite && invite->user) settlement->inviteUserId = invite->user->UserId;
  for (const MatchExtension* extension : MatchExtensions()) {
    if (extension->settling) extension->settling();
  }
  cloud::HoldCurrencyGains(true);

  // ExecuteEndMatch reads the recorded captures as soon as it is called, so the recorder has to be
  // finished first. The first-time match goes on without waiting for it.
  if (!isFtue) co_await pt->WaitUntil(this, [this] { return captureRecorder->matchEnded; });
  // Settled turns a failure into a value, so the error is handled below instead of leaving the
  // coroutine as an exception.
  const auto answer = co_await Settled(ExecuteEndMatch(settlement));
  // The screen may be gone after the wait for the server, and nothing below can do without it.
  if (!GetNode()) co_return;
  if (!answer) {
    ServiceLocator::Log()->LogException(answer.Error());
    ShowWithoutRewards(endGame);
    co_return;
  }
  settlement->response = answer.Value();
  EndMatchContinuation(*settlement);
  // The sheet offers its Leave from now: what a feature holds the way out for is held at once.
  for (const MatchExtension* extension : MatchExtensions()) {
    if (extension->answered) extension->answered(*this, AsSettled(*settlement));
  }
  ReportEnd(*settlement);  // before the wait, during which the player may leave the table
  co_await pt->WaitFor(kSecondsBeforeRewards);
  StartAdditionalAnimations(*settlement);
}

// Everything that the end sends is taken now: the player may leave the table before the server
// has answered, and the end is sent again all the same.
Promise<cloud::KorvexEndMatchResult> EndGameUI::ExecuteEndMatch(Ref<Settlement> settlement) {
  const cloud::EndedMatchRoom ended{.table = room->Table(),
                                    .matchId = room->MatchId(),
                                    .localPlayerIndex = room->GetExternalPlayerIndex(0),
                                    .nextPlayerIndex = room->GetExternalPlayerIndex(1)};
  const Handle<cloud::IUserManager> users = userLoader;
  // A later try can run after this screen is destroyed, so the lambda works on locals and checks
  // `self`. Naming a member inside it would make [=] capture a bare `this`.
  const Handle<EndGameUI> self(this);
  // Marks that sending has begun, not that it succeeded: it stays true when the end fails.
  endSent_ = true;
  // The match is no longer to be refunded once the server has its end, from whichever try; an end
  // that fails leaves it to be refunded, or to be paid by the end sent again at a later start.
  return SendEndUntilAnswered(
      {kNoOwner, [=, event = SettledEvent(), captures = captureRecorder->MatchesCaptures()] {
         // Each try restarts the clock, so the benchmark in EndMatchContinuation times the last
         // try rather than the whole wait.
         if (self) self->EMRequestStartingTime = DateTime::UtcNow();
         return SettlingTheRefund(
             users->EndMatch(settlement->endGame, ended, settlement->inviteUserId, event, captures),
             ended.matchId);
       }});
}

// Keeps the text transparent at first and fades it in only after endMatchTimeout, so a quick
// answer shows the spinner alone. The old tween is killed first, since it would go on changing the
// alpha set here.
Routine EndGameUI::WaitAndShowLoadingText() {
  tween::Kill(loadingText);
  loadingText->color.a = 0;
  co_await Delay(Timeouts()->endMatchTimeout);
  tween::FadeGraphic(loadingText, 1, 1);
}

void EndGameUI::EndMatchContinuation(const Settlement& settlement) {
  ServiceLocator::Analytics()->SendEvent_LogBenchmark(
      "endmatch_time", (DateTime::UtcNow() - EMRequestStartingTime).TotalSeconds(), "");
  *EndMatchInProgress = false;
  // The kept sheet must be written before SetRewards, which stores its amounts only in a sheet of
  // this same match. Automatic rematch opens after half the rematch time: a setting of 20 gives 10
  // seconds from now.
  const auto table = room->Table();
  *GameUI::spAutoRematchEnabledTime =
      DateTime::Now().AddSeconds(data::RemoteConfig()->SyncGameTimeoutsConfig()->rematch / 2.0);
  *settledSheet =
      SettledSheet{.match = game->MatchState, .autoRematchFrom = *GameUI::spAutoRematchEnabledTime};
  // These amounts come from the table's prizes, so the sheet has figures at once.
  // StartAdditionalAnimations later replaces the fee with the tokens actually gained.
  if (settlement.showRewards) {
    SetRewards(AsPaid(*table, table->Jackpot()),
               AsPaid(*table, table->FixedFeeJackpot().ValueOrDefault()));
  }
  FillOtherCurrencies(settlement.endGame);
  ShowSheet(settlement.endGame);
  // Reached only with an answer in hand; ShowWithoutRewards makes no such call.
  ServiceLocator::UserTableRefundManager()->EndMatch();
  OfferChoices(settlement.endGame);

  ServiceLocator::FxController()->Play({won ? "match/sounds/win" : "match/sounds/lose"});
  // The other team's index is 1 - playerTeam: with scores {11, 0} and playerTeam 0, entry 1 is 0
  // and the match is a shutout. The first-time tutorial table gets confetti for any win, other
  // tutorial tables never, and ordinary tables only for a shutout.
  const bool shutOut = EndGameExtensions::GetMatchScores(settlement.endGame)[1 - playerTeam] == 0;
  if (won && (table->IsTutorialFtue2023Table() || (shutOut && !table->IsTutorialTable()))) {
    if (const auto particles = ServiceLocator::ParticlesController()) {
      particles->LaunchConfetti();
      threwConfetti_ = true;
    }
  }
}

void EndGameUI::FillOtherCurrencies(const rules::TreskEndGame& endGame) const {
  if (!otherCurrencies) return;
  otherCurrencies->Fill({.PlayMode = room->Table()->playMode,
                         .PlayerTeam = playerTeam,
                         .Score = endGame.score,
                         .MatchMultiplier = room->MatchMultiplier()});
}

// Shows the score of a match whose end got no answer. The kept sheet is marked as not recorded and
// holds no amounts, since SetRewards is skipped on this path.
void EndGameUI::ShowWithoutRewards(const rules::TreskEndGame& endGame) {
  *settledSheet = SettledSheet{.match = game->MatchState, .notRecorded = true};
  settlementFailed_ = true;
  *EndMatchInProgress = false;
  notRecorded.SetActive(true);
  ShowSheet(endGame);
}

void EndGameUI::StartAdditionalAnimations(Settlement& settlement) {
  const auto log = ServiceLocator::Log();
  // The gains are measured and released before the check for the screen, so a player who has left
  // still gets them in the bar without waiting for the guard in SettleMatch.
  const TreskTransactionInfo& gains = settlement.transaction.ApplyDelta(*userLoader->CurrentUser());
  cloud::HoldCurrencyGains(false);
  log->Debug(
      "[EndGameUI] Starting additional animations with showRewards {0} transaction: coins {1} "
      "tokens {2}",
      settlement.showRewards, gains.coins.ValueOr(0), gains.tokens.ValueOr(0));
  if (!GetNode()) return;  // the player has left already

  if (settlement.showRewards) {
    log->Debug("[EndGameUI] Set rewards");
    const auto table = room->Table();
    // The token figure is now the measured gain: if the table promised 5 and the balance rose by
    // 3, the sheet shows +3. With no gain recorded it falls to 0 and SetRewards hides that piece.
    SetRewards(AsPaid(*table, table->Jackpot()), {table->fee.type, gains.tokens.ValueOr(0)});
  }
  const SettledMatch settled = AsSettled(settlement);
  for (const MatchExtension* extension : MatchExtensions()) {
    if (extension->settled) extension->settled(*this, settled);
  }
  AnnounceUnlockProgress(*settlement.oldUser);
  onEndMatchComplete.RaiseGuarded(settlement.endGame);
}

// Gives `answered` and `settled` the same view of the match. It reads the room and this screen's
// fields, so the screen must still exist.
SettledMatch EndGameUI::AsSettled(const Settlement& settlement) const {
  return {.table = room->Table(),
          .endGame = settlement.endGame,
          .inviteUserId = settlement.inviteUserId,
          .won = won,
          .oldUser = settlement.oldUser,
          .response = settlement.response};
}

void EndGameUI::ReportEnd(const Settlement& settlement) const {
  using Outcome = analytics::GameplayEndmatch_Outcome;
  const auto table = room->Table();
  ServiceLocator::ExternalAnalytics()->GameEnded(table, settlement.endGame, playerTeam,
                                                 table->maxPlayers, 0);

  // Result is compared with team indices: for playerTeam 0, a result of 1 is a loss. Whatever is
  // neither a win nor a loss is reported as a draw.
  const bool hasLost = static_cast<int>(settlement.endGame.Result) == 1 - playerTeam;
  const auto outcome = won ? Outcome::won : hasLost ? Outcome::lost : Outcome::draw;
  ServiceLocator::Analytics()->SendEvent_GameplayEndmatch(
      video_multiplier::ReportedValue(*table), outcome, ServiceLocator::JoinRoomController(), game,
      room, SessionsOf(GetNode()), settlement.response.userTransaction,
      settlement.response.divisionPoints);
}

void EndGameUI::SetRewards(const Currency& bet, const Currency& fee) const {
  // The kept sheet is shared and may belong to another match, so the amounts are stored only when
  // the match is the same. A second call overwrites those of the first.
  if (auto& kept = *settledSheet; kept && kept->match == game->MatchState) {
    kept->bet = bet;
    kept->fee = fee;
  }
  // A zero amount hides its piece, and the whole row goes when both are zero. Digits are grouped
  // by the player's culture: 12500 reads +12,500 in English.
  const auto show = [](const Reward& reward, const Currency& amount) {
    reward.piece.SetActive(amount.value > 0);
    reward.label->SetText(Format(Culture::Current(), "+{0:n0}", amount.value));
  };
  show(betReward, bet);
  show(feeReward, fee);
  rewards.SetActive(bet.value > 0 || fee.value > 0);
}

// Pairs each changed counter with the first table that it unlocks; later tables with the same
// parameter are not considered.
List<UnlockActionEventArgs> UnlockProgress(const List<Ref<data::TableConfig>>& tables,
                                           const List<data::UnlockActionValue>& changes,
                                           const data::TreskUser& oldUser) {
  List<UnlockActionEventArgs> progress;
  for (const data::UnlockActionValue& change : changes) {
    const auto table = tables.FirstOrDefault([&](const auto& candidate) {
      return candidate->unlockAction && candidate->unlockAction->parameter == change.parameter;
    });
    // Reaching the threshold still counts as progress, going past it does not: with a threshold of
    // 10, a move from 9 to 10 is announced and one from 10 to 11 is dropped.
    if (!table || change.value > table->unlockAction->threshold) continue;
    progress.Add({table, oldUser.GetUnlockActionValue(change.parameter), change.value});
  }
  return progress;
}

// Compares the player now with the snapshot taken before the end, so it has to run after the
// answer has updated the user. Without changes it returns before looking up the tables of the
// player's current league.
void EndGameUI::AnnounceUnlockProgress(const data::TreskUser& oldUser) {
  const auto user = userLoader->CurrentUser();
  const auto changes = user->GetUnlockActionDelta(oldUser);
  if (changes.IsEmpty()) return;
  const auto tables = Services::Get<data::ITreskKorvexTablesService>()->GetAll(
      user->League().CurrentLeague(), true);
  for (const UnlockActionEventArgs& unlock : UnlockProgress(tables, changes, oldUser)) {
    ServiceLocator::Log()->Debug("[EndGameUI] Unlock action updated: {0} = {1} (was {2})",
                                 unlock.tableConfig->unlockAction->parameter, unlock.newValue,
                                 unlock.oldValue);
    UnlockActionChanged.RaiseGuarded(unlock);
  }
}

}  // namespace tresk::match
