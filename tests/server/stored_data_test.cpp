/*
 * Starts the server on data that is damaged, newer, blocked or whole, and checks that it either
 * refuses with a StoredDataError of the right kind or keeps its player. A first server writes a
 * real file and is destroyed; the test then alters the file or its surroundings and constructs a
 * second server on it. Refusal is an exception from the constructor, so reaching the line after it
 * is a failure. Files are altered only while no server has them open.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <random>

#include "platform/base/crypto.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "server/core/server.h"
#include "server/features.h"
#include "support/runtime_test.h"

namespace tresk::server {
namespace {

using Problem = StoredDataError::Problem;

/// A server that has kept one player, and has then stopped.
struct StoppedServer {
  // The server is local, so it has stopped by the time the constructor returns. The folder is a
  // member and thus exists before this body runs, which Options needs.
  StoppedServer() {
    Server server(Options(), InstallFeatures);
    HttpRequest request{.method = "POST", .url = "/v1/session/Device"};
    request.headers.Set("Authorization", "Key hollowPass");
    request.body = R"({"id":"anna","username":"","create":true,"vars":{}})";
    EXPECT_EQ(server.Handle(request).status, 200);
  }

  Server::Options Options() const { return {.dataDirectory = folder.Path("data")}; }
  std::string File() const { return folder.Path("data/server.db"); }

  /// Changes the stopped server's file with SQLite itself.
  void Execute(const char* sql) const {
    sqlite3* db = nullptr;
    // A failed open returns from this function at once, so no statement runs on a database that
    // did not open.
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  // The callback edits the whole content in memory and may change its length, as emptying and
  // cutting do.
  void Overwrite(const std::function<void(std::string&)>& damage) const {
    std::string bytes = ReadFile(File());
    damage(bytes);
    WriteFile(File(), bytes);
  }

  TemporaryDirectory folder;
};

class StoredData : public RuntimeTest {
 public:
  Server::Options Options() const { return stopped.Options(); }
  std::string File() const { return stopped.File(); }

  StoppedServer stopped;
};

TEST_F(StoredData, ADamagedFileIsRefusedWithItsNameAndReasonAndLeftAsItWas) {
  struct Case {
    const char* damage;
    std::function<void(StoppedServer&)> arrange;
    Problem problem;
    const char* reason;
  };
  const Case cases[] = {
      {"emptied", [](StoppedServer& data) { data.Overwrite([](auto& bytes) { bytes.clear(); }); },
       Problem::Damaged, "empty"},
      {"cut in half",
       [](StoppedServer& data) {
         // The front half stays, so the file still begins like a SQLite database but lacks its
         // later pages.
         data.Overwrite([](auto& bytes) { bytes.resize(bytes.size() / 2); });
       },
       Problem::Damaged, ""},
      {"zeroed",
       [](StoppedServer& data) {
         data.Overwrite([](auto& bytes) { bytes.assign(bytes.size(), '\0'); });
       },
       Problem::Damaged, ""},
      {"200 bytes flipped",
       [](StoppedServer& data) {
         data.Overwrite([](auto& bytes) {
           // The fixed seed flips the same positions on every run for a file of the same size.
           std::mt19937 random(3);
           for (int flip = 0; flip < 200; ++flip) {
             // Skips SQLite's 100-byte header, so the damage falls in the pages. With 4096 bytes,
             // the remainder runs from 0 to 3995 and the position from 100 to 4095.
             bytes[100 + random() % (bytes.size() - 100)] ^= 0x5a;
           }
         });
       },
       Problem::Damaged, ""},
      {"a table dropped",
       [](StoppedServer& data) { data.Execute("PRAGMA foreign_keys = OFF; DROP TABLE balances"); },
       Problem::Damaged, "balances"},
      {"coins made text",
       [](StoppedServer& data) {
         data.Execute("PRAGMA ignore_check_constraints = ON; UPDATE balances SET amount = 'many'");
       },
       Problem::Damaged, "balances.amount"},
      {"written by a newer server",
       [](StoppedServer& data) {
         // The file itself is sound; only one feature's version is a step ahead of what this
         // server wrote, which must be told apart from damage.
         data.Execute("UPDATE schema_versions SET version = version + 1 WHERE feature = 'players'");
       },
       Problem::Newer, "players"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.damage);
    StoppedServer data;
    // What the log holds is in the file, as after an orderly stop.
    data.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    // Damage comes after the checkpoint, since pages left in the log would be read in place of the
    // damaged ones. The hash comes after the damage, so it describes the file as the refusing
    // server finds it.
    test.arrange(data);
    const std::string before = Sha256(ReadFile(data.File()));
    try {
      Server server(data.Options(), InstallFeatures);
      ADD_FAILURE() << "the server started on it";
    } catch (const StoredDataError& error) {
      EXPECT_EQ(error.Kind(), test.problem);
      EXPECT_EQ(error.File(), data.File());
      EXPECT_THAT(error.Message(), testing::HasSubstr(test.reason));
    }
    // Beyond what is found at once, the server has only counted a start.
    if (test.problem == Problem::Damaged && std::string_view(test.reason) != "balances" &&
        std::string_view(test.reason) != "balances.amount") {
      EXPECT_TRUE(Sha256(ReadFile(data.File())) == before) << "the refused file was changed";
    }
  }
}

TEST_F(StoredData, AFileThatMayNotBeWrittenIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes any file";
  // The owner may still read the file, so what fails is writing and not opening it for reading.
  chmod(File().c_str(), 0400);
  try {
    Server server(Options(), InstallFeatures);
    ADD_FAILURE() << "the server started on it";
  } catch (const StoredDataError& error) {
    EXPECT_EQ(error.Kind(), Problem::Unwritable);
  }
}

TEST_F(StoredData, AFolderInThePlaceOfAFileOrOneThatCannotBeMadeIsNamed) {
  struct Case {
    const char* folder;
    Problem problem;
    const char* named;
  };
  const Case cases[] = {
      {"server.db", Problem::Damaged, "server.db"},
      {"server.db-wal", Problem::Damaged, "server.db-wal"},
      // Where a new file is first made, so it cannot be.
      {"server.db.new/x", Problem::Unwritable, "server.db"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.folder);
    const TemporaryDirectory folder;
    const std::string data = folder.Path("data");
    // Parents are made too: server.db.new becomes a folder with another inside, so no file can be
    // created under that name. The error still names server.db, the file that was wanted.
    CreateDirectories(JoinPath(data, test.folder));
    // This case needs a whole database beside the folder, so that the folder in the log's place is
    // the only thing wrong.
    if (std::string_view(test.folder) == "server.db-wal") {
      {
        // The inner block ends this server before its file is moved.
        Server whole(Server::Options{.dataDirectory = folder.Path("whole")}, InstallFeatures);
      }
      MoveFile(folder.Path("whole/server.db"), JoinPath(data, "server.db"));
    }
    try {
      Server server(Server::Options{.dataDirectory = data}, InstallFeatures);
      ADD_FAILURE() << "the server started";
    } catch (const StoredDataError& error) {
      EXPECT_EQ(error.Kind(), test.problem);
      EXPECT_EQ(error.File(), JoinPath(data, test.named));
    }
  }
}

TEST_F(StoredData, AWholeFileStartsAgainWithItsPlayerAndANewOneIsOnlyTheOwners) {
  Server server(Options(), InstallFeatures);
  struct stat info{};
  ASSERT_EQ(stat(File().c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600);
  EXPECT_FALSE(FileExists(File() + ".new"));
  server.Run("", [](Call& call) {
    // One account shows that the second start opened the stored data and did not begin with an
    // empty database.
    EXPECT_EQ(call.Db().QueryValue("SELECT count(*) FROM accounts").Int(), 1);
  });
}

}  // namespace
}  // namespace tresk::server
