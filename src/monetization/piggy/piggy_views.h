#pragma once

#include <string>

#include "cloud/records/piggy_records.h"
#include "foundation/async/promise.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"

namespace tresk::monetization {

class PiggyConfigData;
struct PiggyAsset;

inline constexpr char kPiggyInfoPopup[] = "PiggyInfoPopup";

/// The big piggy of the popup: its period, whether it is full, the real price of what breaks it,
/// and the hits, the cracks and the break that it plays.
class PiggyController : public Component {
 public:
  void Set(const PiggyConfigData& config, const cloud::PiggyBank& pig);
  void SetFull(bool full);
  /// The idle look of a piggy that is not being broken.
  void Move();
  /// The look of a piggy that waits for its taps.
  void ReadyToBreak();
  bool SetMoving();
  /// One hit, which leaves a crack that was not there yet.
  Promise<> Hit(Vector2 screenPoint);
  Promise<> Break();
  void HideCracks();
  /// Only where the field already holds a price.
  void SetPriceDiscount(const std::string& text);

  /// "Hit" and "Break" are triggers, "Move" a bool.
  Handle<Animator> animator;
  Node rays;
  Node freeRibbon;
  Node hammer;
  Node fullPiggy;
  Node blinkingEyes;
  List<Node> cracks;
  Node leagueBasement;
  Handle<Text> sinceText;
  Handle<Text> tillText;
  std::string sinceFormat = "Piggy_FormatSince";
  std::string tillFormat = "Piggy_FormatTill";
  Handle<Text> realPriceField;
  Handle<ParticleSystem> hit;
  Handle<ParticleSystem> circles;
  int hitEmission = 15;
  int circleEmission = 1;
  Node piggyRect;
  bool isMoving = false;

 private:
  Promise<> WaitAnimation();
};

/// The small piggy of home.
class SmallPiggyHome : public Component {
 public:
  void Set(const PiggyConfigData& config, const cloud::PiggyBank& piggy);
  void SetFull(bool full);

  Node smallBasement;
  Node fullPiggy;
  Node blinkingEyes;
  /// What the piggy holds, in coins, and the row that shows it; optional.
  Handle<Text> savedCoins;
  Node savedRow;
};

/// The piggy button of the match table, which fills a little at every match.
class GamePiggyButtonElement : public Component {
 public:
  void SetupPiggy(const cloud::PiggyBank& pig, const PiggyConfigData& config);
  void SetBasement(const cloud::PiggyBank& piggy);
  void SetFull(bool full);
  /// Never rejects: a failure is logged.
  Promise<> Animate();

  std::string currentAnimation = "Fill";
  Node smallBasement;
  Node fullPiggy;
  Node blinkingEyes;
  Handle<Animator> animator;

 private:
  Promise<> Play();
};

struct PiggyInfoContext : RefCounted, navigation::IPanelContext {
  PiggyInfoContext(Ref<PiggyConfigData> config, const cloud::PiggyBank& pig);

  const Ref<PiggyConfigData> PiggyConfig;
  const cloud::PiggyBank Pig;
};

/// "PiggyInfoPopup": the rules of one piggy.
class PiggyInfo : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void InitializeRules(const Ref<PiggyConfigData>& config, const cloud::PiggyBank& pig);
  void NavigateHere();
  void Exit();

  Handle<Animator> animator;
  /// 0 the period, 1 and 2 what a match adds, 3 the house's share, 4 breaking again, 5 leagues.
  List<Handle<Text>> rules;
  Node scroll;
};

/// A hammer in the look of its league.
class PiggyHammerInstantiator : public Component {
 public:
  void InstantiateLeagueElement();

  Handle<Image> hammer;
};

/// The three templates of a piggy whose picture is that sprite.
PiggyAsset PiggyViews(const std::string& art);
void BuildPiggyInfoPopup(Node popup);

}  // namespace tresk::monetization
