/*
 * Loads the global champions list from the cloud, caches it for each state of the friends switch,
 * and shows it in a recycling list. Opening the popup passes a context to the popup's filler,
 * which hands the entries to the list's filler. Flipping the switch stores the new state, asks the
 * provider for the matching context, and the provider's event brings the entries back along the
 * same path. The list's filler only marks itself dirty on new data; the reload and the centring
 * follow in LateUpdate.
 */
#include "competitions/champions/global_leaderboard.h"

#include "cloud/operations.h"
#include "clubs/legacy/leaderboard_queries.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/toggle.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "social/profile/profile_operations.h"
#include "ui/badge/user_info_panel.h"
#include "ui/format/formatter.h"
#include "ui/kit/kit.h"

namespace tresk::competitions {
namespace {

struct GetChampionsByDivisionPointsRequest {
  void Fields(Archive& field) { field("friendsOnly", friendsOnly); }
  bool friendsOnly = false;
};

Promise<clubs::legacy::TreskGetGenericLeaderboardResponse> GetGlobalChampionsLeaderboard(
    bool friendsOnly) {
  return cloud::Call<clubs::legacy::TreskGetGenericLeaderboardResponse>(
      "Leaderboard_GetGlobalChampionsLeaderboard",
      GetChampionsByDivisionPointsRequest{.friendsOnly = friendsOnly});
}

}  // namespace

// The provider.

void GlobalLeaderboardContextProvider::Inject(Container&) {
  if (const auto users = ServiceLocator::UserManager()) {
    // The friends list depends on who is signed in, so a list cached for one user must not outlive
    // that sign-in.
    users->LoginLogout.Subscribe(this, [this] { InvalidateCachedContext(); });
  }
}

bool GlobalLeaderboardContextProvider::FriendsOnly() {
  return social::GlobalChampionsFriendsOnly();
}

void GlobalLeaderboardContextProvider::SetFriendsOnly(bool friendsOnly) {
  social::SetGlobalChampionsFriendsOnly(friendsOnly);
}

Promise<Ref<GlobalLeaderboardContext>> GlobalLeaderboardContextProvider::DoGetContext(
    Ref<navigation::BoolPanelContextProviderArgs> args) {
  // Missing arguments count as false, which asks for every player.
  const bool friendsOnly = args && args->Data;
  ServiceLocator::Log()->Debug("DoGetContext with args {0}", friendsOnly);
  // The cover is tied to this scope, so it lasts across the await and goes away on success and on
  // a throw alike.
  const LoadingCover cover;
  // Settled turns a failure into a value, which lets it be logged here before it is thrown on to
  // whoever awaits the context.
  const auto answer = co_await Settled(GetGlobalChampionsLeaderboard(friendsOnly));
  if (!answer) {
    ServiceLocator::Log()->LogException(answer.Error());
    answer.Error().Throw();
  }
  auto context = MakeRef<GlobalLeaderboardContext>();
  context->leaderboardEntries = answer.Value().leaderboard;
  co_return context;
}

Promise<> GlobalLeaderboardContextProvider::RefreshContext() {
  const LoadingCover cover;
  // The argument is read from the stored switch, so a caller must store a new state before calling
  // this. The request goes through the cache, and DoGetContext is not called directly.
  const auto context =
      co_await GetTypedContext(MakeRef<navigation::BoolPanelContextProviderArgs>(FriendsOnly()));
  onContextUpdated.RaiseGuarded(context);
}

// A row.

void GlobalLeaderboardScrollerElement::Fill(const clubs::TreskLeaderboardEntry& entry,
                                            bool alternate, bool highlight) {
  ServiceLocator::Log()->Verbose("Fill with user {0} and league {1}",
                                 entry.user ? entry.user->DisplayName() : std::string(),
                                 entry.user ? entry.user->League().CurrentLeague() : 0);
  currentEntry = entry;
  GetNode().SetName("Champion_" + entry.userId);
  if (alternateBackground) alternateBackground->GetNode().SetActive(alternate);
  // The animator takes precedence: the background is tinted only in a row that has none. The flag
  // is passed when false too, because a recycled row may still be lit from its previous entry.
  if (animator) {
    animator->SetBool("Highlight", highlight);
  } else if (background) {
    kit::Highlight(*background, highlight);
  }
  if (userInfoPanel && entry.user) userInfoPanel->Fill(entry.user);
  if (positionLabel) positionLabel->SetText(ui::CoreMotraFormatter::FormatNumber(entry.rank));
  if (scoreLabel) scoreLabel->SetText(ui::CoreMotraFormatter::FormatNumber(entry.score));
}

// The list.

void GlobalLeaderboardScrollerFiller::Awake() {
  if (!leaderboardScroller) leaderboardScroller = GetNode().Get<ListView>();
  if (!leaderboardScroller) return;
  leaderboardScroller->SetSource(this);
  leaderboardScroller->onScrolled.Subscribe(this, [this](float position) {
    // Positions reported while there is no data are ignored, so an empty list does not overwrite
    // the last real one.
    if (!data.IsEmpty()) scrollPosition = position;
  });
}

void GlobalLeaderboardScrollerFiller::Fill(const List<clubs::TreskLeaderboardEntry>& entries) {
  data = entries;
  // Several fills within one frame lead to a single reload.
  dirty = true;
  if (noData) noData.SetActive(entries.IsEmpty());
}

void GlobalLeaderboardScrollerFiller::LateUpdate() {
  if (!dirty || !leaderboardScroller) return;
  dirty = false;
  // The reload has to come first, since the index to jump to refers to the new rows.
  leaderboardScroller->ReloadData(0);
  CenterOnHighlighted();
}

void GlobalLeaderboardScrollerFiller::CenterOnHighlighted() {
  const std::string self = data::CurrentUserId();
  // With no user id there is no own row to find, and an empty id could otherwise match an entry
  // whose id is empty.
  if (self.empty() || !leaderboardScroller) return;
  const int index = data.FindIndex([&](const auto& row) { return row.userId == self; });
  if (index < 0) return;
  ServiceLocator::Log()->Debug("Centering on data user: {0} idx: {1}", self, index);
  // Both offsets are 0.5, which puts the middle of the row at the middle of the view, reached over
  // `animationTime`.
  leaderboardScroller->JumpToDataIndex(
      index, {.scrollerOffset = 0.5f, .cellOffset = 0.5f, .seconds = animationTime});
}

Handle<ListCell> GlobalLeaderboardScrollerFiller::GetCellView(ListView& list, int dataIndex) {
  // The bounds test must precede the element access. An empty entry inside the list is a gap in
  // the ranking and gets the separator cell.
  if (dataIndex >= data.Count() || data[dataIndex].IsEmpty()) {
    return list.GetCellView(separator);
  }
  const auto cell = list.GetCellView<GlobalLeaderboardScrollerElement>(leaderboardElement);
  const auto& row = data[dataIndex];
  if (cell) cell->Fill(row, dataIndex % 2 == 0, row.userId == data::CurrentUserId());
  return cell;
}

// The popup.

void GlobalLeaderboardFiller::OnEnable() {
  // Paired with the unsubscription in OnDisable, so a disabled popup is not refilled by later
  // refreshes.
  if (controller)
    controller->onContextUpdated.Subscribe(this, &GlobalLeaderboardFiller::RefreshAndCenter);
}

void GlobalLeaderboardFiller::OnDisable() {
  if (controller) controller->onContextUpdated.Unsubscribe(this);
}

void GlobalLeaderboardFiller::Fill(const Ref<navigation::IPanelContext>& context) {
  const auto board = context.As<GlobalLeaderboardContext>();
  if (!board) {
    ServiceLocator::Log()->Error("NO CONTEXT");
    return;
  }
  ServiceLocator::Log()->Debug("GOT CONTEXT ENTRIES: {0}", board->leaderboardEntries.Count());
  if (friendsOnlyToggle) {
    // Setting the toggle silently matters: a notification would run OnFriendsToggleChanged and
    // start a refresh for a state that has not changed.
    friendsOnlyToggle->SetIsOnWithoutNotify(GlobalLeaderboardContextProvider::FriendsOnly());
  }
  DoFill(board->leaderboardEntries);
}

void GlobalLeaderboardFiller::RefreshAndCenter(const Ref<navigation::IPanelContext>& context) {
  // Leaves the toggle alone, as the player has just set it. The centring happens later, in the
  // list's LateUpdate.
  if (const auto board = context.As<GlobalLeaderboardContext>()) DoFill(board->leaderboardEntries);
}

void GlobalLeaderboardFiller::DoFill(const List<clubs::TreskLeaderboardEntry>& entries) {
  if (scrollerFiller) scrollerFiller->Fill(entries);
}

void GlobalLeaderboardFiller::OnFriendsToggleChanged(bool friendsOnly) {
  // Stored first, because RefreshContext reads the switch back to choose its list.
  GlobalLeaderboardContextProvider::SetFriendsOnly(friendsOnly);
  if (controller) controller->RefreshContext().Forget();
}

}  // namespace tresk::competitions
