/*
 * Holds a player's counters and derives sums and feats from them. The general counters are private
 * and change only through setters or the archive, both of which clamp them, while Tresk's are open
 * fields that callers change directly. Every total is computed when asked for, so nothing has to
 * be refreshed after a change. A timed set keeps four separate copies of the counters, one per
 * period.
 */
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/base/archive.h"

namespace tresk::data {

/// The counters that any game keeps. None of them can be negative.
class Statistics {
 public:
  // Not virtual: called through a Statistics reference, it archives only the counters of this
  // class, even if the object is a TreskStatistics.
  void Fields(Archive& field);

  int GamePlayed() const { return gPlayed_; }
  int GameWon() const { return gWon_; }
  int GameDraw() const { return gDraw_; }
  int GameLeft() const { return gLeft_; }
  int PointsDone() const { return pDone_; }
  int64_t MaxCoins() const { return maxCoins_; }
  int64_t TimeOnline() const { return tOnline_; }
  int64_t MaxSkill() const { return maxSkill_; }

  // The setters replace a value and do not add to it, so counting one more game means passing
  // GamePlayed() + 1. A negative value is not refused but stored as 0: after 12, setting -3 leaves
  // 0.
  void SetGamePlayed(int value) { gPlayed_ = ValidateValue(value); }
  void SetGameWon(int value) { gWon_ = ValidateValue(value); }
  void SetGameDraw(int value) { gDraw_ = ValidateValue(value); }
  void SetGameLeft(int value) { gLeft_ = ValidateValue(value); }
  void SetPointsDone(int value) { pDone_ = ValidateValue(value); }
  // Does not compare with the value held: setting 100 after 500 stores 100. Keeping the maximum is
  // up to the caller, as with SetMaxSkill.
  void SetMaxCoins(int64_t value) { maxCoins_ = ValidateValue(value); }
  void SetTimeOnline(int64_t value) { tOnline_ = ValidateValue(value); }
  void SetMaxSkill(int64_t value) { maxSkill_ = ValidateValue(value); }

 private:
  template <class T>
  static T ValidateValue(T value) {
    // The type is given explicitly because the literal 0 is an int; with an int64_t value,
    // std::max could not deduce one common type.
    return std::max<T>(value, 0);
  }

  int gPlayed_ = 0;
  int gWon_ = 0;
  int gDraw_ = 0;
  int gLeft_ = 0;
  int pDone_ = 0;
  int64_t maxCoins_ = 0;
  int64_t tOnline_ = 0;
  int64_t maxSkill_ = 0;
};

/// Tresk's counters. "Single" is against bots, "Multi" online, and "BT" a mode of older versions.
struct TreskStatistics : Statistics {
  void Fields(Archive& field);

  // With 5, 3 and 2 in the three fields this gives 10. SinglePlay21 is not part of the sum.
  int SingleGamePlayed() const { return SinglePlayed2p + SinglePlayed4p + SingleTreskonePlayed; }
  int SingleGameWon() const { return SingleWins2p + SingleWins4p + SingleTreskoneWins; }
  int MultiGamePlayed() const { return MultiPlayed2p + MultiPlayed4p + MultiTreskonePlayed; }
  int MultiGameWon() const { return MultiWins2p + MultiWins4p + MultiTreskoneWins; }
  // Forwards to MultiGameWon, so the two cannot differ.
  int WinMutliTotal() const { return MultiGameWon(); }

  int SingleHandsPlayed() const { return SinglePlayed2pH + SinglePlayed4pH; }
  int SingleHandsWon() const { return SingleWins2pH + SingleWins4pH; }
  int MultiHandsPlayed() const { return MultiPlayed2pH + MultiPlayed4pH; }
  int MultiHandsWon() const { return MultiWins2pH + MultiWins4pH; }
  // Adds the BT hands straight from their fields, as that mode has no sum of its own: 10 single, 5
  // multi, 2 and 1 BT make 18.
  int HandsPlayed() const {
    return SingleHandsPlayed() + MultiHandsPlayed() + BTPlayed2pH + BTPlayed4pH;
  }
  int HandsWon() const { return SingleHandsWon() + MultiHandsWon() + BTWins2pH + BTWins4pH; }

  int TreskeTotal() const { return SingleTreske + MultiTreske + BTTreske; }
  int DenariTotal() const { return SingleDenari + MultiDenari + BTDenari; }
  int PrimieraTotal() const { return SinglePrimiera + MultiPrimiera + BTPrimiera; }
  int SetteTotal() const { return SingleSette + MultiSette + BTSette; }

  // 1 once the feat has been done, so that it counts towards an achievement like any counter.
  int Treske3H() const { return MaxTreskeH >= 3; }
  // The comparison's bool becomes 0 or 1. The thresholds build on each other: a best of 4 gives 1
  // for Treske3H and 0 here, a best of 5 gives 1 for both.
  int Treske5H() const { return MaxTreskeH >= 5; }
  int Napola3() const { return MaxNapolaPoints >= 3; }
  int Napola4() const { return MaxNapolaPoints >= 4; }
  int Napola5() const { return MaxNapolaPoints >= 5; }
  // A best of 10 also sets the three Napola feats above.
  int Napoleone() const { return MaxNapolaPoints >= 10; }

  // Matches played.
  int SinglePlayed2p = 0;
  int SinglePlayed4p = 0;
  int SingleTreskonePlayed = 0;
  int MultiPlayed2p = 0;
  int MultiPlayed4p = 0;
  int MultiTreskonePlayed = 0;
  int BTPlayed2p = 0;
  int BTPlayed4p = 0;
  int PlayedT = 0;
  int SinglePlay21 = 0;

  // Matches won and drawn.
  int SingleWins2p = 0;
  int SingleWins4p = 0;
  int SingleTreskoneWins = 0;
  int MultiWins2p = 0;
  int MultiWins4p = 0;
  int MultiTreskoneWins = 0;
  int BTWins2p = 0;
  int BTWins4p = 0;
  int SingleDrawn = 0;
  int MultiDrawn = 0;
  int SingleWonHard = 0;
  int WinEasy = 0;
  int WinMedium = 0;
  int WinHard = 0;

  // Hands played and won.
  int SinglePlayed2pH = 0;
  int SinglePlayed4pH = 0;
  int MultiPlayed2pH = 0;
  int MultiPlayed4pH = 0;
  int BTPlayed2pH = 0;
  int BTPlayed4pH = 0;
  int SingleWins2pH = 0;
  int SingleWins4pH = 0;
  int MultiWins2pH = 0;
  int MultiWins4pH = 0;
  int BTWins2pH = 0;
  int BTWins4pH = 0;

  // Points: sweeps, golds, primiera, cards, the seven and the king of golds.
  int SingleTreske = 0;
  int MultiTreske = 0;
  int BTTreske = 0;
  int SingleDenari = 0;
  int MultiDenari = 0;
  int BTDenari = 0;
  int SinglePrimiera = 0;
  int MultiPrimiera = 0;
  int BTPrimiera = 0;
  int SingleCarte = 0;
  int MultiCarte = 0;
  int BTCarte = 0;
  int SingleSette = 0;
  int MultiSette = 0;
  int BTSette = 0;
  // The king is counted for two modes only, and no method sums them.
  int SingleRe = 0;
  int MultiRe = 0;

  // Bests, and the runs of won hands that have been reached.
  int MaxTreskeH = 0;
  // Has to stay the highest value reached. Lowering it would take back feats already done, since
  // they are worked out from it on each call.
  int MaxNapolaPoints = 0;
  int MaxWinRow = 0;
  int Win3Row = 0;
  int Win5Row = 0;
  int Win10Row = 0;

  // Away from the table.
  int ChatSent = 0;
  int ConnectSocial = 0;
  int CommentInStore = 0;
  int FollowFacebook = 0;
  int FreeChestsOpened = 0;
};

// A value-initialised key is Unknow. The order is the reverse of the members of TimedStatistics,
// so a key's number cannot serve as a position among them.
enum class StatisticsIntervalKey { Unknow, Total, Monthly, Weekly, Daily };

/// The same counters for the current day, week and month, and for all time.
template <class T>
struct TimedStatistics {
  // Nests a whole set of counters under each key, so a counter's key such as "gWon" occurs once
  // per period without a clash.
  void Fields(Archive& field) {
    field("daily", Daily);
    field("weekly", Weekly);
    field("monthly", Monthly);
    field("total", Total);
  }

  // Nothing in this template carries a count from one period to another or starts a period anew;
  // both are left to its user.
  T Daily;
  T Weekly;
  T Monthly;
  T Total;
};

using GroupedStatistics = TimedStatistics<Statistics>;
using TreskTimedStatistics = TimedStatistics<TreskStatistics>;

}  // namespace tresk::data
