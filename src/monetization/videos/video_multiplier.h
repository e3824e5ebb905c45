#pragma once

#include "data/tables/table_config.h"
#include "foundation/async/promise.h"
#include "match/join/choose_table_extension.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/cancellation.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"

namespace tresk::monetization {

inline constexpr char kMatchVideoMultiplierPopup[] = "MatchVideoMultiplierPopup";

struct VideoMultiplierContext : RefCounted, navigation::IPanelContext {
  List<data::VideoMultiplier> multipliers;
};

/// Every few matches, before one at a table with video multipliers, offers a video that multiplies
/// what that match pays. The table choice waits for the answer and is then made again.
class VideoMultiplierController : public SharedAsset,
                                  public match::IChooseTableControllerExtension {
 public:
  static constexpr std::string_view kVideoSource = "matchVideoMultiplier";
  static constexpr float kLoadTimeout = 30;

  bool HandleTableClickPostCurrencyCheck(const Table& table, const Invite& invite) override;
  void OnJoinCompleted(const Table& table, const Invite& invite) override;
  void OnJoinFailed(const Table& table, const Invite& invite, const ErrorPtr& error) override;

  void SkipVideo();
  /// True when rewarded, and the table is then chosen again.
  Promise<bool> WatchVideo();
  /// The watch itself does not look at it: a video once asked for plays on.
  void CancelWatchVideo();
  List<std::string> AdUnits() const;
  /// Whether the next match would bring the offer: the badge on the tables.
  static bool OfferDue();

 private:
  Task<bool> Watch();
  Task<bool> PlayVideo();
  Task<> ChooseAgain();

  Table currentTable_;
  Optional<CancellationTokenSource> cancellationSource_;
};

/// The "x2" of a table or of the offer.
class VideoMultiplierIcon : public Component {
 public:
  Handle<Image> icon;
  Handle<Text> value;

  void SetMultipliers(const List<data::VideoMultiplier>& multipliers);
};

/// "MatchVideoMultiplierPopup": the multiplier, a video to watch, or play without it.
class VideoMultiplierFiller : public Component {
 public:
  Handle<VideoMultiplierIcon> videoMultiplierIcon;

  void Fill(Ref<navigation::IPanelContext> context);
  void Update() override;
  void WatchVideo();
  void SkipVideo();

 private:
  Task<> Watch();

  bool videoFailed_ = false;
  bool videoCanceled_ = false;
};

void BuildMatchVideoMultiplierPopup(Node popup);
/// A badge for a table button.
Handle<VideoMultiplierIcon> BuildVideoMultiplierIcon(Node parent);

}  // namespace tresk::monetization
