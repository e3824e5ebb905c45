/*
 * Turns the rules' records into protocol-buffers messages and back. Each Serialize has a matching
 * Merge, and the two must agree on the field numbers and on how a field is written. Nested records
 * are serialized first and go into the outer message as one length-delimited field; on the way
 * back, the outer Merge hands the inner bytes to the Merge of that record. Reading loops until
 * Next gives 0, and field numbers that a loop does not know are skipped. Numbers outside
 * MatchResult and card lists that the rules refuse become FormatErrors.
 */
#include "rules/wire/tresk_serializer.h"

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "rules/wire/message.h"

namespace tresk::rules {
namespace {

constexpr int kPlayCardField = 1;
constexpr int kStartGameField = 2;

// Compares with the first and the last enumerator alone, so the values of MatchResult must stay
// contiguous, with Unfinished lowest and Draw highest.
MatchResult MappedResult(int value) {
  if (value < static_cast<int>(MatchResult::Unfinished) ||
      value > static_cast<int>(MatchResult::Draw)) {
    throw FormatError(Format("No MatchResult is mapped to {0}", value));
  }
  return static_cast<MatchResult>(value);
}

// Checks the way out too, so a result that Merge would refuse is never written.
int WireValue(MatchResult result) {
  return static_cast<int>(MappedResult(static_cast<int>(result)));
}

// Adds to what the list holds, so a list split over several fields or packed runs adds up. The
// card list's own range error is turned into the FormatError that callers of Merge expect.
void AppendCards(MessageReader& in, CardList& cards) {
  try {
    cards.AddRange(in.Ints());
  } catch (const ArgumentOutOfRangeError&) {
    throw FormatError("The message holds an impossible list of cards");
  }
}

void MergeMove(std::string_view bytes, PlayCard& move) {
  MessageReader in(bytes);
  while (const int field = in.Next()) {
    switch (field) {
      case 1:
        move.PlayerId = in.Int();
        break;
      case 2:
        move.PlayedCard = in.Int();
        break;
      case 3:
        AppendCards(in, move.TakenCards);
        break;
      default:
        in.Skip();
    }
  }
}

// Walks through a message of which nothing is kept, so that truncated bytes inside it still raise
// a FormatError.
void SkipFields(std::string_view bytes) {
  for (MessageReader in(bytes); in.Next() != 0;) in.Skip();
}

template <class Kind>
void MergeKind(std::string_view bytes, Kind& record) {
  // Starting from the caller's record lets a PlayCard keep the fields that the message leaves out.
  // The record is assigned after the kind has been checked, so a failure leaves it untouched.
  GameAction action = record;
  TreskSerializer::Merge(bytes, action);
  if (!action.As<Kind>()) throw FormatError("The message holds another kind of action");
  record = *action.As<Kind>();
}

}  // namespace

std::string TreskSerializer::Serialize(const GameAction& action) {
  MessageWriter envelope;
  if (const auto* move = action.As<PlayCard>()) {
    // Player 0 playing card 5 and taking nothing gives the inner bytes 10 05, since the zero is
    // left out, and the envelope 0A 02 10 05.
    MessageWriter out;
    out.IntUnlessZero(1, move->PlayerId);
    out.IntUnlessZero(2, move->PlayedCard);
    out.Ints(3, move->TakenCards);
    envelope.Message(kPlayCardField, out.Finish());
  } else {
    // Any action that is not a PlayCard goes out as an empty message in field 2, the bytes 12 00.
    // The field number alone tells the reader the kind.
    envelope.Message(kStartGameField, {});
  }
  return envelope.Finish();
}

void TreskSerializer::Merge(std::string_view bytes, GameAction& action) {
  MessageReader in(bytes);
  // The first field must be a known action, so empty bytes, where Next gives 0, are refused as
  // well. Unknown fields are tolerated after it.
  int field = in.Next();
  if (field != kPlayCardField && field != kStartGameField) {
    throw FormatError("The message does not begin with an action");
  }
  for (; field != 0; field = in.Next()) {
    if (field == kPlayCardField) {
      // Successive PlayCard fields merge into one move, while a StartGame between them makes the
      // next one begin afresh. Working on a copy keeps the action as it was if the inner message
      // cannot be read.
      PlayCard move = action.As<PlayCard>() ? *action.As<PlayCard>() : PlayCard();
      MergeMove(in.Message(), move);
      action = move;
    } else if (field == kStartGameField) {
      SkipFields(in.Message());
      action = StartGame();
    } else {
      in.Skip();
    }
  }
}

void TreskSerializer::Merge(std::string_view bytes, PlayCard& action) { MergeKind(bytes, action); }

void TreskSerializer::Merge(std::string_view bytes, StartGame& action) { MergeKind(bytes, action); }

std::string TreskSerializer::Serialize(const GameInitializer& initializer) {
  MessageWriter out;
  // A zero is not written, so merging this message into a record whose seed is 7 leaves the 7 in
  // place.
  out.IntUnlessZero(1, initializer.RandomSeed);
  if (initializer.MatchState) out.Message(2, Serialize(*initializer.MatchState));
  return out.Finish();
}

void TreskSerializer::Merge(std::string_view bytes, GameInitializer& initializer) {
  MessageReader in(bytes);
  while (const int field = in.Next()) {
    switch (field) {
      case 1:
        initializer.RandomSeed = in.Int();
        break;
      case 2:
        // A match that is already there is merged in place; a new one is made just when there is
        // none.
        if (!initializer.MatchState) initializer.MatchState = MakeRef<MatchState>();
        Merge(in.Message(), *initializer.MatchState);
        break;
      default:
        in.Skip();
    }
  }
}

std::string TreskSerializer::Serialize(const MatchState& match) {
  MessageWriter out;
  for (const GameScore& hand : match.previousScore) out.Message(1, Serialize(hand));
  // An absent mode writes no field, while a mode with every flag off still writes one, so the
  // reader can tell the two apart.
  if (match.GameMode) out.Message(2, Serialize(*match.GameMode));
  out.IntUnlessZero(3, match.Points);
  out.IntUnlessZero(4, match.numberOfPlayers);
  out.IntUnlessZero(5, WireValue(match.matchResult));
  out.IntUnlessZero(6, match.startingPlayerId);
  out.IntUnlessZero(7, match.currentTurn);
  return out.Finish();
}

void TreskSerializer::Merge(std::string_view bytes, MatchState& match) {
  MessageReader in(bytes);
  while (const int field = in.Next()) {
    switch (field) {
      case 1:
        // Hands are appended, so merging a message with two hands into a match that has three
        // leaves five.
        match.previousScore.push_back(Deserialize<GameScore>(in.Message()));
        break;
      case 2:
        if (!match.GameMode) match.GameMode = GameMode();
        Merge(in.Message(), *match.GameMode);
        break;
      case 3:
        match.Points = in.Int();
        break;
      case 4:
        match.numberOfPlayers = in.Int();
        break;
      case 5:
        match.matchResult = MappedResult(in.Int());
        break;
      case 6:
        match.startingPlayerId = in.Int();
        break;
      case 7:
        match.currentTurn = in.Int();
        break;
      default:
        in.Skip();
    }
  }
}

std::string TreskSerializer::Serialize(const GameScore& score) {
  MessageWriter out;
  // Empty slots are passed over and leave no gap: an empty slot followed by a team is read back as
  // that team alone.
  for (const auto& team : score.teamScores) {
    if (team) out.Message(1, Serialize(*team));
  }
  out.Ints(2, score.TotalScores);
  return out.Finish();
}

// Unlike the other repeated fields, each run of these replaces what the score held.
void TreskSerializer::Merge(std::string_view bytes, GameScore& score) {
  MessageReader in(bytes);
  // Remembers the field before this one, to notice where a run starts. Fields 1, 1, 2 keep both
  // teams, but in 1, 2, 1 the last field starts a new run and drops the first team. An unknown
  // field in between breaks a run too.
  for (int previous = 0; const int field = in.Next(); previous = field) {
    switch (field) {
      case 1:
        if (field != previous) score.teamScores.clear();
        score.teamScores.emplace_back(Deserialize<TeamScore>(in.Message()));
        break;
      case 2:
        if (field != previous) score.TotalScores.clear();
        for (const int total : in.Ints()) score.TotalScores.push_back(total);
        break;
      default:
        in.Skip();
    }
  }
}

std::string TreskSerializer::Serialize(const GameMode& mode) {
  MessageWriter out;
  // Flags are written even when false, so a merged message can also switch a flag off. With Napola
  // alone set, the bytes are 08 01 10 00 18 00 20 00.
  out.Int(1, mode.Napola);
  out.Int(2, mode.GoldKing);
  out.Int(3, mode.Treskone);
  out.Int(4, mode.AceTakesAll);
  return out.Finish();
}

void TreskSerializer::Merge(std::string_view bytes, GameMode& mode) {
  MessageReader in(bytes);
  while (const int field = in.Next()) {
    switch (field) {
      case 1:
        mode.Napola = in.Bool();
        break;
      case 2:
        mode.GoldKing = in.Bool();
        break;
      case 3:
        mode.Treskone = in.Bool();
        break;
      case 4:
        mode.AceTakesAll = in.Bool();
        break;
      default:
        in.Skip();
    }
  }
}

std::string TreskSerializer::Serialize(MatchResult result) {
  MessageWriter out;
  // Written even when the value is zero, unlike the result inside a MatchState, which is then left
  // out.
  out.Int(1, WireValue(result));
  return out.Finish();
}

void TreskSerializer::Merge(std::string_view bytes, MatchResult& result) {
  MessageReader in(bytes);
  while (const int field = in.Next()) {
    if (field == 1) {
      result = MappedResult(in.Int());
    } else {
      in.Skip();
    }
  }
}

std::string TreskSerializer::Serialize(const TeamScore& score) {
  MessageWriter out;
  out.Ints(1, score.Cards);
  out.Ints(2, score.Treske);
  out.Ints(3, score.Primiera);
  out.Ints(4, score.Golds);
  out.Int(5, score.GoldSeven);
  out.Ints(6, score.Napola);
  out.Int(7, score.GoldKing);
  return out.Finish();
}

// The card lists grow with each merge, whereas the two flags are overwritten. GameScore reads each
// team into a new record, so there nothing piles up.
void TreskSerializer::Merge(std::string_view bytes, TeamScore& score) {
  MessageReader in(bytes);
  while (const int field = in.Next()) {
    switch (field) {
      case 1:
        AppendCards(in, score.Cards);
        break;
      case 2:
        AppendCards(in, score.Treske);
        break;
      case 3:
        AppendCards(in, score.Primiera);
        break;
      case 4:
        AppendCards(in, score.Golds);
        break;
      case 5:
        score.GoldSeven = in.Bool();
        break;
      case 6:
        AppendCards(in, score.Napola);
        break;
      case 7:
        score.GoldKing = in.Bool();
        break;
      default:
        in.Skip();
    }
  }
}

}  // namespace tresk::rules
