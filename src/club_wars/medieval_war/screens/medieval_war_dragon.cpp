#include "club_wars/medieval_war/screens/medieval_war_dragon.h"

#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/animation/animator_proxy.h"
#include "ui/kit/kit.h"

namespace tresk::club_wars {
namespace {

constexpr char kOpen[] = "open";

bool NavigatorFree() {
  const auto navigator = ServiceLocator::Navigator();
  return !navigator || !navigator->IsNavigating();
}

}  // namespace

void MedievalWarDragonInfoFiller::Fill(Ref<MedievalWarContext> context) {
  if (!context || !context->status) {
    StartRoutine(GoBack());
    return;
  }
  const auto& config = context->status->round.dragon.config;
  const std::string every = ParseTimespan(config.DamageFrequency());
  if (ruleDLabelInfo) {
    ruleDLabelInfo->SetText(Format(
        Localization::TextOr("MedievalWar_DragonChoiceInfo_InfoRuleD",
                             "Scegliete velocemente, perchè il drago infligge <color=#FBB03B>{0} "
                             "danni</color> al vostro castello ogni <color=#FBB03B>{1}</color>!"),
        config.damageValue, every));
  }
  if (ruleDLabelScroll) {
    ruleDLabelScroll->SetText(Format(
        Localization::TextOr("MedievalWar_Dragon_InfoRuleD",
                             "Scegliete velocemente, perchè il drago infligge <color=#006837>{0} "
                             "danni</color> al vostro castello ogni <color=#006837>{1}</color>!"),
        config.damageValue, every));
  }
  ToggleScroll(true);
}

std::string MedievalWarDragonInfoFiller::ParseTimespan(TimeSpan difference) {
  const std::string day = Localization::TextOr("DayChar", "g");
  const auto whole = [](double value) { return static_cast<int>(value); };
  if (difference.TotalHours() >= 24) {
    if (difference.Hours() == 0) return Format(TextDD, whole(difference.TotalDays()), day);
    return Format(TextDDHH, whole(difference.TotalDays()), day, difference.Hours());
  }
  if (difference.TotalMinutes() >= 60) {
    if (difference.Minutes() == 0) return Format(TextHH, whole(difference.TotalHours()));
    return Format(TextHHMM, whole(difference.TotalHours()), difference.Minutes());
  }
  if (difference.Seconds() == 0) return Format(TextMM, whole(difference.TotalMinutes()));
  return Format(TextMMSS, whole(difference.TotalMinutes()), difference.Seconds());
}

void MedievalWarDragonInfoFiller::ToggleScroll(bool open) {
  if (animator) animator->SetBool(kOpen, open);
}

void MedievalWarDragonInfoFiller::CloseScroll() {
  ToggleScroll(false);
  Shared<MedievalWarController>().SetDragonInfoPopupSeen(true);
  StartRoutine(Close());
}

Routine MedievalWarDragonInfoFiller::Close() {
  co_await Delay(0.5f);
  ServiceLocator::Navigator()->Back().Forget();
}

Routine MedievalWarDragonInfoFiller::GoBack() {
  co_await WaitUntil(NavigatorFree);
  ServiceLocator::Navigator()->Back().Forget();
}

void BuildMedievalWarDragonAttackInfoScroll(Node popup) {
  auto& filler = navigation::AddFiller<MedievalWarDragonInfoFiller>(popup);
  const auto card =
      kit::PopupCard(popup, {.title = "MedievalWar_DragonInfo_Title",
                             .onClose = {filler, &MedievalWarDragonInfoFiller::CloseScroll}});
  const auto scroll = kit::Column(card, "Scroll", {.gap = kit::kTight});
  auto& proxy = scroll.node.Add<ui::AnimatorProxy>();
  proxy.animator =
      scroll.node.Add<Animator>(AnimatorController()
                                    .Bool(kOpen, false)
                                    .Switch(kOpen, kit::EnterClip(kit::Entrance::FromTop),
                                            kit::LeaveClip(kit::Entrance::FromTop)));
  filler.animator = proxy;
  kit::Icon(scroll, "Dragon", {.sprite = "\U0001F409", .size = 160});
  kit::Body(scroll, "RuleA", "MedievalWar_DragonInfo_RuleA");
  kit::Body(scroll, "RuleB", "MedievalWar_DragonInfo_RuleB");
  filler.ruleDLabelScroll = kit::Body(scroll, "RuleD");
  kit::Button(scroll, "Ok",
              {.label = "MedievalWarFTUE_Continue",
               .onClick = {filler, &MedievalWarDragonInfoFiller::CloseScroll}});
}

}  // namespace tresk::club_wars
