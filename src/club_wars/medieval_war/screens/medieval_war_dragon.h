#pragma once

#include <string>

#include "club_wars/medieval_war/medieval_war_controller.h"
#include "platform/base/time_span.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"

namespace tresk {
class Text;
}
namespace tresk::ui {
class AnimatorProxy;
}

namespace tresk::club_wars {

inline constexpr char kMedievalWarDragonAttackInfoScroll[] = "MedievalWarDragonAttackInfoScroll";

/// The dragon's rules: how much it takes from the castle, and how often. Seen once, it does not
/// open by itself again.
class MedievalWarDragonInfoFiller : public Component {
 public:
  static constexpr char TextDDHH[] = "{0:D2} {1} {2:D2} h";
  static constexpr char TextDD[] = "{0:D2} {1}";
  static constexpr char TextHHMM[] = "{0:D2} h {1:D2} m";
  static constexpr char TextHH[] = "{0:D2} h";
  static constexpr char TextMMSS[] = "{0:D2} m {1:D2} s";
  static constexpr char TextMM[] = "{0:D2} m";

  void Fill(Ref<MedievalWarContext> context);
  static std::string ParseTimespan(TimeSpan difference);
  void ToggleScroll(bool open);
  void CloseScroll();

  Handle<ui::AnimatorProxy> animator;
  Handle<Text> ruleDLabelScroll;
  Handle<Text> ruleDLabelInfo;

 private:
  Routine GoBack();
  Routine Close();
};

void BuildMedievalWarDragonAttackInfoScroll(Node popup);

}  // namespace tresk::club_wars
