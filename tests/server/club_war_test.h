#pragma once

#include "platform/base/clock.h"
#include "server/core/server_builder.h"
#include "server/purchasing/receipts.h"
#include "support/server/server_test.h"

namespace tresk::server {

/// The two clubs that the wars' tests set against each other: anna and bruno in "Draghi", carla
/// alone in "Leoni", made at a moment of the war's week.
class ClubWarTest : public ServerTest {
 public:
  /// `moment` is when the test starts, and `motto` the clubs' description.
  ClubWarTest(const char* moment, const char* motto) : moment_(moment), motto_(motto) {}

  void SetUp() override {
    Clock::SetUtcTicks(Utc(moment_).Ticks());
    server.install = [](ServerBuilder& builder) { builder.Use<ReceiptKey>() = {kReceiptKey}; };
    ServerTest::SetUp();
    anna = SignIn("anna");
    bruno = SignIn("bruno");
    carla = SignIn("carla");
    annaClub = ClubOf(anna, "Draghi");
    JoinClub(bruno, annaClub);
    carlaClub = ClubOf(carla, "Leoni");
  }

  static void Skip(TimeSpan span) { Clock::SetUtcTicks((DateTime::UtcNow() + span).Ticks()); }

  Json Call(const Ref<TestUser>& user, const std::string& id,
            const Json& request = Json::Object()) {
    return Rpc(user, id, request.ToString());
  }
  /// The owner's new club, with an emblem.
  std::string ClubOf(const Ref<TestUser>& owner, const std::string& name) {
    Give(owner, "tokens", 100);
    return NewClub(owner, Json::Object({{"name", name},
                                        {"description", motto_},
                                        {"joinSkillMin", 0},
                                        {"logo", kLogo},
                                        {"customData", ""}}));
  }

  /// Buys the product of that name through the store, paid as it started: false when refused.
  bool BuyAtTheStore(const Ref<TestUser>& user, const std::string& transaction,
                     const std::string& product) {
    return !transaction.empty() &&
           CompletePurchase(user, transaction, product,
                            StoreReceipt(kReceiptKey, product, transaction, "store-" + transaction),
                            99)["transactionResult"]["success"]
               .BoolOr(false);
  }

  /// The store grants the purchase, then grants it again: the coins and tokens that it paid, the
  /// repeat adding nothing.
  int64_t PaidByTheStoreTwice(const Ref<TestUser>& user, const std::string& transaction,
                              const std::string& product) {
    const int64_t before = Balance(user, "coins") + Balance(user, "tokens");
    EXPECT_TRUE(BuyAtTheStore(user, transaction, product));
    const int64_t paid = Balance(user, "coins") + Balance(user, "tokens") - before;
    EXPECT_TRUE(BuyAtTheStore(user, transaction, product)) << "a repeat";
    EXPECT_EQ(Balance(user, "coins") + Balance(user, "tokens") - before, paid) << "paid once";
    return paid;
  }

  static constexpr char kReceiptKey[] = "receipt-key-of-the-wars";
  static constexpr char kLogo[] =
      R"({"bgSprite":"shield","fgSprite":"coppe","bgColor":"red","fgColor":"gold"})";

  Ref<TestUser> anna;
  Ref<TestUser> bruno;
  Ref<TestUser> carla;
  std::string annaClub;
  std::string carlaClub;

 private:
  const char* moment_;
  const char* motto_;
};

}  // namespace tresk::server
