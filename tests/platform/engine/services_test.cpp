#include <fcntl.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <vector>

#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/json.h"
#include "platform/base/runtime.h"
#include "platform/base/text.h"
#include "platform/engine/application/application.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/services/asset_bundle.h"
#include "platform/engine/services/asset_files.h"
#include "platform/engine/services/device.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/preferences.h"
#include "platform/engine/services/profile.h"
#include "platform/engine/services/settings.h"
#include "support/engine/engine_test.h"

namespace tresk {
namespace {

class EngineServices : public EngineTest {
 public:
  EngineServices() { Profile::Open(folder.Path()); }

  void KillAndStart() {
    RestartRuntime();
    Profile::Open(folder.Path());
  }

  TemporaryDirectory folder;
};

TEST_F(EngineServices, PreferencesAndTheDeviceIdSurviveAKill) {
  const std::string id = Profile::DeviceId();
  Preferences::SetInt("level", 3);
  Preferences::SetFloat("volume", 1);
  Preferences::SetString("name", "Niccolò");
  Step();
  KillAndStart();
  EXPECT_EQ(Profile::DeviceId(), id);
  EXPECT_EQ(Preferences::GetInt("level"), 3);
  EXPECT_EQ(Preferences::GetFloat("volume"), 1);
  EXPECT_EQ(Preferences::GetString("name"), "Niccolò");
  EXPECT_EQ(Preferences::GetInt("volume", -1), -1);
}

TEST_F(EngineServices, PreferencesReachTheDiskAfterTheFrameOrAtTheLatestAtExit) {
  Preferences::SetInt("level", 3);
  Step(2);
  EXPECT_THAT(ReadFile(Profile::Path("preferences.json")), testing::HasSubstr(R"("level":3)"));
  Background::Hold();
  Preferences::SetInt("level", 4);
  Step();
  Preferences::SetInt("level", 5);
  Step();
  KillAndStart();
  Background::Release();
  EXPECT_EQ(Preferences::GetInt("level"), 5);
}

// A held job stands for a write that the disk keeps waiting.
TEST_F(EngineServices, PreferencesOnTheDiskAreNeverOlderThanTheOnesBefore) {
  std::vector<int> seen;
  const auto look = [&] {
    Background::WaitUntilIdle();
    seen.push_back(Json::Parse(ReadFile(Profile::Path("preferences.json")))["level"].IntOr(0));
  };
  Preferences::SetInt("level", 1);
  Step();
  look();
  Background::Hold();
  for (const int level : {2, 3, 4}) {
    Preferences::SetInt("level", level);
    Step();
  }
  EXPECT_EQ(Background::HeldCount(), 1);  // one write at a time
  look();
  Preferences::Save();
  look();
  Preferences::SetInt("level", 5);
  Step();
  Background::Release();
  look();  // the write of 2 comes too late, and is dropped
  Step();
  look();
  EXPECT_THAT(seen, testing::ElementsAre(1, 1, 4, 4, 5));
}

// A held job stands for a write that the disk keeps waiting: the frame does not wait for it, and
// a second save while it waits is written after it, so that the file holds the last.
TEST_F(EngineServices, ASaveInTheBackgroundLeavesTheFrameAndTheLastOneIsKept) {
  const auto onDisk = [] {
    return Json::Parse(ReadFile(Profile::Path("preferences.json")))["level"].IntOr(0);
  };
  Preferences::SetInt("level", 1);
  Preferences::Save();
  Background::Hold();
  for (const int level : {2, 3}) {
    Preferences::SetInt("level", level);
    Preferences::SaveInBackground();
  }
  EXPECT_EQ(Background::HeldCount(), 2);  // both taken at once, in the frame
  EXPECT_EQ(onDisk(), 1);
  Background::Release();
  Background::WaitUntilIdle();
  EXPECT_EQ(onDisk(), 3);
  Step();
  EXPECT_EQ(Background::HeldCount(), 0);  // nothing left for the end of the frame
  KillAndStart();
  EXPECT_EQ(Preferences::GetInt("level"), 3);
}

/// Saves as it goes to the background, as the game's stores do, and notes what the disk then held.
struct SavesAtPause : Component {
  void OnApplicationPause(bool paused) override {
    if (!paused) return;
    Preferences::SetInt(Format("saved{0}", ++saves), 1);
    Preferences::Save();
    onDisk.push_back(ReadFile(Profile::Path("preferences.json")));
  }
  int saves = 0;
  std::vector<std::string> onDisk;
};

// A held job stands for a write in the background that the disk keeps waiting.
TEST_F(EngineServices, APauseHandsWhatAllSaveToTheDiskAtOnceInOneWriteAndAResumeAfterTheFrame) {
  Preferences::SetInt("level", 1);
  Step();
  Background::WaitUntilIdle();
  auto& first = Node::Create("First").Add<SavesAtPause>();
  auto& second = Node::Create("Second").Add<SavesAtPause>();
  Background::Hold();
  Application::SetPaused(true);
  // Neither save wrote by itself; the pause handed both to the disk in one write, and the frame
  // does not wait for it.
  for (const auto* saver : {&first, &second}) {
    ASSERT_EQ(saver->onDisk.size(), 1u);
    EXPECT_THAT(saver->onDisk[0], testing::Not(testing::HasSubstr("saved1")));
  }
  EXPECT_EQ(Background::HeldCount(), 1);
  EXPECT_THAT(ReadFile(Profile::Path("preferences.json")),
              testing::Not(testing::HasSubstr("saved1")));
  Background::Release();
  Background::WaitUntilIdle();
  EXPECT_THAT(ReadFile(Profile::Path("preferences.json")), testing::HasSubstr(R"("saved1":1)"));
  Background::Hold();

  Preferences::SetInt("level", 2);
  Application::SetPaused(false);
  EXPECT_THAT(ReadFile(Profile::Path("preferences.json")), testing::HasSubstr(R"("level":1)"));
  Step();
  Background::Release();
  Background::WaitUntilIdle();
  Step();
  EXPECT_THAT(ReadFile(Profile::Path("preferences.json")), testing::HasSubstr(R"("level":2)"));
}

TEST_F(EngineServices, PreferencesThatTheDiskRefusedAreWrittenAtTheLatestAtExit) {
  const std::string path = Profile::Path("preferences.json");
  for (const bool atOnce : {false, true}) {
    SCOPED_TRACE(atOnce ? "at once, with an older write on its way" : "in the background");
    Preferences::SetInt("level", 0);
    Preferences::Save();
    if (atOnce) {
      Background::Hold();
      Preferences::SetInt("level", 2);
      Step();
    }
    Preferences::SetInt("level", 1);
    // The disk refuses while a folder stands in the way.
    DeleteFile(path);
    CreateDirectories(path);
    if (atOnce) {
      EXPECT_THROW(Preferences::Save(), IoError);
    } else {
      Step(2);
      EXPECT_TRUE(TakeError("preferences.json"));
    }
    DeleteDirectory(path);
    Background::Release();
    Step(2);
    KillAndStart();
    EXPECT_EQ(Preferences::GetInt("level"), 1);
  }
}

TEST_F(EngineServices, APreferencesWriteThatFailsIsToldOnceUntilOneSucceedsAgain) {
  // The disk refuses every new copy while a folder stands in the way of its draft.
  const std::string draft = Profile::Path("preferences.json.tmp");
  std::vector<bool> told;
  const Subscription listening = Preferences::WritesFailing().Subscribe(
      kNoOwner, [&](bool failing) { told.push_back(failing); });
  Preferences::SetInt("level", 0);
  Preferences::Save();
  CreateDirectories(draft);
  for (const int level : {1, 2}) {
    Preferences::SetInt("level", level);
    Step(2);
    EXPECT_TRUE(TakeError("preferences.json"));
  }
  EXPECT_THROW(Preferences::Save(), IoError);
  EXPECT_THAT(told, testing::ElementsAre(true));
  DeleteDirectory(draft);
  Preferences::SetInt("level", 3);
  Step(2);
  EXPECT_THAT(told, testing::ElementsAre(true, false));
  CreateDirectories(draft);
  Preferences::SetInt("level", 4);
  EXPECT_THROW(Preferences::Save(), IoError);
  EXPECT_THAT(told, testing::ElementsAre(true, false, true));
  DeleteDirectory(draft);
  Preferences::Save();
  EXPECT_THAT(told, testing::ElementsAre(true, false, true, false));
  listening.Cancel();
}

TEST_F(EngineServices, DamagedPreferencesAreSetAside) {
  WriteFile(Profile::Path("preferences.json"), "{\"level\":");
  EXPECT_FALSE(Preferences::HasKey("level"));
  EXPECT_TRUE(FileExists(Profile::Path("preferences.json.damaged")));
  EXPECT_EQ(Preferences::SetAside(), Profile::Path("preferences.json.damaged"));
  EXPECT_TRUE(TakeError("set aside"));
}

// A process that writes its preferences as fast as it can is killed at any instant: the file then
// holds one whole copy, or none before the first. Every other process is killed only after its
// first whole write, so that a start slowed by a busy machine cannot put every kill before it.
TEST(PreferencesKilled, AKillInTheMiddleOfAWriteLeavesTheLastWholeCopy) {
  const TemporaryDirectory folder;
  std::mt19937 random(11);
  int whole = 0;
  for (int trial = 0; trial < 25; ++trial) {
    int firstWrite[2];
    ASSERT_EQ(pipe(firstWrite), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      close(firstWrite[0]);
      const Runtime runtime;
      Profile::Open(folder.Path());
      for (int copy = trial * 100000;; ++copy) {
        Preferences::SetString("page", std::string(100000, static_cast<char>('a' + copy % 26)));
        Preferences::SetInt("copy", copy);
        Preferences::Save();
        if (firstWrite[1] >= 0 && write(firstWrite[1], "w", 1) >= 0) {
          close(firstWrite[1]);
          firstWrite[1] = -1;
        }
      }
    }
    close(firstWrite[1]);
    // The read ends with the first write, or with the writer's death.
    char written = 0;
    if (trial % 2 == 1) EXPECT_GE(read(firstWrite[0], &written, 1), 0);
    usleep(2000 + random() % 20000);
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    close(firstWrite[0]);

    const auto text = TryReadFile(folder.Path("preferences.json"));
    if (!text) continue;
    const auto kept = Json::TryParse(*text);
    ASSERT_TRUE(kept && kept->IsObject()) << "trial " << trial << ": a half-written copy";
    const int copy = (*kept)["copy"].IntOr(-1);
    EXPECT_EQ((*kept)["page"].StringOr(""), std::string(100000, static_cast<char>('a' + copy % 26)))
        << "trial " << trial << ": the values of two copies";
    ++whole;
  }
  EXPECT_GT(whole, 0) << "no write was ever finished";
}

TEST(ProfileOpening, AFolderThatCannotServeIsLeftAloneAndItsCauseKept) {
  using Cause = Profile::Unwritable::Cause;
  struct Case {
    const char* entry;
    Cause cause;
    void (*arrange)(const std::string& path);
  };
  const Case cases[] = {
      {"lock", Cause::NotAFile, [](const std::string& path) { CreateDirectories(path); }},
      {"device_id", Cause::NotAFile, [](const std::string& path) { CreateDirectories(path); }},
      {"preferences.key", Cause::NotAFile,
       [](const std::string& path) { CreateDirectories(path); }},
      {"server", Cause::NotAFolder, [](const std::string& path) { WriteFile(path, "x"); }},
      {"", Cause::InUse, nullptr},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.entry);
    const Runtime runtime;
    const TemporaryDirectory folder;
    const auto path = folder.Path(test.entry);
    int held = -1;
    if (test.arrange) {
      test.arrange(path);
    } else {
      held = open(folder.Path("lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    }
    Profile::Open(folder.Path());
    ASSERT_TRUE(Profile::Problem().HasValue());
    EXPECT_EQ(Profile::Problem()->cause, test.cause);
    EXPECT_EQ(Profile::Problem()->folder, test.arrange ? path : folder.Path());
    EXPECT_NE(Profile::Folder(), folder.Path()) << "the game went on in it";
    if (held >= 0) close(held);
  }
}

TEST_F(EngineServices, ASettingComesFromTheNearestSource) {
  WriteFile(Profile::Path("settings.json"), R"({"test.key": "profile"})");
  EXPECT_EQ(Settings::Get("test.key"), "profile");
  setenv("TRESK_TEST_KEY", "environment", 1);
  EXPECT_EQ(Settings::Get("test.key"), "environment");
  Settings::Set("test.key", "run");
  EXPECT_EQ(Settings::Get("test.key"), "run");
  unsetenv("TRESK_TEST_KEY");
  EXPECT_THROW(Settings::Get("test.other"), KeyNotFoundError);
}

TEST_F(EngineServices, ABundleIsCheckedAndStaysInItsFolder) {
  const std::string bytes = AssetBundle::Pack({{"deck/back.svg", "<svg/>"}});
  const std::string hash = AssetBundle::HashOf(bytes);
  const std::string escaping = AssetBundle::Pack({{"../../device_id", "mine"}});
  EXPECT_THROW(AssetBundle::Store("deck", bytes + "x", hash), FormatError);
  EXPECT_THROW(AssetBundle::Store("deck", escaping, AssetBundle::HashOf(escaping)), FormatError);
  EXPECT_THROW(AssetBundle::Store("../deck", bytes, hash), ArgumentError);
  EXPECT_FALSE(AssetBundle::IsCached("deck", hash));

  AssetBundle::Store("deck", bytes, hash);
  KillAndStart();
  const auto bundle = AssetBundle::Load("deck", hash);
  EXPECT_EQ(ReadFile(*AssetFiles::Find("deck/back", ".svg")), "<svg/>");
  bundle->Unload();
  EXPECT_FALSE(AssetFiles::Find("deck/back", ".svg"));
}

// The same, with the checks, reads and writes off the main thread: a refusal still reaches the
// caller, and nothing is kept for it.
TEST_F(EngineServices, ABundleStoredAndLoadedInTheBackgroundIsCheckedAlike) {
  const std::string bytes = AssetBundle::Pack({{"deck/back.svg", "<svg/>"}});
  const std::string hash = AssetBundle::HashOf(bytes);
  const auto settle = [this](const auto& task) {
    EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
    return task.Error();
  };
  EXPECT_TRUE(settle(AssetBundle::StoreLater("deck", bytes + "x", hash)).Is<FormatError>());
  const auto cached = AssetBundle::IsCachedLater("deck", hash);
  EXPECT_FALSE(settle(cached));
  EXPECT_FALSE(cached.Result());
  EXPECT_TRUE(settle(AssetBundle::LoadLater("deck", hash)).Is<IoError>());

  EXPECT_FALSE(settle(AssetBundle::StoreLater("deck", bytes, hash)));
  const auto loaded = AssetBundle::LoadLater("deck", hash);
  EXPECT_FALSE(settle(loaded));
  EXPECT_EQ(ReadFile(*AssetFiles::Find("deck/back", ".svg")), "<svg/>");
  EXPECT_EQ(AssetBundle::FindLoaded("deck", hash), loaded.Result());
  EXPECT_FALSE(AssetBundle::FindLoaded("deck", AssetBundle::HashOf("other")));

  // A newer version takes the folder's place, and the older files go.
  const std::string newer = AssetBundle::Pack({{"deck/front.svg", "<svg/>"}});
  EXPECT_FALSE(settle(AssetBundle::StoreLater("deck", newer, AssetBundle::HashOf(newer))));
  EXPECT_FALSE(settle(AssetBundle::LoadLater("deck", AssetBundle::HashOf(newer))));
  EXPECT_TRUE(AssetFiles::Find("deck/front", ".svg"));
  EXPECT_FALSE(AssetFiles::Find("deck/back", ".svg"));
  EXPECT_TRUE(StepUntil([] { return ListDirectories(Profile::Path("bundles")).Count() == 1; }));
}

// A later start takes the folder that an earlier one wrote from the same bundle as it stands,
// unless a file there is not the one written, as a crash may leave it; then it writes them again.
TEST_F(EngineServices, ABundlesFolderServesTheNextStartUnlessItsFilesChanged) {
  const std::string bytes = AssetBundle::Pack({{"deck/back.svg", "<svg/>"}});
  const std::string hash = AssetBundle::HashOf(bytes);
  const std::string file = JoinPath(Profile::Path("bundles"), "deck.files/deck/back.svg");
  const auto load = [this, &hash] {
    KillAndStart();
    const auto loaded = AssetBundle::LoadLater("deck", hash);
    EXPECT_TRUE(StepUntil([&] { return loaded.IsCompleted(); }));
    EXPECT_FALSE(loaded.Error());
    return ReadFile(*AssetFiles::Find("deck/back", ".svg"));
  };
  AssetBundle::Store("deck", bytes, hash);
  EXPECT_EQ(load(), "<svg/>");

  // Were it written again, this mark of the same size would be gone.
  WriteFile(file, "<SVG/>");
  EXPECT_EQ(load(), "<SVG/>");
  WriteFile(file, "<sv");
  EXPECT_EQ(load(), "<svg/>");
  DeleteFile(file);
  EXPECT_EQ(load(), "<svg/>");

  // Another version of the bundle writes its own.
  const std::string newer = AssetBundle::Pack({{"deck/back.svg", "<svg>2</svg>"}});
  AssetBundle::Store("deck", newer, AssetBundle::HashOf(newer));
  KillAndStart();
  const auto loaded = AssetBundle::LoadLater("deck", AssetBundle::HashOf(newer));
  EXPECT_TRUE(StepUntil([&] { return loaded.IsCompleted(); }));
  EXPECT_EQ(ReadFile(file), "<svg>2</svg>");
}

TEST_F(EngineServices, TextsFollowTheLanguageAndAMissingKeyIsAnError) {
  Device::SetSystemLanguage("it_IT.UTF-8");
  Localization::SetTexts("it", {{"Test_Coins", "{0:n0} monete"}});
  EXPECT_EQ(Localization::Text("Test_Coins", 12500), "12.500 monete");
  Localization::SetLanguage("English");
  EXPECT_EQ(Localization::Text("System_Cancel"), "Cancel");
  EXPECT_FALSE(Localization::Find("Test_Coins"));
  EXPECT_EQ(Localization::Text("Test_Coins"), "Test_Coins");
  EXPECT_TRUE(TakeError("Test_Coins"));
}

TEST_F(EngineServices, EveryTextIsInBothLanguagesAndHasOneMeaning) {
  std::map<std::string, Json> byLanguage;
  for (const std::string file : {"en.json", "it.json"}) {
    Json& all = byLanguage[file];
    for (const auto& path : AssetFiles::InEveryFolder(file)) {
      const Json texts = Json::Parse(ReadFile(path));
      for (const auto& [key, text] : texts.Members()) {
        EXPECT_TRUE(!all.Contains(key) || all[key] == text) << key << " differs in " << path;
        all.Set(key, text);
      }
    }
  }
  for (const auto& [file, texts] : byLanguage) {
    for (const auto& [key, text] : texts.Members()) {
      EXPECT_TRUE(byLanguage["en.json"].Contains(key) && byLanguage["it.json"].Contains(key))
          << key << " is only in " << file;
    }
  }
}

// Every key that the game's code names for a text has one in both languages, so no screen falls
// back to a stand-in such as a time written "09.16" or a sentence left in Italian.
TEST_F(EngineServices, EveryKeyTheCodeAsksForHasATextInBothLanguages) {
  std::map<std::string, std::set<std::string>> texts;
  for (const std::string code : {"en", "it"}) {
    for (const auto& path : AssetFiles::InEveryFolder(code + ".json")) {
      const Json file = Json::Parse(ReadFile(path));
      for (const auto& [key, text] : file.Members()) texts[code].insert(key);
    }
  }
  // Addresses: without a text of its own a language opens the settings' address.
  const std::set<std::string> addresses = {"TermsAndConditionsUrl"};
  // The texts' own calls, and the folders' shorthands for them; `Say` takes its label first.
  const std::vector<std::string> shorthands = {
      "Translated", "TextOf",   "TranslationOr", "Sentence",           "ShowToast",   "RuleText",
      "Dates",      "PhraseOr", "Formatted",     "GetLocalizationFor", "LocalizedOr", "Localize"};
  const std::regex asked(R"re((?:Localization::(?:Text|TextOr|Find)\(|\b(?:)re" +
                         Join("|", shorthands) +
                         R"re()\(|\bSay\(\s*[\w>.-]+,)\s*"([A-Z]\w*)"\s*(?:,|\)))re");
  // Only a line that names one of the calls can hold a match: the others skip the slow regex.
  std::vector<std::string> callNames = {"Localization::", "Say("};
  for (const std::string& name : shorthands) callNames.push_back(name + "(");
  const auto mayAsk = [&](const std::string& line) {
    return std::ranges::any_of(
        callNames, [&](const std::string& name) { return line.find(name) != std::string::npos; });
  };
  const auto sources = std::filesystem::canonical(AssetFiles::Root()).parent_path() / "src";
  std::set<std::string> missing;
  int keys = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
    const std::string path = entry.path().string();
    if (!entry.is_regular_file() || path.find("/src/server/") != std::string::npos) continue;
    if (const auto kind = entry.path().extension(); kind != ".cpp" && kind != ".h") continue;
    // A call that breaks its line after the parenthesis names its key on the next one.
    std::string code = ReadFile(path);
    for (size_t at = code.find("(\n"); at != std::string::npos; at = code.find("(\n", at)) {
      code.erase(at + 1, code.find_first_not_of(" \n", at + 1) - at - 1);
    }
    for (const std::string& line : Split(code, '\n')) {
      if (line.find('"') == std::string::npos || !mayAsk(line)) continue;
      for (std::sregex_iterator it(line.begin(), line.end(), asked), end; it != end; ++it) {
        const std::string key = (*it)[1];
        ++keys;
        for (const std::string language : {"en", "it"}) {
          if (!texts[language].contains(key) && !addresses.contains(key)) {
            missing.insert(key + " (" + language + ", " + entry.path().filename().string() + ")");
          }
        }
      }
    }
  }
  EXPECT_GT(keys, 300);
  EXPECT_THAT(missing, testing::IsEmpty());
}

// The English texts call a card by one name wherever it shows: the profile, the table, the
// tombola and the chat's phrases.
TEST_F(EngineServices, TheEnglishTextsNameACardInEnglishOnly) {
  const std::pair<const char*, const char*> names[] = {{"settebello", "Seven of Golds"}};
  for (const auto& path : AssetFiles::InEveryFolder("en.json")) {
    const Json texts = Json::Parse(ReadFile(path));
    for (const auto& [key, text] : texts.Members()) {
      for (const auto& [italian, english] : names) {
        EXPECT_FALSE(ContainsIgnoreCase(text.AsString(), italian))
            << key << " in " << path << " says " << italian << " for the " << english;
      }
    }
  }
}

/// Italian calls a club "club", as the club's own screens do, and writes in capitals only where
/// English does.
TEST_F(EngineServices, ItalianSaysClubForAClubAndShoutsOnlyWhereEnglishDoes) {
  std::map<std::string, Json> byLanguage;
  for (const std::string file : {"en.json", "it.json"}) {
    for (const auto& path : AssetFiles::InEveryFolder(file)) {
      const Json texts = Json::Parse(ReadFile(path));
      for (const auto& [key, text] : texts.Members()) byLanguage[file].Set(key, text);
    }
  }
  // The capitals outside tags and placeholders, or -1 for a text with a small letter.
  const auto capitals = [](const std::string& text) {
    int letters = 0;
    bool inTag = false;
    for (const char c : text) {
      if (c == '<' || c == '{') inTag = true;
      if (!inTag && std::islower(static_cast<unsigned char>(c))) return -1;
      if (!inTag && std::isupper(static_cast<unsigned char>(c))) ++letters;
      if (c == '>' || c == '}') inTag = false;
    }
    return letters;
  };
  const Json& english = byLanguage["en.json"];
  for (const auto& [key, italian] : byLanguage["it.json"].Members()) {
    if (!italian.IsString() || !english.Contains(key) || !english[key].IsString()) continue;
    const std::string it = ToLower(italian.AsString());
    const std::string en = english[key].AsString();
    EXPECT_FALSE(ToLower(en).find("club") != std::string::npos &&
                 it.find("squadr") != std::string::npos)
        << key << ": " << italian.AsString();
    EXPECT_FALSE(capitals(italian.AsString()) >= 4 && capitals(en) < 0)
        << key << ": " << italian.AsString();
  }
}

TEST_F(EngineServices, ASoundLastsItsLengthWithoutADevice) {
  const auto source = Spawn<AudioSource>();
  source->clip = {"ui/sounds/reward"};
  source->Play();
  source->Pause();
  StepSeconds(10);
  source->Resume();
  StepSeconds(source->clip.Length() - 0.1);
  EXPECT_TRUE(source->IsPlaying());
  StepSeconds(0.2);
  EXPECT_FALSE(source->IsPlaying());
  source->PlayOneShot({"ui/sounds/unheard"});
  EXPECT_TRUE(TakeError("ui/sounds/unheard"));
}

}  // namespace
}  // namespace tresk
