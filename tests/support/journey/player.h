#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "platform/base/date_time.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/time_span.h"
#include "support/journey/child_process.h"
#include "support/journey/kept_folder.h"

namespace tresk {

class Player;

struct PlayerOptions {
  std::string language = "en";
  std::string size = "720x1280";
  /// The address of a game server; the built-in one when empty.
  std::string server;
  /// Each later start of the game, and each companion, takes the next number.
  int seed = 1;
  /// Another player of the test, whose clock this one shares: whenever one of them runs a frame, so
  /// do the others.
  Player* with = nullptr;
  std::string program = "tresk_drive";
  /// The built-in server's first-time flow and feature locks as they ship. Otherwise the flow is
  /// off and nothing is locked, so that the player starts at home with every feature there.
  bool firstRun = false;
  /// With `firstRun`, the built-in server's first-time flow in that mode ("ftue_2020") for every
  /// newcomer; as it ships when empty.
  std::string ftueMode;
  /// Home opens the dig's invitation by itself in a week of the dig.
  bool pickaxePopup = false;
  /// Home opens the older dig's popup by itself in a week of the older dig.
  bool olderDigPopup = false;
  /// Home shows the last league round's result by itself.
  bool leaguePopups = false;
  /// The leagues explain themselves at their first visit.
  bool leagueTutorial = false;
  /// Home opens a new season's popup by itself, once the season pass has come.
  bool seasonPopups = false;
  /// Home opens the newest broadcast of the inbox by itself, as in a new player's first week.
  bool broadcastPopups = false;
  /// Home calls a club's member to a running war by itself.
  bool warPopups = false;
  /// Home announces a coming championship by itself.
  bool championshipPopups = false;
  /// Home offers the daily bonus by itself, from the second start on.
  bool dailyBonusPopup = false;
  /// The built-in server runs the week's ticketed event, which is off otherwise.
  bool ticketedEvents = false;
  /// The built-in server runs the adventure's seasons, which are off otherwise.
  bool adventure = false;
  /// Bots take only the shortest pause before a move, within which the table still rests, rather
  /// than one as long as a person's thought: for a test that only needs its matches played.
  bool quickBots = false;
  /// The cards move at the fastest of the settings' "Animations" speeds, as a player may choose,
  /// which spares some two fifths of a match's frames. Off for a test that looks at a flight or at
  /// that setting, or that needs its matches' outcomes as they come at the usual speed.
  bool quickCards = true;
};

/// Someone with a device of their own, who plays the real game in a child process. A command that
/// fails throws, which ends the test; an error in the game's log that was not expected fails it
/// too. The profile, the date and the expected errors carry over from one start to the next.
class Player {
 public:
  explicit Player(PlayerOptions options = {});
  ~Player();

  void Start();
  /// Starts if need be, answers the first-start questions, and arrives at the home screen.
  void StartAtHome();
  /// Ends the game at once, with no chance to save.
  void Kill();
  /// Ends it in good order.
  void Quit();
  bool IsPlaying() const { return game_ != nullptr; }
  /// From the next start on, the same profile on a window of this size, in this language.
  void SetWindow(std::string size, std::string language) {
    options_.size = std::move(size);
    options_.language = std::move(language);
  }
  /// Starts the game again at home at each of `sizes` in each language, and looks there.
  void AtEverySize(const std::function<void(const char* size, const char* language)>& look,
                   std::initializer_list<const char*> sizes = {"450x800", "768x1024", "1080x2400"});

  /// Runs any command of the driver, and returns its answer.
  Json Do(const std::string& command);
  /// The same for one that may fail.
  Json Try(const std::string& command);

  /// Waits until it can be tapped.
  void Tap(const std::string& name) { Do("tap " + name); }
  /// Taps the popup's button at every frame while the popup goes, as an impatient player does.
  void TapWhileItGoes(const std::string& popup, const std::string& button);
  /// By pixels to the right and up.
  void Drag(const std::string& name, int right, int up);
  void Type(const std::string& text) { Do("type " + text); }
  void Enter() { Do("enter"); }
  void Back() { Do("back"); }
  void PlayMatch(const std::string& tableId) { Do("match " + tableId); }

  void WaitFor(const std::string& name) { Do("wait " + name); }
  void WaitUntilGone(const std::string& name) { Do("gone " + name); }
  void Step(double seconds);
  /// Lets time pass at once, for the companions too, and also while the game is not running.
  void Skip(TimeSpan span);
  /// The running game's clock, in UTC.
  DateTime Now();
  /// Lets time pass at once up to `when`, as `Skip` does; nothing once the clock is past it.
  void SkipTo(DateTime when);

  /// Waits until the object shows a text; several are joined by line breaks.
  std::string Text(const std::string& name) { return Do("text " + name)["text"].AsString(); }
  /// The number that a balance shows, read past its thousands' separators: the top bar's "Coins",
  /// or the object named.
  int64_t Balance(const std::string& name = "Coins");
  /// Lets time pass, a second at a time, until the top bar's "Coins" shows `expected`, for at most
  /// `seconds`; false if it never did.
  bool WaitForBalance(int64_t expected, double seconds = 40);
  bool Sees(const std::string& name) { return Do("check " + name)["shown"].AsBool(); }
  bool CanTap(const std::string& name) { return Do("check " + name)["tappable"].AsBool(); }
  /// Lets time pass, a quarter of a second at a time, until the object shows, for at most
  /// `seconds`; false if it never did.
  bool SeesWithin(const std::string& name, double seconds);
  /// Lets `seconds` pass, a quarter of a second at a time, and returns what the toasts shown then
  /// said, each once and in order, with ";" after each.
  std::string ToastsWithin(double seconds);
  /// Lets a second pass, a quarter of a second at a time, while the call that `button` asked for is
  /// on its way, and returns what was amiss at any frame: its wait not shown on the button, the
  /// loading screen shown, or one of `inSight` gone; empty if nothing was.
  std::string AmissWithItsWaitOn(const std::string& button,
                                 std::initializer_list<std::string> inSight = {});
  /// While that call is still on its way, taps `button` again and presses the back key, and
  /// returns what either was taken for: the tap, or the back key taking the wait away; empty if
  /// neither was.
  std::string TakenDuringItsWaitOn(const std::string& button);
  /// Where it lies: x, y, width and height, in pixels from the top left corner, as in a picture.
  Json Where(const std::string& name) { return Do("check " + name)["rect"]; }
  Json Screen() { return Do("screen"); }
  /// What the built-in server's collector has stored, oldest first: all, or the events of one type.
  /// In each, "data" is the event and "contexts" has its contexts by name, such as "game_ctx".
  List<Json> Collected(const std::string& type = {}) {
    return Do("collected " + type)["events"].Items();
  }
  Json Stats() { return Do("stats"); }
  /// A picture of the screen, to look at, when the environment sets TRESK_SHOTS; an ordinary run
  /// takes none, as no check reads them.
  void Shot(const std::string& pngPath) {
    if (std::getenv("TRESK_SHOTS")) Do("shot " + pngPath);
  }

  /// Errors that hold this text may be logged from now on.
  void Expect(const std::string& text);

  std::string ProfileFolder() const { return folder_.Path("profile"); }
  /// Takes the device of `other`, its id and its preferences, before this game starts: the same
  /// account's second game.
  void TakeTheDeviceOf(const Player& other);
  /// The lines of the game's terminal log so far that hold every one of these texts.
  int LogLinesWith(std::initializer_list<std::string_view> texts) const;

 private:
  struct Company;

  void NoteDate();
  /// Runs one frame along with another player's, after telling the game whether any other has
  /// sent the server something since its last.
  void StepAlong();
  /// The folder of server configuration that the test's settings name, made on the first start;
  /// empty when the profile is there already.
  std::string ServerConfigFolder();
  Json ReadAnswer();
  std::string LogTail() const;

  PlayerOptions options_;
  std::shared_ptr<Company> company_;
  KeptFolder folder_{"game"};
  List<std::string> expected_;
  std::unique_ptr<ChildProcess> game_;
  bool commandFailed_ = false;
  /// Another of the company has sent its server something since this one's last frame.
  bool othersSent_ = false;
};

/// Whether two rectangles of `Player::Where` share any of their area: touching edges do not.
bool Overlap(const Json& a, const Json& b);

/// Whether `inner` lies within `outer`, both of `Player::Where`, give or take `slack` pixels.
bool Within(const Json& inner, const Json& outer, double slack = 0);

/// The room from the foot of `above` down to the top of `below`, both of `Player::Where`: negative
/// where they overlap.
double GapBelow(const Json& above, const Json& below);

/// What of the chat's own line and another's lets their words come nearer their bubble's side than
/// its rounded corner allows (16 units, by the 48-unit sender picture), or nothing.
std::string WordsNearTheirBubblesEdge(Player& player);

/// From home to the minigames' hub, come in.
void OpenTheMinigamesHub(Player& player);

/// Through the minigames' hub to the tombola's Play, its join screen on its way.
void TapTheTombolaOnTheHub(Player& player);

/// From the tombola's join, through its token cards' box to the quantity of cards it asks for.
void OpenTheTokenCardsQuantity(Player& player);

/// The player's id on the server, as her open-app tells it.
std::string UserId(Player& player);

/// The player's game, started again in place while offline, cannot sign in; the network comes
/// back with the sign-in stalled, and the loading error's help opens the help desk's sections.
void StartAgainOfflineIntoTheHelpDesk(Player& player);

/// The player, at home, asks for the account's deletion; the game starts again on its countdown,
/// which runs until 20 s before its 30 days end.
void AskForTheDeletionAndWaitNearItsEnd(Player& player);

/// From home to the food truck's panel, past the popups that home opens by itself.
void OpenTheTruck(Player& player);

/// From home to the store, and the first tokens card bought there: the phone's store accepts the
/// payment, and the server holds its completion until the player is told to `heal`.
void BuyTokensWithTheCompletionHeld(Player& player);

/// From a feature's screen back home, a look at the profile, and home again.
void VisitTheProfile(Player& player);

}  // namespace tresk
