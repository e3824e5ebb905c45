#pragma once

#include <string>

#include "club_wars/team_war/team_war_records.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"

namespace tresk {
class Animator;
class Button;
class CanvasGroup;
class Image;
class ParticleSystem;
class Slider;
class Text;
}  // namespace tresk
namespace tresk::clubs {
class EmblemFiller;
}
namespace tresk::store {
class ExtendedPrizeFiller;
}
namespace tresk::ui {
class TimerController;
}

// The pieces of the pirate battle: the ships and their cannon balls, the cannon whose fuse is the
// war's time, the smoking island, the pirates, the score card and the prize balloon.
namespace tresk::club_wars {

/// A club's ship: its emblem, and a cannon ball loaded for each threshold that its score reaches.
class TeamWarShipController : public Component {
 public:
  struct AmmoElement {
    Node ammo;
    int threshold = 0;
  };

  /// `result` is 1 when the player's club leads, -1 when it trails.
  void Fill(TeamWarStatus status, TeamWarInfo info, int score, int result, bool isMyTeamShip);
  void Show(bool show) { GetNode().SetActive(show); }
  void OpenLeaderboard();
  void OpenTeamInfo();

  Handle<clubs::EmblemFiller> emblem;
  /// The emblem's tap, which opens the club's information where it has one.
  Handle<Button> teamInfo;
  Handle<Text> ammoCount;
  List<AmmoElement> ammos;
  Color defaultScoreColor = Color::White();
  Color winnerScoreColor = Color::Hex(0x3db54a);
  Color loserScoreColor = Color::Hex(0xdd4438);

 private:
  Task<> DrawEmblem(TeamWarStatus status, bool isMyTeamShip);

  TeamWarInfo currentTeam_;
  bool infoOffered_ = false;
};

/// The cannon, whose fuse burns down the war's window.
class TeamWarCannonController : public Component {
 public:
  void Fill(const TeamWarStatus& status);
  void Show(bool show) { GetNode().SetActive(show); }
  /// The whole seconds of the window.
  static int64_t GetInstanceTime(const ui::DateRange& window);

  Handle<tresk::Slider> timerSlider;
  Handle<ui::TimerController> timerController;
};

/// The volcano, which smokes every `fireDelay` seconds and the smoke's own time.
class TeamWarIslandController : public Component {
 public:
  void OnEnable() override { EnableSmokeCycle(true); }
  void OnDisable() override { EnableSmokeCycle(false); }
  void EnableSmokeCycle(bool status);

  Handle<ParticleSystem> smokeVolcano;
  float fireDelay = 2;

 private:
  Routine Smoke();
};

/// A pirate, who searches, cheers or sulks.
class TeamWarPirateController : public Component {
 public:
  void SearchWar() { Play(0); }
  void Victory() { Play(1); }
  void Lost() { Play(2); }

  Handle<Animator> animator;

 private:
  void Play(int type);
};

/// The player's score card: the final prize's threshold, and the booster period to come or on.
class TeamWarScoreInfoFiller : public Component {
 public:
  void Awake() override;
  void Fill(bool boosterTime, ui::DateRange boostTime, int boostMultiplier, int64_t myScore,
            int redeemThreshold);
  void Show(bool show) { GetNode().SetActive(show); }
  void OnPaperClicked();
  void OnBalloonFadeOut();

  Node boosterTimeContainer;
  Node bombContainer;
  /// The line of a player who has reached the threshold.
  Node general;
  Handle<ui::TimerController> timerController;
  Handle<Animator> animator;
  Handle<CanvasGroup> balloonBoosterTime;
  Handle<tresk::Button> buttonPaper;
  Handle<Image> imagePaper;
  Handle<Text> noScore;
  Handle<Text> boosterIncoming;
  Handle<Text> bombLabel1;
  Handle<Text> bombLabel2;

 private:
  bool paused_ = false;
};

/// The texts that scroll while the clubs are being matched, one after the other.
class TeamWarScrollingTextAnimation : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void SetText();

  Handle<Text> matchmakingText;
  List<MatchmakingText> fallbackAnimatedTexts;
  Handle<Animator> anim;
  std::string nextText;

 private:
  Routine Scroll();
};

/// The balloon of the war's final prize.
class TeamWarBalloonFiller : public Component {
 public:
  void Fill(const PrizeList& prizes);

  Handle<store::ExtendedPrizeFiller> prizeFiller;
};

/// The club's information screen; nothing for an empty id.
void OpenClubInfo(const std::string& clubId);
/// Whether the war's club of that side has an information screen: a club that nobody takes part
/// in, as the bot club that a war meets, is the war's own, which the clubs' screens do not know.
bool ClubInfoOffered(const TeamWarStatus& status, bool ours);

/// A pirate's figure: the picture and the animations of the three moods.
TeamWarPirateController& BuildTeamWarPirate(Node parent, std::string name, float size);

}  // namespace tresk::club_wars
