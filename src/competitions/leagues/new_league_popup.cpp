/*
 * Announces a league added to the ladder, from the decision on entering home to the popup's
 * content. `NewLeaguePopupAuthority::Execute` checks the player, the configuration, the seen mark
 * and the dates, then starts the opening. The context provider reads the bundle and packs the
 * leagues, the crest's data and a content builder into a context, from which
 * `NewLeaguePopup::Fill` sets the texts and builds the rest. The seen mark is stored only after
 * the popup has opened, so an opening that failed can be tried again on a later entry.
 */
#include "competitions/leagues/new_league_popup.h"

#include "competitions/leagues/league_elements.h"
#include "competitions/leagues/leagues_manager.h"
#include "data/config/tresk_config.h"
#include "data/services/i_asset_bundle_manager.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/archive.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/kit/kit.h"
#include "ui/time/app_clock.h"

namespace tresk::competitions {
namespace {

// May give null: `Load` turns that into an error, while `Execute` just passes on.
Ref<NewLeaguePopConfigData> NewLeagueConfig() {
  return data::RemoteConfig()->Sync<NewLeaguePopConfigData>();
}

}  // namespace

void NewLeaguePopConfigData::Fields(Archive& field) {
  field("from", from);
  field("to", to);
  field("newLeague", newLeague);
  field("fromLeague", fromLeague);
  field("bundleUrl", bundleUrl);
}

// An unreadable date keeps the popup shut instead of raising an error: as `from` it leaves no
// player who joined earlier, and as `to` it puts the end of the window in the past.
DateTime NewLeaguePopConfigData::ParseStringToDate(const std::string& value) {
  if (const auto exact = DateTime::TryParseExact(value, "O")) return *exact;
  if (const auto day = DateTime::TryParseExact(value, "yyyy-MM-dd")) return *day;
  if (const auto any = DateTime::TryParse(value)) return *any;
  return DateTime::MinValue();
}

// `content` is left out, since a function that builds nodes has no form in the JSON.
void NewLeaguePopupContent::Fields(Archive& field) { field("picture", picture); }

namespace {

/// The picture of the bundle over the new league's name.
void BuildNewLeaguePopupContent(Node node, const std::string& picture) {
  kit::AsColumn(node, {.gap = kit::kTight});
  auto& filler = node.Add<NewLeaguePopupContentFiller>();
  // Without a picture the content is the name alone.
  if (!picture.empty()) {
    kit::Picture(node, "Picture", picture).Size(300, 195)->SetPreserveAspect(true);
  }
  const auto name = kit::Heading(node, "LeagueName");
  auto& text = name.node.Add<LeagueNameText>();
  // The name waits for its league, which `NewLeaguePopupContentFiller::Fill` sets once the node
  // exists.
  text.useCurrentLeague = false;
  text.deferInstantiation = true;
  text.fullLeagueName = true;
  text.tmp = name;
  filler.leagueName = text;
}

}  // namespace

Promise<Ref<NewLeaguePopupContext>> NewLeaguePopupContextProvider::DoGetContext(
    Ref<navigation::NoArgs>) {
  return Load();
}

// A failure in any step is logged here and thrown again, so whoever waits for the context learns
// of it too.
Task<Ref<NewLeaguePopupContext>> NewLeaguePopupContextProvider::Load() {
  try {
    const auto config = NewLeagueConfig();
    if (!config) throw InvalidOperationError("No new league to announce");
    auto context = MakeRef<NewLeaguePopupContext>();
    context->fromLeague = config->fromLeague;
    context->newLeague = config->newLeague;
    // A league without UI data leaves `baseUI` empty, and the popup is then shown without a crest.
    if (const auto* ui = Shared<LeaguesManager>().BaseUIOf(config->newLeague))
      context->baseUI = *ui;
    const auto bundles = ServiceLocator::AssetBundleManager();
    if (!bundles) throw InvalidOperationError("No asset bundles");
    if (!bundles->IsReady()) {
      co_await ServiceLocator::PromiseTimer()->WaitUntil(
          kNoOwner, [bundles](const auto&) { return !bundles || bundles->IsReady(); });
    }
    const std::string bundle = config->bundleUrl;
    // The JSON is named after the last part of the bundle's path: "events/league12" gives
    // "league12.json". With no slash, `npos + 1` wraps to 0 and the whole string is the name.
    auto content = FromJson<NewLeaguePopupContent>(
        co_await bundles->Load(bundle, bundle.substr(bundle.find_last_of('/') + 1) + ".json"));
    // An empty picture must stay empty and not become the bundle's path with a slash, because the
    // builder tests for an empty string.
    const std::string picture =
        content.picture.empty() ? std::string() : bundle + "/" + content.picture;
    // The picture is captured by value, as the builder runs after this coroutine has ended.
    content.content = [picture](Node node) { BuildNewLeaguePopupContent(node, picture); };
    context->content = content.content;
    co_return context;
  } catch (const Error&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    throw;
  }
}

void NewLeaguePopupContentFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto popup = context.As<NewLeaguePopupContext>();
  if (popup && leagueName) leagueName->SetLeague(popup->newLeague);
}

// League 12 gives "newLeague_12_PopupSeen", so each new league has its own mark.
std::string NewLeaguePopupAuthority::NewLeagueSeenKey(int newLeague) {
  return Format(newLeaguePopupSeenBaseKey, newLeague);
}

void NewLeaguePopupAuthority::Start() { WaitForLeagues().Forget(); }

// While the flag is false, `Execute` returns `Continue`; an entry to home before that goes without
// the popup, and a later one checks again.
Task<> NewLeaguePopupAuthority::WaitForLeagues() {
  co_await Shared<LeaguesManager>().WhenReady();
  leagueManagerReady = true;
}

navigation::AuthorityDirective NewLeaguePopupAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  using enum navigation::AuthorityDirective;
  const auto flow = ServiceLocator::FTUEFlowController();
  if (flow && !flow->FlowCompleted()) return Continue;
  const auto user = data::CurrentUser();
  // With no flow controller the step counts as shown, so the missing controller alone does not
  // hold the popup back.
  const bool stepShown = !flow || flow->StepShown("leagues");
  const auto log = ServiceLocator::Log();
  log->Debug("Step league shown: {0}", stepShown);
  if (!user || user->OpenCount() <= 1 || !stepShown) return Continue;
  const auto config = NewLeagueConfig();
  if (!config) return Continue;
  const bool seen = SelectablePrefs::GetInt(NewLeagueSeenKey(config->newLeague)) > 0;
  // A player who joined at the very moment the window opens does not count as having joined
  // before.
  const bool joinedBefore = user->JoinDate().ToUniversalTime() < config->From().ToUniversalTime();
  log->Debug("Show popup here for league: {0}", config->newLeague);
  log->Debug("DATES FROM: {0} TO {1} JOIN BEFORE {2} SEEN {3}", config->From(), config->To(),
             joinedBefore, seen);
  // Tested after the log lines, so the log has the dates and the seen mark even when the popup is
  // held back.
  if (!leagueManagerReady || !joinedBefore || seen) return Continue;
  // Both bounds are left out, and compared in UTC.
  const DateTime now = ui::AppClock()->UtcNow();
  const DateTime from = config->From().ToUniversalTime();
  const DateTime to = config->To().ToUniversalTime();
  if (!(from < now && now < to)) return Continue;
  // The opening runs on by itself: `Break` is returned before it is known whether the popup
  // opened.
  Open(config->newLeague).Forget();
  return Break;
}

// The popup's provider brings the bundle's content.
Task<> NewLeaguePopupAuthority::Open(int newLeague) {
  // `Settled` hands a failure back as a value, so it can be logged here and the mark below is
  // skipped.
  const auto opened = co_await Settled(ServiceLocator::Navigator()->Open(kNewLeaguePopup));
  if (!opened) {
    ServiceLocator::Log()->LogException(opened.Error());
    co_return;
  }
  const std::string key = NewLeagueSeenKey(newLeague);
  ServiceLocator::Log()->Debug("Setting player pref {0}", key);
  SelectablePrefs::SetInt(key, 1);
}

// League 12 gives "Leagues_League12Name".
std::string NewLeaguePopup::GetLeagueKey(int league) const { return Format(leagueBaseKey, league); }

void NewLeaguePopup::Fill(Ref<navigation::IPanelContext> context) {
  const auto popup = context.As<NewLeaguePopupContext>();
  if (!popup) return;
  const std::string oldName = Localization::TextOr(GetLeagueKey(popup->fromLeague), "");
  const std::string newName = Localization::TextOr(GetLeagueKey(popup->newLeague), "");
  if (description) {
    // The sentence is already localized and formatted, so it is passed as a literal and not as a
    // key. `{0}` is the old league and `{1}` the new; if the description is missing, the fallback
    // still shows both names.
    description->SetText(Text::Literal(
        Format(Localization::TextOr(newLeagueDescriptionKey, "{0} {1}"), oldName, newName)));
  }
  if (title) {
    title->SetText(Text::Literal(Format(Localization::TextOr(newLeagueTitleKey, "{0}"), newName)));
  }
  if (titleMaterialSetter) titleMaterialSetter->SetLeague(popup->newLeague);
  if (crestContainer) {
    // Clears what an earlier fill left, so that crests do not pile up when the popup is filled
    // again.
    crestContainer.DestroyChildren();
    if (popup->baseUI) popup->baseUI->InstantiateCrest(crestContainer, false);
  }
  if (contentParent && popup->content) {
    contentParent.DestroyChildren();
    const Node content = Instantiate(popup->content, contentParent, "Content");
    // The content is built only now, so its filler is handed the context here, by the popup
    // itself.
    if (const auto filler = content.Get<NewLeaguePopupContentFiller>()) filler->Fill(popup);
  }
}

void BuildNewLeaguePopup(Node popup) {
  auto& filler = navigation::AddFiller<NewLeaguePopup>(popup);
  const auto card = kit::PopupCard(popup);
  const auto title = kit::Title(card, "Title");
  filler.title = title;
  auto& material = title.node.Add<LeagueTextMeshProMaterial>();
  // The title's material stays deferred until `Fill` sets the new league on it.
  material.useCurrentLeague = false;
  material.deferInstantiation = true;
  material.tmp = title;
  filler.titleMaterialSetter = material;
  filler.crestContainer = kit::Area(card, "Crest", {180, 180}).node;
  filler.contentParent = kit::Column(card, "Content", {.gap = 0}).node;
  filler.description = kit::Body(card, "Description");
  kit::Button(card, "Close", {.label = "Leagues_Close", .onClick = navigation::GoesBack()});
}

}  // namespace tresk::competitions
