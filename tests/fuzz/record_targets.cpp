// What the game reads from the server's answers and from its peers: JSON itself, the records of
// the answers and of the socket, the match's messages, and the payloads of pushes and links.

#include "backend/records/amounts.h"
#include "backend/records/date_range.h"
#include "backend/records/queries.h"
#include "backend/records/userdata_parsers.h"
#include "cloud/records/leaderboards.h"
#include "cloud/records/open_app_records.h"
#include "data/user/user.h"
#include "fuzz/targets.h"
#include "multiplayer/challenges/challenge_records.h"
#include "multiplayer/realtime/korvex_data.h"
#include "platform/base/archive.h"
#include "platform/base/errors.h"
#include "platform/base/http_message.h"
#include "platform/base/json.h"
#include "platform/net/api_records.h"
#include "platform/net/realtime_records.h"
#include "rules/wire/tresk_serializer.h"
#include "support/push/contracts.h"
#include "support/push/notification_controller.h"

namespace tresk::fuzz {
namespace {

/// A text that JSON reads is written back as one that reads the same.
void JsonText(std::string_view bytes) {
  const auto parsed = Json::TryParse(bytes);
  if (!parsed) return;
  const auto again = Json::Parse(parsed->ToString());
  Require(again == *parsed, "JSON changed on its way through a text");
}

/// Reads the record in one of the modes, and writes what it read.
template <class T>
void Decode(std::string_view text, JsonMode mode) {
  try {
    const auto record = FromJson<T>(text, mode);
    (void)ToJson(record, mode);
  } catch (const JsonError&) {
  } catch (const FormatError&) {
  }
}

template <class... Records>
void DecodeOneOf(std::string_view bytes) {
  if (bytes.empty()) return;
  constexpr JsonMode kModes[] = {JsonMode::Plain, JsonMode::Fields, JsonMode::Graph};
  const auto choice = static_cast<unsigned char>(bytes[0]);
  const JsonMode mode = kModes[choice % 3];
  const std::string_view text = bytes.substr(1);
  int index = 0;
  const int wanted = static_cast<int>((choice / 3) % sizeof...(Records));
  ((index++ == wanted ? Decode<Records>(text, mode) : void()), ...);
}

void ApiRecords(std::string_view bytes) {
  DecodeOneOf<net::ApiRpc, net::ApiUser, net::ApiAccount, net::ApiNotificationList,
              net::ApiChannelMessageList, net::ApiMatchList, net::ApiStorageObject>(bytes);
}

void RealtimeRecords(std::string_view bytes) {
  DecodeOneOf<net::StatusPresenceEvent, net::MatchmakerMatched, net::Match, net::MatchState,
              net::MatchPresenceEvent, net::Party, net::PartyData, net::Channel,
              net::ChannelMessageAck, net::StreamState>(bytes);
}

void BackendRecords(std::string_view bytes) {
  DecodeOneOf<cloud::KorvexOpenappResponse, backend::GetFriendsResult<Ref<data::User>>,
              cloud::GetLeaderboardResult, backend::GetNotificationsResponse<Json, Json>,
              backend::GetUserProfileResult<Ref<data::User>>, backend::UserDeltaResult,
              backend::TimeWindow, multiplayer::ChallengeDataObject>(bytes);
  const std::string text(bytes);
  const auto parse = [&](auto parser) {
    try {
      parser(text);
    } catch (const FormatError&) {
    } catch (const OverflowError&) {
    }
  };
  parse(backend::UserdataParserBoolean);
  parse(backend::UserdataParserDateTime);
  parse(backend::UserdataParserDouble);
  parse(backend::UserdataParserInt);
  parse(backend::UserdataParserLong);
}

/// A match's message as a peer sends it: the positions of a payload, and the game action that
/// they carry.
void MatchMessage(std::string_view bytes) {
  try {
    const multiplayer::KorvexData payload(bytes);
    (void)payload.UUID();
    for (int index = 0; index <= multiplayer::KorvexData::kMaxIndex; ++index) {
      (void)payload.GetInt(index);
      (void)payload.GetLong(index);
      (void)payload.GetDouble(index);
      const auto text = payload.GetString(index);
      try {
        (void)payload.GetData(index);
      } catch (const JsonError&) {
      }
      if (!text) continue;
      try {
        (void)rules::TreskSerializer::Deserialize<rules::GameAction>(*text);
      } catch (const FormatError&) {
      }
    }
    const auto written = payload.ToString();
    Require(multiplayer::KorvexData(written).ToString() == written,
            "a payload read again is not the same");
  } catch (const JsonError&) {
  }
}

/// A push's data, and where it leads.
void PushPayload(std::string_view bytes) {
  try {
    const auto data = FromJson<OrderedMap<std::string, std::string>>(bytes);
    using Controller = support::NotificationController;
    const auto link = data.GetOr(std::string(Controller::LinkKey));
    (void)Controller::GetLinkParameter(link, Controller::PanelKey);
    (void)Controller::GetLinkParameter(link, Controller::TabKey);
    (void)support::NotificationData::ParseType(data.GetOr("type"));
  } catch (const JsonError&) {
  }
}

/// A link into the game, as an address and its parameters.
void LinkPayload(std::string_view bytes) {
  try {
    const auto url = Url::Parse(bytes);
    const auto query = url.target.find('?');
    if (query == std::string::npos) return;
    const auto parameters = url.target.substr(query + 1);
    (void)support::NotificationController::GetLinkParameter(parameters, "panelID");
  } catch (const ArgumentError&) {
  }
}

constexpr FuzzTarget kTargets[] = {
    {"json", JsonText},
    {"api_records", ApiRecords},
    {"realtime_records", RealtimeRecords},
    {"backend_records", BackendRecords},
    {"match_message", MatchMessage},
    {"push_payload", PushPayload},
    {"link_payload", LinkPayload},
};

}  // namespace

std::span<const FuzzTarget> RecordTargets() { return kTargets; }

}  // namespace tresk::fuzz
