/*
 * Loads a season's artwork description from its asset bundle and hands the sprites it names to the
 * chests, ticket icons and bound looks that show them. The bundle address comes from the config of
 * the shared season controller, so without a config the loads are rejected, and the prize tile
 * keeps the icon its base class gave it. The JSON is read into a graphics object whose lookups
 * then answer by chest name. Widgets hide their image while the load runs and show it again
 * whether it succeeds or fails.
 */
#include "progression/season_pass/season_pass_graphics.h"

#include "data/services/i_asset_bundle_manager.h"
#include "foundation/services/service_locator.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/graphics/image.h"
#include "progression/season_pass/season_pass_controller.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/prize_tiles.h"
#include "ui/kit/kit.h"

namespace tresk::progression {
namespace {

// An empty name leaves the image with the sprite it already has, so a field left out of the
// season's JSON does not blank it.
void SetSprite(const Handle<Image>& image, const std::string& sprite) {
  if (image && !sprite.empty()) image->SetSprite(kit::SpriteNamed(sprite));
}

// The address is taken by value because the coroutine still needs it after its first suspension.
Task<Ref<SeasonPassGraphics>> Load(std::string url) {
  const auto bundles = ServiceLocator::AssetBundleManager();
  if (!bundles) throw InvalidOperationError("No asset bundles");
  // The manifest must be in before a bundle is asked for.
  co_await bundles->WaitManifest();
  auto graphics = MakeRef<SeasonPassGraphics>();
  // The bundle's address also names the asset inside it: for "a/b" the asset read is "a/b.json".
  FromJsonValueInto(Json::Parse(co_await bundles->Load(url, url + ".json")), *graphics);
  co_return graphics;
}

}  // namespace

void NamedPrizeChest::Fields(Archive& field) {
  field("name", name);
  field("closed", closed);
  field("opened", opened);
}

void SeasonPassGraphics::Fields(Archive& field) {
  field("background", background);
  field("tableTicket", tableTicket);
  field("chestPreviews", chestPreviews);
  field("chests", chests);
}

// Chests are stored without the prefix, so "seasonPass_gold" finds the entry "gold"; an unknown
// name gives an empty result.
Optional<Template> SeasonPassGraphics::GetChest(std::string_view name) const {
  const std::string wanted = Replace(name, "seasonPass_", "");
  const int at =
      chests.FindIndex([&](const NamedPrizeChest& chest) { return chest.name == wanted; });
  if (at < 0) return {};
  // The entry is captured as a copy, so the template can be built after this graphics object is
  // gone.
  return Template([chest = chests[at]](Node node) {
    store::BuildPrizeChest(node);
    const auto built = node.Get<store::PrizeChest>();
    if (!built) return;
    SetSprite(built->closed, chest.closed);
    SetSprite(built->opened, chest.opened);
  });
}

// The name is looked up whole, prefix included, unlike in GetChest. An unknown name takes the
// first preview listed, and the general chest sprite serves when there are none.
std::string SeasonPassGraphics::ChestPreview(std::string_view name) const {
  if (const auto* found = chestPreviews.Find(std::string(name))) return *found;
  if (chestPreviews.IsEmpty()) return "ui/things/chest";
  return chestPreviews.Values()[0];
}

Promise<Ref<SeasonPassGraphics>> LoadSeasonPassGraphics(std::string bundleUrl) {
  return Promise<Ref<SeasonPassGraphics>>(Load(std::move(bundleUrl)));
}

namespace {

Promise<Ref<SeasonPassGraphics>> CurrentSeasonGraphics() {
  const auto config = Shared<SeasonPassController>().Config();
  if (!config)
    return Promise<Ref<SeasonPassGraphics>>::Rejected(InvalidOperationError("No season"));
  return LoadSeasonPassGraphics(config->BundleURL());
}

}  // namespace

Promise<std::string> SeasonPassLooksBinding::Background() {
  return CurrentSeasonGraphics().Then(
      kNoOwner, [](const Ref<SeasonPassGraphics>& graphics) { return graphics->background; });
}

Promise<std::string> SeasonPassLooksBinding::TableTicket() {
  return CurrentSeasonGraphics().Then(
      kNoOwner, [](const Ref<SeasonPassGraphics>& graphics) { return graphics->tableTicket; });
}

void SeasonPassCurrencyIconAutofill::Start() {
  if (sprite) sprite->SetEnabled(false);
  // Catch stands before Then so that a failed load, once logged, still reaches the step that shows
  // the sprite again.
  LoadGraphic()
      .Catch(this,
             [](const ErrorPtr& error) { LogDebug("No season ticket: {0}", error.Message()); })
      .Then(this,
            [this] {
              if (sprite) sprite->SetEnabled(true);
            })
      .Forget();
}

Promise<> SeasonPassCurrencyIconAutofill::LoadGraphic() {
  const auto config = Shared<SeasonPassController>().Config();
  if (!config) return Promise<>::Rejected(InvalidOperationError("No season"));
  return LoadSeasonPassGraphics(config->BundleURL())
      .Then(this, [this](const Ref<SeasonPassGraphics>& graphics) {
        SetSprite(sprite, graphics->tableTicket);
      });
}

void SeasonPassTableTicketPrizeElement::Fill(Ref<data::IExtendedPrize> newPrize) {
  ExtendedPrizeElement::Fill(std::move(newPrize));
  const auto config = Shared<SeasonPassController>().Config();
  if (!config || !icon) return;
  // Hidden so that the base class's icon does not flash before the season's ticket replaces it.
  icon->SetEnabled(false);
  LoadSeasonPassGraphics(config->BundleURL())
      .Then(this,
            [this](const Ref<SeasonPassGraphics>& graphics) {
              SetSprite(icon, graphics->tableTicket);
              if (icon) icon->SetEnabled(true);
            })
      .Catch(this,
             [this](const ErrorPtr& error) {
               LogDebug("No season ticket icon: {0}", error.Message());
               if (icon) icon->SetEnabled(true);
             })
      .Forget();
}

void BuildSeasonPassTableTicketPrize(Node node) {
  const auto [element, tile] =
      store::AddPrizeTile<SeasonPassTableTicketPrizeElement>(node, "ui/things/ticket");
  element.icon = tile.icon;
}

}  // namespace tresk::progression
