#pragma once

#include <string>

#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/net/realtime_records.h"

namespace tresk::multiplayer {

enum class QueryFragmentType { Must, Should, Exclude };

/// `Bw` is "between" with its bounds, and `Bwx` without them.
enum class QueryFragmentOperator { Gt, Gte, Lt, Lte, Eq, Neq, Bw, Bwx };

struct MatchmakerQueryArguments {
  std::string query;
  int minPlayers = 0;
  int maxPlayers = 0;
  net::TextMap stringParameters;
  net::NumberMap numericParameters;
};

/// Builds a ticket: the properties that this player offers, and the query that those of the others
/// must satisfy. Of the `Must` fragments of one name that have a priority, only those with the
/// lowest stay mandatory; the others become preferences. Copies are independent.
class MatchmakerQuery {
 public:
  using Text = const std::string&;
  using Priority = Optional<int>;

  /// For the signed-in player, if there is one.
  MatchmakerQuery();
  explicit MatchmakerQuery(Text userId);

  MatchmakerQuery& WithPlayers(int minPlayers, int maxPlayers);

  MatchmakerQuery& WithNumericParameterWithinDelta(Text name, double value, double delta,
                                                   Priority priority = {});
  MatchmakerQuery& WithNumericParameterInRange(Text name, double value, double minValue,
                                               double maxValue, Priority priority = {});
  MatchmakerQuery& WithNumericParameterOperator(Text name, double value, const List<double>& values,
                                                QueryFragmentOperator fragmentOperator,
                                                QueryFragmentType type = QueryFragmentType::Should,
                                                Priority priority = {});
  MatchmakerQuery& WithMatchingString(Text name, Text value, Priority priority = {});
  MatchmakerQuery& WithoutMatchingString(Text name, Text value, Priority priority = {});

  // The same five, with the value from the player's user data. A missing key throws.
  MatchmakerQuery& WithUserDataParameterWithinDelta(Text name, double delta,
                                                    Priority priority = {});
  MatchmakerQuery& WithUserDataParameterInRange(Text name, double minValue, double maxValue,
                                                Priority priority = {});
  MatchmakerQuery& WithUserDataParameterOperator(Text name, const List<double>& values,
                                                 QueryFragmentOperator fragmentOperator,
                                                 QueryFragmentType type = QueryFragmentType::Should,
                                                 Priority priority = {});
  MatchmakerQuery& WithMatchingUserDataParameter(Text name, Priority priority = {});
  MatchmakerQuery& WithoutMatchingUserDataParameter(Text name, Priority priority = {});

  MatchmakerQuery& ExcludeUsers(const List<std::string>& users);
  MatchmakerQuery& AddNumericParameters(Text key, double value);
  MatchmakerQuery& AddStringParameters(Text key, Text value);
  /// The name and the value go into the query as they are.
  MatchmakerQuery& AddQuery(Text name, Text value,
                            QueryFragmentType type = QueryFragmentType::Should,
                            Priority priority = {});

  /// A listing searches the labels of open matches, instead of other tickets.
  MatchmakerQueryArguments GetFinalArguments(bool formatForMatchListing = false) const;

 private:
  struct QueryFragment {
    std::string Render(bool formatForMatchListing) const;
    /// Whatever their types.
    bool operator==(const QueryFragment& other) const {
      return Name == other.Name && Value == other.Value && Priority == other.Priority;
    }

    std::string Name;
    std::string Value;
    Optional<int> Priority;
    QueryFragmentType QueryType = QueryFragmentType::Should;
  };

  void Identify(Text userId);
  void ResolvePriorities(Text name);

  int minPlayers_ = 4;
  int maxPlayers_ = 4;
  List<QueryFragment> fragments_;
  List<std::string> excludedUsers_;
  net::TextMap stringProperties_;
  net::NumberMap numericProperties_;
};

}  // namespace tresk::multiplayer
