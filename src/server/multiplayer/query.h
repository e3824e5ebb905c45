#pragma once

#include <string>
#include <string_view>

#include "platform/base/json.h"

namespace tresk::server {

/// What a player says about themself when looking for a match.
struct Properties {
  /// Sorts the members of a JSON object into texts and numbers.
  static Properties Of(const Json& object);

  OrderedMap<std::string, std::string> strings;
  OrderedMap<std::string, double> numbers;
};

/// What a player asks of the others: "*", or clauses such as `+properties.league:>=4^9`. A clause
/// with "+" must hold, one with "-" must not, and the others only make a candidate more welcome.
class Query {
 public:
  /// Throws BadRequest.
  static Query Parse(std::string_view text);

  /// Absent if the query refuses them; otherwise the higher, the better they fit.
  Optional<int> Score(const Properties& candidate) const;

 private:
  enum class Need { Must, Should, MustNot };
  enum class Test { Equal, Contains, Above, AtLeast, Below, AtMost };

  struct Clause {
    static Clause Parse(std::string_view text);
    bool HoldsFor(const Properties& candidate) const;

    Need need = Need::Should;
    std::string name;
    Test test = Test::Equal;
    std::string text;
    Optional<double> number;
    int boost = 1;
  };

  List<Clause> clauses_;
};

/// One side of a pairing.
struct Search {
  /// Whether each accepts the other.
  bool Suits(const Search& other) const {
    return query.Score(other.properties) && other.query.Score(properties);
  }

  Query query;
  Properties properties;
};

}  // namespace tresk::server
