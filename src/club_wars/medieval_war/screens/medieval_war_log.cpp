/*
 * Turns entries of the war log into localized sentences and shows them, filtered and page by page,
 * beside two boards of the club's members. The panel's Fill starts Load, which awaits the
 * controller's context, fills the boards and fetches the first page. RefreshMessages then hands
 * the admitted entries to the scroller, which stores them and reloads its list in the next
 * LateUpdate. The list asks the scroller for cells, and a cell's Fill starts a task that awaits
 * the context again before it asks Sentence for the words. Cells are reused, so such tasks carry a
 * request number and drop their result when a newer fill has begun.
 */
#include "club_wars/medieval_war/screens/medieval_war_log.h"

#include "chat/widgets/chat_widgets.h"
#include "club_wars/medieval_war/medieval_war_leaderboard.h"
#include "clubs/emblems/emblem_filler.h"
#include "data/user/tresk_user.h"
#include "food_truck/food_truck_controller.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"

namespace tresk::club_wars {
namespace {

using enum MedievalWarLogMessageType;

MedievalWarController& War() { return Shared<MedievalWarController>(); }

// The fallbacks are format strings like the localized texts, so the two must agree on what {0} and
// {1} stand for. A caller that reorders its arguments has to change both.
std::string Sentence(std::string_view key, std::string_view fallback) {
  return Localization::TextOr(key, fallback);
}

// The formatted name passes through Text::Literal before it enters a sentence that carries colour
// tags of its own.
std::string Player(const std::string& name) {
  return Text::Literal(data::TreskUser::FormatUserName(name));
}

}  // namespace

// The cells.

void MedievalWarLogMessage::Fill(const MedievalWarLogMessageData& entry, bool alternate) {
  // Set in both directions, since a reused cell may still show the tint of the row it held before.
  if (alternateBackground) alternateBackground.SetActive(alternate);
  if (dateLabel) {
    dateLabel->SetText(
        Format(Localization::TextOr("Teams_ChatMessageDateSentFormat", "{0:dd/MM HH.mm}"),
               entry.When().ToLocalTime()));
  }
  // The date is written at once, but the sentence may come later, because it waits for the
  // context.
  WriteWithContext(entry);
}

void MedievalWarLogMessage::WriteWithContext(const MedievalWarLogMessageData& entry) {
  // The counter goes up before the task starts, so this task holds the newest number and one still
  // waiting from an earlier fill no longer matches.
  Write(entry, ++request_).Forget();
}

// The entry is taken by value because the coroutine can outlive the caller's reference across the
// await.
Task<> MedievalWarLogMessage::Write(MedievalWarLogMessageData entry, int request) {
  const auto context = (co_await War().GetContext()).As<MedievalWarContext>();
  // If a cell is filled as request 1 and again as request 2 before the context comes, the first
  // task finds request_ at 2 and leaves without writing. Without this test the old entry's
  // sentence could land on the new entry's row.
  if (request != request_ || !context || !text) co_return;
  text->SetText(Sentence(entry, *context));
}

// The base has no words of its own; a kind that relies on the awaited write must override this.
std::string MedievalWarLogMessage::Sentence(const MedievalWarLogMessageData&,
                                            const MedievalWarContext&) const {
  return {};
}

// Looks the club up in the round held by the context, not in the entry, which carries an id. With
// no status or no such club the result is empty, and the sentence is then formatted with a gap
// where the name would be.
std::string MedievalWarLogMessage::ClubName(const MedievalWarContext& context,
                                            const std::string& clubId) {
  if (!context.status) return {};
  const auto team = context.status->round.GetTeamData(clubId);
  // A club that has left the round has no name here.
  return team ? Text::Literal(ToUpper(team->clubName)) : std::string();
}

std::string MedievalWarLogMessageAttack::Sentence(const MedievalWarLogMessageData& entry,
                                                  const MedievalWarContext& context) const {
  // An entry that lacks its payload still yields a sentence, built from a default payload, so the
  // Sentence overrides need no failure path.
  const auto attack = entry.dataAttack.ValueOrDefault();
  // The namespace is spelled out because inside the class the member Sentence hides the free
  // function of the same name.
  return Format(club_wars::Sentence("MedievalWar_LogMessage_PlayerAttack",
                                    "<color=#fbb03b>{0}</color> ha attaccato {1}"),
                Player(attack.playerName), ClubName(context, attack.clubDefId));
}

// Names the attacking club through clubAtkId, whereas the outgoing attack names the defender
// through clubDefId.
std::string MedievalWarLogMessageAttacked::Sentence(const MedievalWarLogMessageData& entry,
                                                    const MedievalWarContext& context) const {
  const auto attack = entry.dataAttack.ValueOrDefault();
  // The emblem is filled here and not in Fill because the club's logo comes from the context,
  // which Fill does not have.
  if (emblem && context.status) {
    if (const auto team = context.status->round.GetTeamData(attack.clubAtkId)) {
      emblem->Fill(Optional<data::EmblemData>(team->clubLogo));
    }
  }
  return Format(club_wars::Sentence("MedievalWar_LogMessage_Attacked",
                                    "{0} ti hanno attaccato! <color=#fbb03b>({1})</color>"),
                ClubName(context, attack.clubAtkId), Player(attack.playerName));
}

void MedievalWarLogMessageAttacked::Fill(const MedievalWarLogMessageData& entry, bool alternate) {
  MedievalWarLogMessage::Fill(entry, alternate);
}

// Uses the same key and argument order as an ordinary attack suffered, but this kind has no emblem
// to fill.
std::string MedievalWarLogMessageGemsDefense::Sentence(const MedievalWarLogMessageData& entry,
                                                       const MedievalWarContext& context) const {
  const auto attack = entry.dataAttack.ValueOrDefault();
  return Format(club_wars::Sentence("MedievalWar_LogMessage_Attacked",
                                    "{0} ti hanno attaccato! <color=#fbb03b>({1})</color>"),
                ClubName(context, attack.clubAtkId), Player(attack.playerName));
}

void MedievalWarLogMessageRepairStarted::Fill(const MedievalWarLogMessageData& entry,
                                              bool alternate) {
  MedievalWarLogMessage::Fill(entry, alternate);
  text->SetText(
      club_wars::Sentence("MedievalWar_LogMessage_RepairStarter", "Ricostruzione AVVIATA"));
}

void MedievalWarLogMessageRepairCompleted::Fill(const MedievalWarLogMessageData& entry,
                                                bool alternate) {
  MedievalWarLogMessage::Fill(entry, alternate);
  text->SetText(
      club_wars::Sentence("MedievalWar_LogMessage_RepairCompleted", "Ricostruzione COMPLETATA"));
}

void MedievalWarLogMessageRepairDonation::Fill(const MedievalWarLogMessageData& entry,
                                               bool alternate) {
  MedievalWarLogMessage::Fill(entry, alternate);
  text->SetText(Format(
      club_wars::Sentence("MedievalWar_LogMessage_PlayerDonations",
                          "<color=#fbb03b>{0}</color> ha ottenuto una pietra per le riparazioni"),
      Player(entry.dataDonation.ValueOrDefault().playerName)));
}

void MedievalWarLogMessageDragonDonation::Fill(const MedievalWarLogMessageData& entry,
                                               bool alternate) {
  MedievalWarLogMessage::Fill(entry, alternate);
  // The icon loads apart from the sentence and has its own counter, so either may arrive first
  // without cancelling the other.
  LoadIcon(entry.dataDragonDonation.ValueOrDefault().ingredientId, ++iconRequest_).Forget();
}

// Gives up quietly when there is no config, when the bundle fails to load, or when the cell has
// been filled again meanwhile. The ingredient id is a copy, since it must last through the await.
Task<> MedievalWarLogMessageDragonDonation::LoadIcon(std::string ingredientId, int request) {
  const auto config = food_truck::FoodTruckController::Config();
  if (!config) co_return;
  const auto icons = co_await Settled(config->LoadIngredientsBundle());
  // The handle is tested after the await, as the request number is, because both may have changed
  // while the bundle was loading.
  if (!icons || request != iconRequest_ || !icon) co_return;
  icon->SetSprite(icons.Value()[ingredientId]);
}

std::string MedievalWarLogMessageDragonDonation::Sentence(const MedievalWarLogMessageData& entry,
                                                          const MedievalWarContext&) const {
  return Format(
      club_wars::Sentence("MedievalWar_LogMessage_DragonDonation",
                          "<color=#fbb03b>{0}</color> ha partecipato alla corruzione drago!"),
      Player(entry.dataDragonDonation.ValueOrDefault().playerName));
}

std::string MedievalWarLogMessageDragonUserAttack::Sentence(const MedievalWarLogMessageData& entry,
                                                            const MedievalWarContext&) const {
  return Format(club_wars::Sentence("MedievalWar_LogMessage_DragonUserAttack",
                                    "<color=#fbb03b>{0}</color> ha attaccato il drago!"),
                Player(entry.dataDragonUserAttack.ValueOrDefault().playerName));
}

std::string MedievalWarLogMessageDragonAttackCastle::Sentence(
    const MedievalWarLogMessageData& entry, const MedievalWarContext&) const {
  // The damage goes in as a plain number: with the fallback text, 250 reads "infliggendo 250
  // danni!".
  return Format(club_wars::Sentence("MedievalWar_LogMessage_DragonAttackCastle",
                                    "Il drago ha attaccato il tuo castello infliggendo {0} danni!"),
                entry.dataDragonAttackCastle.ValueOrDefault().damage);
}

std::string MedievalWarLogMessageDragonStart::Sentence(const MedievalWarLogMessageData&,
                                                       const MedievalWarContext&) const {
  return club_wars::Sentence("MedievalWar_LogMessage_DragonStart",
                             "Il Drago è arrivato sul tuo castello");
}

// Chooses among three texts by the reason string: "bribed" takes the one ending in _02, "injured"
// the one ending in _01, and any other value, an unknown one included, the general one ending in
// _03. The comparison is exact, so case matters.
std::string MedievalWarLogMessageDragonEnd::Sentence(const MedievalWarLogMessageData& entry,
                                                     const MedievalWarContext& context) const {
  const auto end = entry.dataDragonEnd.ValueOrDefault();
  const std::string club = ClubName(context, end.fromClubId);
  if (end.reason == "bribed") {
    return Format(club_wars::Sentence("MedievalWar_LogMessage_DragonEnd_02",
                                      "Il drago è stato corrotto dal team {0}"),
                  club);
  }
  if (end.reason == "injured") {
    return Format(club_wars::Sentence("MedievalWar_LogMessage_DragonEnd_01",
                                      "Il drago è fuggito dal team {0}"),
                  club);
  }
  return Format(
      club_wars::Sentence("MedievalWar_LogMessage_DragonEnd_03",
                          "Il drago ha terminato il suo attacco sul castello del team {0}"),
      club);
}

// The list.

void MedievalWarLogMessageScroller::Awake() {
  if (!scroller) return;
  scroller->SetSource(this);
  scroller->onScrolled.Subscribe(this, &MedievalWarLogMessageScroller::Scrolled);
}

// Stores the rows and marks them for reload without touching the list. Several calls before one
// LateUpdate therefore cost a single reload, and the last call's entries and reset flag win.
void MedievalWarLogMessageScroller::Fill(const List<MedievalWarLogMessageData>& entries, bool reset,
                                         bool withMore) {
  data = entries;
  // The empty notice stays hidden while older messages can still be fetched, since a filter may
  // match nothing in the loaded pages and yet match something further back.
  if (noData) noData.SetActive(data.IsEmpty() && !withMore);
  resetScroll = reset;
  withMoreMessagesBtn = withMore;
  dirty = true;
}

void MedievalWarLogMessageScroller::LateUpdate() {
  // Without a scroller the flag stays set, so the reload is put off and not lost.
  if (!dirty || !scroller) return;
  dirty = false;
  // Read before the reload, because a scroll reported during ReloadData would overwrite
  // lastScrollPosTop through Scrolled.
  const float kept = lastScrollPosTop;
  scroller->ReloadData(0);
  // After older entries are appended the reader stays where they were; a first load or a change of
  // filter leaves the list at the position given to ReloadData.
  if (!resetScroll) scroller->SetScrollPosition(kept);
}

// Takes the first pair whose type matches, so a second pair for the same type would have no
// effect. An empty result means the kind has no cell, and the panel uses that as its test for
// dropping entries.
Optional<CellTemplate> MedievalWarLogMessageScroller::GetPrefab(
    const MedievalWarLogMessageData& entry) const {
  const auto type = entry.LogType();
  const auto found = prefabs.Find([&](const MessagePrefabs& pair) { return pair.type == type; });
  return found ? Optional<CellTemplate>(found->prefab) : Optional<CellTemplate>();
}

void MedievalWarLogMessageScroller::FillCellView(const MedievalWarLogMessageData& entry,
                                                 MedievalWarLogMessage& cell, bool alternate) {
  cell.Fill(entry, alternate);
}

// The row for more messages is counted after the entries: with 20 entries and more to fetch there
// are 21 cells, and index 20 is that row.
int MedievalWarLogMessageScroller::GetNumberOfCells(ListView&) {
  return data.Count() + (withMoreMessagesBtn ? 1 : 0);
}

float MedievalWarLogMessageScroller::GetCellViewSize(ListView&, int index) {
  // An index past the entries can only be the extra row counted by GetNumberOfCells; testing it
  // first keeps data[index] in range.
  if (index >= data.Count()) return morePrefab.size;
  const auto prefab = GetPrefab(data[index]);
  return prefab ? prefab->size : 0;
}

Handle<ListCell> MedievalWarLogMessageScroller::GetCellView(ListView& list, int index) {
  if (index >= data.Count()) return list.GetCellView(morePrefab);
  const auto prefab = GetPrefab(data[index]);
  // Entries of a kind without a cell are left out before they come here.
  if (!prefab) return {};
  const auto cell = list.GetCellView(*prefab).Cast<MedievalWarLogMessage>();
  // Rows 0, 2, 4 and so on get the alternate background. The parity is that of the filtered list,
  // so the stripes stay regular under any filter.
  if (cell) FillCellView(data[index], *cell, index % 2 == 0);
  return cell;
}

// The panel.

void MedievalWarLogPanelFiller::OnEnable() {
  // The filter outlives a disable, so the balloon is set again to match it when the panel comes
  // back.
  if (filterBalloon) filterBalloon->Fill(static_cast<int>(currentFilter));
  War().OnLogMessageLoadMore.Subscribe(this, &MedievalWarLogPanelFiller::LoadMoreMessages);
}

// Pairs with the subscription in OnEnable; without it a panel shown twice would be subscribed
// twice.
void MedievalWarLogPanelFiller::OnDisable() { War().OnLogMessageLoadMore.Unsubscribe(*this); }

void MedievalWarLogPanelFiller::Fill() { Load().Forget(); }

Task<> MedievalWarLogPanelFiller::Load() {
  const auto context = (co_await War().GetContext()).As<MedievalWarContext>();
  if (!context) {
    LogError("NO CONTEXT");
    co_return;
  }
  currentContext = context;
  // The boards need the context alone, so they are filled before the log is requested and appear
  // even if that request fails.
  FillAttackLeaderboard();
  FillRepairLeaderboard();
  const auto page = co_await MedievalWarGetLog("", "", 0, -1);
  // On failure the messages already held, and the list showing them, are left as they were.
  if (!page) co_return;
  messages = *page;
  const auto config = CurrentMedievalWarConfig();
  // A full page is taken to mean that more may follow: with a limit of 20, a page of 20 offers the
  // extra row and a page of 13 does not. When no config is present, 20 is used.
  hasMoreMessages = messages.Count() >= (config ? config->logMessageLimit : 20);
  RefreshMessages(true);
  Seen();
}

// Records the first message's id as the last one seen, both in the controller and in the player's
// data inside the context. It looks at the loaded messages, not the filtered ones, so a message
// hidden by the current filter counts as seen too.
void MedievalWarLogPanelFiller::Seen() {
  if (messages.IsEmpty()) return;
  War().SetLogLastMessageId(messages[0].messageId);
  if (currentContext && currentContext->status && currentContext->status->player) {
    currentContext->status->player->SetLastMessageId(messages[0].messageId);
  }
}

void MedievalWarLogPanelFiller::SetFilter(ChatFilters filter) {
  // Choosing the current filter again does nothing, so the list keeps its scroll position.
  if (filter == currentFilter) return;
  currentFilter = filter;
  if (filterBalloon) filterBalloon->Fill(static_cast<int>(filter));
  // Filters what is already loaded and fetches nothing. The scroll is reset because the old
  // position has no meaning in a different set of rows.
  RefreshMessages(true);
}

// The repair kinds and donations match no narrower filter, so they appear under `all` alone. A new
// message type behaves the same way until it is added to a case here.
bool MedievalWarLogPanelFiller::Admits(ChatFilters filter, MedievalWarLogMessageType type) {
  switch (filter) {
    case ChatFilters::all:
      return true;
    case ChatFilters::attacks:
      return type == attack || type == gemsAttack;
    case ChatFilters::defenses:
      return type == defense || type == gemsDefense;
    case ChatFilters::dragon:
      return type == dragonStart || type == dragonEnd || type == dragonDonation ||
             type == dragonAttackCastle || type == dragonUserAttack;
  }
  return false;
}

void MedievalWarLogPanelFiller::RefreshMessages(bool resetScroll) {
  if (messages.IsEmpty() || !logList) return;
  // Under `all` too, an entry of a kind that has no cell is left out.
  const auto kept = messages.Where([this](const MedievalWarLogMessageData& entry) {
    return Admits(currentFilter, entry.LogType()) && logList->GetPrefab(entry);
  });
  // hasMoreMessages is passed whatever the filter: if 3 of 20 loaded entries are about the dragon,
  // the list shows 3 rows and the one that asks for more.
  logList->Fill(kept, resetScroll, hasMoreMessages);
}

void MedievalWarLogPanelFiller::LoadMoreMessages() { LoadMore().Forget(); }

Task<> MedievalWarLogPanelFiller::LoadMore() {
  if (messages.IsEmpty()) co_return;
  // Lives in the coroutine's frame, so the cover stays up across the await and is released on
  // either way out, a failed request included.
  const LoadingCover cover;
  // The id of the last loaded message marks where the next page begins, so messages must keep the
  // order in which the pages came.
  const auto page = co_await MedievalWarGetLog(messages.Last().messageId, "", 0, -1);
  if (!page) co_return;
  messages.AddRange(*page);
  const auto config = CurrentMedievalWarConfig();
  // Counts the new page and not the whole list. If exactly 20 messages were left, the next request
  // brings an empty page, 0 is below the limit, and the extra row goes away.
  hasMoreMessages = page->Count() >= (config ? config->logMessageLimit : 20);
  RefreshMessages(false);
  // Older messages go to the end, so messages[0] is unchanged and the same id is recorded again.
  Seen();
}

namespace {

// Makes one row for each member of the club's team, with points or donations as the score.
// Excluded members and those no longer in the team are kept and flagged, not dropped. Without a
// status or a team the board is empty.
List<MedievalWarLeaderboardEntry> Board(const MedievalWarContext& context, bool attacks) {
  List<MedievalWarLeaderboardEntry> rows;
  if (!context.status || !context.status->team) return rows;
  for (const auto& member : context.status->team->members) {
    MedievalWarLeaderboardEntry row(member.userData);
    row.userId = member.userId;
    row.excluded = member.excluded;
    row.inTeam = member.inTeam;
    row.score = attacks ? member.points : member.donations;
    rows.Add(row);
  }
  rows = rows.OrderByDescending([](const MedievalWarLeaderboardEntry& row) { return row.score; });
  // Ranks are positions after sorting, so equal scores do not share one: 50, 50 and 30 become
  // ranks 1, 2 and 3.
  for (int i = 0; i < rows.Count(); ++i) rows[i].rank = i + 1;
  return rows;
}

}  // namespace

void MedievalWarLogPanelFiller::FillAttackLeaderboard() {
  if (!attackBoard || !currentContext) return;
  // One branch is a temporary, so the conditional yields a value, and binding it to a const
  // reference keeps it alive until the function ends.
  const auto& player =
      currentContext->status ? currentContext->status->player : Optional<MedievalWarPlayerData>();
  // Without player data the threshold passed is 0. The repair board passes no threshold at all.
  attackBoard->Fill(Board(*currentContext, true), player ? player->playerRedeemThresold : 0);
}

void MedievalWarLogPanelFiller::FillRepairLeaderboard() {
  if (!repairBoard || !currentContext) return;
  repairBoard->Fill(Board(*currentContext, false));
}

}  // namespace tresk::club_wars
