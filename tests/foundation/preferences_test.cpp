/*
 * Tests stored preferences from the file store up to enciphered and typed properties. Each test
 * has its own temporary profile; values are set, time or background work is moved on, and a second
 * store on the same name then reads what really reached the disk. SelectablePrefs sits above the
 * stores and moves keys between them when the selection changes. BetterPrefs adds enciphering on
 * top of that, and the persistent properties wrap single keys.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "fake_config.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/preferences/persistent_json.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/preferences/selectable_store.h"
#include "foundation/preferences/stream_writer_store.h"
#include "foundation/services/services.h"
#include "platform/base/background.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/engine/services/preferences.h"
#include "platform/engine/services/profile.h"
#include "platform/engine/services/settings.h"
#include "support/engine/engine_test.h"

namespace tresk {
namespace {

class PreferencesTest : public EngineTest {
 protected:
  PreferencesTest() { Profile::Open(profile_.Path()); }
  // Runs before profile_ is destroyed, so the runtime lets go of the profile while its directory
  // still exists.
  ~PreferencesTest() override { RestartRuntime(); }

  // Drops what is in memory and opens the same directory again, so only saved values remain.
  void Restart() {
    RestartRuntime();
    Profile::Open(profile_.Path());
  }

  static Ref<StreamWriterStore> Open(std::string_view name) {
    return MakeRef<StreamWriterStore>(name);
  }
  static void UseFileStore() {
    SelectableStore::Instance().SetCurrentStoreName("StreamWriterStore");
  }

  const TemporaryDirectory profile_;
};

TEST_F(PreferencesTest, AFirstRunSavesWithinASecondAndKeepsTheTypes) {
  const auto store = Open("a");
  store->SetInt("int", 3);
  store->SetFloat("whole", 2);
  store->SetFloat("tenth", 0.1f);
  store->SetString("text", "");
  // The first SetInt starts a delay of about a second instead of writing at once.
  EXPECT_FALSE(FileExists(store->FilePath()));
  StepSeconds(1.1);

  const auto next = Open("a");
  EXPECT_EQ(next->GetInt("int"), 3);
  // A value is returned only for the type it was stored as. The whole number 2 set as a float must
  // not come back as an int, so the file has to keep the two apart.
  EXPECT_EQ(next->GetFloat("int", -1), -1);
  EXPECT_EQ(next->GetInt("whole", -1), -1);
  EXPECT_EQ(next->GetFloat("tenth"), 0.1f);
  EXPECT_EQ(next->GetString("text", "default"), "");
}

TEST_F(PreferencesTest, ADamagedFileGivesDefaultsAndOneError) {
  // One text is cut off, the other is valid JSON but not an object. Both give the caller's default
  // and an error.
  for (const char* text : {"{\"a\":1", "[1]"}) {
    WriteFile(Profile::Path("preferences/a.json"), text);
    EXPECT_EQ(Open("a")->GetInt("a", 7), 7);
    EXPECT_TRUE(TakeError("JsonError"));
  }
  for (const char* text : {"", "null"}) {
    WriteFile(Profile::Path("preferences/a.json"), text);
    EXPECT_FALSE(Open("a")->HasKey("a"));
  }
}

TEST_F(PreferencesTest, AFailedSaveIsMadeGoodByDispose) {
  const auto store = Open("a");
  store->SetInt("coins", 5);
  // A directory at the file's own path makes the write fail.
  CreateDirectories(store->FilePath());
  StepSeconds(1.1);
  EXPECT_TRUE(TakeError("IoError"));

  DeleteDirectory(store->FilePath());
  store->Dispose();
  // Dispose has written the pending 5. A change made afterwards is not saved, even when the
  // autosave's time has passed.
  store->SetInt("coins", 6);
  StepSeconds(2.1);
  EXPECT_EQ(Open("a")->GetInt("coins"), 5);
}

TEST_F(PreferencesTest, ALateSaveDoesNotUndoANewerOne) {
  const auto store = Open("a");
  store->SetInt("coins", 1);
  Background::Hold();
  // The autosave falls due and queues its job with coins at 1, but the job is held back. Save then
  // writes 2 directly, so the released job is out of date and must not overwrite it.
  StepSeconds(1.1);
  store->SetInt("coins", 2);
  store->Save();
  Background::Release();
  Step(2);
  EXPECT_EQ(Open("a")->GetInt("coins"), 2);
}

// Held jobs stand for writes that the disk keeps waiting; the autosave's second is not yet due.
TEST_F(PreferencesTest, SavesInTheBackgroundGoAtOnceAndTheLastIsKept) {
  const auto store = Open("a");
  Background::Hold();
  for (const int coins : {1, 2}) {
    store->SetInt("coins", coins);
    store->SaveInBackground();
  }
  // Each call queues its own job. Whichever finishes last, the file must end with 2.
  EXPECT_EQ(Background::HeldCount(), 2);
  EXPECT_FALSE(FileExists(store->FilePath()));
  Background::Release();
  Background::WaitUntilIdle();
  EXPECT_EQ(Open("a")->GetInt("coins"), 2);
  EXPECT_FALSE(store->IsDirty());
}

TEST_F(PreferencesTest, AKilledWriterLeavesTheOldOrTheNewValues) {
  const auto write = [](int round) {
    const auto store = Open("a");
    store->SetInt("first", round);
    store->SetString("filler", std::string(100'000, 'x'));
    store->SetInt("last", round);
    store->Save();
  };
  // Puts a complete file in place, so even a writer killed during its first save leaves values to
  // read.
  write(1);
  for (int kill = 0; kill < 25; ++kill) {
    const pid_t writer = fork();
    if (writer == 0) {
      // SIGKILL cannot be caught, so the writer stops wherever it is, without cleaning up. The
      // delay is between 1 and 40 milliseconds, and the seed makes it the same in each run.
      std::signal(SIGALRM, [](int) { raise(SIGKILL); });
      ualarm(Random(kill).Next(1000, 40'000), 0);
      for (int round = 2;; ++round) write(round);
    }
    waitpid(writer, nullptr, 0);
    const auto store = Open("a");
    // Both keys carry the number of the round, so they differ if a save is only half there. The
    // defaults differ as well, so a file that cannot be read fails the check too.
    ASSERT_EQ(store->GetInt("first", -1), store->GetInt("last", -2));
  }
}

TEST_F(PreferencesTest, TheConfigurationMovesKeysEvenThoseReadBeforeItCame) {
  Preferences::SetInt("level", 4);
  SelectableStore::Instance().SetCurrentStoreName("PlayerPrefsStore");
  // Starts waiting for a configuration that is not there yet. The level is read before it comes,
  // so the change of store must also move keys already in use.
  SelectableStore::Instance().LoadCurrentStoreConfig().Forget();
  Step(2);
  EXPECT_EQ(SelectablePrefs::GetInt("level"), 4);

  FakeConfig::Register()->storeName = "StreamWriterStore";
  Step();
  EXPECT_TRUE(SelectablePrefs::HasKey("level"));
  // Asking for the wrong type gives the default but must not harm the value, which the next line
  // reads as an int.
  EXPECT_EQ(SelectablePrefs::GetString("level", "of another type"), "of another type");
  EXPECT_EQ(SelectablePrefs::GetInt("level"), 4);
  // The key has been moved, not copied: the old store no longer has it.
  EXPECT_FALSE(Preferences::HasKey("level"));
  EXPECT_EQ(Open("default")->GetInt("level"), 4) << "on the disk at once";

  Restart();
  EXPECT_EQ(SelectablePrefs::GetInt("level"), 4);
}

TEST_F(PreferencesTest, TheOldCopyStaysUntilTheNewOneIsSaved) {
  Preferences::SetInt("level", 4);
  UseFileStore();
  CreateDirectories(StreamWriterStore::Instance().FilePath());
  SelectablePrefs::SetInt("level", 5);
  // Moving to the new store fails because a directory blocks its file. The old copy, still 4, is
  // then the only one on disk and must stay.
  EXPECT_TRUE(TakeError("IoError"));
  EXPECT_EQ(Preferences::GetInt("level"), 4);

  DeleteDirectory(StreamWriterStore::Instance().FilePath());
  // With the path free, the newer 5 is what counts, and the old copy goes once the new one is
  // saved.
  EXPECT_EQ(SelectablePrefs::GetInt("level"), 5);
  EXPECT_FALSE(Preferences::HasKey("level"));
}

TEST_F(PreferencesTest, AMissingConfigurationKeepsTheSelection) {
  UseFileStore();
  // Registered without a store name, so the load ends in a warning and the file store stays
  // selected.
  FakeConfig::Register();
  SelectableStore::Instance().LoadCurrentStoreConfig().Forget();
  Step(2);
  EXPECT_THAT(Logged(LogSeverity::Warning),
              testing::ElementsAre("[SelectableStore] Cannot load SelectableStoreConfig"));
  SelectablePrefs::SetInt("a", 1);
  EXPECT_FALSE(Preferences::HasKey("a"));
}

TEST_F(PreferencesTest, EncipheredValuesSurviveARestartAndAChangeOfLanguage) {
  // Italian writes decimals with a comma and the day before the month, so stored numbers and dates
  // must not follow the current culture.
  Culture::SetCurrent(Culture::Named("it-IT"));
  EXPECT_EQ(BetterPrefs::GetInt("wins", 5), 5);
  // The read above has stored its default of 5, so this makes 6. Incrementing a key that does not
  // exist would throw.
  BetterPrefs::IncrementInt("wins");
  BetterPrefs::SetFloat("speed", 1.5f);
  BetterPrefs::SetDateTime("seen", DateTime(2024, 3, 5, 10, 0, 0));
  BetterPrefs::SetString("older", "12/25/2020 10:00:00");
  EXPECT_EQ(BetterPrefs::GetDateTime("older", {}), DateTime(2020, 12, 25, 10, 0, 0));
  // Key names are enciphered too, so the plain name is not found.
  EXPECT_FALSE(SelectablePrefs::HasKey("wins"));
  SelectablePrefs::Save();

  Restart();
  EXPECT_EQ(BetterPrefs::GetInt("wins"), 6);
  EXPECT_EQ(BetterPrefs::GetFloat("speed"), 1.5f);
  EXPECT_EQ(BetterPrefs::GetDateTime("seen", {}), DateTime(2024, 3, 5, 10, 0, 0));
  // Only the owner may read or write the key file.
  EXPECT_EQ(std::filesystem::status(Profile::Path("preferences.key")).permissions(),
            std::filesystem::perms(0600));
}

TEST_F(PreferencesTest, DeferredWritesWaitForSaveOnQuit) {
  // With a key supplied by the setting, no key file is made, as the last check shows.
  Settings::Set(BetterPrefs::kKeySetting, ToBase64(std::string(32, 'k')));
  const auto stored = [] {
    // Looks past BetterPrefs at the stored text. This works because enciphering the same name
    // gives the same result each time.
    return BetterPrefs::Decrypt(SelectablePrefs::GetString(BetterPrefs::Encrypt("on")));
  };
  BetterPrefs::SetBool("on", true, false);
  BetterPrefs::ToggleBool("on", false);
  // The toggle is still waiting in memory; the store keeps 1 until SaveOnQuit writes the 0.
  EXPECT_EQ(stored(), "1");
  BetterPrefs::SaveOnQuit();
  EXPECT_EQ(stored(), "0");
  EXPECT_FALSE(FileExists(Profile::Path("preferences.key")));
}

TEST_F(PreferencesTest, EncipheredValuesRefuseWhatTheyCannotRead) {
  using testing::ThrowsMessage;
  EXPECT_THAT([] { BetterPrefs::IncrementLong("x"); },
              ThrowsMessage<BetterPrefsException>("IncrementLong - long x not found"));
  BetterPrefs::SetString("x", "many");
  EXPECT_THAT([] { BetterPrefs::GetBool("x"); },
              ThrowsMessage<BetterPrefsException>("GetBool - cannot parse x to bool"));
  // The default covers a missing key, not a value that cannot be parsed.
  EXPECT_THROW(BetterPrefs::GetDateTime("x", {}), BetterPrefsException);
}

TEST_F(PreferencesTest, APropertyTellsOfEachStoredChange) {
  UseFileStore();
  BetterPersistentBool music("music", true);
  List<std::string> changes;
  music.OnValueChanged.Subscribe(this, [&](const auto& change) { changes.Add(change.ToString()); });
  // The first true is reported because nothing was stored before, although it equals the default.
  // The second changes nothing and is silent.
  for (const bool value : {true, true, false}) music.SetValue(value);
  EXPECT_FALSE(PersistentBool("music").HasValue());
  // Goes back to the default of true without raising the event, so the list keeps two entries.
  music.Reset();
  EXPECT_TRUE(music.Value());
  EXPECT_THAT(changes, testing::ElementsAre("[ValueChangedEventArgs: True => True]",
                                            "[ValueChangedEventArgs: True => False]"));
}

struct Theme {
  void Fields(Archive& field) { field("deck", deck); }

  int deck = 0;
};

TEST_F(PreferencesTest, PropertiesReadDamagedTextAsTheirDefault) {
  // Both properties use the same key, so each finds the other's text, which it cannot read, and
  // answers with its default: no theme, or the smallest date.
  PersistentDateTime shown("key", "O");
  PersistentJson<Optional<Theme>> theme("key");
  shown.SetValue(DateTime::UnixEpoch());
  EXPECT_EQ(shown.Value().Kind(), DateTimeKind::Utc);
  EXPECT_FALSE(theme.Value());
  theme.SetValue(Theme{2});
  EXPECT_EQ(theme.Value()->deck, 2);
  EXPECT_EQ(shown.Value(), DateTime::MinValue());
}

}  // namespace
}  // namespace tresk
