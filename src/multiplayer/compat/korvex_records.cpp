/*
 * Builds the matched records and the seats out of what the matchmaker hands over. A matched result
 * merges the other users and the local one into a single list without repeats, comparing
 * presences. A person's seat folds text and number properties into one JSON object, while a bot's
 * seat takes its data ready made.
 */
#include "multiplayer/compat/korvex_records.h"

#include <utility>

#include "multiplayer/compat/generators.h"
#include "platform/base/format.h"
#include "platform/base/log.h"

namespace tresk::multiplayer {
namespace {

std::int32_t HashOf(const std::string& text) {
  return text.empty() ? 0 : KorvexDefaultSeedGenerator::Hash(text);
}

}  // namespace

KorvexMatchmakerPresence::KorvexMatchmakerPresence(bool persistence, std::string sessionId,
                                                   std::string status, std::string username,
                                                   std::string userId)
    : UserPresence{std::move(userId), std::move(sessionId), std::move(username), std::move(status),
                   persistence} {}

std::int32_t KorvexMatchmakerPresence::Hash() const {
  const auto session = static_cast<std::uint32_t>(HashOf(SessionId));
  // Unsigned arithmetic lets the product wrap, where a signed overflow would be undefined. The
  // factor makes the order of the two matter: hashes 2 and 3 give 794 ^ 3 = 793, while 3 and 2
  // give 1191 ^ 2 = 1189.
  return static_cast<std::int32_t>((session * 397U) ^ static_cast<std::uint32_t>(HashOf(UserId)));
}

KorvexMatchmakerUser::KorvexMatchmakerUser(const net::UserPresence& presence,
                                           net::TextMap stringProperties,
                                           net::NumberMap numericProperties)
    : MatchmakerUser{presence, std::move(stringProperties), std::move(numericProperties)} {}

KorvexMatchmakerMatched::KorvexMatchmakerMatched(std::string matchId, std::string ticket,
                                                 std::string token, const net::MatchmakerUser& self,
                                                 const List<net::MatchmakerUser>& others) {
  MatchId = std::move(matchId);
  Ticket = std::move(ticket);
  Token = std::move(token);
  Self = self;
  // The player goes last, yet keeps an earlier place if the others already hold them: others A, B,
  // A with self B give A, B.
  for (const auto& user : others.Concat(List<net::MatchmakerUser>{self})) {
    if (!Users.Any([&](const auto& seen) { return KorvexMatchmakerUser::Same(seen, user); })) {
      Users.Add(user);
    }
  }
}

KorvexPlayer::KorvexPlayer(std::string id, std::string name, int peerId,
                           const net::NumberMap& numericData, const net::TextMap& stringData)
    : Player(std::move(id), std::move(name), peerId,
             [&] {
               auto data = Json::Object();
               const auto add = [&](const std::string& key, Json value) {
                 if (data.Contains(key)) {
                   LogError("Cannot add property " + key +
                            " to korvex player. Property alrady exists");
                   return;
                 }
                 data.Set(key, std::move(value));
               };
               // Text goes in before numbers, so a name found in both keeps its text, and the
               // number is dropped with a logged error.
               for (const auto& [key, value] : stringData) add(key, value);
               for (const auto& [key, value] : numericData) add(key, value);
               return data;
             }()),
      connected_(true) {}

KorvexPlayer::KorvexPlayer(std::string id, std::string name, int peerId, Json customData)
    : Player(std::move(id), std::move(name), peerId, std::move(customData)) {}

std::string KorvexPlayer::ToString() const {
  // Placeholders count the arguments from 0, not the order of print: the status is {5}, the last
  // argument, though it prints third.
  return Format(
      "[KorvexPlayer: {0}, Name={1}, Status={5}, Paused={2}, Connected={3}, "
      "CustomData={4}]",
      PlayerId, Name, paused_, connected_, CustomData.ToString(), Status());
}

// Bots share peer id 0, so it cannot tell them apart. Null data becomes an empty object.
KorvexBot::KorvexBot(std::string id, std::string name, Json customData)
    : Player(std::move(id), std::move(name), 0,
             customData.IsNull() ? Json::Object() : std::move(customData)) {}

std::string KorvexBot::ToString() const {
  return Format("[KorvexBot: {0}, Name={1}]", PlayerId, Name);
}

}  // namespace tresk::multiplayer
