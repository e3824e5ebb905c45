/*
 * Gathers the player's own properties and the conditions on those of others, and joins them into
 * one query text at the end. The matching and numeric calls do both at once: they store the
 * player's value under a name and add a fragment that tests the same name on the other side. The
 * user data variants look the value up and pass it to their plain counterparts. Fragments enter
 * through AddQuery, which drops repeats and settles priorities as they come.
 */
#include "multiplayer/matchmaker/matchmaker_query.h"

#include "backend/adapters/i_korvex_client.h"
#include "data/services/userdata.h"
#include "foundation/services/services.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace tresk::multiplayer {
namespace {

using enum QueryFragmentOperator;
using enum QueryFragmentType;

constexpr auto kBlockedUsers = "blockedUsersId";

template <class T>
T OwnValue(const std::string& key) {
  // The value is read while the query is being built, so a later change of the user data does not
  // reach it.
  return Services::Get<data::IKorvexUserdata>()->GetDataValue<T>(key);
}

/// One for each value that the operator takes.
List<std::string> SignsOf(QueryFragmentOperator fragmentOperator) {
  switch (fragmentOperator) {
    case Gt:
      return {">"};
    case Gte:
      return {">="};
    case Lt:
      return {"<"};
    case Lte:
      return {"<="};
    case Eq:
    case Neq:
      // Equality has no sign before the value. WithNumericParameterOperator expresses the negation
      // through the fragment's type.
      return {""};
    case Bw:
      return {">=", "<="};
    case Bwx:
      return {">", "<"};
  }
  return {};
}

}  // namespace

MatchmakerQuery::MatchmakerQuery() {
  const auto session = Services::Get<backend::IKorvexClient>()->CurrentSession();
  if (session && !IsBlank(session->UserId)) Identify(session->UserId);
}

MatchmakerQuery::MatchmakerQuery(Text userId) { Identify(userId); }

void MatchmakerQuery::Identify(Text userId) {
  AddStringParameters("userId", userId);
  AddQuery(kBlockedUsers, "/.*" + userId + ".*/", Exclude);
}

MatchmakerQuery& MatchmakerQuery::WithPlayers(int minPlayers, int maxPlayers) {
  minPlayers_ = minPlayers;
  maxPlayers_ = maxPlayers;
  return *this;
}

MatchmakerQuery& MatchmakerQuery::WithNumericParameterWithinDelta(Text name, double value,
                                                                  double delta, Priority priority) {
  if (delta < 0) throw ArgumentError("Delta must be positive or zero");
  // A value of 50 with a delta of 10 accepts 40 to 60, and a delta of 0 asks for equality.
  return WithNumericParameterInRange(name, value, value - delta, value + delta, priority);
}

MatchmakerQuery& MatchmakerQuery::WithNumericParameterInRange(Text name, double value,
                                                              double minValue, double maxValue,
                                                              Priority priority) {
  if (minValue > maxValue) throw ArgumentError("minValue must be smaller or equal than maxValue");
  // Equal bounds become a single equality test, which reads the first of the two values and
  // ignores the second.
  return WithNumericParameterOperator(name, value, {minValue, maxValue},
                                      minValue == maxValue ? Eq : Bw, Must, priority);
}

MatchmakerQuery& MatchmakerQuery::WithNumericParameterOperator(
    Text name, double value, const List<double>& values, QueryFragmentOperator fragmentOperator,
    QueryFragmentType type, Priority priority) {
  AddNumericParameters(name, value);
  const auto signs = SignsOf(fragmentOperator);
  if (values.Count() < signs.Count()) throw ArgumentError("Not enough values passed");
  // "Not equal" is the equality term with its type turned round: Must and Should become Exclude,
  // and Exclude becomes Must.
  if (fragmentOperator == Neq) type = type == Exclude ? Must : Exclude;
  for (int i = 0; i < signs.Count(); ++i) {
    // Bw with 40 and 60 adds one fragment for >= 40 and one for <= 60. Both carry the same
    // priority, so ResolvePriorities keeps or demotes them together.
    AddQuery(name, signs[i] + ToText(values[i]), type, priority);
  }
  return *this;
}

MatchmakerQuery& MatchmakerQuery::WithMatchingString(Text name, Text value, Priority priority) {
  // The player offers the very value that is demanded of the others, so the condition holds in
  // both directions between two such tickets.
  return AddStringParameters(name, value).AddQuery(name, value, Must, priority);
}

MatchmakerQuery& MatchmakerQuery::WithoutMatchingString(Text name, Text value, Priority priority) {
  // Offering the value as well lets others with the same exclusion avoid this player too.
  return AddStringParameters(name, value).AddQuery(name, value, Exclude, priority);
}

MatchmakerQuery& MatchmakerQuery::WithUserDataParameterWithinDelta(Text name, double delta,
                                                                   Priority priority) {
  return WithNumericParameterWithinDelta(name, OwnValue<double>(name), delta, priority);
}

MatchmakerQuery& MatchmakerQuery::WithUserDataParameterInRange(Text name, double minValue,
                                                               double maxValue, Priority priority) {
  return WithNumericParameterInRange(name, OwnValue<double>(name), minValue, maxValue, priority);
}

MatchmakerQuery& MatchmakerQuery::WithUserDataParameterOperator(
    Text name, const List<double>& values, QueryFragmentOperator fragmentOperator,
    QueryFragmentType type, Priority priority) {
  return WithNumericParameterOperator(name, OwnValue<double>(name), values, fragmentOperator, type,
                                      priority);
}

MatchmakerQuery& MatchmakerQuery::WithMatchingUserDataParameter(Text name, Priority priority) {
  return WithMatchingString(name, OwnValue<std::string>(name), priority);
}

MatchmakerQuery& MatchmakerQuery::WithoutMatchingUserDataParameter(Text name, Priority priority) {
  return WithoutMatchingString(name, OwnValue<std::string>(name), priority);
}

MatchmakerQuery& MatchmakerQuery::ExcludeUsers(const List<std::string>& users) {
  // The list grows over several calls: a and b, then b and c, give a, b and c. The property is
  // replaced as a whole, so it must be written from the full list. No fragment is needed here, as
  // the one from Identify in the others' queries tests this property.
  excludedUsers_ = excludedUsers_.Concat(users).Distinct();
  return AddStringParameters(kBlockedUsers, Join(" ", excludedUsers_));
}

MatchmakerQuery& MatchmakerQuery::AddNumericParameters(Text key, double value) {
  numericProperties_.Set(key, value);
  return *this;
}

MatchmakerQuery& MatchmakerQuery::AddStringParameters(Text key, Text value) {
  stringProperties_.Set(key, value);
  return *this;
}

MatchmakerQuery& MatchmakerQuery::AddQuery(Text name, Text value, QueryFragmentType type,
                                           Priority priority) {
  const QueryFragment fragment{name, value, priority, type};
  // Types do not count in this comparison, so the type that came first stands. Adding a demoted
  // fragment again does not make it mandatory again.
  if (!fragments_.Contains(fragment)) fragments_.Add(fragment);
  if (type == Must && priority) ResolvePriorities(name);
  return *this;
}

void MatchmakerQuery::ResolvePriorities(Text name) {
  const auto competes = [&](const QueryFragment& fragment) {
    return fragment.Name == name && fragment.Priority && fragment.QueryType == Must;
  };
  const auto rivals = fragments_.Where(competes);
  // The fragment just given to AddQuery may have been dropped as a repeat of one with another
  // type, which can leave nothing to take a minimum of.
  if (rivals.IsEmpty()) return;
  const int lowest = rivals.Min([](const QueryFragment& rival) { return *rival.Priority; });
  for (auto& fragment : fragments_) {
    // With priorities 2, 1 and 3 added in that order, 2 is demoted when 1 arrives, and 3 as soon
    // as it is added. Equal lowest priorities all stay mandatory.
    if (competes(fragment) && *fragment.Priority > lowest) fragment.QueryType = Should;
  }
}

MatchmakerQueryArguments MatchmakerQuery::GetFinalArguments(bool formatForMatchListing) const {
  const auto terms = fragments_.Select(
      [&](const QueryFragment& fragment) { return fragment.Render(formatForMatchListing); });
  // A query without fragments is sent as `*` instead of an empty text.
  return {terms.IsEmpty() ? "*" : Join(" ", terms), minPlayers_, maxPlayers_, stringProperties_,
          numericProperties_};
}

std::string MatchmakerQuery::QueryFragment::Render(bool formatForMatchListing) const {
  // Indexed by QueryFragmentType, so the order must follow that of Must, Should and Exclude.
  constexpr std::string_view kPrefixes[] = {"+", "", "-"};
  const auto term = Format("{0}{1}properties.{2}:{3}", kPrefixes[static_cast<int>(QueryType)],
                           formatForMatchListing ? "label." : "", Name, Value);
  // A mandatory matchCode of abc gives `+properties.matchCode:abc`. In a listing and with priority
  // 2 it gives `+label.properties.matchCode:abc^2`.
  return Priority ? Format("{0}^{1}", term, *Priority) : term;
}

}  // namespace tresk::multiplayer
