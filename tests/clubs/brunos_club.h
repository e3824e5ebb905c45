/*
 * Signs in the game's player and Bruno, has Bruno found an open club and the player join it, then
 * waits until the device itself shows that club.
 */
#pragma once

#include <string>
#include <vector>

#include "clubs/service/team_operations.h"
#include "data/user/tresk_user.h"
#include "server/players/player.h"
#include "support/game/signed_in_test.h"

namespace tresk::clubs {

/// The game's player in Bruno's club, "I Lupi", an open one that Bruno founded.
class InBrunosClubTest : public SignedInTest {
 protected:
  void StartInBrunosClub(const std::vector<InstallFunction>& folders) {
    StartSignedIn(folders);
    bruno = SignIn("bruno");
    server.Run(bruno->Id(), [](server::Call& call) { server::Player(call).Add("tokens", 100); });
    const Json created = Rpc(
        bruno, "Club_Create",
        Json::Object({{"data", Json::Object({{"name", "I Lupi"}, {"open", true}})}}).ToString());
    clubId = created["club"]["id"].AsString();
    ASSERT_TRUE(Await(JoinTeam(clubId)).OperationCompleted());
    // The join's own answer does not show that the device's team has changed, so the tests wait
    // for Me() to carry the club's id.
    ASSERT_TRUE(StepUntil([&] { return Me()->Team().id == clubId; }));
  }

  Ref<TestUser> bruno;
  std::string clubId;
};

}  // namespace tresk::clubs
