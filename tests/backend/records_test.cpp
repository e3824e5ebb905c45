/*
 * Feeds text forms to the backend's records and helpers and compares what comes out: durations,
 * date ranges, operation results, the request that opens the app, user data and redacted logs. The
 * tests share no state; where there is a table, it holds each input beside the result expected of
 * it.
 */
#include "backend/client/redact.h"
#include "backend/records/date_range.h"
#include "backend/records/duration.h"
#include "backend/records/queries.h"
#include "backend/records/userdata_parsers.h"
#include "support/runtime_test.h"

namespace tresk::backend {
namespace {

using BackendRecords = RuntimeTest;

TEST_F(BackendRecords, DurationsReadTheSameInEveryLanguage) {
  // Italian writes a decimal comma, so 1.5h would not give 90 minutes if parsing followed the
  // current culture.
  Culture::SetCurrent(Culture::Named("it-IT"));
  // A leading minus covers the whole text, -60 - 30 = -90, while one inside is passed over, 60 +
  // 30 = 90. Units are case-sensitive, and parts that cannot be read count as nothing: 1..2h1m
  // leaves 1 minute.
  const std::pair<const char*, double> minutes[] = {
      {"90s", 1.5},     {"1.5h", 90},    {"10w", 100'800},
      {"2d 12h", 3600}, {"-1h30m", -90}, {"1h-30m", 90},
      {"+2d", 2880},    {"1H", 0},       {"10mins", 0},
      {"500µs", 0},     {"1d1ms", 1440}, {"", 0},
      {"-0", 0},        {"1..2h1m", 1},  {"99999999999999999999w", 0}};
  for (const auto& [text, expected] : minutes) {
    EXPECT_EQ(Duration::Parse(text).TotalMinutes(), expected) << text;
  }
}

TEST_F(BackendRecords, ADateRangeIncludesBothBounds) {
  const auto local = [](int day) { return DateTime(2026, 3, day).ToUniversalTime(); };
  // Bounds without a zone are local midnights, so the window ends with the first tick of the 5th.
  // With only an end it is open before it; with only a start it is closed on the 9th.
  const struct {
    const char* json;
    DateTime now;
    bool active;
  } cases[] = {{R"({"start":"2026-03-04","end":"2026-03-05"})", local(4), true},
               {R"({"start":"2026-03-04","end":"2026-03-05"})", local(5), true},
               {R"({"start":"2026-03-04","end":"2026-03-05"})", local(5).AddTicks(1), false},
               {R"({"start":"2026-03-04"})", local(9), false},
               {R"({"end":"2026-03-05T00:00:00Z"})", local(1), true},
               {R"({"start":"soon","end":"later"})", local(1), false},
               {"{}", local(1), true}};
  for (const auto& [json, now, active] : cases) {
    EXPECT_EQ(FromJson<TimeWindow>(json).IsActive(now), active) << json;
  }
}

TEST_F(BackendRecords, AnUnknownErrorIsNoSuccess) {
  const auto resultOf = [](std::string error) { return OperationResponse{{}, error}.Result(); };
  EXPECT_EQ(resultOf(""), OperationResult::OK);
  EXPECT_EQ(resultOf("NotJoined"), OperationResult::NotJoined);
  for (const char* unknown : {"notjoined", "Flood", "0"}) {
    EXPECT_EQ(resultOf(unknown), OperationResult::GenericError);
  }
}

TEST_F(BackendRecords, TheEarlierAnswerOfOpenAppIsNotSent) {
  OpenApp<Json, Json, Json> request{.country = "IT"};
  request.DeltaBase.Emplace().version = "1.0";
  const auto json = ToJsonValue(request, JsonMode::Fields);
  EXPECT_EQ(json["country"], "IT");
  EXPECT_FALSE(json.Contains("DeltaBase"));
  EXPECT_TRUE(ToString(*request.DeltaBase).starts_with("[tresk::backend::OpenAppResult"));
}

TEST_F(BackendRecords, UserDataIsParsedStrictly) {
  using Registry = UserdataParserRegistry;
  EXPECT_FALSE(Registry::GetParser<bool>()("False"));
  EXPECT_EQ(Registry::GetParser<int>()("-12"), -12);
  EXPECT_EQ(Registry::GetParser<double>()("-1.5"), -1.5);
  EXPECT_EQ(Registry::GetParser<DateTime>()("2021-03-04"), DateTime(2021, 3, 4));
  EXPECT_THROW(Registry::GetParser<bool>()("1"), FormatError);
  EXPECT_THROW(Registry::GetParser<int>()("1.0"), FormatError);
  EXPECT_THROW(Registry::GetParser<int64_t>()("1,000"), FormatError);
  // A type without a parser gives null and does not throw, so a caller has to check before
  // calling.
  EXPECT_EQ(Registry::GetParser<int16_t>(), nullptr);
}

TEST_F(BackendRecords, SecretsAreBlankedAtAnyDepth) {
  // The string under data is JSON itself: it is opened, blanked and written back as a string.
  // Receipt is caught despite its capital, while tokens is a different key and stays.
  EXPECT_EQ(
      Redact(R"({"a":[{"purchaseToken":"x"}],"data":"{\"Receipt\":{\"id\":1}}","tokens":"5"})"),
      R"({"a":[{"purchaseToken":"<redacted>"}],"data":"{\"Receipt\":\"<redacted>\"}","tokens":"5"})");
  // Text that is cut short cannot be searched key by key, so all of it goes.
  EXPECT_EQ(Redact(R"({"receipt":"cut sho)"), "<redacted>");
  EXPECT_EQ(Redact(R"({"\u0054oken":"x"})"), R"({"Token":"<redacted>"})");
  EXPECT_EQ(Redact(R"({"tokens":5,"tokenCount":2,"kind":"token"})"),
            R"({"tokens":5,"tokenCount":2,"kind":"token"})");
  EXPECT_EQ(Redact("plain"), "plain");
}

}  // namespace
}  // namespace tresk::backend
