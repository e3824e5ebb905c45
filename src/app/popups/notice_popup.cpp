/*
 * Shows notices that the player has to answer, all built from one table of looks. `ShowNotice`
 * puts the texts and a promise into a shared context and opens the popup with it; the filler shows
 * the texts, and its `Acknowledge` closes the panel and fulfils the promise, which lets the caller
 * go on. `AddNoticePopups` must have registered the popups before one is shown.
 */
#include "app/popups/notice_popup.h"

#include "app/lifecycle/suspension_manager.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/application/application.h"
#include "ui/kit/kit.h"

namespace tresk::app {
namespace {

// Held by reference count from both sides, the waiting `ShowNotice` and the filler, so it lives as
// long as either needs it.
struct NoticeContext : RefCounted, navigation::IPanelContext {
  explicit NoticeContext(Notice notice) : notice(std::move(notice)) {}

  Notice notice;
  // Only `Acknowledge` fulfils this. A look with its own `action` does not, so code after
  // `ShowNotice` must not count on running for those popups.
  PromiseResolutionSource<> acknowledged;
};

class NoticeFiller : public Component {
 public:
  void Fill(Ref<NoticeContext> context) {
    context_ = context;
    if (!context) return;
    if (!context->notice.title.empty()) title->SetText(Text::Literal(context->notice.title));
    if (!context->notice.message.empty()) message->SetText(Text::Literal(context->notice.message));
  }
  Promise<> Acknowledge() {
    // The copy keeps the context alive and spares a read of this component after the wait, by
    // which time its panel has closed.
    const auto context = context_;
    co_await navigation::CloseItsPanel(*this);
    // Fulfilled after the closing, so a caller that opens another popup next does not meet this
    // one still open.
    if (context) context->acknowledged.Fulfill();
  }

  Handle<Text> title;
  Handle<Text> message;

 private:
  Ref<NoticeContext> context_;
};

// One row of the table below. The title, message and button are text keys, and the first two stay
// visible where the notice brings no words of its own.
struct NoticeLook {
  const char* popup;
  const char* icon;
  const char* title;
  const char* message;
  const char* button;
  /// In place of closing the popup.
  void (*action)() = nullptr;
  /// A second button, which does that and leaves the popup open.
  const char* alternative = nullptr;
  void (*alternativeAction)() = nullptr;
};

// The hooks run first, while the state that the reset ends is still there.
void Reconnect() {
  RunSuspensionHooks(&SuspensionHook::reconnecting);
  ServiceLocator::SuspensionManager()->HardResetApplication();
}

// A row without an `action` gets the acknowledging button. The damaged data row passes nullptr
// there in order to reach the last two fields: its main button lets the caller go on, and its
// second one quits.
constexpr NoticeLook kLooks[] = {
    {kLoadingErrorPopup, "📡", "Loading_ErrorTitle", "Loading_GenericError", "Loading_Retry"},
    {kUpdateRequiredPopup, "🎁", "Update_Title", "Loading_GenericError", "Update_Quit",
     Application::Quit},
    {kMaintenanceActivePopup, "🛠", "Maintenance_Title", "Maintenance_Message", "Loading_Retry"},
    {kDoubleLoginPopup, "📱", "DoubleLogin_Title", "DoubleLogin_Message", "DoubleLogin_Reconnect",
     Reconnect},
    {kProfileProblemPopup, "💾", "Profile_Title", "Profile_ReadOnly", "Update_Quit",
     Application::Quit},
    {kDamagedDataPopup, "💾", "Data_DamagedTitle", "Data_Damaged", "Data_StartAfresh", nullptr,
     "Update_Quit", Application::Quit},
    {kSettingsLostPopup, "⚙️", "Profile_SettingsLostTitle", "Profile_SettingsLost", "Data_GoOn"},
};

void BuildNotice(const Node& popup, const NoticeLook& look) {
  const auto card = kit::PopupCard(popup, {.title = look.title, .closable = false});
  auto& filler = navigation::AddFiller<NoticeFiller>(popup);
  filler.title = card.title;
  kit::Icon(card, "Icon", {.sprite = look.icon, .size = 140});
  filler.message = kit::Body(card, "Message", look.message);
  const auto onClick =
      look.action ? Action<>(look.action) : Action<>(filler, &NoticeFiller::Acknowledge);
  kit::Button(card, "Confirm", {.label = look.button, .onClick = onClick});
  if (look.alternative) {
    kit::Button(
        card, "Alternative",
        {.label = look.alternative, .hue = kit::Hue::Blue, .onClick = look.alternativeAction});
  }
}

}  // namespace

// Waits twice, first for the popup to open and then for the answer. The context is made here, so
// each call has a promise of its own.
Promise<> ShowNotice(std::string popup, Notice notice) {
  const auto context = MakeRef<NoticeContext>(std::move(notice));
  co_await ServiceLocator::Navigator()->Open(popup, context,
                                             navigation::NavigationArgs{.chainNavigation = true});
  co_await context->acknowledged.Promise();
}

void AddNoticePopups(AppBuilder& app) {
  for (const NoticeLook& look : kLooks) {
    // Capturing the row by reference is sound because `kLooks` has static storage and outlives
    // every builder.
    navigation::AddPopup(app, look.popup, [&look](Node popup) { BuildNotice(popup, look); });
  }
}

}  // namespace tresk::app
