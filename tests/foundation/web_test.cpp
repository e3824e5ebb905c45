/*
 * Tests the web clients and the features built on them against a fake web that gives a prepared
 * answer and records the requests. A test sets the answer, starts a request and steps the engine
 * until the task has ended. Failures arrive as the task's error, so they are read from there and
 * not caught. The answer stays in force until it is changed, and the list of requests grows
 * through the test.
 */
#include <gmock/gmock.h>

#include "fake_web.h"
#include "foundation/device/country_helper.h"
#include "foundation/http/http_clients.h"
#include "foundation/http/motra_api.h"
#include "foundation/time/safe_date_time.h"
#include "platform/engine/services/settings.h"
#include "support/engine/engine_test.h"

namespace tresk {
namespace {

class WebTest : public EngineTest {
 protected:
  /// The error that the request ends with, if any.
  ErrorPtr Outcome(const Task<std::string>& request) {
    Step(2);
    EXPECT_TRUE(request.IsCompleted());
    return request.Error();
  }

  FakeWeb& web = FakeWeb::Install();
};

TEST_F(WebTest, TheRestTransportTellsNetworkErrorsFromErrorStatuses) {
  const auto api = MakeRef<MotraAPI>();
  web.answer = {.status = 404, .body = "no such club"};
  const ErrorPtr refusal = Outcome(api->SendWebRequest(HttpMethod::Put, FakeWeb::kUrl, {}, "{}"));
  ASSERT_TRUE(refusal.Is<HttpErrorException>());
  // The body of the refusal is added on a line of its own, so the server's reason reaches the
  // reader.
  EXPECT_TRUE(refusal.Message().ends_with("\nno such club"));
  EXPECT_EQ(web.requests[0].method, "PUT");
  // No headers were given, so the transport supplies the JSON type itself.
  EXPECT_EQ(web.requests[0].headers.Get("Content-Type"), "application/json");

  web.answer = {.networkError = "cut"};
  EXPECT_EQ(Outcome(api->SendWebRequest(HttpMethod::Get, FakeWeb::kUrl, {}, "")).Message(),
            "a network error occurred: cut");
}

TEST_F(WebTest, TheClientsRejectAndNeverThrow) {
  const auto older = Spawn<MotraWWWHttpClient>();
  const auto newer = Spawn<MotraWebRequestHttpClient>();
  EXPECT_EQ(Outcome(newer->Post("", "")).Message(), "url can't be empty");
  EXPECT_EQ(Outcome(older->Post(FakeWeb::kUrl, "")).Message(), "data can't be empty");
  EXPECT_EQ(Outcome(older->Get(FakeWeb::kUrl, {{"a", "b"}})).Message(),
            "Motra WWW can't set headers with GET");
  // All three calls were turned down before anything was sent, so the next request is number 0.
  EXPECT_TRUE(web.requests.IsEmpty());

  EXPECT_FALSE(Outcome(older->Post(FakeWeb::kUrl, "x", {{"Content-Type", "text/plain"}})));
  EXPECT_EQ(web.requests[0].headers.Get("Content-Type"), "text/plain");

  web.answer.status = 404;
  // A header value with a line break neither stops the request nor costs the good header. The
  // error comes from the 404 alone.
  EXPECT_EQ(Outcome(newer->Get(FakeWeb::kUrl, {{"bad", "a\r\nb"}, {"good", "1"}})).Message(),
            "NotFound");
  EXPECT_TRUE(web.requests[1].headers.Has("good"));
}

TEST_F(WebTest, TheSafeClockKeepsItsLastGoodMeasurement) {
  Settings::Set("clock.url", FakeWeb::kUrl);
  web.answer.headers.Set("Date", DateTime::UtcNow().AddSeconds(90).ToString("R"));
  const auto clock = Spawn<SafeDateTime>();
  Step(2);
  web.answer = {.networkError = "offline"};
  // False means that the application resumes, which starts a new measurement. The clock is not
  // safe until that ends; when it fails, the earlier offset of 90 seconds is used again.
  clock->OnApplicationPause(false);
  EXPECT_FALSE(clock->Safe);
  Step(2);
  EXPECT_TRUE(TakeError("offline"));
  EXPECT_TRUE(clock->Safe);
  // The Date header has whole seconds only, hence the tolerance of one.
  EXPECT_NEAR((clock->UtcNow() - DateTime::UtcNow()).TotalSeconds(), 90, 1);

  // Starts while the web is failing and has no earlier measurement to fall back on.
  const auto trusted = Spawn<GoogleNowProvider>();
  Step(2);
  EXPECT_FALSE(trusted->IsSafe());
}

TEST_F(WebTest, TheCountryComesFromTheServiceOrElseTheLanguage) {
  Settings::Set(CountryHelper::kServiceSetting, FakeWeb::kUrl);
  // The first field must be 1 for the country after it to count. With "0;DE", or with no second
  // field, the language decides and gives US, so the country found in an earlier round must not
  // linger.
  const std::pair<const char*, const char*> cases[] = {
      {"1;DE;DEU", "DE"}, {"0;DE", "US"}, {"1;FR", "FR"}, {"1", "US"}};
  for (const auto& [body, country] : cases) {
    web.answer.body = body;
    Spawn<CountryHelper>();
    Step(3);
    EXPECT_EQ(CountryHelper::GetCountry(), country) << body;
  }
}

}  // namespace
}  // namespace tresk
