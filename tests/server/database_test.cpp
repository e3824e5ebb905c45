#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/base/background.h"
#include "platform/base/files.h"
#include "server/core/database.h"
#include "support/runtime_test.h"

namespace tresk::server {
namespace {

class DatabaseTest : public RuntimeTest {};

// More than the log holds before it is copied, in rows of about a page each.
constexpr int kRows = 1200;
constexpr std::int64_t kWritten = kRows * 4000;

TEST_F(DatabaseTest, CopiesItsLogIntoTheFileInTheBackground) {
  const TemporaryDirectory folder;
  const std::string file = folder.Path("data.db");
  Database database(file);
  database.Execute("CREATE TABLE rows(bytes BLOB)");

  Background::Hold();
  for (int row = 0; row < kRows; ++row) {
    database.Execute("INSERT INTO rows VALUES(?)", std::string(4000, 'x'));
  }
  EXPECT_LT(FileSize(file), kWritten / 2) << "the commits copied the log themselves";

  Background::Release();
  Background::WaitUntilIdle();
  EXPECT_GT(FileSize(file), kWritten);
  EXPECT_EQ(database.QueryValue("SELECT count(*) FROM rows").Int(), kRows);
}

// Opening a file checks every page of it, and the cache gives them back after.
TEST_F(DatabaseTest, TheCheckOfAFileLeavesItsPagesOutOfMemory) {
  const TemporaryDirectory folder;
  const std::string file = folder.Path("data.db");
  {
    Database database(file);
    database.Execute("CREATE TABLE rows(bytes BLOB)");
    for (int row = 0; row < kRows; ++row) {
      database.Execute("INSERT INTO rows VALUES(?)", std::string(4000, 'x'));
    }
  }
  const std::int64_t before = sqlite3_memory_used();
  const Database database(file);
  EXPECT_LT(sqlite3_memory_used() - before, 500'000);
}

}  // namespace
}  // namespace tresk::server
