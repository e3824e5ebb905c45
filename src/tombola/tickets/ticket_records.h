#pragma once

#include <string>

#include "cloud/records/delta_response.h"
#include "data/currency/currency.h"
#include "data/prizes/extended_prize.h"
#include "events/ticketed/ticket_records.h"
#include "platform/base/json.h"
#include "platform/base/ordered_map.h"

namespace tresk::data {
class TreskUser;
}

// The records of the scratch tickets: what the player holds, one ticket's cards and prizes, and
// the server's three calls.
namespace tresk::tombola {

constexpr std::string_view kGameTicket = "game";
constexpr std::string_view kExtraTicket = "extra";

/// The tickets that are bought or won.
class ExtraTicket : public events::BaseTicket {
 public:
  std::string TicketType() const override { return std::string(kExtraTicket); }
};

/// One scratch ticket of the card kind, as the server dealt it: the winning cards above, and the
/// prize cards below, each with an amount. Card ids are the rules engine's.
class Ticket {
 public:
  struct PrizeCard {
    void Fields(Archive& field);
    /// A copy each time, so that a caller may change it.
    data::Currency Prize() const;

    int card = 0;
    data::SerializationCurrency prize;
  };

  void Fields(Archive& field);
  List<Ref<data::IExtendedPrize>> Prizes() const { return data::ReadPrizes(prizes); }
  bool IsWinningCard(int prizeCardIdx) const;
  bool IsWinningCard(const PrizeCard& prizeCard) const;
  /// The winnings by kind, in the prize cards' order; worked out once and kept.
  const OrderedMap<data::CurrencyType, data::Currency>& GetCurrencySum();

  Json prizes;
  List<int> winCards;
  List<PrizeCard> prizeCards;

 private:
  Optional<OrderedMap<data::CurrencyType, data::Currency>> currencies_;
};

/// A player's ticket balances. The signed-in player's are read live from the inventory; another
/// player's come from the record.
class Tickets {
 public:
  /// The record of a user; `IsPlayer` says whether it is the signed-in one, or a snapshot of it.
  static Tickets Of(const data::TreskUser& user);
  virtual ~Tickets() = default;
  void Fields(Archive& field);

  int Game() const;
  int Extra() const;
  virtual int GameAvailable() const { return Game(); }
  virtual int ExtraAvailable() const { return Extra(); }
  virtual int SpecialAvailable() const { return special; }
  virtual int Available() const { return GameAvailable() + ExtraAvailable() + special; }
  virtual int MatchesPlayed() const;
  virtual int SpecialMatchesPlayed() const { return specialMatchesPlayed; }
  virtual std::string SpecialEvent() const { return specialEvent; }
  /// Whether the inventory holds the letter "letters.<shortCode>", whoever the record is of.
  virtual bool HasLetter(std::string_view shortCode) const;

  int game = 0;
  int extra = 0;
  int special = 0;
  int matchesPlayed = 0;
  int specialMatchesPlayed = 0;
  std::string specialEvent;
  bool IsPlayer = false;

 private:
  /// The signed-in player's record, or a snapshot of it, whose inventory the counts read.
  Ref<const data::TreskUser> user_;
};

/// The counts of game and extra tickets at the moment it was made.
class TicketsSnapshot : public Tickets {
 public:
  explicit TicketsSnapshot(const Tickets& source);
  int GameAvailable() const override { return snapshotGame; }
  int ExtraAvailable() const override { return snapshotExtra; }

  int snapshotGame = 0;
  int snapshotExtra = 0;
};

/// "Ticket_Query"'s answer. `game` and `extra` carry the state that the screens read; the other
/// three are the per-league records of an older answer.
struct TicketQueryResult {
  void Fields(Archive& field);
  /// Reads the answer, with the prizes of each kind's dealt ticket.
  static TicketQueryResult Read(const Json& answer);

  bool dirty = true;
  events::GameTicketNew gameTickets;
  ExtraTicket extraTickets;
  List<events::SpecialTicket> specialTickets;
  events::GameTicketNew game;
  ExtraTicket extra;
};

struct Ticket_Query {
  void Fields(Archive&) {}
};

struct Ticket_GetPrizes {
  void Fields(Archive& field) { field("ticketType", ticketType); }
  std::string ticketType;
};

struct Ticket_RedeemPrizesRequest {
  void Fields(Archive& field) {
    field("ticketType", ticketType);
    field("prizeType", prizeType);
  }
  std::string ticketType;
  /// "scratch" for a scratched ticket, "chest" for the letters' chest.
  std::string prizeType;
};

struct Ticket_GetPrizesResponse : cloud::KorvexDeltaServerResponse {
  void Fields(Archive& field);
  List<Ref<data::IExtendedPrize>> Prizes() const { return data::ReadPrizes(prizes); }

  bool result = false;
  Json prizes;
};

}  // namespace tresk::tombola
