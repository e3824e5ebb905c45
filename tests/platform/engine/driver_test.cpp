#include "platform/engine/driver/driver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/engine/engine_test.h"

namespace tresk {
namespace {

using DriverTest = EngineTest;

// A test expects the errors that the game logs on purpose as a fault arranged for it ends; an error
// that nobody caught is a fault of the game's code whatever it says, unless the test says that it
// expects one that nobody caught, as a developer's button throws to test crash reports.
TEST_F(DriverTest, AnErrorThatNobodyCaughtIsExpectedOnlyAsSuch) {
  struct Case {
    bool caught;
    const char* expected;
    bool served;
  };
  for (const auto& [caught, expected, served] :
       {Case{true, "boom", true}, Case{false, "boom", false},
        Case{true, "Nobody caught Error: boom", false},
        Case{false, "Nobody caught Error: boom", true}}) {
    std::istringstream in;
    std::ostringstream out;
    Driver driver(in, out, 1);
    driver.Expect(expected);
    if (caught) {
      LogException(Error("boom"));
    } else {
      RunCallback([] { throw Error("boom"); });
    }
    EXPECT_EQ(driver.Serve(), served) << caught << " " << expected;
    EXPECT_TRUE(TakeError("boom"));
  }
}

}  // namespace
}  // namespace tresk
