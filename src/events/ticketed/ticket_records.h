#pragma once

#include <string>

#include "cloud/records/leaderboards.h"
#include "data/config/config_object.h"
#include "data/currency/currency.h"
#include "data/prizes/extended_prize.h"
#include "platform/base/date_time.h"
#include "platform/base/json.h"

namespace tresk::events {

// The records of the ticketed events and their tickets that the game carries but no operation of
// its own server sends.

/// The ranking of a ticketed event, as the player's user record fills it.
using TreskSpecialEventLeaderboard = cloud::SpecialEventLeaderboard;
using TreskSpecialEventLeaderboardEntry = cloud::SpecialEventLeaderboardEntry;

/// A plain record of an event's progress, which no operation fills.
struct EventData {
  void Fields(Archive& field);

  std::string EventId;
  bool CanPlayNext = false;
  int Score = 0;
};

/// One phase of a tournament, from its match configuration, with the opponents met in it.
struct PhaseContext {
  struct Opponent {
    std::string id;
    std::string name;
  };

  PhaseContext(std::string name, int matches) : name(std::move(name)), matches(matches) {}
  bool IsFull() const { return encountered.Count() == matches; }
  bool IsEmpty() const { return encountered.IsEmpty(); }

  std::string name;
  int matches = 0;
  List<Opponent> encountered;
};

/// What the tournament reward's redemption ("TournamentReward") pays.
struct RedeemTrophyResponse {
  void Fields(Archive& field);
  List<Ref<data::IExtendedPrize>> Prizes() const { return data::ReadPrizes(prizes); }

  List<Json> prizes;
  int64_t teamEventV2Points = 0;
};

/// The tickets of the tables, as the server's ticket query lists them.
class BaseTicket {
 public:
  struct TicketData {
    void Fields(Archive& field);

    int qty = 0;
    int league = 0;
    /// The scratch ticket, as the tickets' feature reads it.
    Json ticket;
  };
  static const TicketData& Empty();

  virtual ~BaseTicket() = default;
  virtual void Fields(Archive& field);
  /// "game", "extra", or "special_" and the event's id.
  virtual std::string TicketType() const = 0;

  int TotalTickets() const;
  /// The shared empty entry when the league has none.
  const TicketData& GetLeague(int leagueId) const;
  const TicketData& TicketV2() const { return ticketV2 ? *ticketV2 : Empty(); }
  const List<Ref<data::IExtendedPrize>>& CurrentTicket() const { return currentTicket; }
  void SetCurrentTicket(List<Ref<data::IExtendedPrize>> prizes) {
    currentTicket = std::move(prizes);
  }

  Optional<List<TicketData>> league;
  Optional<TicketData> ticketV2;
  int quantity = 0;

 private:
  List<Ref<data::IExtendedPrize>> currentTicket;
};

/// The tables' own tickets.
class GameTicketNew : public BaseTicket {
 public:
  std::string TicketType() const override { return "game"; }
};

/// The tickets that a ticketed event granted.
class SpecialTicket : public BaseTicket {
 public:
  void Fields(Archive& field) override;
  std::string TicketType() const override { return "special_" + specialEvent; }

  std::string specialEvent;
};

/// The older ticket record.
struct GameTicket {
  void Fields(Archive& field);
  List<data::Currency> Prize() const;
  /// The minimum date when it is empty or unreadable.
  DateTime Last() const;

  int played = 0;
  int tickets = 0;
  Optional<List<data::SerializationCurrency>> prize;
  std::string last;
};

/// The older tickets' rules: how many matches earn one, and the most of each prize per level
/// group.
struct GameTicketData {
  struct MaxPerLevelGroup {
    void Fields(Archive& field);

    std::string group;
    int coins = 0;
    int tokens = 0;
    int xp = 0;
  };
  void Fields(Archive& field);

  int matches = 0;
  List<MaxPerLevelGroup> max;
  int maxQuantity = 1;
};

struct GameTicketConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"gameTicket"};
  void Fields(Archive& field) override { data.Fields(field); }

  GameTicketData data;
};

}  // namespace tresk::events
