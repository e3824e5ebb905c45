/*
 * Sends what the player taps or types to the table's chat service and draws the panel's tabs,
 * input field and ban notice. A tapped cell or a finished line becomes a chat move that goes
 * through `Sent`, and what follows a sent line runs only if that succeeds. A sent element is also
 * handed to the collector and raises `onRefresh`, on which each enabled tab refreshes the shared
 * lists and rebuilds its cells. `GameChatUI` and `ChatInputManager` listen to the same field: the
 * first keeps and sends its text, the second shows, hides and empties it.
 */
#include "chat/table/game_chat_ui.h"

#include "analytics/analytics_manager.h"
#include "chat/emoji/animated_emoji.h"
#include "chat/emoji/emoji_picker.h"
#include "chat/filter/censorship.h"
#include "chat/packs/chat_pack_loading.h"
#include "chat/packs/chat_pack_manager.h"
#include "chat/table/chat_services.h"
#include "chat/table/table_chat.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "multiplayer/session/moves.h"
#include "navigation/navigator.h"
#include "platform/base/log.h"
#include "platform/base/regex.h"
#include "platform/base/static.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/services/localization.h"
#include "rules/game.h"
#include "ui/tabs/tabs_controller.h"
#include "ui/time/timer_controller.h"

namespace tresk::chat {

namespace {

/// A text of the player's own, or the translation of a phrase in the sender's language.
std::string ContentOf(const ChatElement& element) {
  // An emoji fails this cast and yields an empty text. A phrase without a translation also yields
  // an empty text here, unlike its cell in `TextChatView`, which falls back to the key.
  const auto* phrase = dynamic_cast<const TextChat*>(&element);
  return phrase ? Localization::TextOr(phrase->phrase, "") : std::string();
}

void CountSent() {
  if (const auto user = data::CurrentUser()) {
    user->Statistics().Total.ChatSent += 1;
  }
}

}  // namespace

void GameChatUI::Inject(Container& container) {
  chatService_ = container.TryResolve<IChatService>();
}

// Without a pack initializer the manager stays null, and `Refresh` passes that null on to
// `Collect`.
void GameChatUI::Awake() {
  if (const auto packs = ServiceLocator::ChatPackInitializer()) {
    chatPackManager_ = MakeRef<ChatPackManager>(packs->chatPackConfig);
  }
}

// Must not raise `onRefresh`: `Rebuild` listens to that event and calls this method, so raising it
// here would loop.
void GameChatUI::Refresh() { Collect(chatPackManager_.Get()); }

void GameChatUI::OnChatButtonClick(Ref<ChatElement> element) {
  // The null check belongs here because `Send` dereferences the element at once, in its log line.
  // Nobody awaits the result, so a tap returns before the answer comes.
  if (element) Send(element).Forget();
}

Promise<> GameChatUI::Send(Ref<ChatElement> element) {
  LogDebug("[GameChatUI] Chat {0} clicked", element->ToString());
  if (!chatService_) co_return;
  multiplayer::ChatMove move;
  // The move carries the element twice: as JSON with the text in the sender's language, and as the
  // serialized element in `Binary`.
  move.Text = ToJson(MatchChatMessage{.content = ContentOf(*element)});
  move.Binary = chatSerializer_.Serialize(*element);
  if (!co_await Sent(move)) co_return;
  // Recents, statistics and the emoji event come after the awaited answer, so a refused element
  // leaves no trace in them. The element is held by value, which keeps it alive across the wait.
  element->Accept(*this);
  SaveRecents();
  CountSent();
  if (element.Is<EmojiChat>()) {
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_ProvocationSendemoji(ToText(element->id));
    }
  }
  // Comes last, so that the tabs rebuild from recents that already hold this element.
  onRefresh.Raise();
}

void GameChatUI::SendUntranslatedMessage() {
  if (!input) return;
  const std::string censored = Censorship::Censor(input->GetText());
  // A line that is empty, or that the filter leaves empty, is dropped before a move is made.
  if (censored.empty()) return;
  SendText(censored).Forget();
}

// A typed line leaves `Binary` unset and carries only its JSON text. The text is taken by value
// because the coroutine outlives the caller's string.
Promise<> GameChatUI::SendText(std::string text) {
  if (!chatService_) co_return;
  multiplayer::ChatMove move;
  move.Text = ToJson(MatchChatMessage{.content = text});
  if (!co_await Sent(move)) co_return;
  if (input) input->SetText("");
  inputData_.clear();
  CountSent();
}

// A line that the server refused, or whose answer can no longer come, is the network's failure:
// nothing counts it, and the field keeps its text.
Promise<bool> GameChatUI::Sent(match::ChatMove move) {
  const auto sent = co_await Settled(chatService_->SendChatMove(move));
  if (!sent) LogWarning("[GameChatUI] The chat line was not sent: {0}", sent.Error().Message());
  co_return static_cast<bool>(sent);
}

void GameChatUI::OnInputChanged(const std::string& text) {
  // A change reported while the keyboard is canceled is not recorded, so `inputData_` still holds
  // the earlier text for `OnEndEdit` to put back.
  if (input && input->Keyboard() != KeyboardStatus::Canceled) inputData_ = text;
}

void GameChatUI::OnEndEdit(const std::string& /*text*/) {
  if (!input) return;
  // Without a keyboard status the edit counts as lost focus, which neither restores nor sends
  // anything.
  const auto status = input->Keyboard().ValueOr(KeyboardStatus::LostFocus);
  if (status == KeyboardStatus::Canceled) input->SetTextWithoutNotify(inputData_);
  if (status == KeyboardStatus::Done) SendUntranslatedMessage();
}

void ChatElementView::Configure(Ref<ChatElement> data, Action<Ref<ChatElement>> onClick) {
  configuredData = std::move(data);
  buttonClick = std::move(onClick);
  OnConfigure(configuredData);
}

void TextChatView::OnConfigure(const Ref<ChatElement>& element) {
  const auto phrase = element.As<TextChat>();
  if (display && phrase) display->SetText(Localization::TextOr(phrase->phrase, phrase->phrase));
}

void EmojiChatView::OnConfigure(const Ref<ChatElement>& element) {
  if (!image) {
    LogError("Image not set");
    return;
  }
  const auto emoji = element.As<EmojiChat>();
  if (!emoji) return;
  // The sprite goes in first, since the native size is that of the sprite being shown.
  image->SetSprite(EmojiSprite(emoji->sprite));
  if (setNativeSize) image->SetNativeSize();
}

void ChatElementView::OnClick() {
  if (buttonClick) buttonClick(configuredData);
}

void GameChatTabView::OnEnable() {
  // `master` must be set before the tab is enabled: without it the tab neither subscribes nor
  // builds.
  if (!master) return;
  master->onRefresh.Subscribe(this, &GameChatTabView::Rebuild);
  Rebuild();
}

void GameChatTabView::OnDisable() {
  if (master) master->onRefresh.Unsubscribe(*this);
}

void GameChatTabView::Rebuild() {
  master->Refresh();
  recentHolder.DestroyChildren();
  contentHolder.DestroyChildren();
  List<Ref<ChatElement>> recents;
  if (phrases) {
    for (const auto& text : master->RecentTexts) recents.Add(text);
  } else {
    for (const auto& emoji : master->RecentEmojis) recents.Add(emoji);
  }
  // The master's recents run from oldest to newest, so they are reversed for display: 4, 9, 2 is
  // drawn as 2, 9, 4.
  for (const auto& element : recents.Reversed()) elementPrefab(recentHolder, element);
  if (recentRow) recentRow.SetActive(!recents.IsEmpty());
  List<Ref<ChatPack>> packs;
  if (phrases) {
    for (const auto& pack : master->Texts) packs.Add(pack);
  } else {
    for (const auto& pack : master->Emojis) packs.Add(pack);
  }
  // Ids are compared across all packs of the tab, and the first pack to hold an id keeps it: packs
  // with 1, 2 and 2, 3 give cells 1, 2, 3. Recents are not counted, so an element may stand in
  // both holders.
  List<int> placed;
  for (const auto& pack : packs) {
    for (const auto& element : pack->Contents()) {
      if (placed.Contains(element->id)) {
        LogWarning("[CHAT] Duplicate id: {0} removed", element->id);
        continue;
      }
      placed.Add(element->id);
      elementPrefab(contentHolder, element);
    }
  }
}

void TableChatPanel::Inject(Container& container) {
  game_ = container.TryResolve<rules::Game>();
  if (!game_) return;
  game_->GameStateChange.Subscribe(
      this, [this](rules::IGame&, const rules::GameStateChangedEventArgs& change) {
        const auto& step = change.GameStateChange;
        // An undone step can also carry an end of the game, and that one must leave the panel
        // open.
        if (!change.IsUndo && (step.As<rules::EndGame>() || step.As<rules::TreskEndGame>())) {
          CloseAtTheEnd();
        }
      });
}

void TableChatPanel::Start() {
  if (tabs) {
    tabs->OnTabChanged.Subscribe(this,
                                 [](int tab) { SelectablePrefs::SetInt("LastChatTab", tab); });
  }
}

Promise<> TableChatPanel::Fill() {
  // Once the game is finished, the remembered tab is not restored.
  if (game_ && game_->GameState.FinishedGame) co_return;
  if (tabs) tabs->SelectTabInstant(SelectablePrefs::GetInt("LastChatTab", 0));
  co_return;
}

void TableChatPanel::OnFocus(bool entering) {
  if (emojiGrid) emojiGrid->OnFocus(entering);
}

void TableChatPanel::OnUnfocus(bool exiting) {
  if (emojiGrid) emojiGrid->OnUnfocus(exiting);
}

void TableChatPanel::OnExit() {
  if (chatInput) chatInput->SetPanelVisible(false);
}

void TableChatPanel::CloseAtTheEnd() {
  const auto navigator = ServiceLocator::Navigator();
  if (navigator && navigator->IsOpen(kTableChatPanel))
    navigator->BackFrom(kTableChatPanel).Forget();
}

namespace {

const AnimatorKey kVisible("Visible");

}  // namespace

void ChatInputManager::OnEnable() {
  if (!chatBanContainer || !temporaryChatBan || !permanentChatBan) return;
  ChatBanState ban;
  // The checks are asked in turn and the first ban found wins. With no check registered, `ban`
  // keeps its default and the player may type.
  for (const ChatBanCheck& check : Registry<ChatBanCheck>::All()) {
    if (check.state) ban = check.state();
    if (ban.banned) break;
  }
  const bool banned = ban.banned;
  const bool permanent = banned && ban.permanent;
  inputFieldContainer.SetActive(!banned);
  chatBanContainer.SetActive(banned);
  if (panel) panel.SetActive(visible);
  if (!banned) {
    const bool typed = inputField && !inputField->GetText().empty();
    if (okButton) okButton.SetActive(typed);
    if (editButton) editButton.SetActive(!typed);
    return;
  }
  temporaryChatBan.SetActive(!permanent);
  permanentChatBan.SetActive(permanent);
  if (!permanent && chatBanTimer) {
    // A temporary ban with no known end shows its notice without starting the countdown.
    if (ban.end) {
      chatBanTimer->Initialize(*ban.end, {}, true);
      chatBanTimer->StartTimer();
    }
  }
  if (okButton) okButton.SetActive(false);
  if (editButton) editButton.SetActive(false);
  SetVisibleProxy(true);
}

void ChatInputManager::SetVisible(bool value) {
  // Leaving early on an equal value keeps a repeated call from activating or emptying the field
  // again.
  if (visible == value) return;
  visible = value;
  if (animator) {
    // Its animation events call OnPanelVisible and OnPanelInvisible.
    animator->SetBool(kVisible, value);
    return;
  }
  if (panel) panel.SetActive(value);
  value ? OnPanelVisible() : OnPanelInvisible();
}

bool ChatInputManager::VisibleProxy() const {
  return animatorProxy && animatorProxy->GetBool(kVisible);
}

void ChatInputManager::SetVisibleProxy(bool value) {
  if (!animatorProxy || animatorProxy->GetBool(kVisible) == value) return;
  animatorProxy->SetBool(kVisible, value);
}

void ChatInputManager::OnPanelVisible() {
  if (inputField) inputField->ActivateInputField();
}

void ChatInputManager::OnPanelInvisible() {
  // However the panel closes, the field is emptied, so a line must be handed to sending before
  // this runs.
  if (inputField) inputField->SetText("");
}

// Works on whole code points: "ok" followed by U+1F600 becomes "ok", while U+2764 lies in the
// basic plane and stays.
std::string WithoutSupplementaryCharacters(std::string_view text) {
  const Regex kSurrogates("[\\x{10000}-\\x{10FFFF}]");
  return kSurrogates.Replace(text, "");
}

void ChatInputManager::OnInputChanged(const std::string& text) {
  const std::string kept = WithoutSupplementaryCharacters(text);
  // Written without a notification, since a normal change would call this handler again.
  if (kept != text && inputField) inputField->SetTextWithoutNotify(kept);
  if (okButton) okButton.SetActive(!kept.empty());
  if (editButton) editButton.SetActive(kept.empty());
}

void ChatInputManager::OnEndEdit(const std::string& text) {
  const auto status = inputField ? inputField->Keyboard().ValueOr(KeyboardStatus::LostFocus)
                                 : KeyboardStatus::LostFocus;
  // An empty field stays open while the pointer is over the edit button, because that button's
  // click toggles the panel. If the end of editing closed it first, the click would find it closed
  // and open it again.
  if (status == KeyboardStatus::Done || (text.empty() && !overEditButton)) SetVisible(false);
}

void ChatInputManager::SetContentAvailable(bool available) {
  if (inputField) inputField->SetInteractable(available);
}

}  // namespace tresk::chat
