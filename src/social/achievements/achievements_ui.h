#pragma once

#include <string>

#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/text/text.h"
#include "social/achievements/achievements.h"
#include "social/achievements/statistics_pushes.h"

namespace tresk::social {

/// The pictures of the achievements, by their sprite names, and the tints of the reachable and the
/// later steps.
struct AchievementGraphics {
  Ref<Sprite> GetIcon(std::string_view name) const;

  Color presentIcon;
  Color futureIcon = Color::Hex(0x9a8f80, 0.6f);
};

class AchievementsUI;

/// One row of the achievements tab.
class AchievementScrollviewElement : public Component {
 public:
  void Fill(const AchievementData& row, const AchievementGraphics& graphics, bool future,
            int index);
  void OpenUrl();

  Handle<Image> alternateImage;
  Handle<Text> description;
  Handle<Text> threshold;
  Handle<Image> icon;
  Node bar;
  Node valueFill;
  Node completed;
  Color defaultColor;
  Color alternateColor = Color::Hex(0xfbf6ee);
  Handle<Button> button;
  Handle<AchievementsUI> filler;

 private:
  Optional<AchievementData> row_;
};

/// The achievements tab of the older profile screen.
class AchievementsUI : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void FillUI();
  /// Redeems the reward of a link achievement, completes it, and opens its link.
  void OpenUrl(const AchievementData& row);

  Node tabTitleObject;
  Handle<Text> tabTitleLabel;
  Node scrollview;
  Template rowTemplate;
  AchievementGraphics graphics;
};

/// The popup that announces an achievement just unlocked. Its queue is shared by all of them.
class AchievementListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Unlocked(const AchievementData& row);
  void ShowNext();
  void AfterAnimation();
  void OnUserChanged(const data::UserChangedEventArgs& change);
  void LoginButtons_LoginStarted();
  void LoginButtons_LoginStatusChanged(bool success);

  AchievementGraphics graphics;
  Handle<Animator> animator;
  Handle<Image> icon;
  Handle<Text> iconValue;
  Handle<Text> description;
  bool preLoginSocialize = false;

 private:
  Promise<> WaitForAnimation();

  StatisticsPushes pushes_;
};

/// The popup of the match table, over its end screen: while the table is open it hears the
/// player change, and announces each achievement that the match unlocked, one after the other.
AchievementListener& BuildAchievementUnlockedPopup(Node node);

}  // namespace tresk::social
