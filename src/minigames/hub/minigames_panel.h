#pragma once

#include <string>

#include "minigames/hub/minigame_cells.h"
#include "minigames/hub/minigame_records.h"
#include "navigation/contexts/context_provider.h"
#include "platform/engine/scroll/list_view.h"
#include "ui/lists/list_sources.h"

namespace tresk {
class Slider;
class Text;
}  // namespace tresk
namespace tresk::store {
class ExtendedPrizeElementFactory;
class ExtendedPrizeFiller;
}  // namespace tresk::store
namespace tresk::ui {
class FadeOverTime;
}

namespace tresk::minigames {

inline constexpr char kMetagamesPanel[] = "MetagamesPanel";

/// The hub's context, asked anew at every opening: the server's progress of each minigame and the
/// configuration. What failed is missing from it, and is logged.
class MinigameController : public navigation::AbstractPanelContextProvider {
 public:
  navigation::ContextPromise GetContext(
      Ref<navigation::IPanelContextProviderArgs> args = {}) override;

 private:
  Task<Ref<navigation::IPanelContext>> Get();
};

/// The badge count of one minigame, from its cell's record.
struct MinigamesNotification {
  /// Takes the record's count as its source, once.
  void Init() {
    if (source && !_notificationSource) _notificationSource = source;
  }
  int GetNotificationCount() const { return _notificationSource ? _notificationSource() : 0; }

  std::string minigameId;
  std::function<int()> source;
  /// Set by `Init`.
  std::function<int()> _notificationSource;
};

/// One minigame's cell: the new mark, the progress towards its goal, and its prizes in a balloon.
class MinigameScrollElementFiller : public ui::EnhancedScrollerCellViewWithSize {
 public:
  Node newBackground;
  Node newLabel;
  Node sliderContainer;
  Handle<Slider> missionSlider;
  Handle<Text> sliderText;
  Node infoButton;
  Handle<ui::FadeOverTime> balloonFade;
  Handle<store::ExtendedPrizeFiller> balloonPrizeFiller;
  Node badge;
  Handle<Text> badgeCount;
  Node playButton;
  Node overLabel;
  Event<const std::string&> OnInfoButtonClick;
  MinigameCell cell;

  void Fill(const MinigameData& data, const Optional<MinigameStatus>& status,
            Ref<store::ExtendedPrizeElementFactory> factory);
  void RefreshCellView() override;
  void OpenBalloon();
  void CloseBalloon(const std::string& id);
  void Open();

  Optional<MinigameStatus> currentStatus;
  Optional<MinigameData> currentData;
  Ref<store::ExtendedPrizeElementFactory> currentFactory;
};

/// The text box at the foot of the list.
class MinigameScrollFillerBox : public ui::EnhancedScrollerCellViewWithSize {
 public:
  Handle<Text> label;

  void FIll(const FillerBoxData& data);
};

/// The hub's list of minigames, new ones first, then those with news (when the configuration says
/// so), then by rank. Its rows are made once, at the first fill; later fills update their progress.
class MinigameScrollEnhancedScroll : public Component, public IListSource {
 public:
  static constexpr char FILLER_BOX_ID[] = "fillerBox";

  Ref<store::ExtendedPrizeElementFactory> factory;
  Handle<ListView> scroller;
  /// The minigames' cells, as registered.
  List<CellTemplate> cellViews;
  CellTemplate fillerBox;
  List<MinigamesNotification> notificationSourceList;
  /// The rows in order; an empty entry is the text box.
  List<Optional<MinigameData>> data;
  Ref<MinigamesContext> currentContext;
  /// Shown while the context has no configuration.
  Node empty;

  void Fill(Ref<MinigamesContext> context);
  void OrderList();
  Optional<CellTemplate> GetPrefab(const std::string& id) const;
  const MinigamesNotification* GetNotificationSource(const std::string& id) const;
  void CloseBalloons(const std::string& id);

  int GetNumberOfCells(ListView& list) override;
  float GetCellViewSize(ListView& list, int dataIndex) override;
  Handle<ListCell> GetCellView(ListView& list, int dataIndex) override;

 private:
  List<Handle<MinigameScrollElementFiller>> activeCells_;
  bool filled_ = false;
};

void BuildMetagamesPanel(Node panel);
void InstallHub(AppBuilder& app);

}  // namespace tresk::minigames
