#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"
#include "tombola/draw/tombola_card.h"

namespace tresk {
class Animator;
class AudioSource;
class Outline;
class Toggle;
namespace ui {
class UserInfoPanel;
}
}  // namespace tresk

// The parts of the tombola hall around its cards: the balls out of the sack, the music, the
// players closest to the prize, the prize's banner and the settings.
namespace tresk::tombola {

struct TombolaContext;

/// The row of the last five balls out of the sack. Its animator's states "IDLE" and "STEP_1" to
/// "STEP_5" show that many balls; the trigger "step" brings the next one in.
class TombolaExtractionAnimatorController : public Component {
 public:
  static constexpr int kBalls = 5;

  Handle<Animator> animator;
  /// Oldest first.
  List<Handle<Text>> ballLabels;
  List<Handle<Image>> palline;

  void Fill(const TombolaCardGraphics& graphics);
  void ResetAnimation();
  /// Writes the number on the next ball and brings it in; fulfilled when it has come.
  Promise<> AnimateExtraction(const Extraction& extraction);
  void SetLabel(int number, const Handle<Text>& target);
};

/// The hall's own music, while the player has music on.
class TombolaMusicController : public Component {
 public:
  Handle<AudioSource> backgroundMusic;

  void PlayMusic();
  void StopMusic();
  void OnDisable() override { StopMusic(); }

 private:
  bool playing_ = false;
};

/// One of the players closest to the prize: the player's own line stands out.
class TombolaTopPlayer : public Component {
 public:
  Handle<ui::UserInfoPanel> badge;
  Handle<Text> remainingText;
  Handle<Text> playerName;
  Handle<Image> background;
  Node separator;
  Color textDefaultColor = Color::White();
  Color textMeColor = Color::Black();
  Color prizeMeColor{0.84F, 0.22F, 0.22F, 1};

  void Fill(Ref<RefCounted> user, int remaining, const std::string& prizeName, bool isMe, bool alt,
            const TombolaCardGraphics& graphics);
};

class TombolaTopPlayersFiller : public Component {
 public:
  List<Handle<TombolaTopPlayer>> topPlayers;

  /// The featured players of the draw, by id, whom the lines show.
  void Fill(const TombolaExtraction& extraction, const std::string& myId,
            const TombolaCardGraphics& graphics, const TombolaMatch& match);
  void Reset();

 private:
  void ShowBackground(bool shown);
};

/// The banner of the prize played for, and what it pays in coins and tokens.
class TombolaPrizeFiller : public Component {
 public:
  Handle<Text> prizeName;
  Handle<Outline> prizeOutline;
  Node tokensPanel;
  Handle<Text> tokensAmount;
  Node coinsPanel;
  Handle<Text> coinsAmount;

  void Init(const TombolaCardGraphics&) {}
  /// A panel once shown stays, so that the banner keeps its place from one prize to the next.
  void Fill(const TombolaPrize* prize);
};

/// Marking by hand or by itself, and sorting the cards, which only marking by itself allows.
class TombolaSettingsFiller : public Component {
 public:
  Handle<Toggle> autoFillToggle;
  Handle<Toggle> autoSortToggle;
  Handle<Text> autoSortLabel;
  Handle<Image> toggleBg;
  std::string enabledBgSprite = "ui/shapes/rounded";
  std::string disabledBgSprite = "ui/shapes/outline";
  Color enabledFg = Color::Hex(0x4a2a16);
  Color disabledFg = Color::Hex(0x4a2a16, 0.45F);

  void Fill(const Ref<TombolaContext>& context);
  void OnAutoFillChanged(bool value);
  void OnAutoSortChanged(bool value);

 private:
  void SetAutoSortEnabled(bool enabled);
};

}  // namespace tresk::tombola
