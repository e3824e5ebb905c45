#pragma once

#include <string>

#include "clubs/model/team_data.h"
#include "navigation/contexts/updating_context_provider.h"
#include "navigation/fillers/base_filler.h"
#include "platform/base/event.h"
#include "platform/base/list.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Button;
class Image;
class InputField;
class Text;
}  // namespace tresk

namespace tresk::clubs {

class EmblemFiller;

/// The clubs that the search screen shows: suggestions, or the results of a search by name.
struct TeamSearchContext : RefCounted, navigation::IPanelContext {
  explicit TeamSearchContext(clubs::TeamList list) : TeamList(std::move(list)) {}

  clubs::TeamList TeamList;
  bool IsSearchResult = false;
  Optional<std::string> SearchQuery;
  Optional<std::string> OrderBy;
};

/// Runs the club searches of a player without a club, and keeps the last one.
class TeamSearchController final
    : public navigation::UpdatingCachingPanelContextProvider<TeamSearchContext,
                                                             navigation::NoArgs> {
 public:
  /// The order that sorts by the number of members; any other keeps the server's.
  static constexpr char kMembers[] = "Members";

  void Inject(Container& container) override;
  Promise<> SearchTeams(Optional<std::string> searchQuery, Optional<std::string> sort);
  Promise<> GetMoreResults();

 protected:
  std::string FeatureName() const override { return "teamSearch"; }
  Promise<Ref<TeamSearchContext>> DoGetContext(Ref<navigation::NoArgs> args) override;
};

/// One club of a list: emblem, name, members and whether it is private. A tap opens its info.
class TeamListElement : public Component {
 public:
  void Fill(const TeamData& team, bool backgroundEnabled);
  void OpenTeamInfo();

  Handle<Image> background;
  Handle<Text> teamName;
  Handle<Text> memberCount;
  Handle<EmblemFiller> emblemFiller;
  Node privateFlag;
  /// The championship's medal, while the club wears one.
  Node vanityPlace;

 private:
  std::string currentTeam;
};

/// A list of clubs, each opening its info. Refilling it with a longer list that starts with the
/// same clubs only adds the rows, so that the player keeps the place.
class TeamListScroller : public Component {
 public:
  void Fill(const TeamList& teams);
  void Clear();
  bool CanLoadMore() const { return canLoadMore_; }

  Node list;
  /// Shown at the end of the list while more clubs can be asked for.
  Node loadMore;

 private:
  List<TeamData> teams_;
  List<Handle<TeamListElement>> rows_;
  bool canLoadMore_ = false;
};

/// Draws the search context: the query, the order of the results, the header and the clubs.
class TeamSearchFiller : public navigation::BaseFiller<TeamSearchContext> {
 public:
  void Enter();
  void Search();
  void CancelSearch();
  void SelectOrder(std::string order);
  void LoadMore();

  Handle<TeamListScroller> scroller;
  Handle<InputField> inputField;
  /// The sort buttons, with the order each stands for.
  List<Handle<Button>> sortingOptions;
  List<std::string> sortingValues;
  List<Node> sortingMarks;
  Node sortingRow;
  Handle<Text> resultsHeader;
  Node noResults;
  /// The clubs' list, which gives its place to `noResults` while it has none.
  Node results;
  Node cancelSearchButton;
  Event<Optional<std::string>, Optional<std::string>> onTeamsSearch;

 protected:
  void CustomFill() override;

 private:
  Promise<> Open();
  Optional<std::string> SelectedOrder() const;

  std::string selectedOrder_;
};

/// `teams` ordered by their members, fewest first; ties keep their order.
List<TeamData> ByMembers(const List<TeamData>& teams);

}  // namespace tresk::clubs
