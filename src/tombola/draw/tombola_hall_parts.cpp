/*
 * Pushes a draw's data into the hall's widgets: each `Fill` takes what it shows from its
 * arguments, except the settings, which read the shared `TombolaController` and write the player's
 * choices back to it. The balls keep no count of their own, so the animator's current state
 * decides which label the next number goes to. The music remembers whether it took over from the
 * game's, so that it hands back only what it took. Most widget handles are optional and are tested
 * before use.
 */
#include "tombola/draw/tombola_hall_parts.h"

#include <algorithm>

#include "app/audio/audio_controller.h"
#include "data/user/tresk_user.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "navigation/transitions/transition_providers.h"
#include "platform/base/culture.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/controls/toggle.h"
#include "platform/engine/graphics/effects.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "tombola/draw/tombola_controller.h"
#include "ui/badge/user_info_panel.h"

namespace tresk::tombola {

// The balls.

void TombolaExtractionAnimatorController::Fill(const TombolaCardGraphics& graphics) {
  for (const auto& ball : palline) ball->SetSprite(graphics.ball);
  for (const auto& label : ballLabels) label->color = graphics.ballNumberColor;
}

// Clears the labels as well as the state, since a label keeps its number until it is written
// again.
void TombolaExtractionAnimatorController::ResetAnimation() {
  for (const auto& label : ballLabels) label->SetText("");
  if (animator) animator->Play("IDLE");
}

void TombolaExtractionAnimatorController::SetLabel(int number, const Handle<Text>& target) {
  if (target) target->SetText(ToText(number));
}

// Finds the label from the state that the animator is in, so the state must be read before the
// trigger moves it on. Without an animator or all five labels it finishes at once and shows
// nothing, so a caller that waits is not held up.
Promise<> TombolaExtractionAnimatorController::AnimateExtraction(const Extraction& extraction) {
  if (!animator || ballLabels.Count() < kBalls) return Promise<>::Fulfilled();
  const std::string state = animator->CurrentState().name;
  if (state == "IDLE") {
    SetLabel(extraction.number, ballLabels[0]);
  } else if (state == "STEP_5") {
    // All five places are taken, so the numbers move down one and the oldest drops out. Going
    // upwards reads each label before it is overwritten: 7, 12, 33, 40, 81 followed by 5 becomes
    // 12, 33, 40, 81, 5.
    for (int k = 0; k + 1 < kBalls; ++k) ballLabels[k]->SetText(ballLabels[k + 1]->GetText());
    SetLabel(extraction.number, ballLabels[kBalls - 1]);
  } else {
    // The state's number is also the index of the first free label: in "STEP_2" the labels 0 and 1
    // are in use, so the number goes to label 2.
    for (int step = 1; step < kBalls; ++step) {
      if (state == "STEP_" + ToText(step)) SetLabel(extraction.number, ballLabels[step]);
    }
  }
  animator->SetTrigger("step");
  return navigation::AnimatorRests(animator);
}

// The music.

void TombolaMusicController::PlayMusic() {
  const auto music = ServiceLocator::MusicController();
  // Leaving here keeps `playing_` false, so a later `StopMusic` does not restore a music that was
  // never replaced.
  if (!backgroundMusic || !music || !music->MusicEnabled.Value()) return;
  // The hall's music takes the place of the game's while it plays: one music plays at a time.
  backgroundMusic->music = true;
  backgroundMusic->Play();
  playing_ = true;
}

// May be called again, as `OnDisable` also calls it: the flag lets only the first call after a
// start through. The hall's music stops before the game's is restored, so the two do not overlap.
void TombolaMusicController::StopMusic() {
  if (!playing_) return;
  playing_ = false;
  if (backgroundMusic) backgroundMusic->Stop();
  if (const auto music = ServiceLocator::MusicController()) music->Restore();
}

// The top players.

void TombolaTopPlayer::Fill(Ref<RefCounted> user, int remaining, const std::string& prizeName,
                            bool isMe, bool, const TombolaCardGraphics& graphics) {
  if (badge) badge->Fill(user);
  if (const auto player = user.As<data::BaseTreskUser>(); player && playerName)
    playerName->SetText(data::TreskUser::FormatUserName(player->name));
  const std::string name = PrizeName(prizeName);
  if (remainingText) {
    // With nothing left to mark, the line shows the prize's name alone; with 2 left, the fallback
    // text gives "2 per" and the name.
    remainingText->SetText(
        remaining < 1 ? name
                      : Format(Localization::TextOr("Tombola_NLeftForPrize", "{0} per {1}"),
                               remaining, name));
    remainingText->color = isMe ? prizeMeColor : textDefaultColor;
  }
  if (playerName) playerName->color = isMe ? textMeColor : textDefaultColor;
  if (background) {
    background->SetSprite(graphics.topPlayerMe);
    background->GetNode().SetActive(isMe);
  }
  if (separator) separator.SetActive(!isMe);
}

void TombolaTopPlayersFiller::Fill(const TombolaExtraction& extraction, const std::string& myId,
                                   const TombolaCardGraphics& graphics, const TombolaMatch& match) {
  List<TopPlayer> order = extraction.extraction.topPlayers;
  // Most numbers filled first; on a tie the player's own entry comes ahead, so that it is not
  // pushed off the last line by an equal. The sort works on a copy, as the extraction is const.
  order.Sort([&](const TopPlayer& a, const TopPlayer& b) {
    if (a.filled != b.filled) return a.filled > b.filled;
    return a.player == myId && b.player != myId;
  });
  const auto& featured = match.FeaturedPlayers();
  int shown = 0;
  // Line and player share the index `i`, so a player left out leaves its line hidden and the next
  // ones do not move up. Players beyond the number of lines are not shown.
  for (int i = 0; i < topPlayers.Count(); ++i) {
    const Node line = topPlayers[i]->GetNode();
    const bool named = i < order.Count() && !Trim(order[i].player).empty();
    const auto* player = named ? featured.Find(order[i].player) : nullptr;
    // Every top player should be among the featured: one that is not is left out, not shown blank.
    if (named && !player) {
      ServiceLocator::Log()->Warning("[TombolaTopPlayersFiller] Top player {0} is not featured",
                                     order[i].player);
    }
    line.SetActive(player != nullptr);
    if (!player) continue;
    ++shown;
    // What remains is the prize's target less the numbers filled: a target of 5 with 4 filled
    // leaves 1.
    topPlayers[i]->Fill(
        MakeRef<data::BaseTreskUser>(*player), extraction.currentPrize.target - order[i].filled,
        extraction.currentPrize.name, order[i].player == myId, i % 2 == 1, graphics);
  }
  ShowBackground(shown > 0);
}

void TombolaTopPlayersFiller::Reset() {
  for (const auto& line : topPlayers) line->GetNode().SetActive(false);
  ShowBackground(false);
}

void TombolaTopPlayersFiller::ShowBackground(bool shown) {
  // The list keeps its room, so that the cards below it stay where they are.
  if (const auto background = GetNode().Get<Image>()) background->SetEnabled(shown);
}

// The prize's banner.

void TombolaPrizeFiller::Fill(const TombolaPrize* prize) {
  // A null prize clears the name and leaves the panels as they are.
  if (!prizeName) return;
  prizeName->SetText("");
  if (!prize) return;
  if (!prize->name.empty()) prizeName->SetText(PrizeName(prize->name) + ":");
  for (const auto& amount : prize->prizes) {
    // Types match with or without the prefix and in either case: "currency.Coins" becomes "coins".
    // Anything but coins and tokens has no panel here and is skipped.
    const std::string type = ToLower(Replace(amount.type, "currency.", ""));
    const bool coins = type == "coins";
    if (!coins && type != "tokens") continue;
    const Node panel = coins ? coinsPanel : tokensPanel;
    const Handle<Text> label = coins ? coinsAmount : tokensAmount;
    if (panel) panel.SetActive(true);
    if (label) label->SetText(Format(Culture::Current(), "{0:n0}", amount.value));
  }
}

// The settings.

void TombolaSettingsFiller::Fill(const Ref<TombolaContext>&) {
  const auto& controller = Shared<TombolaController>();
  if (autoFillToggle) autoFillToggle->SetIsOnWithoutNotify(controller.AutoFillEnabled());
  if (autoSortToggle) autoSortToggle->SetIsOnWithoutNotify(controller.AutoSortEnabled());
  // Comes last because it has the final say on the sort toggle: the stored choice shows only while
  // automatic marking is on.
  SetAutoSortEnabled(controller.AutoFillEnabled());
}

void TombolaSettingsFiller::OnAutoFillChanged(bool value) {
  Shared<TombolaController>().SetAutoFillEnabled(value);
  SetAutoSortEnabled(value);
}

void TombolaSettingsFiller::OnAutoSortChanged(bool value) {
  auto& controller = Shared<TombolaController>();
  controller.SetAutoSortEnabled(value);
  controller.SortCards();
}

void TombolaSettingsFiller::SetAutoSortEnabled(bool enabled) {
  // The toggle is set without telling, so that turning marking by hand on keeps the sort chosen.
  if (autoSortToggle) {
    autoSortToggle->SetInteractable(enabled);
    // Only the toggle goes off, not the stored choice: with sorting chosen, turning automatic
    // marking off shows it off, and turning it on again shows it on.
    autoSortToggle->SetIsOnWithoutNotify(enabled && Shared<TombolaController>().AutoSortEnabled());
  }
  if (autoSortLabel) autoSortLabel->color = enabled ? enabledFg : disabledFg;
  if (toggleBg) toggleBg->SetSprite(enabled ? enabledBgSprite : disabledBgSprite);
}

}  // namespace tresk::tombola
