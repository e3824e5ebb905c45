/*
 * Binds each counter to its archive key. The general counters pass through a helper that keeps
 * them from being negative, and Tresk's own are then added to the same archive. Totals and feats
 * have no key, since the header works them out from these fields.
 */
#include "data/user/statistics.h"

namespace tresk::data {

void Statistics::Fields(Archive& field) {
  // The clamp has to follow the field call, which may just have filled the value in: a stored -5
  // ends up as 0. The parameter is generic because some counters are int and others int64_t.
  const auto counter = [&](std::string_view key, auto& value) {
    field(key, value);
    value = ValidateValue(value);
  };
  counter("gPlayed", gPlayed_);
  counter("gWon", gWon_);
  counter("gDraw", gDraw_);
  counter("gLeft", gLeft_);
  counter("pDone", pDone_);
  counter("maxCoins", maxCoins_);
  counter("tOnline", tOnline_);
  counter("maxSkill", maxSkill_);
}

// The qualified call to the base comes first and is needed, as this method hides the one it
// inherits; without the qualifier it would call itself without end. Only the base's eight counters
// are clamped, and the fields below pass through as they are. A new counter needs a line here as
// well as a member, or it is not archived.
void TreskStatistics::Fields(Archive& field) {
  Statistics::Fields(field);
  field("SinglePlayed2p", SinglePlayed2p);
  field("SinglePlayed4p", SinglePlayed4p);
  field("SingleTreskonePlayed", SingleTreskonePlayed);
  field("MultiPlayed2p", MultiPlayed2p);
  field("MultiPlayed4p", MultiPlayed4p);
  field("MultiTreskonePlayed", MultiTreskonePlayed);
  field("BTPlayed2p", BTPlayed2p);
  field("BTPlayed4p", BTPlayed4p);
  field("PlayedT", PlayedT);
  field("SinglePlay21", SinglePlay21);
  field("SingleWins2p", SingleWins2p);
  field("SingleWins4p", SingleWins4p);
  field("SingleTreskoneWins", SingleTreskoneWins);
  field("MultiWins2p", MultiWins2p);
  field("MultiWins4p", MultiWins4p);
  field("MultiTreskoneWins", MultiTreskoneWins);
  field("BTWins2p", BTWins2p);
  field("BTWins4p", BTWins4p);
  field("SingleDrawn", SingleDrawn);
  field("MultiDrawn", MultiDrawn);
  field("SingleWonHard", SingleWonHard);
  field("WinEasy", WinEasy);
  field("WinMedium", WinMedium);
  field("WinHard", WinHard);
  field("SinglePlayed2pH", SinglePlayed2pH);
  field("SinglePlayed4pH", SinglePlayed4pH);
  field("MultiPlayed2pH", MultiPlayed2pH);
  field("MultiPlayed4pH", MultiPlayed4pH);
  field("BTPlayed2pH", BTPlayed2pH);
  field("BTPlayed4pH", BTPlayed4pH);
  field("SingleWins2pH", SingleWins2pH);
  field("SingleWins4pH", SingleWins4pH);
  field("MultiWins2pH", MultiWins2pH);
  field("MultiWins4pH", MultiWins4pH);
  field("BTWins2pH", BTWins2pH);
  field("BTWins4pH", BTWins4pH);
  field("SingleTreske", SingleTreske);
  field("MultiTreske", MultiTreske);
  field("BTTreske", BTTreske);
  field("SingleDenari", SingleDenari);
  field("MultiDenari", MultiDenari);
  field("BTDenari", BTDenari);
  field("SinglePrimiera", SinglePrimiera);
  field("MultiPrimiera", MultiPrimiera);
  field("BTPrimiera", BTPrimiera);
  field("SingleCarte", SingleCarte);
  field("MultiCarte", MultiCarte);
  field("BTCarte", BTCarte);
  field("SingleSette", SingleSette);
  field("MultiSette", MultiSette);
  field("BTSette", BTSette);
  field("SingleRe", SingleRe);
  field("MultiRe", MultiRe);
  // The best value is stored, not the feats: Treske3H and Treske5H are derived from it, so a new
  // threshold needs no new key.
  field("MaxTreskeH", MaxTreskeH);
  // Likewise the one source for Napola3, Napola4, Napola5 and Napoleone.
  field("MaxNapolaPoints", MaxNapolaPoints);
  field("MaxWinRow", MaxWinRow);
  field("Win3Row", Win3Row);
  field("Win5Row", Win5Row);
  field("Win10Row", Win10Row);
  field("ChatSent", ChatSent);
  field("ConnectSocial", ConnectSocial);
  field("CommentInStore", CommentInStore);
  field("FollowFacebook", FollowFacebook);
  field("FreeChestsOpened", FreeChestsOpened);
}

}  // namespace tresk::data
