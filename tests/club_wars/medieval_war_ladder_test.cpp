#include "club_wars/medieval_war/medieval_war_ladder.h"

#include "club_wars/medieval_war/medieval_war_records.h"
#include "navigation/screens.h"
#include "platform/base/archive.h"
#include "platform/engine/canvas/canvas_group.h"
#include "support/game/navigation_test.h"
#include "support/game/offline_data.h"
#include "ui/kit/kit.h"

namespace tresk::club_wars {
namespace {

class MedievalWarPaidTrackPopup : public NavigationTest {
 public:
  void SetUp() override {
    data.user->UserId = "anna";
    navigation::AddScreen(app, navigation::kHomePanel, [](Node panel) { kit::PanelFrame(panel); });
    navigation::AddPopup(app, kMedievalWarIntermediatePrizesPopup,
                         BuildMedievalWarIntermediatePrizesPopup);
    Start();
    Open(navigation::kHomePanel);
  }
  static Node Popup() {
    return Scenes::FindComponent<MedievalWarIntermediatePrizesPopupFiller>()->GetNode();
  }
  static float Parchment() {
    return Popup().FindDescendant("Scroll").GetOrAdd<CanvasGroup>().alpha;
  }

  OfflineData data;
};

TEST_F(MedievalWarPaidTrackPopup, ItsParchmentUnrollsOnceThePopupIsInAndRollsUpBeforeItGoes) {
  auto context = MakeRef<MedievalWarContext>();
  context->status = FromJson<MedievalWarStatus>(R"({"intermediatePrizes": {
      "intermediatePrizes": [{"minVictories": 1}, {"minVictories": 3}],
      "intermediatePrizesMatchWon": 2}})");
  Open(kMedievalWarIntermediatePrizesPopup, context);
  StepSeconds(1);
  EXPECT_EQ(Parchment(), 1);

  Tap(Popup().FindDescendant("Close"));
  StepSeconds(0.25);
  EXPECT_EQ(Visible(),
            Format("{0},{1}", navigation::kHomePanel, kMedievalWarIntermediatePrizesPopup))
      << "it waits for the parchment";
  EXPECT_LT(Parchment(), 1);
  StepSeconds(1.5);
  EXPECT_EQ(Visible(), navigation::kHomePanel);
}

}  // namespace
}  // namespace tresk::club_wars
