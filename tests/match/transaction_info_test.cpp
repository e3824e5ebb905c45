/*
 * Checks that a transaction delta, prepared from the offline user and applied to the same user
 * after balances moved, holds the difference and leaves untouched amounts null.
 */
#include "match/end_game/tresk_transaction_info.h"
#include "support/game/offline_data.h"
#include "support/runtime_test.h"

namespace tresk::match {
namespace {

class TransactionInfo : public RuntimeTest {
 public:
  OfflineData data;
};

TEST_F(TransactionInfo, KeepsOnlyWhatChanged) {
  EXPECT_FALSE(TreskTransactionInfo::PrepareDelta(*data.user).ApplyDelta(*data.user).HasValue());

  // Taken before SetBalance, because the expected 200 is a difference from this point.
  auto info = TreskTransactionInfo::PrepareDelta(*data.user);
  data.SetBalance("coins", data.user->Coins() + 200);
  data.SetBalance("tickets.extra", 3);
  info.ApplyDelta(*data.user);
  EXPECT_EQ(info.ToString(), "[TreskTransactionInfo: coins=200, tokens=null, xp=null");
  EXPECT_EQ(*info.tickets, (TreskTransactionInfo::Amounts{{"extra", 3}}));
  EXPECT_FALSE(info.tombola);
}

}  // namespace
}  // namespace tresk::match
