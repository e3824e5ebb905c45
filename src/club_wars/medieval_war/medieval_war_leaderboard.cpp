/*
 * Fills the war's list of club members and places a bar row among them at the minimum score. The
 * scroller's Fill stores the rows, with the bar's entry added where a bar template exists; the
 * list then asks for a cell and a size by index, and IsBarRow decides between the bar and a
 * member's row. Member rows without a loaded user fetch it by id, and the bar reads its threshold
 * from the controller's context.
 */
#include "club_wars/medieval_war/medieval_war_leaderboard.h"

#include "cloud/users/user_data_manager.h"
#include "club_wars/medieval_war/medieval_war_controller.h"
#include "foundation/services/service_locator.h"
#include "platform/base/format.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/format/formatter.h"

namespace tresk::club_wars {

void MedievalWarPlayerLeaderboardScrollElement::Fill(const MedievalWarLeaderboardEntry& entry,
                                                     bool alternate, bool highlight) {
  // The user in the entry is used at once; otherwise one is fetched by id. Rank and score below
  // come from the entry itself and do not wait for that fetch.
  if (entry.user) {
    BasePlayerScrollElement::Fill(entry.user, alternate, highlight);
  } else if (!entry.userId.empty()) {
    LoadUser(entry, alternate, highlight).Forget();
  }
  // Ranks count from 1, so 0 shows as "-". A score of 0 is a real score and shows as a number; a
  // negative one, such as -1, shows as "--".
  if (rank)
    rank->SetText(entry.rank < 1 ? std::string("-")
                                 : ui::CoreMotraFormatter::FormatNumber(entry.rank));
  if (score) {
    score->SetText(entry.score < 0 ? std::string("--")
                                   : ui::CoreMotraFormatter::FormatNumber(entry.score));
  }
  if (partecipating) partecipating.SetActive(!entry.excluded);
  if (notPartecipating) notPartecipating.SetActive(entry.excluded);
}

// Takes the entry by value, because the coroutine goes on after Fill has returned and the caller's
// reference may have ended.
Task<> MedievalWarPlayerLeaderboardScrollElement::LoadUser(MedievalWarLeaderboardEntry entry,
                                                           bool alternate, bool highlight) {
  const auto users = ServiceLocator::UserDataManager();
  if (!users) co_return;
  const auto user = co_await Settled(users->GetUser(entry.userId));
  // A failed call or an empty user leaves the row's user part as it was; rank and score still
  // stand.
  if (user && user.Value()) BasePlayerScrollElement::Fill(user.Value(), alternate, highlight);
}

void MedievalWarPlayerLeaderboardBar::Fill() { FillText().Forget(); }

Task<> MedievalWarPlayerLeaderboardBar::FillText() {
  const auto context = co_await Shared<MedievalWarController>().GetContext();
  const auto war = context.As<MedievalWarContext>();
  if (!war || !war->status || !text) co_return;
  // With a threshold of 10 the fallback text reads "Effettua - 10 - attacchi"; a status without a
  // player gives 0.
  text->SetText(
      Format(Localization::TextOr("MedievalWar_LogPanel_MinPointsInfo",
                                  "Effettua - {0} - attacchi per ottenere il premio finale!"),
             war->status->player ? war->status->player->playerRedeemThresold : 0));
}

List<MedievalWarLeaderboardEntry> MedievalWarPlayerLeaderboardScroller::WithBar(
    const List<MedievalWarLeaderboardEntry>& rows, int64_t barMin) {
  return WithBarRow(rows, barMin);
}

void MedievalWarPlayerLeaderboardScroller::Fill(const List<MedievalWarLeaderboardEntry>& rows,
                                                int64_t barMin) {
  // Tests the rows as given and not data, which may also hold the bar's entry.
  if (noData) noData.SetActive(rows.IsEmpty());
  data = bar.build ? WithBar(rows, barMin) : rows;
  dirty = true;
}

Handle<ListCell> MedievalWarPlayerLeaderboardScroller::GetCellView(ListView& list, int dataIndex) {
  if (!data.HasIndex(dataIndex)) return {};
  if (IsBarRow(data[dataIndex])) {
    const auto cell = list.GetCellView<MedievalWarPlayerLeaderboardBar>(bar);
    cell->Fill();
    return cell;
  }
  return AbstractPlayerLeaderboardScroller::GetCellView(list, dataIndex);
}

// Must make the same choice as GetCellView, or a bar would be laid out at a member row's height.
float MedievalWarPlayerLeaderboardScroller::GetCellViewSize(ListView& list, int dataIndex) {
  if (data.HasIndex(dataIndex) && IsBarRow(data[dataIndex])) return bar.size;
  return AbstractPlayerLeaderboardScroller::GetCellViewSize(list, dataIndex);
}

void MedievalWarPlayerLeaderboardScroller::FillCellView(
    const MedievalWarLeaderboardEntry& entry, MedievalWarPlayerLeaderboardScrollElement& cellView,
    bool alternate, bool highlight) {
  // The bar's entry stands for no member, and GetCellView has already filled its cell.
  if (IsBarRow(entry)) return;
  cellView.Fill(entry, alternate, highlight);
}

}  // namespace tresk::club_wars
