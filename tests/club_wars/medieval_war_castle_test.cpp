#include <tuple>

#include "club_wars/medieval_war/medieval_war_controller.h"
#include "club_wars/medieval_war/medieval_war_ftue.h"
#include "club_wars/medieval_war/medieval_war_panel.h"
#include "club_wars/medieval_war/screens/medieval_war_castle.h"
#include "foundation/async/promise_timer.h"
#include "foundation/async/promise_timer_mono.h"
#include "foundation/services/service_locator.h"
#include "platform/base/format.h"
#include "platform/base/json.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/layout/layout_group.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/screen.h"
#include "platform/engine/text/text.h"
#include "store/currency_gain/gain_widgets.h"
#include "support/game/navigation_test.h"
#include "support/game/offline_data.h"
#include "ui/screen/container_manager.h"
#include "ui/time/app_clock.h"

namespace tresk::club_wars {
namespace {

class MedievalWarCastleCard : public NavigationTest {
 public:
  void SetUp() override {
    data.user->UserId = "anna";
    data.user->myTeam.id = "a";
    // The timer of the dragon's entrance.
    app.AddBindings(
        [](Container& container) { container.BindSingle<IPromiseTimer, PromiseTimer>(); });
    ServiceLocator::ProvideBound<IPromiseTimer>();
    app.AddService<PromiseTimerMono>();
    Start();
  }
  Ref<MedievalWarContext> Context(bool dragon, bool repair) const {
    const DateTime now = ui::AppClock()->UtcNow();
    const auto at = [&](double minutes) {
      return (now + TimeSpan::FromMinutes(minutes)).ToString("O");
    };
    auto context = MakeRef<MedievalWarContext>();
    context->status = FromJson<MedievalWarStatus>(Format(
        R"({{"warStatus": "Active", "warAvailable": true, "round": {{"teams": [
              {{"clubId": "a", "clubName": "Tre Castelli", "castleHP": 2200, "rank": 1,
                "castleStatus": "{0}", "repairStartTime": "{1}", "repairEndTime": "{2}"}},
              {{"clubId": "b", "clubName": "La Rocca", "castleHP": 2000, "rank": 2}},
              {{"clubId": "c", "clubName": "Gli Arcieri", "castleHP": 2000, "rank": 3}},
              {{"clubId": "d", "clubName": "Il Torrione", "castleHP": 4800, "rank": 4}}],
            "dragon": {{"status": {3}, "config": {{"hp": 5}},
                       "current": {{"clubId": "a", "clubChoice": 2, "dragonHp": 3,
                                   "onClubStartTime": "{1}", "onClubEndTime": "{4}"}}}}}}}})",
        repair ? "repairing" : "toRepair", at(0), at(3 * 60 + 59.9), dragon ? 2 : 0,
        at(4 * 60 + 59.9)));
    context->messageData = MedievalWarMessagesData{};
    return context;
  }

  OfflineData data;
};

// The hill is drawn again at each news of the war, its dragon already standing on its castle: the
// dragon is placed once, and drawing it again is no fault to log.
TEST_F(MedievalWarCastleCard, AHillDrawnAgainWithItsDragonStandingLogsNothing) {
  const Node screen = canvas.AddChild("Hill");
  {
    const BuildScope scope;
    BuildMedievalWarPanel(screen);
  }
  for (const auto& gains :
       screen.GetAllInChildren<store::AnimatedCurrencyGainedAnimationTarget>(Inactive::Include)) {
    gains->GetNode().SetActive(false);
  }
  auto& hill = *screen.GetInChildren<MedievalWarPanelFiller>(Inactive::Include);
  for (int drawn = 0; drawn < 3; ++drawn) {
    const auto context = Context(true, false);
    // The dragons' looks, as the bundle "medievalwar_dragon" gives them.
    context->dragonGraphics = MakeRef<MedievalWarDragonGraphicsAsset>();
    context->dragonGraphics->graphics.Add(DragonGraphics{});
    Shared<MedievalWarController>().cachedContext = context;
    hill.Fill(context);
    for (Node node = hill.ownCastle->GetNode(); node; node = node.Parent()) node.SetActive(true);
    StepSeconds(2);
  }
  EXPECT_TRUE(Logged(LogSeverity::Warning).IsEmpty()) << Logged(LogSeverity::Warning).First();
}

// On the hill and in the war's tour, at a small phone's size, a tablet's and a tall phone's, in
// either language: the dragon's countdown with the castle to mend, the repair's alone, and both at
// once each show whole at their full size, where the two on one line showed only their "...".
// The hill's castles keep within it, each card's lines within its paper's margins, and the tour's
// card within the room above the banner.
TEST_F(MedievalWarCastleCard, EachCountdownShowsWholeWhateverIsUnderWay) {
  for (const char* place : {"Hill", "Tour"}) {
    const Node screen = canvas.AddChild(place);
    {
      const BuildScope scope;
      if (screen.Name() == "Hill") {
        BuildMedievalWarPanel(screen);
      } else {
        BuildMedievalWarFtuePopup(screen);
      }
    }
    // The bombs' balance, whose gains this test has no service for, stays out.
    for (const auto& gains :
         screen.GetAllInChildren<store::AnimatedCurrencyGainedAnimationTarget>(Inactive::Include)) {
      gains->GetNode().SetActive(false);
    }
    const auto fill = [&](const Ref<MedievalWarContext>& context) {
      Shared<MedievalWarController>().cachedContext = context;
      Handle<MedievalWarCastleFiller> own;
      if (screen.Name() == "Hill") {
        auto& hill = *screen.GetInChildren<MedievalWarPanelFiller>(Inactive::Include);
        hill.Fill(context);
        own = hill.ownCastle;
      } else {
        auto& tour = *screen.GetInChildren<MedievalWarFtuePopupFiller>(Inactive::Include);
        tour.Fill(context);
        own = tour.ownCastle;
      }
      // Shown, as the navigator shows its screen, and the tour's card come in whole.
      for (Node node = own->GetNode(); node; node = node.Parent()) node.SetActive(true);
      if (const auto popup = screen.Get<Animator>()) popup->SetBool("Visible", true);
      StepSeconds(2);
      return own;
    };
    fill(Context(false, false));
    for (const char* language : {"en", "it"}) {
      Localization::SetLanguage(language);
      for (const Vector2 size : {Vector2{450, 800}, Vector2{768, 1024}, Vector2{1080, 2400}}) {
        Screen::Resize(size);
        // The banner's room, in this screen's units, as at a start at that size.
        ui::NewContainerManager::SetBannerHeight(ui::NewContainerManager::BannerHeight());
        for (const auto& [dragon, repair, what] : {std::tuple{true, false, "the dragon"},
                                                   {false, true, "the repair"},
                                                   {true, true, "both"}}) {
          const auto own = fill(Context(dragon, repair));
          const std::string where =
              Format("{0} {1} {2}x{3}, {4}", place, language, size.x, size.y, what);
          int countdowns = 0;
          for (const auto& text : own->GetNode().GetAllInChildren<Text>()) {
            if (text->GetNode().Name() != "Time") continue;
            ++countdowns;
            EXPECT_LE(text->PreferredWidth(), text->GetNode().Size().x + 0.5f)
                << where << ": \"" << text->PlainText() << "\"";
            EXPECT_FALSE(text->Overflows()) << where << ": \"" << text->PlainText() << "\"";
          }
          EXPECT_EQ(countdowns, dragon && repair ? 2 : 1) << where;
          // The tour's card, with its ribbon, stands whole in the room above the banner.
          if (screen.Name() == "Tour") {
            Node card = own->GetNode();
            while (card && card.Name() != "Card") card = card.Parent();
            ASSERT_TRUE(card);
            Rect whole = card.WorldRect();
            for (const Node& child : card.Children()) whole = whole.Union(child.WorldRect());
            const Rect window = canvas.WorldRect();
            const float unit = canvas.WorldScale().y;
            const float banner =
                ui::NewContainerManager::BannerHeight() / canvas.Get<Canvas>()->ScaleFactor();
            EXPECT_GE(whole.y, window.y + banner * unit - 0.5f * unit)
                << where << ": its foot " << (whole.y - window.y) / unit
                << " under the banner's top " << banner;
            EXPECT_LE(whole.YMax(), window.YMax() + 0.5f * unit) << where;
          }
          // Every castle's lines stand within its paper's margins, the health bar above its lower
          // border.
          for (const auto& castle :
               own->GetNode().Parent().GetAllInChildren<MedievalWarCastleFiller>()) {
            const Node card = castle->GetNode();
            const Rect paper = card.WorldRect();
            const float unit = card.WorldScale().y;
            const Insets margins = card.Get<LayoutGroup>()->Padding();
            for (const Node& line : card.Children()) {
              const auto element = line.Get<LayoutElement>();
              if (!line.ActiveSelf() || (element && element->IgnoreLayout())) continue;
              const Rect rect = line.WorldRect();
              EXPECT_GE(rect.y, paper.y + (margins.bottom - 0.5f) * unit)
                  << where << ", " << card.Name() << "/" << line.Name() << " " << rect.y / unit
                  << " under " << (paper.y / unit + margins.bottom);
              EXPECT_LE(rect.YMax(), paper.YMax() - (margins.top - 0.5f) * unit)
                  << where << ", " << card.Name() << "/" << line.Name();
            }
          }
        }
      }
    }
    screen.Destroy();
    Step();
  }
}

}  // namespace
}  // namespace tresk::club_wars
