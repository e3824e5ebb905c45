/*
 * Tests the basic types: errors, optionals, references, lists, random numbers, saturating casts
 * and the log. Misuse has to surface as a typed error, such as NullReferenceError or
 * ArgumentOutOfRangeError. Tests built on LogTest let RunGuarded or LogException write an error to
 * the log and then look for it with TakeError, while the others expect the throw directly. Some
 * expectations depend on line numbers in this source, so its layout matters.
 */
#include <stdexcept>

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/list.h"
#include "platform/base/log.h"
#include "platform/base/optional.h"
#include "platform/base/random.h"
#include "platform/base/ref.h"
#include "platform/base/saturate.h"
#include "platform/base/task.h"
#include "support/runtime_test.h"

namespace tresk {
namespace {

using LogTest = RuntimeTest;
using testing::ElementsAre;

struct Card {
  int rank;
  char suit;
};

TEST(ErrorTest, AnErrorCaughtByItsBaseIsHeldWholeAndThrownAgainAsItself) {
  ErrorPtr held;
  try {
    throw HttpError(503, "busy", "later", TimeoutError());
  } catch (Error& error) {
    error.Data["call"] = "login";
    // The catch sees only the base class, yet the holder must keep the whole HttpError, with its
    // status, its inner error and the Data entry added just before.
    held = error;
  }
  EXPECT_EQ(held.As<HttpError>()->Status(), 503);
  EXPECT_EQ(held.ToString(), "HttpError: busy ---> TimeoutError: The operation has timed out.");
  EXPECT_EQ(ErrorPtr(*held), held);
  try {
    held.Throw();
  } catch (const HttpError& again) {
    // Equal addresses show that Throw raises the held object itself and not a copy.
    EXPECT_EQ(&again, held.Get());
    EXPECT_EQ(again.Data.at("call"), "login");
  }
}

TEST(OptionalTest, AnAbsentValueThrowsAndEqualsNoValue) {
  Optional<std::string> name;
  EXPECT_THROW((void)name->size(), NullReferenceError);
  EXPECT_NE(name, "");
  EXPECT_EQ(name.ValueOr("Anna"), "Anna");
  name = "";
  EXPECT_EQ(name, "");
  EXPECT_EQ(Optional<long>(Optional<int>()), std::nullopt);
}

// The line of a coroutine's reading, for the test below.
constexpr int kLengthLine = __LINE__ + 1;
Task<std::size_t> Length(Optional<std::string> name) { co_return name->size(); }

// The log names the place of each reading, whether by `->`, `*` or `Value()`, also in a coroutine;
// so for an empty `Ref` or `Handle`.
TEST_F(LogTest, AnAbsentValueIsLoggedWithTheFileAndLineThatReadIt) {
  const Optional<std::string> name;
  // The three readings must follow directly, one to a line, because the loop below expects them at
  // first, first + 1 and first + 2. A line put between them, even a comment, breaks the test; the
  // same goes for kLengthLine and Length, and for empty further down.
  const int first = __LINE__ + 1;
  RunGuarded([&] { (void)name->size(); });
  RunGuarded([&] { (void)*name; });
  RunGuarded([&] { (void)Optional<int>().Value(); });
  // The error thrown inside the coroutine is fetched from its task with Error(), so it is logged
  // here without RunGuarded.
  LogException(Length({}).Error());
  for (const int line : {first, first + 1, first + 2, kLengthLine}) {
    // The expected text stops at the colon after the line number, which leaves the rest of the
    // place open but keeps a line such as 12 from matching 126.
    EXPECT_TRUE(TakeError(Format("NullReferenceError: The optional value is absent. (at {0}:{1}:",
                                 "tests/platform/base/vocabulary_test.cpp", line)));
  }
  const int empty = __LINE__ + 1;
  RunGuarded([] { (void)*Ref<RefCounted>(); });
  RunGuarded([] { (void)*Handle<RefCounted>(); });
  for (const int line : {empty, empty + 1}) {
    EXPECT_TRUE(TakeError(Format("NullReferenceError: The reference is empty. (at {0}:{1}:",
                                 "tests/platform/base/vocabulary_test.cpp", line)));
  }
}

TEST(ListTest, BadIndexesAndMissingElementsThrow) {
  List<int> list = {1, 2};
  EXPECT_THROW(list[2], ArgumentOutOfRangeError);
  EXPECT_THROW(list[-1], ArgumentOutOfRangeError);
  EXPECT_THROW(list.Insert(3, 0), ArgumentOutOfRangeError);
  EXPECT_THROW(list.RemoveRange(1, 2), ArgumentOutOfRangeError);
  EXPECT_THROW(list.First([](int n) { return n > 2; }), InvalidOperationError);
  EXPECT_THROW(List<int>().Max(), InvalidOperationError);
  EXPECT_THAT(list.Skip(1).Take(9), ElementsAre(2));
}

TEST(ListTest, AChangeDuringIterationThrowsEvenAtTheLastElement) {
  const std::function<void(List<int>&)> changes[] = {
      [](auto& list) { list.Add(2); },  [](auto& list) { list.Remove(1); },
      [](auto& list) { list.Clear(); }, [](auto& list) { list = {5}; },
      [](auto& list) { list.Sort(); },
  };
  for (const auto& change : changes) {
    // With a single element, a check made only on reaching a further element would miss the
    // change. Sort leaves {1} as it was and must still count as one.
    List<int> list = {1};
    const auto iterate = [&] {
      for ([[maybe_unused]] int item : list) change(list);
    };
    EXPECT_THROW(iterate(), InvalidOperationError);
  }
}

TEST(ListTest, QueriesTakeMembersAndSortsAreStable) {
  List<Card> cards = {{7, 'a'}, {3, 'b'}, {7, 'c'}, {3, 'd'}};
  const auto suits = [](const List<Card>& list) { return Join("", list.Select(&Card::suit)); };
  // The ranks 7, 3, 7, 3 tie in pairs, so only a stable sort gives "bdac" and "acbd". Distinct and
  // MaxBy likewise keep the first of equals.
  EXPECT_EQ(suits(cards.OrderBy(&Card::rank)), "bdac");
  EXPECT_EQ(suits(cards.OrderByDescending(&Card::rank)), "acbd");
  EXPECT_EQ(suits(cards.Distinct(&Card::rank)), "ab");
  EXPECT_EQ(cards.MaxBy(&Card::rank).suit, 'a');
  EXPECT_EQ(cards.Sum(&Card::rank), 20);
  EXPECT_EQ(cards.RemoveAll([](const Card& card) { return card.rank == 7; }), 2);
  EXPECT_EQ(suits(cards), "bd");
}

TEST(RandomTest, StaysInRangeAndReachesEveryOrder) {
  Random random(7);
  std::set<int> numbers;
  std::set<std::vector<int>> orders;
  for (int i = 0; i < 200; ++i) {
    // The upper bound is exclusive, so -1, 0 and 1 can come up. Three items have 3! = 6 orders,
    // and 200 rounds from a fixed seed are ample to meet each of them.
    numbers.insert(random.Next(-1, 2));
    List<int> list = {1, 2, 3};
    list.Shuffle(random);
    orders.insert(list.Items());
  }
  EXPECT_THAT(numbers, ElementsAre(-1, 0, 1));
  EXPECT_EQ(orders.size(), 6u);
  EXPECT_EQ(random.Next(4, 4), 4);
  EXPECT_THROW(random.Next(-1), ArgumentOutOfRangeError);
}

TEST(SaturateTest, GivesALimitWhereACastWouldBeUndefined) {
  EXPECT_EQ(SaturateToInt(-2.9), -2);
  EXPECT_EQ(SaturateToInt(NAN), 0);
  EXPECT_EQ(SaturateToInt(-INFINITY), INT32_MIN);
  // 2^63 is one more than INT64_MAX, so the limit is returned instead.
  EXPECT_EQ(SaturateToInt<std::int64_t>(0x1p63), INT64_MAX);
}

TEST_F(LogTest, OnlyATextWithArgumentsIsAFormatAndForeignErrorsAreLoggedToo) {
  LogInfo("{name}");
  LogInfo("Seat {0}", 2);
  EXPECT_THAT(Logged(LogSeverity::Info), ElementsAre("{name}", "Seat 2"));
  EXPECT_FALSE(RunGuarded([] { throw std::runtime_error("foreign"); }));
  EXPECT_TRUE(TakeError("foreign"));
}

}  // namespace
}  // namespace tresk
