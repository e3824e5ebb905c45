#pragma once

#include <string>

#include "cloud/records/match_records.h"
#include "foundation/async/promise.h"
#include "platform/base/action.h"
#include "platform/base/optional.h"

// A match's end on its way to the server, which settles the match once it has it.
namespace tresk::match {

/// Sends a match's end with `send`, and again each time its answer does not come within the
/// timeouts' `endMatchTimeout`, until an answer or another failure comes. It runs apart from the
/// table: a table left before the answer came has its match settled all the same.
Promise<cloud::KorvexEndMatchResult> SendEndUntilAnswered(
    Func<Promise<cloud::KorvexEndMatchResult>()> send);

/// `end` of the match `matchId`, whose answer tells the refunds that the match is settled: its
/// stake is no longer to be given back, whether or not its table still stands.
Promise<cloud::KorvexEndMatchResult> SettlingTheRefund(Promise<cloud::KorvexEndMatchResult> end,
                                                       std::string matchId);

/// The end of `matchId` kept to be sent again, the server not having answered it, if any.
Optional<cloud::TreskEndMatchNonDurable> UnansweredEnd(const std::string& matchId);
/// Whether the end of `matchId` is kept to be sent again (`UnansweredEnd`).
bool EndUnanswered(const std::string& matchId);

/// Sends again, once and one after the other, the ends that the server has not answered, in this
/// run or an earlier one (the user manager's `EndsUnanswered`), once the tries of the end sent last
/// are over. Fulfilled once theirs are, and at once when there are none; never rejected. A call
/// while they go waits for them.
Promise<> SendUnansweredEnds();

/// Fulfilled once the end sent last has its answer or its failure, or has not had it in two of its
/// tries, and at once when no end is on its way; never rejected. What reads the state that a match
/// changes awaits it first, or the server may answer as if the match had been left.
Promise<> EndOnItsWay();

/// Fulfilled once the tries of the end sent last are over, however long they take, and at once
/// when no end is on its way; never rejected. Until then the end may still settle its match.
Promise<> EndTriesOver();

}  // namespace tresk::match
