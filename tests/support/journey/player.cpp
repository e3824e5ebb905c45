/*
 * Plays the game in a child process by writing it one command per line and reading JSON answers.
 * Do, Try and ReadAnswer carry that exchange, and nearly everything else is a command or a series
 * of them. Players made with one another share a Company, which holds their date and next seed;
 * while one game works through a command, Try lets the others run frame by frame beside it. The
 * date is noted before Kill or Quit ends a game, so that the next Start can hand it on. The free
 * functions compare rectangles or string commands into longer journeys.
 */
#include "support/journey/player.h"

#include "platform/base/date_time.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/json.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "support/journey/first_run.h"

namespace tresk {

/// The players who share a clock.
struct Player::Company {
  // Builds a new list at each call, so a caller can go on looping over it while a game starts or
  // ends.
  List<Player*> Playing() const {
    return players.Where([](const Player* player) { return player->game_ != nullptr; });
  }

  /// Each other one is to be told, before its next frame, that this one sent its server something.
  void Sent(const Player* sender) const {
    // The flag is only ever raised here, so several sendings between two frames count as one.
    // StepAlong and Try lower it when they pass the news to the game.
    for (Player* player : players) player->othersSent_ |= player != sender;
  }

  // Not owned: the constructor adds each player and the destructor removes it, which keeps a dead
  // one out of these loops.
  List<Player*> players;
  int nextSeed = 0;
  Optional<DateTime> date;  // when a game was last asked
};

// A companion joins the company of `with`, and its own `seed` is not read. The shared pointer
// keeps the company alive even if the player who made it goes first.
Player::Player(PlayerOptions options) : options_(std::move(options)) {
  company_ = options_.with ? options_.with->company_
                           : std::make_shared<Company>(Company{.nextSeed = options_.seed});
  company_->players.Add(this);
}

// An exception must not leave a destructor, so a failure to quit becomes a test failure. While
// another exception unwinds the stack, Quit is skipped, as its commands could fail again and hide
// the first cause.
Player::~Player() {
  try {
    if (game_ && std::uncaught_exceptions() == 0) Quit();
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
  }
  company_->players.Remove(this);
}

void Player::Start() {
  if (game_) throw InvalidOperationError("The game is already running");
  // The running companions refresh the shared date first, so the `--clock` below starts the
  // newcomer at their present time, not at the time last noted.
  for (Player* other : company_->Playing()) other->NoteDate();
  // Configuration is written for the built-in server alone. A first run without an `ftueMode`
  // writes none of it, which leaves the flow as it ships.
  if (options_.server.empty() && (!options_.firstRun || !options_.ftueMode.empty())) {
    if (const std::string config = ServerConfigFolder(); !config.empty()) {
      if (options_.ticketedEvents) WriteTicketedEventsOn(config);
      if (options_.adventure) WriteAdventureOn(config);
      if (options_.firstRun) {
        WriteFirstRunMode(config, options_.ftueMode);
      } else {
        WriteFirstRunOff(config);
      }
    }
  }
  // The seed moves on at every start in the company: with `seed` 1, the first game gets 1, and a
  // restart or a companion's start gets 2.
  List<std::string> arguments{
      "--profile", ProfileFolder(), "--language", options_.language,
      "--size",    options_.size,   "--seed",     ToText(company_->nextSeed++)};
  if (!options_.server.empty()) arguments.AddRange({"--server", options_.server});
  if (company_->date) arguments.AddRange({"--clock", company_->date->ToString("O")});
  game_ = std::make_unique<ChildProcess>(options_.program, arguments, folder_.Path("log"));
  commandFailed_ = false;
  // A new process knows nothing of earlier `expect` commands, so they are repeated before any
  // other command can log such an error.
  for (const auto& text : expected_) Do("expect " + text);
  // These commands go only to the default driver; a test that names another program gets none of
  // them.
  if (options_.program == PlayerOptions().program) {
    // A lost match would invite the guest to link an account, over whatever comes next.
    if (!options_.firstRun) Do("invitations off");
    // The season's offer would open over home, and over whatever the journey came to tap.
    Do("offer-popups off");
    // So would the dig's invitation, in the weeks of a dig.
    if (!options_.pickaxePopup) Do("pickaxe-popup off");
    // So would the older dig's, with its mission of the day.
    if (!options_.olderDigPopup) Do("older-dig-popup off");
    // So would the last league round's result, the first time home is entered.
    if (!options_.leaguePopups) Do("league-popups off");
    // So would the leagues' tutorial, at their first visit.
    if (!options_.leagueTutorial) Do("league-tutorial off");
    // So would a new season's, once the player has played enough matches for the season pass.
    if (!options_.seasonPopups) Do("season-popups off");
    // So would the newest broadcast of the inbox, in a new player's first week.
    if (!options_.broadcastPopups) Do("broadcast-popups off");
    // So would the war's call to arms, in the days of a war, for a club's member.
    if (!options_.warPopups) Do("war-popups off");
    // So would the coming championship's announcement, in the weeks before it.
    if (!options_.championshipPopups) Do("championship-popups off");
    // So would the daily bonus, from the second start on.
    if (!options_.dailyBonusPopup) Do("daily-bonus-popup off");
    // Pauses that look like thought make most of a match's frames.
    if (options_.quickBots) Do("bot-pauses 0");
    if (options_.quickCards) Do("animations 3");
  }

  // With no companion running there is nobody to keep in step with, and the game runs its frames
  // without waiting.
  if (company_->Playing().Count() < 2) return;
  // Its greeting may have made the server speak to them.
  company_->Sent(this);
  // The newcomer has run its first frame, so the others catch up.
  for (Player* player : company_->Playing()) {
    player->Do("lockstep");
    if (player != this) player->StepAlong();
  }
}

void Player::StartAtHome() {
  if (!game_) Start();
  Do("home");
}

// Needs a running game, since the date is asked of it; without one this throws. The date must come
// first, as nobody can tell it afterwards.
void Player::Kill() {
  NoteDate();
  game_.reset();
  company_->Sent(this);  // the server sees its socket close
}

// `game_` is emptied before Finish, so the player no longer counts as playing whatever comes of
// it. A bad status is not reported once a command has failed since the start, even one sent
// through Try.
void Player::Quit() {
  NoteDate();
  const int status = std::exchange(game_, nullptr)->Finish();
  company_->Sent(this);
  if (status != 0 && !commandFailed_) {
    ADD_FAILURE() << "The game ended with status " << status << LogTail();
  }
}

// Keeps the digits and drops all else, a minus sign or decimal point too: "12,500" gives 12500.
int64_t Player::Balance(const std::string& name) {
  std::string digits;
  for (const char c : Text(name)) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return ParseInt64(digits);
}

// The balance is read before the limit is checked, so the last second's change still counts: 40
// seconds allow 40 steps and 41 looks.
bool Player::WaitForBalance(int64_t expected, double seconds) {
  for (double waited = 0; Balance() != expected; ++waited) {
    if (waited >= seconds) return false;
    Step(1);
  }
  return true;
}

// Gives up after 200 frames of 0.02 s, four seconds in all. Try is used because the button may
// stop taking taps before the popup is out of sight.
void Player::TapWhileItGoes(const std::string& popup, const std::string& button) {
  for (int frame = 0; frame < 200 && Sees(popup); ++frame) {
    Try("tap-now " + popup + "/" + button);
    Step(0.02);
  }
}

// Looks once even when `seconds` is 0. For one second it looks five times, with four steps
// between.
bool Player::SeesWithin(const std::string& name, double seconds) {
  for (double waited = 0; !Sees(name); waited += 0.25) {
    if (waited >= seconds) return false;
    Step(0.25);
  }
  return true;
}

// Looks before each step, so one second gives four looks. A toast that stays up over several of
// them is told once.
std::string Player::ToastsWithin(double seconds) {
  std::string told;
  for (double waited = 0; waited < seconds; waited += 0.25) {
    if (Sees("Toast/Plate/Message")) {
      const std::string text = Text("Toast/Plate/Message");
      if (told.find(text + ";") == std::string::npos) told += text + ";";
    }
    Step(0.25);
  }
  return told;
}

// Each look follows a step, so "frame 0" in the result is a quarter of a second after the call and
// "frame 3" a full second after.
std::string Player::AmissWithItsWaitOn(const std::string& button,
                                       std::initializer_list<std::string> inSight) {
  std::string amiss;
  for (int frame = 0; frame < 4; ++frame) {
    Step(0.25);
    const auto note = [&](const std::string& what) {
      amiss += Format("at frame {0}: {1};", frame, what);
    };
    if (!Sees(button + "/Wait/Spinner")) note("no wait on " + button);
    if (Sees("LoadingScreen")) note("the loading screen");
    for (const std::string& name : inSight) {
      if (!Sees(name)) note(name + " gone");
    }
  }
  return amiss;
}

// The tap goes through Try because its refusal is the good outcome. The half second after the back
// key gives the wait time to vanish, if the key took it away.
std::string Player::TakenDuringItsWaitOn(const std::string& button) {
  std::string taken;
  if (Try("tap-now " + button)["ok"].AsBool()) taken += "a second tap on " + button + ";";
  Back();
  Step(0.5);
  if (!Sees(button + "/Wait")) taken += "the back key;";
  return taken;
}

Json Player::Do(const std::string& command) {
  Json answer = Try(command);
  if (answer["ok"].AsBool()) return answer;
  throw InvalidOperationError(
      Format("\"{0}\" failed: {1}{2}", command, answer["error"].AsString(), LogTail()));
}

// Sends one command and reads until an answer has "ok". An answer without it means the game has
// paused for its companions: each runs a frame, and "go" lets this one continue. Skipping either
// step would leave the game waiting or the clocks apart. Unexpected log errors fail the test even
// when the command succeeds.
Json Player::Try(const std::string& command) {
  if (!game_) throw InvalidOperationError("The game is not running");
  game_->WriteLine(command);
  Json answer = ReadAnswer();
  for (; !answer.Contains("ok"); answer = ReadAnswer()) {
    for (Player* other : company_->Playing()) {
      if (other != this) other->StepAlong();
    }
    // Read after the companions' frames, so what they sent in those very frames is told now. The
    // exchange clears the flag in the same move, so no news is told twice.
    game_->WriteLine(std::exchange(othersSent_, false) ? "go others" : "go");
  }
  // Stays set until the next Start, and keeps Quit from reporting a bad status on top of the
  // failure.
  commandFailed_ |= !answer["ok"].AsBool();
  for (const Json& error : answer["errors"].Items()) {
    ADD_FAILURE() << "During \"" << command << "\" the game logged: " << error.AsString();
  }
  // The command made the game end by itself, so it is finished here and the player no longer
  // counts as playing.
  if (answer.Contains("quit")) std::exchange(game_, nullptr)->Finish();
  return answer;
}

void Player::Drag(const std::string& name, int right, int up) {
  Do(Format("drag {0} {1} {2}", name, right, up));
}

void Player::StepAlong() { Do(std::exchange(othersSent_, false) ? "frame others" : "frame"); }

void Player::Step(double seconds) { Do(Format("step {0}", seconds)); }

// Each running game is told to skip by itself. With none running, the noted date moves instead and
// reaches the next game through `--clock`; it must have been noted by an earlier game.
void Player::Skip(TimeSpan span) {
  const List<Player*> playing = company_->Playing();
  for (Player* player : playing) player->Do(Format("skip {0}", span.TotalSeconds()));
  if (playing.IsEmpty()) company_->date = *company_->date + span;
}

DateTime Player::Now() { return DateTime::Parse(Do("clock")["now"].AsString()).ToUniversalTime(); }

// Asks the game for the time, so unlike Skip it needs this player's game to be running.
void Player::SkipTo(DateTime when) {
  const DateTime now = Now();
  if (when > now) Skip(when - now);
}

// Kept for later starts as well as told to the running game, so it may be called before Start.
void Player::Expect(const std::string& text) {
  expected_.Add(text);
  if (game_) Do("expect " + text);
}

// A log that cannot be read counts as empty. The texts may stand in any order within a line.
int Player::LogLinesWith(std::initializer_list<std::string_view> texts) const {
  const std::string log = TryReadFile(JoinPath(ProfileFolder(), "../log")).ValueOrDefault();
  int lines = 0;
  for (const auto& line : Split(log, '\n')) {
    bool all = true;
    for (const auto text : texts) all = all && Contains(line, text);
    lines += all;
  }
  return lines;
}

// Returns nothing, and writes nothing, when a file stands in the profile's place or the settings
// are no JSON object. Otherwise a folder already named in the settings is kept, so restarts use
// the same one, and other settings survive the rewrite.
std::string Player::ServerConfigFolder() {
  // A test of a damaged profile keeps it as it is.
  if (FileExists(ProfileFolder())) return {};
  const std::string settingsFile = JoinPath(ProfileFolder(), "settings.json");
  Json settings = Json::Object();
  // A folder in the file's place counts as existing too; it yields no text to parse, and so is
  // left as it is.
  if (FileExists(settingsFile) || DirectoryExists(settingsFile)) {
    const auto kept = Json::TryParse(TryReadFile(settingsFile).ValueOrDefault());
    if (!kept || !kept->IsObject()) return {};
    settings = *kept;
  }
  if (!settings["server.config"].IsString()) {
    settings.Set("server.config", folder_.Path("server-config"));
    CreateDirectories(ProfileFolder());
    WriteFile(settingsFile, settings.ToString());
  }
  return settings["server.config"].AsString();
}

void Player::NoteDate() { company_->date = Now(); }

// No line means that the game's output has ended. `game_` is emptied before the throw, so the
// destructor will not try to quit a game that is gone.
Json Player::ReadAnswer() {
  if (const auto line = game_->ReadLine()) {
    Json answer = Json::Parse(*line);
    if (answer["sent"].BoolOr(false)) company_->Sent(this);
    return answer;
  }
  const int status = std::exchange(game_, nullptr)->Finish();
  throw InvalidOperationError(
      Format("The game ended by itself, with status {0}{1}", status, LogTail()));
}

// Shows at most the last 8000 bytes; for a shorter log the start works out as 0 and all of it is
// shown.
std::string Player::LogTail() const {
  constexpr std::size_t kShown = 8000;
  const std::string log = TryReadFile(folder_.Path("log")).ValueOrDefault();
  if (log.empty()) return {};
  return "\nThe end of its log:\n" + log.substr(log.size() - std::min(log.size(), kShown));
}

// The server's answer comes as a text that itself holds JSON, hence the second parse.
std::string UserId(Player& player) {
  return Json::Parse(player.Do("call OpenApp {}")["answer"].AsString())["user"]["id"].AsString();
}

// Top of `below` minus top and height of `above`: 170 - 100 - 50 leaves 20.
double GapBelow(const Json& above, const Json& below) {
  return below[1].AsDouble() - above[1].AsDouble() - above[3].AsDouble();
}

std::string WordsNearTheirBubblesEdge(Player& player) {
  std::string near;
  for (const std::string line : {"Messages/CHAT_ME", "Messages/CHAT_OTHER"}) {
    const Json bubble = player.Where(line + "/Bubble");
    const Json words = player.Where(line + "/Bubble/Text");
    // Pixels per layout unit, from the picture's width: 96 pixels make a unit 2, and the words
    // must then keep at least 16 * 2 - 1 = 31 pixels from either side.
    const double unit = player.Where(line + "/Head/Picture")[2].AsDouble() / 48;
    const double left = words[0].AsDouble() - bubble[0].AsDouble();
    const double right =
        bubble[0].AsDouble() + bubble[2].AsDouble() - words[0].AsDouble() - words[2].AsDouble();
    if (std::min(left, right) < 16 * unit - 1) {  // a pixel for the rounding
      near += line + ": " + words.ToString() + " in " + bubble.ToString() + "; ";
    }
  }
  return near;
}

void OpenTheMinigamesHub(Player& player) {
  player.Tap("MetaGamesButton");
  player.WaitFor("MetagamesPanel");
  player.Step(1);
}

void TapTheTombolaOnTheHub(Player& player) {
  OpenTheMinigamesHub(player);
  player.Do("drag MetagamesPanel/Screen/Body/Stack/List 0 600");
  player.Step(1);
  player.Tap("tombola/Column/Play");
}

void OpenTheTokenCardsQuantity(Player& player) {
  player.Tap("Play_tombola_tokenCard");
  player.WaitFor("TombolaSelectCardQuantityPanel");
  player.Step(1);
}

// Rectangles overlap unless they are apart on x or on y. Index `axis + 2` is the width or height.
// One that ends at 10 and one that begins at 10 are apart.
bool Overlap(const Json& a, const Json& b) {
  const auto apart = [&](int axis) {
    return a[axis].AsDouble() + a[axis + 2].AsDouble() <= b[axis].AsDouble() ||
           b[axis].AsDouble() + b[axis + 2].AsDouble() <= a[axis].AsDouble();
  };
  return !apart(0) && !apart(1);
}

// Before its first start this player may have no profile folder, so it is made first.
void Player::TakeTheDeviceOf(const Player& other) {
  CreateDirectories(ProfileFolder());
  for (const char* file :
       {"device_id", "preferences.json", "preferences.key", "preferences.vector"}) {
    WriteFile(JoinPath(ProfileFolder(), file), ReadFile(JoinPath(other.ProfileFolder(), file)));
  }
}

// Slack widens `outer` on every side: with slack 1, an inner span from -1 to 101 still lies within
// 0 to 100.
bool Within(const Json& inner, const Json& outer, double slack) {
  const auto within = [&](int axis) {
    return inner[axis].AsDouble() >= outer[axis].AsDouble() - slack &&
           inner[axis].AsDouble() + inner[axis + 2].AsDouble() <=
               outer[axis].AsDouble() + outer[axis + 2].AsDouble() + slack;
  };
  return within(0) && within(1);
}

// The game must be running already, as Kill comes first. The default sizes give six restarts on
// one profile, and the last size and language stay set afterwards.
void Player::AtEverySize(const std::function<void(const char* size, const char* language)>& look,
                         std::initializer_list<const char*> sizes) {
  for (const char* size : sizes) {
    for (const char* language : {"en", "it"}) {
      Kill();
      SetWindow(size, language);
      StartAtHome();
      look(size, language);
    }
  }
}

void AskForTheDeletionAndWaitNearItsEnd(Player& player) {
  player.Do(R"(call AccountDeletion_RequestDeletion {"reason": "NoReason", "other": ""})");
  player.Do("reset");
  player.WaitFor("Blocker/Cancel");
  // Measured from now, not from the request, so the time already spent waiting shortens the 20
  // seconds left.
  player.Skip(TimeSpan::FromDays(30) - TimeSpan::FromSeconds(20));
}

void OpenTheTruck(Player& player) {
  // Checks before each press, so no back key is sent once the button can be tapped. After four
  // tries the Tap below decides, and throws if it fails.
  for (int popups = 0; popups < 4 && !player.CanTap("FoodTruckButton/Button"); ++popups) {
    player.Back();
    player.Step(1);
  }
  player.Tap("FoodTruckButton/Button");
  player.WaitFor("FoodTruckPanel");
  player.Step(2);
}

void BuyTokensWithTheCompletionHeld(Player& player) {
  player.Tap("Tokens");
  player.WaitFor("Store");
  player.Step(3);
  player.Tap("tokens_1/Buy");
  player.WaitFor("SystemDialog");
  // Must come before the tap on Accept, or the completion could go through before it is held.
  player.Do("late Purchasing_CompletePurchase");
  player.Tap("Accept");
}

void VisitTheProfile(Player& player) {
  player.Back();
  player.WaitFor("New Home");
  player.Do("open NewProfile");
  player.WaitFor("NewProfile");
  player.Step(2);
  player.Back();
  player.WaitFor("New Home");
}

// The order matters: the reset must happen offline to bring up the loading error, and the stall
// must be set before Confirm tries the sign-in again, now online.
void StartAgainOfflineIntoTheHelpDesk(Player& player) {
  player.StartAtHome();
  player.Do("offline");
  player.Do("reset");
  player.WaitFor("LoadingErrorPopup");
  player.Do("online");
  player.Do("stall AuthenticateDevice");
  player.Tap("Confirm");
  player.Tap("Help");
  player.WaitFor("SectionList/Section1");
}

}  // namespace tresk
