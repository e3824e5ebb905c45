/*
 * Turns a player's query text into clauses and scores other players' properties against them.
 * Parsing refuses malformed text with BadRequest, so scoring need not check a clause's shape
 * again. Scoring stops at the first clause that rules the candidate out, and otherwise adds up the
 * boosts of those that hold.
 */
#include "server/multiplayer/query.h"

#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "server/core/refusals.h"

namespace tresk::server {
namespace {

constexpr size_t kMaxQueryLength = 4096;
constexpr int kMaxBoost = 10'000;

// Leaves `text` as it was when the prefix is absent, so that several prefixes can be tried in
// turn.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

}  // namespace

Properties Properties::Of(const Json& object) {
  Properties properties;
  if (!object.IsObject()) return properties;
  for (const auto& [name, value] : object.Members()) {
    if (value.IsString()) properties.strings.Set(name, value.AsString());
    if (value.IsNumber()) properties.numbers.Set(name, value.AsDouble());
  }
  return properties;
}

Query Query::Parse(std::string_view text) {
  if (text.size() > kMaxQueryLength) throw BadRequest("The query is too long");
  Query query;
  if (text == "*") return query;
  // A text without clauses gives the same query as "*": it accepts everyone with score 0.
  query.clauses_ = Split(text, ' ', EmptyParts::Drop).Select(Clause::Parse);
  // Players without a club, say, do not thereby share one.
  query.clauses_.RemoveAll([](const Clause& clause) { return clause.text.empty(); });
  return query;
}

Query::Clause Query::Clause::Parse(std::string_view text) {
  // Made before `text` is cut down, so that the message quotes the whole clause.
  const BadRequest malformed(Format("Malformed query clause \"{0}\"", text));
  Clause clause;
  if (TakePrefix(text, "+")) {
    clause.need = Need::Must;
  } else if (TakePrefix(text, "-")) {
    clause.need = Need::MustNot;
  }
  const bool onLabel = TakePrefix(text, "label.");
  if (!TakePrefix(text, "properties.") && !onLabel) throw malformed;

  const size_t colon = text.find(':');
  if (colon == 0 || colon == text.npos) throw malformed;
  clause.name = text.substr(0, colon);
  text.remove_prefix(colon + 1);

  // The boost is cut off before the value is read: ">=4^9" leaves ">=4" with boost 9.
  if (const size_t caret = text.rfind('^'); caret != text.npos) {
    const auto boost = TryParseInt(text.substr(caret + 1));
    if (!boost) throw malformed;
    // With the limit on the query's length this keeps the sum in Score within an int: fewer than
    // 500 clauses of 10,000 each.
    clause.boost = std::clamp(*boost, -kMaxBoost, kMaxBoost);
    text = text.substr(0, caret);
  }

  // The first match wins, so ">=" must come before ">". The empty prefix fits any text and must
  // stay last: it makes sure that the search finds an entry.
  static constexpr std::pair<std::string_view, Test> kOperators[] = {
      {">=", Test::AtLeast}, {"<=", Test::AtMost},    {">", Test::Above},
      {"<", Test::Below},    {"/.*", Test::Contains}, {"", Test::Equal}};
  clause.test = std::ranges::find_if(kOperators, [&](const auto& entry) {
                  return TakePrefix(text, entry.first);
                })->second;
  if (clause.test == Test::Contains) {
    if (!text.ends_with(".*/")) throw malformed;
    text.remove_suffix(3);
  }
  clause.text = text;
  clause.number = TryParseDouble(text);
  if (clause.test != Test::Equal && clause.test != Test::Contains && !clause.number)
    throw malformed;
  return clause;
}

bool Query::Clause::HoldsFor(const Properties& candidate) const {
  const std::string* theirText = candidate.strings.Find(name);
  // Stays null if either side has no number, and then no comparison holds. A missing property thus
  // fails a "+" clause and passes a "-" one.
  const double* theirNumber = number ? candidate.numbers.Find(name) : nullptr;
  switch (test) {
    case Test::Equal:
      return (theirText && *theirText == text) || (theirNumber && *theirNumber == *number);
    case Test::Contains:
      return theirText && Contains(*theirText, text);
    case Test::Above:
      return theirNumber && *theirNumber > *number;
    case Test::AtLeast:
      return theirNumber && *theirNumber >= *number;
    case Test::Below:
      return theirNumber && *theirNumber < *number;
    case Test::AtMost:
      return theirNumber && *theirNumber <= *number;
  }
  return false;
}

Optional<int> Query::Score(const Properties& candidate) const {
  int score = 0;
  for (const Clause& clause : clauses_) {
    const bool holds = clause.HoldsFor(candidate);
    // Refuses a "-" clause that holds and a "+" clause that does not. Absent differs from a score
    // of 0 or below, which still accepts.
    if (clause.need == (holds ? Need::MustNot : Need::Must)) return {};
    if (holds) score += clause.boost;
  }
  return score;
}

}  // namespace tresk::server
