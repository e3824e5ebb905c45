/*
 * Shows a player's achievements in two places: a tab that lists them as rows, and a popup that
 * announces new ones. The tab rebuilds its rows from the current user's total statistics when it
 * is enabled, and a row hands a tap on its link back to the tab. The popup gets the player before
 * and after a statistics push, queues what was newly unlocked, and plays the queue one entry at a
 * time. An entry stays at the front of the queue until its animation has ended, and the code that
 * starts the next one relies on that.
 */
#include "social/achievements/achievements_ui.h"

#include <algorithm>
#include <utility>

#include "analytics/analytics_manager.h"
#include "app/audio/app_sounds.h"
#include "app/audio/audio_controller.h"
#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"
#include "platform/base/static.h"
#include "platform/engine/services/localization.h"
#include "platform/sdk/device_services.h"
#include "ui/kit/kit.h"

namespace tresk::social {
namespace {

/// The picture of each kind of achievement, from the colour emoji font.
constexpr std::pair<std::string_view, std::string_view> kIcons[] = {
    {"vinci_n_partite", "🏆"},
    {"vinci_n_mani", "✋"},
    {"vinci_3_mani", "🔥"},
    {"vinci_5_mani", "🔥"},
    {"vinci_10_mani", "🌋"},
    {"gioca_n_volte", "🃏"},
    {"tresk_n_volte_tot", "🧹"},
    {"tresk_3", "💥"},
    {"tresk_5", "💫"},
    {"vinci_facile_n_volte", "🙂"},
    {"vinci_medio_n_volte", "😐"},
    {"vinci_difficile_n_volte", "😈"},
    {"vinci_settebello_n_volte", "✨"},
    {"vinci_primiera_n_volte", "👑"},
    {"vinci_denari_n_volte", "💰"},
    {"vinci_re_bello_n_volte", "🤴"},
    {"napola_3pt", "🍕"},
    {"napola_4pt", "🍕"},
    {"napola_5pt", "🍕"},
    {"napoleone", "🎖️"},
    {"pareggio", "🤝"},
    {"gioca_21", "⏳"},
    {"vinci_multi_n_volte", "🌍"},
    {"social", "🔗"},
    {"ruffiano", "⭐"},
    {"segui_social", "👍"}};

/// Shared by every popup for the life of the run.
List<AchievementData>& Queue() { return Singleton<List<AchievementData>>(); }

void SetVisible(const Node& node, bool shown) {
  if (node) node.SetActive(shown);
}

}  // namespace

// A linear search by exact name. It returns null for a name not in the table, so callers test the
// result before they use it.
Ref<Sprite> AchievementGraphics::GetIcon(std::string_view name) const {
  for (const auto& [sprite, emoji] : kIcons) {
    if (sprite == name) return kit::SpriteNamed(emoji);
  }
  return nullptr;
}

void AchievementScrollviewElement::Fill(const AchievementData& row,
                                        const AchievementGraphics& graphics, bool future,
                                        int index) {
  // Kept for `OpenUrl`, which runs on a later tap, when the caller's row may be gone.
  row_ = row;
  if (description) description->SetText(row.description);
  // A number below 1, such as the default -1, means there is no threshold to print, so the label
  // is emptied.
  if (threshold) threshold->SetText(row.number < 1 ? std::string() : ToText(row.number));
  if (icon) {
    // With no picture for the name, the image keeps the sprite it already had; only its tint
    // changes.
    if (const auto sprite = graphics.GetIcon(row.spriteName)) icon->SetSprite(sprite);
    icon->color = future ? graphics.futureIcon : graphics.presentIcon;
  }
  // The right anchor carries the progress: a value of 0.4 ends the fill at 40% of its parent's
  // width.
  if (valueFill) valueFill.SetAnchorMax({row.Value(), 1});
  SetVisible(bar, row.Value() < 1);
  SetVisible(completed, row.Value() >= 1);
  // Even positions get the alternate colour and odd ones the default, so the first row, index 0,
  // is an alternate one.
  if (alternateImage) alternateImage->color = index % 2 == 1 ? defaultColor : alternateColor;
  if (button) {
    const bool linked = !row.openUrl.empty() && !row.Unlocked();
    button->SetInteractable(linked);
    // Cleared before subscribing, so that filling the same row again does not make one tap open
    // the link twice. An unlocked row is left with no handler.
    button->onClick.Clear();
    if (linked) button->onClick.Subscribe(this, &AchievementScrollviewElement::OpenUrl);
  }
}

void AchievementScrollviewElement::OpenUrl() {
  if (row_ && filler) filler->OpenUrl(*row_);
}

void AchievementsUI::OnEnable() {
  FillUI();
  SetVisible(tabTitleObject, true);
}

void AchievementsUI::OnDisable() { SetVisible(tabTitleObject, false); }

void AchievementsUI::FillUI() {
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  if (!user) return;
  const auto totals = user->Statistics().Total;
  auto rows = AchievementData::GetUserAchievements(*user);
  // Locked rows come first, then within them the reachable before the later steps, then the higher
  // progress. Locked rows at 0.2 and 0.9, a future one at 0.5 and an unlocked one thus come out as
  // 0.9, 0.2, future, unlocked. The sort is stable, so equal rows keep the order of the kinds.
  std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
    if (a.Unlocked() != b.Unlocked()) return !a.Unlocked();
    const bool aFuture = AchievementData::IsFuture(a, totals);
    const bool bFuture = AchievementData::IsFuture(b, totals);
    if (aFuture != bFuture) return !aFuture;
    return a.Value() > b.Value();
  });
  const int unlocked = static_cast<int>(rows.Count([](const auto& row) { return row.Unlocked(); }));
  if (tabTitleLabel) {
    tabTitleLabel->SetText(Format(
        Culture::Current(),
        Localization::TextOr("AchievementsUnlockedCountFormat", "OBIETTIVI COMPLETATI {0}/{1}"),
        unlocked, rows.Count()));
  }
  // The count in the title is already set by now, so a tab without a list still shows it.
  if (!scrollview) return;
  scrollview.DestroyChildren();
  for (int index = 0; index < rows.Count(); ++index) {
    const Node cell = Instantiate(rowTemplate, scrollview, Format("Achievement{0}", index));
    const auto element = cell.Get<AchievementScrollviewElement>();
    // The row's way back to this tab: without it, `OpenUrl` on the row does nothing.
    element->filler = Handle<AchievementsUI>(this);
    element->Fill(rows[index], graphics, AchievementData::IsFuture(rows[index], totals), index);
  }
}

// Acts on the two link kinds only; a row of another kind is ignored, even if it carries a link.
// The redeem call is not awaited, so the link opens without waiting for the server's answer.
void AchievementsUI::OpenUrl(const AchievementData& row) {
  const bool review = row.kind == Achievement::Ruffiano;
  if (!review && row.kind != Achievement::FollowSocial) return;
  AchievementRedeem(review ? "commentInStore" : "followFacebook").Forget();
  FillUI();
  sdk::Links().Open(row.openUrl);
}

void AchievementListener::OnEnable() {
  const auto user = data::CurrentUser();
  // The snapshot taken here is the baseline of the first comparison. With no user yet it is null,
  // and `OnUserChanged` then announces nothing for that first push.
  pushes_.Follow(*this, user ? user->Snapshot() : nullptr,
                 [this](const Ref<data::TreskUser>& before, const Ref<data::TreskUser>& now) {
                   OnUserChanged({before, now});
                 });
  // Entries may already be waiting in the shared queue. `Unlocked` starts the popup only for an
  // entry that finds the queue empty, so without this call they would stay there and hold up later
  // ones.
  if (!Queue().IsEmpty()) ShowNext();
}

void AchievementListener::OnDisable() { pushes_.Stop(*this); }

void AchievementListener::Unlocked(const AchievementData& row) {
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_GlobalAchievement(row.title);
  }
  if (const auto effects = ServiceLocator::FxController()) {
    effects->Play(Shared<app::AppSounds>().achievementGained, 1);
  }
  Queue().Add(row);
  // A count of 1 means nothing was being shown, so this entry starts at once. With 2 or more, an
  // earlier entry is still at the front, and `AfterAnimation` moves on to this one when its turn
  // comes.
  if (Queue().Count() == 1) ShowNext();
}

// Reads the front entry without removing it; `AfterAnimation` does that. Removing it here would
// let an achievement that arrives during the animation find the queue empty and cut in.
void AchievementListener::ShowNext() {
  const auto next = Queue().At(0);
  if (!next) return;
  if (animator) animator->SetTrigger("Show");
  if (icon) {
    if (const auto sprite = graphics.GetIcon(next->spriteName)) icon->SetSprite(sprite);
  }
  if (iconValue) iconValue->SetText(next->number < 1 ? std::string() : ToText(next->number));
  if (description) description->SetText(next->description);
  WaitForAnimation().Forget();
}

Promise<> AchievementListener::WaitForAnimation() {
  // A frame passes before the animator is first asked, so the state it had before the trigger is
  // not taken for the end of the new animation. Without an animator, the entry is over after this
  // one frame.
  co_await NextFrame();
  while (animator && !animator->IsFinished()) co_await NextFrame();
  AfterAnimation();
}

// Drops the entry just shown, then starts the next. With three queued, this runs three times, and
// the last run finds the queue empty and stops the chain.
void AchievementListener::AfterAnimation() {
  if (!Queue().IsEmpty()) Queue().RemoveAt(0);
  if (!Queue().IsEmpty()) ShowNext();
}

void AchievementListener::OnUserChanged(const data::UserChangedEventArgs& change) {
  if (!change.oldValue || !change.newValue) return;
  // Only titles come back, so the full rows are looked up among the player's achievements. This
  // also fixes the order of the announcements, and leaves out a title that is not in that list.
  const auto titles = AchievementData::NewlyUnlocked(*change.oldValue, *change.newValue);
  for (const auto& row : AchievementData::GetUserAchievements(*change.newValue)) {
    if (titles.Contains(row.title)) Unlocked(row);
  }
}

// Remembers whether the achievement was already unlocked before the login, so that
// `LoginButtons_LoginStatusChanged` can tell a new unlock from an old one. With no user, it counts
// as not unlocked.
void AchievementListener::LoginButtons_LoginStarted() {
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  preLoginSocialize =
      user && AchievementData(Achievement::Socialize, user->Statistics().Total).Unlocked();
}

void AchievementListener::LoginButtons_LoginStatusChanged(bool success) {
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  // A failed login, or an achievement held before it began, announces nothing.
  if (!success || preLoginSocialize || !user) return;
  const AchievementData socialize(Achievement::Socialize, user->Statistics().Total);
  if (socialize.Unlocked()) Unlocked(socialize);
}

}  // namespace tresk::social
