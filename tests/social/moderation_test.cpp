/*
 * Checks how a ban's length is written out and what keeps a player from chatting, reporting or
 * using the app. A context read from JSON is saved into one controller, and the questions that
 * follow are answered from that context, so the order of saves and expectations matters.
 */
#include "social/moderation/ban_hammer_controller.h"
#include "support/runtime_test.h"

namespace tresk::social {
namespace {

class Moderation : public RuntimeTest {};

BanHammerContext Context(const std::string& json) { return FromJson<BanHammerContext>(json); }

TEST_F(Moderation, ADurationReadsInItsLargestUnits) {
  // Two units at most are written and the rest is dropped: 25.5 hours gives a day and an hour,
  // without the half hour. A zero second unit goes, but seconds keep a zero minute before them.
  const std::pair<TimeSpan, const char*> cases[] = {
      {TimeSpan::FromHours(48), "02 d"},        {TimeSpan::FromHours(25.5), "01 d 01 h"},
      {TimeSpan::FromMinutes(90), "01 h 30 m"}, {TimeSpan::FromHours(2), "02 h"},
      {TimeSpan::FromMinutes(5), "05 m"},       {TimeSpan::FromSeconds(45), "00 m 45 s"},
  };
  for (const auto& [span, text] : cases) EXPECT_EQ(ParseTimespan(span), text);
}

TEST_F(Moderation, OnlyAnActiveBanOfItsKindBlocks) {
  BanHammerController bans;
  EXPECT_FALSE(bans.IsBannedFromChat());
  EXPECT_FALSE(bans.CanReport());
  bans.SaveContext(Context(R"({"banData":[
      {"type":"CHAT","status":"ACTIVE_TEMP","banStartTime":"2020-01-01T00:00:00Z",
       "banEndTime":"2020-01-02T00:00:00Z"},
      {"type":"CHAT","status":"DISABLED"},
      {"type":"APP","status":"DISABLED"}]})"));
  EXPECT_TRUE(bans.IsBannedFromChat()) << "a past end still blocks until the next open-app";
  EXPECT_FALSE(bans.IsChatBanPermanent());
  EXPECT_FALSE(bans.IsBannedFromApp());
  EXPECT_EQ(bans.GetContext().ChatBanDuration(), TimeSpan::FromDays(1));
  EXPECT_TRUE(bans.CanReport()) << "no report data counts none";

  bans.SaveContext(Context(R"({"banData":[{"type":"APP","status":"ACTIVE_PERMANENT",
      "banStartTime":"2020-01-01T00:00:00Z"}],"reportData":{"dailyReports":5}})"));
  EXPECT_TRUE(bans.IsBannedFromApp());
  EXPECT_FALSE(bans.GetContext().AppBanDuration()) << "a permanent ban has no length";
  EXPECT_FALSE(bans.CanReport());
}

}  // namespace
}  // namespace tresk::social
