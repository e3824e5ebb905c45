/*
 * Runs the club search screen: suggestions first, then results by name, with a choice of order and
 * further pages. The controller keeps one cached context and changes it in place after a fetch,
 * then calls UpdateContext; the filler draws whatever that context holds. Searches leave the
 * filler as the onTeamsSearch event, while loading more goes straight to the controller. The
 * scroller compares the new clubs with those it lists and adds rows where it can.
 */
#include "clubs/screens/team_search.h"

#include "clubs/emblems/emblem_filler.h"
#include "clubs/model/club_player.h"
#include "clubs/model/team_controller.h"
#include "clubs/screens/club_screens.h"
#include "clubs/service/clubs_config.h"
#include "clubs/service/team_operations.h"
#include "data/config/tresk_config.h"
#include "navigation/suppliers.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/controls/input_field.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "social/profile/championship_vanity.h"
#include "ui/kit/kit.h"

namespace tresk::clubs {

List<TeamData> ByMembers(const List<TeamData>& teams) {
  // Sorts a copy, so the context keeps the server's order and the player can switch back to it.
  // Clubs of 12, 3 and 7 members come out as 3, 7, 12.
  List<TeamData> sorted = teams;
  sorted.Sort([](const TeamData& a, const TeamData& b) {
    return a.Members().Count() < b.Members().Count();
  });
  return sorted;
}

// --- The controller ---

void TeamSearchController::Inject(Container& container) {
  UpdatingCachingPanelContextProvider::Inject(container);
  InvalidateCachedContext();
}

Promise<Ref<TeamSearchContext>> TeamSearchController::DoGetContext(Ref<navigation::NoArgs>) {
  // A fresh context has no query and no order and is not marked as a search result, which is how
  // suggestions are told apart.
  co_return MakeRef<TeamSearchContext>(co_await GetSuggestedTeams());
}

Promise<> TeamSearchController::SearchTeams(Optional<std::string> searchQuery,
                                            Optional<std::string> sort) {
  const auto context = CachedContext;
  if (!context) co_return;
  // Cancelling while the suggestions are shown ends here, as both sides hold no query and no
  // order.
  if (searchQuery == context->SearchQuery && sort == context->OrderBy) co_return;
  // Only the order differs, so nothing is fetched; the filler sorts the clubs it already has when
  // it draws.
  if (searchQuery == context->SearchQuery) {
    context->OrderBy = sort;
    UpdateContext();
    co_return;
  }
  // Lives until the coroutine ends, so the early returns below lift it too.
  LoadingCover cover;
  // A query of spaces alone counts as none and brings back the suggestions.
  const bool blank = !searchQuery || Trim(*searchQuery).empty();
  const auto found =
      co_await Settled(blank ? GetSuggestedTeams() : clubs::SearchTeams(*searchQuery));
  // The context is untouched up to here, so after a failure the old clubs stay on screen.
  if (!found) {
    LogException(found.Error());
    kit::ShowToast("Generic_ConnectionError");
    co_return;
  }
  context->TeamList = found.Value();
  context->IsSearchResult = !blank;
  // Blank queries are stored as none, not as an empty string, so that a later cancel compares
  // equal and fetches nothing.
  context->SearchQuery = blank ? Optional<std::string>() : searchQuery;
  context->OrderBy = blank ? Optional<std::string>() : sort;
  UpdateContext();
}

Promise<> TeamSearchController::GetMoreResults() {
  const auto context = CachedContext;
  // Suggestions have no query to continue, so only a search can be extended, and only while clubs
  // are left.
  if (!context || context->TeamList.Teams.Count() >= context->TeamList.TotalCount ||
      !context->SearchQuery) {
    kit::ShowToast("Generic_ConnectionError");
    co_return;
  }
  LoadingCover cover;
  const auto more =
      co_await Settled(clubs::SearchTeams(*context->SearchQuery, context->TeamList.NextCursor));
  if (!more) {
    LogException(more.Error());
    kit::ShowToast("Generic_ConnectionError");
    co_return;
  }
  // Works on a copy, so the context changes in one step after the page has arrived. New clubs go
  // behind the old ones, which lets the scroller keep its rows.
  auto teams = context->TeamList.Teams;
  for (const auto& team : more.Value().Teams) teams.Add(team);
  TeamList list(std::move(teams), 0);
  list.NextCursor = more.Value().NextCursor;
  if (!list.NextCursor.empty()) ++list.TotalCount;
  context->TeamList = std::move(list);
  UpdateContext();
}

// --- The list ---

void TeamListElement::Fill(const TeamData& team, bool backgroundEnabled) {
  // Kept for OpenTeamInfo, which opens the club by its id.
  currentTeam = team.ID();
  // Every row is on paper of its own; a list that alternates sets a background.
  if (background) background->GetNode().SetActive(backgroundEnabled);
  if (teamName) teamName->SetText(Text::Literal(ToUpper(team.Name())));
  if (emblemFiller) emblemFiller->Fill(team);
  if (memberCount) {
    const auto config = data::RemoteConfig()->SyncClubsConfig();
    memberCount->SetText(Format("{0}/{1}", team.MembersCount(), config ? config->MembersMax() : 0));
  }
  if (privateFlag) privateFlag.SetActive(!team.Open());
  // Without a supplier of the vanity its place stays hidden, as BuildTeamListElement left it.
  if (const auto vanity = navigation::Supplied<social::IChampionshipVanity>();
      vanity && vanityPlace) {
    vanity->Fill(vanityPlace, 0, team.ChampionshipVanityExpirationDate());
  }
}

void TeamListElement::OpenTeamInfo() {
  if (!currentTeam.empty() && !NavigationBusy()) {
    Shared<TeamController>().OpenSpecificTeamInfo(currentTeam);
  }
}

namespace {

// Also fills the row, so the caller only has to store it.
TeamListElement& BuildTeamListElement(Node list, const TeamData& team, int index) {
  const auto row = kit::ListRow(list, "Team_" + team.Name(), {.height = 112});
  auto& element = row.node.Add<TeamListElement>();
  kit::Tappable(row.node, {element, &TeamListElement::OpenTeamInfo});
  element.emblemFiller = BuildEmblem(row, "Emblem", 84);
  const auto words = kit::Column(row, "Words", {.gap = 2, .align = anchor::kLeft});
  words.Grow();
  element.teamName = kit::Heading(words, "Name", {}, {.align = kit::Align::Left, .oneLine = true});
  const auto details = kit::Row(words, "Details", {.gap = 8, .align = anchor::kLeft});
  kit::Glyph(details, "MembersIcon", "people", {.size = 32});
  element.memberCount = kit::Caption(details, "Members");
  element.vanityPlace = kit::Area(row, "Vanity", {56, 56}).node;
  element.vanityPlace.SetActive(false);
  element.privateFlag = kit::Tag(row, "Private", "Teams_Private", kit::Hue::Blue).node;
  element.Fill(team, index % 2 == 0);
  return element;
}

}  // namespace

void TeamListScroller::Fill(const TeamList& teams) {
  if (!list) return;
  // True when the new list starts with the listed clubs in the same order: 7, 9 followed by 7, 9,
  // 4 continues, 9, 7 does not. The count is tested first, which keeps the index in range. An
  // empty list continues into anything.
  const bool continues = teams.Teams.Count() >= teams_.Count() && [&] {
    for (int index = 0; index < teams_.Count(); ++index) {
      if (teams.Teams[index].ID() != teams_[index].ID()) return false;
    }
    return true;
  }();
  if (!continues) {
    list.DestroyChildren();
    teams_.Clear();
    rows_.Clear();
  }
  // The clubs already listed show what the new list says of them, as their member counts, and
  // keep their place, as the player's place in the list does.
  for (int index = 0; index < rows_.Count(); ++index) {
    if (rows_[index]) rows_[index]->Fill(teams.Teams[index], index % 2 == 0);
  }
  const BuildScope scope;
  // Starts behind the rows that were kept: with 20 listed and 30 given it builds 20 to 29, and
  // after a reset it builds all of them.
  for (int index = teams_.Count(); index < teams.Teams.Count(); ++index) {
    rows_.Add(BuildTeamListElement(list, teams.Teams[index], index));
  }
  // Assigned after the loop, which still needs the old count as its start.
  teams_ = teams.Teams;
  canLoadMore_ = teams_.Count() < teams.TotalCount;
  if (loadMore) {
    loadMore.SetActive(canLoadMore_);
    loadMore.SetAsLastSibling();
  }
}

// Forgetting the clubs along with their rows makes the next Fill build every row anew.
void TeamListScroller::Clear() {
  if (list) list.DestroyChildren();
  teams_.Clear();
  rows_.Clear();
  canLoadMore_ = false;
  if (loadMore) loadMore.SetActive(false);
}

// --- The filler ---

void TeamSearchFiller::Enter() {
  // Emptied without notifying, so that the field's listeners do not take it for typing.
  if (inputField) inputField->SetTextWithoutNotify({});
  Open().Forget();
}

Promise<> TeamSearchFiller::Open() {
  auto& controller = Shared<TeamSearchController>();
  // Each visit opens on the suggestions.
  controller.InvalidateCachedContext();
  // On failure the panel handler is not called and a toast is shown instead.
  const auto context = co_await Settled(controller.GetContext());
  if (!context) {
    LogException(context.Error());
    kit::ShowToast("Generic_ConnectionError");
    co_return;
  }
  PanelEnterHandler(context.Value());
}

void TeamSearchFiller::Search() {
  Optional<std::string> query;
  // An empty field gives an empty string here, not a missing query; the controller treats both as
  // blank.
  if (inputField) query = inputField->GetText();
  onTeamsSearch.Raise(query, SelectedOrder());
}

void TeamSearchFiller::CancelSearch() {
  if (inputField) inputField->SetTextWithoutNotify({});
  onTeamsSearch.Raise(Optional<std::string>(), Optional<std::string>());
}

void TeamSearchFiller::SelectOrder(std::string order) {
  // Stored before Search, which reads it back through SelectedOrder.
  selectedOrder_ = std::move(order);
  Search();
}

void TeamSearchFiller::LoadMore() { Shared<TeamSearchController>().GetMoreResults().Forget(); }

// Until the player picks an order, the first of `sortingValues` counts as selected, and it is also
// what Search sends.
Optional<std::string> TeamSearchFiller::SelectedOrder() const {
  if (!selectedOrder_.empty()) return selectedOrder_;
  if (sortingValues.IsEmpty()) return {};
  return sortingValues[0];
}

void TeamSearchFiller::CustomFill() {
  const auto& context = *PanelContext;
  // The list rebuilds its rows only when the clubs it starts with change.
  if (inputField) inputField->SetTextWithoutNotify(context.SearchQuery.ValueOr({}));
  if (cancelSearchButton) cancelSearchButton.SetActive(context.IsSearchResult);
  if (sortingRow) sortingRow.SetActive(context.IsSearchResult);
  // The context's order replaces the local one, and must do so before the marks below are set from
  // SelectedOrder.
  selectedOrder_ = context.OrderBy.ValueOr({});
  for (int index = 0; index < sortingMarks.Count(); ++index) {
    // There may be more marks than values; a mark without a value stays off.
    const bool selected =
        index < sortingValues.Count() && sortingValues[index] == SelectedOrder().ValueOr({});
    sortingMarks[index].SetActive(selected);
  }
  if (scroller) {
    if (context.OrderBy == std::string(TeamSearchController::kMembers)) {
      // Carries the context's total along, because the scroller works out from it whether more can
      // be loaded. Sorting may put clubs of a new page between the old ones, and the scroller then
      // rebuilds its rows.
      TeamList sorted(ByMembers(context.TeamList.Teams), context.TeamList.TotalCount);
      scroller->Fill(sorted);
    } else {
      scroller->Fill(context.TeamList);
    }
  }
  if (resultsHeader) {
    kit::SetWords(*resultsHeader,
                  context.IsSearchResult ? "Teams_SearchResults" : "Teams_SearchSuggestions");
  }
  // The notice and the list exclude each other, for suggestions as well as for results.
  if (noResults) noResults.SetActive(context.TeamList.Teams.IsEmpty());
  if (results) results.SetActive(!context.TeamList.Teams.IsEmpty());
}

}  // namespace tresk::clubs
