/*
 * Checks small interface parts one by one: downloaded pictures, themes, tints, labels, counters,
 * paths, pools and events. The picture tests run against a test server that counts requests, which
 * shows whether a picture came from the network or the cache. The others put components on a bare
 * canvas, call them in a set order and compare the text, colour or object that results.
 */
#include "platform/base/clock.h"
#include "platform/base/numbers.h"
#include "platform/engine/graphics/bitmap.h"
#include "platform/engine/graphics/effects.h"
#include "platform/engine/services/localization.h"
#include "server/core/rest.h"
#include "support/engine/canvas_test.h"
#include "support/game/backend_test.h"
#include "ui/counters/number_selector.h"
#include "ui/counters/stat_value_ui.h"
#include "ui/labels/localized_labels.h"
#include "ui/objects/game_object_extension.h"
#include "ui/objects/object_pooler.h"
#include "ui/objects/wiring.h"
#include "ui/pictures/texture_filler.h"
#include "ui/themes/color_group.h"
#include "ui/themes/theme.h"

namespace tresk::ui {
namespace {

/// "/picture/7" is a picture seven pixels wide, and "/picture/0" is no picture at all.
class Pictures : public BackendTest {
 protected:
  void SetUp() override {
    // The route has to be handed over before the base's SetUp runs. The host is mapped afterwards,
    // so that a picture's address ends at this route.
    server.install = [this](server::ServerBuilder& builder) {
      builder.Route("GET", "/picture/{width}",
                    [this](server::Call&, const server::RestRequest& request) {
                      ++downloads;
                      const int width = ParseInt(request.path.At("width"));
                      // For a width of 0 the request succeeds but the body is no image, so it is
                      // decoding that fails, not the transfer.
                      return HttpResponse{
                          .status = 200, .body = width > 0 ? Bitmap(width, 1).EncodePng() : "text"};
                    });
    };
    BackendTest::SetUp();
    net::Network::Get().MapHost("pictures.tresk.test", "/picture");
  }
  // The width serves as the cache key as well as the address, so equal widths mean the same
  // picture. Without an image given, a new one is made.
  Handle<Image> Fill(int width, Handle<Image> image = {}) {
    if (!image) image = Node::Create("Picture").Add<Image>();
    TextureFiller::FillTexture(ToText(width), Format("https://pictures.tresk.test/{0}", width),
                               image, fallback);
    return image;
  }
  bool Arrives(const Handle<Image>& image) {
    return StepUntil([&] { return !!image->GetSprite(); });
  }

  // Also what an image shows when its own picture can't be had, so a sprite being present doesn't
  // prove that a download worked.
  const Ref<Sprite> fallback = Sprite::Load("ui/avatars/unknown");
  int downloads = 0;
};
INSTANTIATE_TEST_SUITE_P(Direct, Pictures, testing::Values(TransportKind::Direct));

TEST_P(Pictures, OneDownloadFillsAllThatStillWaitForIt) {
  const auto first = Fill(7);
  const auto second = Fill(7);
  const auto recycled = Fill(7);
  // Filled again while its first picture is still on the way: when that arrives it must not
  // overwrite the later choice.
  TextureFiller::FillTexture("7", "-", recycled, fallback);
  // An image destroyed while waiting must not upset the delivery to the others.
  Fill(7)->GetNode().DestroyNow();
  ASSERT_TRUE(Arrives(first));
  EXPECT_EQ(second->GetSprite()->Size().x, 7);
  EXPECT_EQ(recycled->GetSprite(), fallback);
  // No frame passes between the call and the check, so the sprite has to come straight from the
  // cache.
  EXPECT_EQ(Fill(7)->GetSprite(), first->GetSprite());
  EXPECT_EQ(downloads, 1);

  // Failures aren't remembered: both attempts ask the server again, which takes the count from 1
  // to 3.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto broken = Fill(0);
    ASSERT_TRUE(Arrives(broken));
    EXPECT_EQ(broken->GetSprite(), fallback);
  }
  EXPECT_EQ(downloads, 3);
}

TEST_P(Pictures, TheCacheDropsTheOldest) {
  // Each picture arrives before the next is asked for, so their ages follow the widths and "1" is
  // the oldest.
  for (int width = 1; width <= 51; ++width) ASSERT_TRUE(Arrives(Fill(width)));
  TextureFiller::Purge();
  // Of 51 pictures one goes, which leaves 50. After the jump in time even the newest is too old to
  // stay.
  EXPECT_FALSE(TextureFiller::TextureCached("1"));
  EXPECT_TRUE(TextureFiller::TextureCached("2"));
  Clock::Jump(TimeSpan::FromMinutes(21));
  TextureFiller::Purge();
  EXPECT_FALSE(TextureFiller::TextureCached("51"));
}

using Pieces = CanvasTest;

TEST_F(Pieces, TheChosenThemeIsRememberedAndApplied) {
  const auto theme = [](std::string id, Color ink) {
    const auto made = MakeRef<Theme>();
    made->ID = std::move(id);
    made->Colors.Set("ink", ink);
    return made;
  };
  // Called twice in this test. The second manager knows nothing of the first, so finding "night"
  // again proves that the choice was stored outside it.
  const auto start = [&] {
    return Spawn<ThemeManager>([&](ThemeManager& manager) {
      manager.baseThemes = {theme("day", Color::Black()), theme("night", Color::Clear())};
    });
  };
  const auto manager = start();
  auto& label = canvas.Add<Text>();
  {
    const BuildScope wiring;
    auto& element = canvas.Add<ColorThemeElement>();
    element.key = "ink";
    element.manager = manager;
  }
  // The first of the base themes applies when none has been chosen, and the label has its colour
  // as soon as the scope closes.
  EXPECT_EQ(label.color, Color::Black());
  manager->SwitchTheme("night");
  // A theme that doesn't exist leaves the current one in place.
  manager->SwitchTheme("unknown");
  EXPECT_EQ(label.color, Color::Clear());
  EXPECT_EQ(start()->CurrentTheme->ID, "night");
}

TEST_F(Pieces, WhiteUndoesATint) {
  const Color own{1, 1, 1, 0.75f};
  auto& ignored = canvas.AddChild("Ignored").Add<Image>(own);
  // The exemption covers this node but not its children: the tinted image below it still changes.
  ignored.GetNode().Add<ColorGroupIgnore>();
  auto& tinted = ignored.GetNode().AddChild("Tinted").Add<Image>(own);
  auto& shadow = tinted.GetNode().Add<Shadow>(own);
  auto& group = canvas.Add<ColorGroup>();
  group.SetColor({0.5f, 1, 1, 0.5f});
  // Applying the same colour once more must start from the original colours, or the tint would
  // deepen with each call.
  group.SetColor();
  EXPECT_EQ(ignored.color, own);
  // What the tint lacks of white is subtracted, not multiplied: alpha is 0.75 - (1 - 0.5) = 0.25,
  // where a product would give 0.375. White lacks nothing and so brings the original back.
  EXPECT_EQ(tinted.color, (Color{0.5f, 1, 1, 0.25f}));
  EXPECT_EQ(shadow.color, tinted.color);
  group.SetColor(Color::White());
  EXPECT_EQ(tinted.color, own);
}

TEST_F(Pieces, ALabelTranslatesItsParametersOrFallsBack) {
  auto& label = canvas.Add<Text>("old");
  auto& translated = canvas.Add<TreskLeanLocalizedTextMeshPro>();
  // Until a translation name is set the label's own text stays.
  EXPECT_EQ(label.GetText(), "old");
  translated.translationName = "Both";
  translated.parametersKeys = {"MessagesToday", "MessagesYesterday"};
  translated.AllowFallback = true;
  // The text holds a backslash and an n as two characters, which the label turns into a line
  // break.
  translated.FallbackText = "two\\nlines";
  // The parameters are keys that are translated themselves before they go in, and the text may use
  // them in any order.
  Localization::SetTexts("English", {{"Both", "{1}, {0}"}});
  EXPECT_EQ(label.GetText(), "Yesterday, Today");
  Localization::SetLanguage("it");
  EXPECT_EQ(label.GetText(), "two\nlines");
}

TEST_F(Pieces, ASelectorStopsAtItsBounds) {
  auto& selector = canvas.Add<NumberSelector>();
  selector.counter = canvas.Add<Text>();
  selector.SetMax();
  selector.SetMin(1);
  std::string heard;
  selector.OnValueChanged.Subscribe(this, [&](int value) { heard += ToText(value); });
  selector.OnMinReached.Subscribe(this, [&] { heard += "v"; });
  selector.OnMaxReached.Subscribe(this, [&] { heard += "^"; });
  selector.Increase();
  selector.SetValue(-5);
  selector.SetMax(2);
  selector.IncreaseBy(9);
  // Increase lands on 1, which is also the minimum: "1v". Setting -5 stops at 1 and is announced
  // again: "1v". Lowering the maximum to 2 says nothing, and adding 9 stops there: "2^".
  EXPECT_EQ(heard, "1v1v2^");
  EXPECT_EQ(selector.counter->GetText(), "2");
}

TEST_F(Pieces, AStatisticEndsOnItsLastValue) {
  auto& stat = canvas.Add<StatValueUI>();
  stat.value = canvas.Add<Text>();
  stat.bar = canvas.AddChild("Bar");
  stat.Fill(5, 4, "{0}/{1}");
  // Replaces a fill still under way and has a maximum of 0: the value is held to 0 and the bar is
  // empty, with no division by zero.
  stat.Fill(3, 0, "{0}/{1}");
  StepSeconds(2);
  EXPECT_EQ(stat.value->GetText(), "0/0");
  EXPECT_EQ(stat.bar.AnchorMax().x, 0);
  stat.Fill(1, 2, "{0}/{1}");
  StepSeconds(0.5);
  // After half a second the bar is about halfway to 1 / 2.
  EXPECT_NEAR(stat.bar.AnchorMax().x, 0.25, 0.02);
  // Hidden parts get no more frames to finish in, so the bar jumps to its end value at once.
  canvas.SetActive(false);
  EXPECT_EQ(stat.bar.AnchorMax().x, 0.5f);
}

TEST_F(Pieces, PathsAndDrawingOrder) {
  const Node root = Node::Create("Root");
  const Node back = root.AddChild("Back");
  const Node button = back.AddChild("Button");
  const Node front = root.AddChild("Front");
  EXPECT_EQ(GameObjectExtension::GetFullPath(button), "Root/Back/Button");
  EXPECT_EQ(GameObjectExtension::FindObject(root, "Button"), button);
  // An object counts as in front of itself. A child is drawn over its parent, and a later sibling
  // over the whole subtree of an earlier one.
  EXPECT_TRUE(GameObjectExtension::IsInFront(button, button));
  EXPECT_TRUE(GameObjectExtension::IsInFront(button, back));
  EXPECT_FALSE(GameObjectExtension::IsInFront(back, button));
  EXPECT_TRUE(GameObjectExtension::IsInFront(front, button));
}

TEST_F(Pieces, APoolHandsOutTheLongestWaitingAndNeverGrows) {
  auto& pooler = canvas.Add<ObjectPooler>();
  // Two objects are made for the key 4.
  pooler.ObjectsToPool = {{4, [](Node node) { node.Add<PoolableBase>(); }, 2}};
  pooler.CreatePools();
  const auto first = ObjectPooler::GetFromPool(4);
  ObjectPooler::PutInPool(first, 4);
  // The returned object goes to the back of the queue, behind the one not yet used. With both
  // handed out the pool throws, whereas an unknown key gives an empty result.
  EXPECT_NE(ObjectPooler::GetFromPool(4), first);
  EXPECT_EQ(ObjectPooler::GetFromPool(4), first);
  EXPECT_THROW(ObjectPooler::GetFromPool(4), InvalidOperationError);
  EXPECT_FALSE(ObjectPooler::GetFromPool(5));
}

TEST_F(Pieces, ASharedEventReachesOnlyEnabledListeners) {
  int heard = 0;
  const auto listener =
      Spawn<GameEventListener>([](auto& made) { made.gameEvent = Shared<GameEvent>(); });
  listener->response.Subscribe(this, [&] {
    ++heard;
    // Switched off from within its own response, so the event must cope with losing a listener
    // while it is being raised.
    listener->SetEnabled(false);
  });
  Shared<GameEvent>().Invoke();
  Shared<GameEvent>().Invoke();
  EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace tresk::ui
