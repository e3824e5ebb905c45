/*
 * Reads the clubs' board of posts from the server, keeps it as the panel's cached context, and
 * writes or deletes the own club's post. Reads go through GetBoard: LoadBoard completes a first
 * page for a new context, while LoadMoreMessages appends a later page to the cached one. Both use
 * the controller's sort order, so it has to be set before a load starts. Writing and loading more
 * need a cached board. A write that succeeds is followed by another read, so that the panel shows
 * what the server holds.
 */
#include "clubs/bulletin/bulletin_board.h"

#include "analytics/analytics_manager.h"
#include "backend/adapters/i_korvex_client.h"
#include "backend/client/korvex_client_extensions.h"
#include "cloud/i_user_manager.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/model/club_player.h"
#include "clubs/model/team_data.h"
#include "data/config/tresk_config.h"
#include "data/currency/inventory_delta.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"
#include "ftue/steps/ftue_controller.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/engine/services/localization.h"
#include "social/moderation/ban_hammer_controller.h"
#include "ui/kit/labels.h"

namespace tresk::clubs {
namespace {

Promise<Ref<BulletinBoardConfig>> Config() {
  co_return co_await data::RemoteConfig()->BulletinConfig();
}

Task<BoardData> GetBoard(std::string cursor, int sortOrder) {
  const auto config = co_await Config();
  // The request carries the order as a flag: the controller's initial -1 goes out as true, 0 or 1
  // as false. The limit is the same configured page size against which the callers later judge
  // whether more posts follow.
  BoardDataRequest request{
      .cursor = std::move(cursor), .limit = config->PageSize(), .sortOrder = sortOrder < 0};
  co_return co_await Services::Get<backend::IKorvexClient>()->RpcAsync<BoardData>(
      "BulletinBoard_GetBoard", request);
}

// Tells the player about the ban as well as reporting it, so a caller that gets true has only to
// return. Where no ban controller exists, nobody counts as banned.
bool ChatBanned() {
  const auto bans = ServiceLocator::BanHammerController();
  if (!bans || !bans->IsBannedFromChat()) return false;
  bans->OpenChatBanToast();
  return true;
}

}  // namespace

void BulletinBoardConfig::Fields(Archive& field) {
  field("bulletinBoard_page_size", bulletinBoard_page_size);
  field("bulletinBoard_message_char_min", bulletinBoard_message_char_min);
  field("bulletinBoard_message_char_limit", bulletinBoard_message_char_limit);
  field("bulletinBoard_publishing_cost", bulletinBoard_publishing_cost);
  field("bulletinBoard_publishing_duration", bulletinBoard_publishing_duration);
  field("bulletinBoard_publishing_duration_localized", bulletinBoard_publishing_duration_localized);
  field("bulletinBoard_publishing_grade_enabled", bulletinBoard_publishing_grade_enabled);
}

void BulletinBoardConfig::LocalizedText::Fields(Archive& field) {
  field("language", language);
  field("text", text);
}

std::string BulletinBoardConfig::PublishingDuration() const {
  const auto code = Localization::LanguageCode();
  // The codes have to be equal in full: an entry for "pt" does not serve a player whose code is
  // "pt-BR", who gets the unlocalized text.
  const auto localized = bulletinBoard_publishing_duration_localized.Find(
      [&](const LocalizedText& one) { return one.language == code; });
  return localized ? localized->text : bulletinBoard_publishing_duration;
}

void BulletinData::Fields(Archive& field) {
  field("clubId", clubId);
  field("clubData", clubData);
  field("publishEndTime", publishEndTime);
  field("publishStartTime", publishStartTime);
  field("rank", rank);
  field("lastModifierName", lastModifierName);
  field("message", message);
}

DateTime BulletinData::PublishStartTime() const { return ParseClubDate(publishStartTime); }
DateTime BulletinData::PublishEndTime() const { return ParseClubDate(publishEndTime); }

TeamData BulletinData::ClubData() const { return clubData ? TeamData(*clubData) : TeamData(); }

// The end itself is excluded: a post ending at 12:00 is current at 11:59 and no longer at 12:00.
// An end that could not be parsed is the minimum date, and such a post is not current.
bool BulletinData::Current() const {
  const auto end = PublishEndTime();
  return end != DateTime::MinValue() &&
         ServiceLocator::NowProvider()->UtcNow() < end.ToUniversalTime();
}

// HasMoreMessages is left out because it does not travel: LoadBoard and LoadMoreMessages work it
// out from the size of the page received.
void BoardData::Fields(Archive& field) {
  field("board", board);
  field("clubBulletin", clubBulletin);
  field("bulletinBoardSortOrder", bulletinBoardSortOrder);
}

void BoardDataRequest::Fields(Archive& field) {
  field("cursor", cursor);
  field("limit", limit);
  field("sortOrder", sortOrder);
}

void BulletinBoard_SetBulletinRequest::Fields(Archive& field) {
  field("message", message);
  field("toDelete", toDelete);
}

void BulletinBoard_SetBulletinResponse::Fields(Archive& field) {
  field("result", result);
  field("userTransaction", userTransaction);
}

namespace {

Ref<BulletinBoardContext> BoardContext(const BoardData& board) {
  auto context = MakeRef<BulletinBoardContext>();
  context->BulletinBoardData = board;
  return context;
}

/// Whether the board holds the club's post as a write of `message`, or a delete, leaves it.
bool BoardHoldsOwnPost(const BoardData& board, const std::string& message, bool toDelete) {
  // For a delete, a post that is missing or has run out counts as gone. For a write, a current
  // post is not enough: with "Hello" still on the board after a write of "Join us", the write has
  // not arrived.
  const auto& own = board.clubBulletin;
  const bool current = own && own->Current();
  return toDelete ? !current : current && own->Message() == message;
}

}  // namespace

void BulletinBoardController::Init() {
  InvalidateCachedContext();
  Listen();
}

void BulletinBoardController::Listen() {
  // The flag is set before subscribing, so Init and each later DoGetContext can call this freely;
  // without it every event would be handled once per call.
  if (std::exchange(initialized_, true)) return;
  if (const auto users = ServiceLocator::UserManager()) {
    users->LoginLogout.Subscribe(this, &BulletinBoardController::LoginLogout);
  }
  // The own post and the controls of the grade follow the player's club.
  auto& clubs = Shared<ClubsController>();
  clubs.OnClubRoleChanged.Subscribe(
      this, [this](const ClubNotificationMessage&) { RoleChangeHandler(); });
  clubs.OnClubJoined.Subscribe(this,
                               [this](const ClubNotificationMessage&) { NewTeamJoinHandler(); });
  clubs.OnClubCreated.Subscribe(this, [this] { NewTeamJoinHandler(); });
  clubs.OnClubLeft.Subscribe(this,
                             [this](const ClubNotificationMessage&) { TeamKickBanHandler(); });
}

// The own post on the cached board was picked for the former user's club, so a change of user
// invalidates the context, where the club events only mark it dirty.
void BulletinBoardController::LoginLogout() { InvalidateCachedContext(); }

Promise<BoardData> BulletinBoardController::LoadBoard() {
  auto board = co_await GetBoard("", sortOrder_);
  const auto config = co_await Config();
  const auto me = data::CurrentUser();
  if ((!board.clubBulletin || board.clubBulletin->clubId.empty()) && me && me->HasTeam()) {
    board.clubBulletin = BulletinData{.clubId = me->Team().id};
  }
  // A full page is taken to mean that more follow: with a page size of 10, ten posts give true and
  // seven give false. If the tenth was the very last, the next load brings an empty page and
  // clears the flag.
  board.HasMoreMessages = board.board.Count() >= config->PageSize();
  board.bulletinBoardSortOrder = sortOrder_;
  co_return board;
}

Promise<Ref<BulletinBoardContext>> BulletinBoardController::DoGetContext(Ref<navigation::NoArgs>) {
  Listen();
  // Settled hands the failure back as a value, so that it can be logged here before it is thrown
  // on to whoever asked for the context.
  const auto loaded = co_await Settled(LoadBoard());
  if (!loaded) {
    ServiceLocator::Log()->LogException(loaded.Error());
    loaded.Error().Throw();
  }
  co_return BoardContext(loaded.Value());
}

void BulletinBoardController::RequestModifyTeamBulletin() {
  if (ChatBanned()) return;
  auto context = MakeRef<BulletinBoardEditorDataContext>();
  // With no cached board the editor still opens, only without a post to start from.
  if (CachedContext) context->Bulletin = CachedContext->BulletinBoardData.clubBulletin;
  ServiceLocator::Navigator()->Open("BulletinBoardEditorPopup", context);
}

void BulletinBoardController::RequestOpenBulletinDetails() {
  if (!CachedContext || !CachedContext->BulletinBoardData.clubBulletin) return;
  auto context = MakeRef<BulletinBoardDetailsDataContext>();
  // The popup gets a copy, so a board loaded later does not change the post it shows.
  context->bulletin = *CachedContext->BulletinBoardData.clubBulletin;
  ServiceLocator::Navigator()->Open("BulletinBoardDetailsPopup", context);
}

void BulletinBoardController::RequestDeleteTeamBulletin() {
  if (ChatBanned()) return;
  ServiceLocator::Navigator()->Open("BulletinBoardDeleteConfirmPopup");
}

Promise<> BulletinBoardController::ChangeSortMessages(int sort) {
  if (sort == sortOrder_) co_return;
  LoadingCover cover;
  // Set before the load, because LoadBoard reads the order from the member.
  sortOrder_ = sort;
  const auto loaded = co_await Settled(LoadBoard());
  if (!loaded) {
    ServiceLocator::Log()->LogException(loaded.Error());
    co_return;
  }
  UpdateContext(BoardContext(loaded.Value()));
}

void BulletinBoardController::SetTeamBulletin(const std::string& message) {
  // The promise is kept rather than awaited: whoever sent the text picks it up through
  // LastBulletinWrite. The next write replaces it.
  lastWrite_ = ModifyBulletin(message, false);
}

// There are three outcomes: true when the post is written or deleted, false when the server
// answered but refused, and an exception when the call failed and a fresh board does not show the
// change either.
Promise<bool> BulletinBoardController::ModifyBulletin(std::string message, bool toDelete) {
  if (!CachedContext) throw InvalidOperationError("The board is not loaded");
  // Lives until the coroutine ends, so it spans the write and the reload after it, on each way
  // out.
  LoadingCover cover;
  const auto answer = co_await Settled(
      Services::Get<backend::IKorvexClient>()->RpcAsync<BulletinBoard_SetBulletinResponse>(
          "BulletinBoard_SetBulletin",
          BulletinBoard_SetBulletinRequest{.message = message, .toDelete = toDelete}));
  if (!answer) {
    // An answer lost on its way back may leave the post written or deleted all the same: the board
    // read again tells, and shows what the server holds.
    const auto reloaded = co_await Settled(LoadBoard());
    if (reloaded && BoardHoldsOwnPost(reloaded.Value(), message, toDelete)) {
      ServiceLocator::Log()->Warning("[BulletinBoardController] The post is {0} all the same: {1}",
                                     toDelete ? "deleted" : "written", answer.Error().Message());
      UpdateContext(BoardContext(reloaded.Value()));
      co_return true;
    }
    ServiceLocator::Log()->LogException(answer.Error());
    kit::ShowToast("Generic_ConnectionError");
    answer.Error().Throw();
  }
  if (!answer.Value().result) co_return false;
  // The balance has come by its own push; the delta is only reported.
  Optional<data::InventoryDelta> delta;
  // An answer without a transaction object leaves the delta empty; the event is sent all the same.
  if (answer.Value().userTransaction.IsObject()) {
    delta = FromJsonValue<data::InventoryDelta>(answer.Value().userTransaction);
  }
  if (const auto analytics = ServiceLocator::Analytics())
    analytics->SendEvent_ClubBulletinpost(delta);
  // The write already stands, so a failed reload does not alter the result: the former context
  // stays and the answer is still true.
  const auto reloaded = co_await Settled(LoadBoard());
  if (reloaded) UpdateContext(BoardContext(reloaded.Value()));
  co_return true;
}

Promise<> BulletinBoardController::LoadMoreMessages() {
  if (!CachedContext || CachedContext->BulletinBoardData.board.IsEmpty()) co_return;
  LoadingCover cover;
  // The last post's start time, in the server's own text and not parsed, marks where the next page
  // begins. That is why an empty board returns early: it has nothing to continue from.
  const auto cursor = CachedContext->BulletinBoardData.board.Last().PublishStartTimeStr();
  const auto page = co_await Settled(GetBoard(cursor, sortOrder_));
  if (!page) {
    ServiceLocator::Log()->LogException(page.Error());
    kit::ShowToast("Generic_ConnectionError");
    co_return;
  }
  const auto config = co_await Config();
  // The cached context can be dropped during the waits above, by a logout for instance, so it is
  // checked again. The reference below is taken only after the last wait for the same reason.
  if (!CachedContext) co_return;
  auto& board = CachedContext->BulletinBoardData;
  board.board.AddRange(page.Value().board);
  // Judged by the new page alone, not by the total: with a page size of 10, a board of 20 that
  // receives 3 posts holds 23 and has no more to load.
  board.HasMoreMessages = page.Value().board.Count() >= config->PageSize();
  UpdateContext();
}

Promise<> BulletinBoardController::DeleteTeamBulletin() {
  const auto own =
      CachedContext ? CachedContext->BulletinBoardData.clubBulletin : Optional<BulletinData>();
  // A failure has been told by the write itself.
  static_cast<void>(co_await Settled(ModifyBulletin(own ? own->message : "", true)));
}

std::string BulletinBoardController::BulletinBoardKey() const {
  const auto me = data::CurrentUser();
  // Each user has a key of their own, so players sharing a device each see the balloon: user "42"
  // gets HasSeenBulletinBoardBalloon_42. With no user the key ends at the underscore.
  return Format(BULLETIN_BOARD_KEY, me ? me->UserId : std::string());
}

bool BulletinBoardController::HasSeenBulletinBalloon() const {
  // A key never written reads as 0, which means not yet seen.
  return BetterPrefs::GetInt(BulletinBoardKey(), 0) != 0;
}

void BulletinBoardController::SetHasSeenBulletinBalloon(bool seen) {
  BetterPrefs::SetInt(BulletinBoardKey(), seen ? 1 : 0);
}

bool BulletinBoardFTUECondition::Evaluate() {
  if (!Shared<BulletinBoardController>().HasSeenBulletinBalloon()) return true;
  // The step is saved at each evaluation once the balloon has been seen, and the answer does not
  // wait for the save.
  if (const auto ftue = ServiceLocator::FTUEController()) ftue->SetStep(kStep, true).Forget();
  return false;
}

}  // namespace tresk::clubs
