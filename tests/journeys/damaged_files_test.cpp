/*
 * Starts the game on profiles spoiled in different ways and checks which popup answers, what it
 * names, and whether the game quits or carries on. Some tests plant the fault in a new player's
 * profile before the first start. The others take a profile from Kept, which has already been
 * through one full run, and spoil it while the game is closed. Faults that stop the game end in
 * QuitsBy. Damaged data or preferences can instead be confirmed away, after which the player must
 * still reach home.
 */
#include <sqlite3.h>

#include <filesystem>
#include <random>

#include "platform/base/crypto.h"
#include "platform/base/files.h"
#include "support/journey/player.h"

namespace tresk {
namespace {

using testing::HasSubstr;

/// The game quits when the popup's button is tapped.
void QuitsBy(Player& player, const std::string& button) {
  // The reply to the tap itself carries the quit flag, so no later screen is needed to see the
  // game end.
  EXPECT_TRUE(player.Do("tap " + button)["quit"].AsBool()) << button;
}

/// A player who has started once, reached home, and quit.
struct Kept {
  // Quitting matters as much as starting: the files now exist, and a test can alter them between
  // two runs.
  Kept() {
    anna.StartAtHome();
    anna.Quit();
  }

  std::string Database() const { return JoinPath(anna.ProfileFolder(), "server/server.db"); }

  // Uses its own SQLite connection, so call it while the game is closed. A failed ASSERT returns
  // from this function only, and the calling test goes on.
  void Execute(const char* sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Database().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Closing comes last because sqlite3_errmsg above still reads the handle.
    sqlite3_close(db);
  }

  /// The files that the game has set aside beside its database.
  List<std::string> SetAside() const {
    List<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(JoinPath(anna.ProfileFolder(), "server"))) {
      const auto name = entry.path().filename().string();
      // SQLite's -wal and -shm companions are skipped, so one database set aside counts as one
      // even if they were moved along with it.
      if (name.starts_with("server.db.damaged-") && !name.ends_with("-wal") &&
          !name.ends_with("-shm")) {
        names.Add(entry.path().string());
      }
    }
    return names;
  }

  Player anna;
};

TEST(DamagedFiles, AnEntryOfTheWrongKindOrUnreadableSettingsAreNamedInTheWindowAndTheGameQuits) {
  struct Case {
    const char* name;
    /// What the file holds; a folder stands there when it is null.
    const char* content;
    const char* language;
    const char* says;
  };
  // Null content puts a folder where a file belongs. The "server" case is the reverse, with a file
  // where the folder belongs.
  const Case cases[] = {
      {"lock", nullptr, "en", "a folder stands in its place"},
      {"device_id", nullptr, "en", "a folder stands in its place"},
      {"preferences.json", nullptr, "it", "al suo posto c'è una cartella"},
      {"preferences.key", nullptr, "en", "a folder stands in its place"},
      {"server", "in the way", "en", "a file stands in its place"},
      {"server/server.db", nullptr, "it", "al suo posto c'è una cartella"},
      {"server/server.db-wal", nullptr, "en", "a folder stands in its place"},
      {"settings.json", "[1, 2]", "en", "cannot read its file of settings"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Player anna({.language = test.language});
    const auto path = JoinPath(anna.ProfileFolder(), test.name);
    // The obstacle must stand before Start, since the popup is expected on this very first run.
    test.content ? WriteFile(path, test.content) : CreateDirectories(path);
    anna.Start();
    anna.WaitFor("ProfileProblemPopup");
    const auto message = anna.Text("ProfileProblemPopup/Message");
    EXPECT_THAT(message, HasSubstr(path));
    EXPECT_THAT(message, HasSubstr(test.says));
    EXPECT_FALSE(anna.Sees("Terms")) << "nothing else asks anything";
    QuitsBy(anna, "ProfileProblemPopup/Confirm");
  }
}

TEST(DamagedFiles, ABrokenConfigurationOfTheGameIsNamedInTheWindowAndTheGameQuits) {
  for (const char* language : {"en", "it"}) {
    SCOPED_TRACE(language);
    // Declared before the player, so it is destroyed after her and the folder outlasts the game
    // that reads it.
    const TemporaryDirectory config;
    const auto broken = config.Path("tables.json");
    // The JSON breaks off after "content":, so it cannot be parsed.
    WriteFile(broken, R"({"type": "table", "name": "Half", "content": )");
    Player anna({.language = language});
    WriteFile(JoinPath(anna.ProfileFolder(), "settings.json"),
              Json::Object({{"server.config", config.Path()}}).ToString());
    anna.Expect("refuses its configuration");
    anna.Start();
    anna.WaitFor("ProfileProblemPopup");
    const auto message = anna.Text("ProfileProblemPopup/Message");
    EXPECT_THAT(message, HasSubstr(broken));
    // The std::string makes this compare text; two const char* would compare addresses.
    EXPECT_THAT(message, HasSubstr(language == std::string("en") ? "Install Tresk again"
                                                                 : "Installa di nuovo Tresk"));
    EXPECT_FALSE(anna.Sees("Terms")) << "nothing else asks anything";
    QuitsBy(anna, "ProfileProblemPopup/Confirm");
  }
}

TEST(DamagedFiles, ADamagedDatabaseIsSetAsideWithItsDateOnlyWhenThePlayerAgrees) {
  Kept kept;
  Player& anna = kept.anna;
  std::string bytes = ReadFile(kept.Database());
  // A fixed seed gives the same sequence on each run, so a file of the same size is damaged in the
  // same places.
  std::mt19937 random(3);
  // SQLite's header fills the first 100 bytes and is spared. With 4096 bytes, the remainder is 0
  // to 3995 and the offset 100 to 4095.
  for (int flip = 0; flip < 200; ++flip) bytes[100 + random() % (bytes.size() - 100)] ^= 0x5a;
  WriteFile(kept.Database(), bytes);
  anna.Expect("cannot use its data");
  anna.Expect("cannot be used");

  anna.Start();
  anna.WaitFor("DamagedDataPopup");
  EXPECT_THAT(anna.Text("DamagedDataPopup/Message"), HasSubstr(kept.Database() + ".damaged-"));
  EXPECT_FALSE(anna.Sees("Terms")) << "nothing else asks anything";
  QuitsBy(anna, "DamagedDataPopup/Alternative");
  // Comparing inside EXPECT_TRUE keeps a failure from printing the whole binary file.
  EXPECT_TRUE(ReadFile(kept.Database()) == bytes) << "it was changed without the player's word";
  EXPECT_TRUE(kept.SetAside().IsEmpty());

  // The refusal left the file as it was, so this start meets the same popup again.
  anna.Start();
  // The new data knows nothing of the last sign-in, so the game signs in afresh.
  anna.Expect("Refresh token invalid");
  anna.Tap("DamagedDataPopup/Confirm");
  anna.StartAtHome();
  // Must stop the test on failure, as the next line reads the first element.
  ASSERT_EQ(kept.SetAside().Count(), 1);
  EXPECT_TRUE(ReadFile(kept.SetAside()[0]) == bytes) << "the damaged file was not kept whole";
  anna.Quit();
  anna.StartAtHome();
  EXPECT_TRUE(anna.Do("check DamagedDataPopup")["shown"].AsBool() == false);
}

TEST(DamagedFiles, DataOfANewerGameStopsItAndIsLeftAlone) {
  Kept kept;
  Player& anna = kept.anna;
  // Raises the stored version by one, say from 4 to 5, so it is ahead of what this game wrote.
  kept.Execute("UPDATE schema_versions SET version = version + 1 WHERE feature = 'players'");
  anna.Expect("cannot use its data");
  anna.Expect("cannot be used");
  anna.Start();
  anna.WaitFor("ProfileProblemPopup");
  EXPECT_THAT(anna.Text("ProfileProblemPopup/Message"), HasSubstr("newer version"));
  QuitsBy(anna, "ProfileProblemPopup/Confirm");
  EXPECT_TRUE(kept.SetAside().IsEmpty());
}

TEST(DamagedFiles, SettingsThatCannotBeReadAreSaidToStartAfresh) {
  Kept kept;
  Player& anna = kept.anna;
  const auto preferences = JoinPath(anna.ProfileFolder(), "preferences.json");
  // Cut off inside a key, as a half-written file would be.
  WriteFile(preferences, "{\"Sound\": 1, \"Lang");
  anna.Expect("could not be read");
  anna.Start();
  anna.WaitFor("SettingsLostPopup");
  EXPECT_THAT(anna.Text("SettingsLostPopup/Message"), HasSubstr(preferences + ".damaged"));
  anna.Tap("SettingsLostPopup/Confirm");
  anna.StartAtHome();
  anna.Quit();

  // The key of the enciphered entries is told alike.
  const auto key = JoinPath(anna.ProfileFolder(), "preferences.key");
  // Proves that the first run made a key, so the write below spoils a real one.
  ASSERT_TRUE(FileExists(key));
  WriteFile(key, "half a key");
  anna.Start();
  anna.WaitFor("SettingsLostPopup");
  EXPECT_THAT(anna.Text("SettingsLostPopup/Message"), HasSubstr(key + ".damaged"));
  EXPECT_EQ(ReadFile(key + ".damaged"), "half a key");
  anna.Tap("SettingsLostPopup/Confirm");
  anna.StartAtHome();
}

}  // namespace
}  // namespace tresk
