#include "club_wars/medieval_war/medieval_war_panel.h"

#include "club_wars/gems/gems_screens.h"
#include "club_wars/medieval_war/medieval_war_end.h"
#include "club_wars/medieval_war/medieval_war_ladder.h"
#include "club_wars/medieval_war/screens/medieval_war_repair_popup.h"

#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"

namespace tresk::club_wars {
namespace {

MedievalWarController& Controller() { return Shared<MedievalWarController>(); }

int Bombs() {
  const auto user = data::CurrentUser();
  const auto config = CurrentMedievalWarConfig();
  return user ? static_cast<int>(user->GetCurrency(config ? config->virtualGoodCurrency
                                                          : std::string("warbomb")))
              : 0;
}

std::string StatusText(MedievalWarCastleStatus status) {
  switch (status) {
    case MedievalWarCastleStatus::toRepair:
      return Localization::TextOr("MedievalWar_Castle_ToRepair", "Da riparare");
    case MedievalWarCastleStatus::repairing:
      return Localization::TextOr("MedievalWar_Castle_Repairing", "In riparazione");
    case MedievalWarCastleStatus::idle:
      break;
  }
  return {};
}

}  // namespace

void MedievalWarCastleRow::Fill(const MedievalWarTeamData& team, int maxHp, bool own) {
  clubId = team.clubId;
  GetNode().SetActive(true);
  clubName->SetText(Text::Literal(team.clubName));
  health->SetText(Format(Culture::Current(), "{0:n0}/{1:n0}", team.castleHP, maxHp));
  healthBar->SetValue(maxHp > 0 ? static_cast<float>(team.castleHP) / static_cast<float>(maxHp)
                                : 0);
  status->SetText(StatusText(team.CastleStatus()));
  castleStatus = team.CastleStatus();
  attackButton.SetActive(!own);
  ownMark.SetActive(own && castleStatus == MedievalWarCastleStatus::idle);
  repairButton.SetActive(own && castleStatus != MedievalWarCastleStatus::idle);
}

void MedievalWarCastleRow::Repair() {
  ServiceLocator::Navigator()
      ->Open(castleStatus == MedievalWarCastleStatus::repairing ? kMedievalWarRepairInProgressPopup
                                                                : kMedievalWarRepairPopup)
      .Forget();
}

void MedievalWarCastleRow::Attack() {
  if (!clubId.empty()) Controller().PlayTresk(clubId);
}

void MedievalWarPanelFiller::OnEnable() {
  Controller().OnContextUpdated.Subscribe(this, &MedievalWarPanelFiller::Updated);
}

void MedievalWarPanelFiller::OnDisable() { Controller().OnContextUpdated.Unsubscribe(*this); }

void MedievalWarPanelFiller::Updated(const Ref<navigation::IPanelContext>& context) {
  Fill(context.As<MedievalWarContext>());
}

void MedievalWarPanelFiller::Fill(Ref<MedievalWarContext> context) {
  const auto config = CurrentMedievalWarConfig();
  bombs->SetText(Format("{0}/{1}", Bombs(), config ? config->warBombMaxQuantity : 0));
  for (const auto& castle : castles) castle->GetNode().SetActive(false);
  if (const auto prizes = ladder.As<MedievalWarIntermediatePrizeFiller>()) prizes->Fill(context);
  if (const auto box = gems.As<MedievalWarGemsFiller>()) box->Fill(context);
  if (!context || !context->status) return;
  const auto& status = *context->status;
  const int maxHp = config ? config->gameplay_maxHp : 10000;
  const std::string own = CurrentClubId();
  // The own castle first, then the rivals in the round's order.
  auto teams = status.round.Teams();
  teams = teams.Where([&](const MedievalWarTeamData& t) { return t.clubId == own; })
              .Concat(status.round.OtherTeams());
  for (int i = 0; i < teams.Count() && i < castles.Count(); ++i) {
    castles[i]->Fill(teams[i], maxHp, teams[i].clubId == own);
  }
  const int points = config ? config->gameplay_pointsForAttack : 0;
  subtitle->SetText(Format(Culture::Current(),
                           Localization::TextOr("MedievalWar_Panel_Subtitle",
                                                "Ogni vittoria toglie {0:n0} punti al castello"),
                           points));
}

void MedievalWarPanelFiller::OpenStore() {
  ServiceLocator::Navigator()->Open(kMedievalWarStorePanel).Forget();
}

void MedievalWarPanelFiller::OpenInfo() { Controller().OpenInfo(); }

void MedievalWarVisibilityPanelFiller::Fill(Ref<MedievalWarContext> context) {
  auto& controller = Controller();
  std::string key = "MedievalWar_Visibility_NotAvailable";
  std::string fallback = "Il tuo club non partecipa a questo Assedio";
  if (context && context->status && context->status->WarStatus() == events::EventStatus::Ended) {
    key = "MedievalWar_Visibility_Ended";
    fallback = "L'Assedio è finito";
  } else if (controller.EventIsStarting()) {
    key = "MedievalWar_Visibility_Starting";
    fallback = "L'Assedio sta per cominciare";
  } else if (controller.EventIsEnded()) {
    key = "MedievalWar_Visibility_Ended";
    fallback = "L'Assedio è finito";
  }
  message->SetText(Localization::TextOr(key, fallback));
  // Once the war has ended, its ranking and final chest.
  const bool ended = context && context->status && context->status->warAvailable &&
                     context->status->WarStatus() == events::EventStatus::Ended;
  eventEnd.SetActive(ended);
  prizesButton.SetActive(context && context->status && !context->status->prizes.IsEmpty());
  if (!ended) return;
  if (const auto end = eventEnd.Get<MedievalWarEventEndPanelFiller>()) end->Fill(context);
  if (const auto timer = eventEnd.Get<MedievalWarEndEventTimer>()) timer->Fill(context);
}

}  // namespace tresk::club_wars
