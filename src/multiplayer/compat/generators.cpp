/*
 * Decides the seed and the seating of a new match, from the match's label where it has them and
 * from local rules otherwise. The authoritative classes wrap another generator and pass the work
 * on when the label is of no use, so a bad label changes the outcome but does not stop the match.
 * A seating is a list of optional users, in which an empty entry holds a seat open without
 * shifting the others.
 */
#include "multiplayer/compat/generators.h"

#include <cstdint>
#include <utility>

#include "multiplayer/compat/korvex_records.h"
#include "multiplayer/realtime/korvex_match.h"
#include "platform/base/archive.h"
#include "platform/base/guid.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace tresk::multiplayer {
namespace {

constexpr int kFakeSeats = 4;

/// The server's seating, as the label has it.
struct Label {
  void Fields(Archive& field) { field("playerOrder", playerOrder); }

  // Absent is not the same as empty: without the field the inner generator gets no order from the
  // label, while an empty list is passed on as an order.
  Optional<List<std::string>> playerOrder;
};

// Keeps the positions: "b", "", "a" gives user b, an open seat, then user a.
MatchOrder OrderFromLabel(const List<std::string>& playerOrder,
                          const net::MatchmakerMatched& matched) {
  MatchOrder order;
  for (const auto& userId : playerOrder) {
    if (userId.empty()) {
      order.Add({});
      continue;
    }
    const auto users =
        matched.Users.Where([&](const auto& user) { return user.Presence.UserId == userId; });
    // An id must belong to exactly one matched user. None or several throws, which GetPlayers
    // catches to fall back.
    if (users.Count() != 1) {
      throw InvalidOperationError(
          Format("The label seats {0}, whom {1} matched users have", userId, users.Count()));
    }
    order.Add(users.First());
  }
  return order;
}

}  // namespace

KorvexAuthoritativeMatchSeedGenerator::KorvexAuthoritativeMatchSeedGenerator(
    Ref<IKorvexSeedGenerator> fallback)
    : fallback_(fallback ? std::move(fallback) : MakeRef<KorvexDefaultSeedGenerator>()) {}

namespace {

// The label's seed is converted as a number may be: a whole number, a fraction rounded half to
// even, or a text that holds one; whatever does not fit 32 bits gives none.
Optional<std::int32_t> SeedOf(const Json& seed) {
  Optional<double> number;
  if (seed.IsNumber())
    number = seed.IsInteger() ? static_cast<double>(seed.AsInt64()) : seed.AsDouble();
  if (seed.IsString()) {
    if (const auto parsed = TryParseInt64(seed.AsString())) number = static_cast<double>(*parsed);
  }
  if (!number) return {};
  const double rounded = Round(*number);
  // Written as a negation so that NaN, which fails both comparisons, is turned away too.
  // 3000000000 is above the limit and gives none.
  if (!(rounded >= INT32_MIN && rounded <= INT32_MAX)) return {};
  return static_cast<std::int32_t>(rounded);
}

}  // namespace

std::int32_t KorvexAuthoritativeMatchSeedGenerator::GetSeed(const KorvexMatch& match) {
  const auto label = Json::TryParse(match.Label()).ValueOrDefault();
  const auto seed = SeedOf(label["seed"]);
  // Zero counts as no seed, so a label that says 0 also ends at the fallback.
  return seed && *seed != 0 ? *seed : fallback_->GetSeed(match);
}

// Two running hashes take the even and the odd UTF-16 units, and are joined at the end. The
// arithmetic is unsigned because it is meant to wrap, which would be undefined for signed numbers.
// For "a", `first` goes from 5381 to 177604 and `second` stays 5381. Devices agree on a seed only
// while they share these constants and this order.
std::int32_t KorvexDefaultSeedGenerator::Hash(std::string_view matchId) {
  std::uint32_t first = 5381;
  std::uint32_t second = first;
  const auto units = ToUtf16(matchId);
  for (std::size_t i = 0; i < units.size(); i += 2) {
    first = (first * 33U) ^ units[i];
    if (i + 1 < units.size()) second = (second * 33U) ^ units[i + 1];
  }
  return static_cast<std::int32_t>(first + second * 1566083941U);
}

std::int32_t KorvexDefaultSeedGenerator::GetSeed(const KorvexMatch& match) {
  return Hash(match.Id());
}

KorvexAuthoritativeMatchPlayerGenerator::KorvexAuthoritativeMatchPlayerGenerator(
    Ref<IMatchPlayerGenerator> inner)
    : inner_(Required(std::move(inner), "inner")) {}

List<Ref<Player>> KorvexAuthoritativeMatchPlayerGenerator::GetPlayers(
    const Ref<MatchArgs>& args, const net::MatchmakerMatched& matched, const KorvexMatch& match,
    const Optional<MatchOrder>& matchOrder) {
  // An order from the caller wins, and the label is then not read.
  if (!matchOrder) {
    // The inner call is inside the try as well, so its errors are also logged and followed by the
    // call at the end.
    try {
      const auto label = FromJson<Label>(match.Label(), JsonMode::Fields);
      if (label.playerOrder) {
        return inner_->GetPlayers(args, matched, match,
                                  OrderFromLabel(*label.playerOrder, matched));
      }
    } catch (...) {
      LogException(ErrorPtr::Current());
    }
  }
  LogWarning("Falling back to local player order generation");
  return inner_->GetPlayers(args, matched, match, matchOrder);
}

List<Ref<Player>> KorvexFakeMatchPlayerGenerator::GetPlayers(
    const Ref<MatchArgs>&, const net::MatchmakerMatched& matched, const KorvexMatch&,
    const Optional<MatchOrder>& matchOrder) {
  const auto order = matchOrder ? *matchOrder : matched.Users.Select([](const auto& user) {
    return Optional<net::MatchmakerUser>(user);
  });
  const auto bot = [this]() -> Ref<Player> {
    return MakeRef<KorvexBot>(randomBotIds_ ? Guid::NewGuid().ToString() : "FakeId", "FakeName");
  };
  List<Ref<Player>> players;
  // Open seats get their bot in place, and the rest are added behind: a, none, b becomes a, bot,
  // b, bot. An order of more than four is kept whole.
  for (const auto& user : order) {
    if (!user) {
      players.Add(bot());
      continue;
    }
    players.Add(MakeRef<KorvexPlayer>(user->Presence.UserId, user->Presence.Username, 0,
                                      user->NumericProperties, user->StringProperties));
  }
  while (players.Count() < kFakeSeats) players.Add(bot());
  return players;
}

}  // namespace tresk::multiplayer
