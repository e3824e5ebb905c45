/*
 * Maps getter names to configuration records, so that a caller asks for a setting by name and gets
 * it typed. A macro writes each getter as a template that forwards to Sync, Get or SyncAll with
 * the record as template argument, then a fixed object name if there is one, then the caller's own
 * arguments. The records are only declared here, because a getter's body is compiled where it is
 * called. There the record must be complete, so the caller includes the header named above the
 * getter's group.
 */
#pragma once

#include "data/config/korvex_config.h"

namespace tresk::chat {
// Its getter, also called ChatConfig, goes through Sync although the name lacks the prefix. The
// caller gets a Ref at once, possibly an empty one, and not a promise.
struct ChatConfig;
// Served by SyncChatPackConfig alone. With no promise to wait for, a caller that comes before the
// object is cached has to cope with an empty Ref.
struct ChatPackRemoteConfig;
struct FriendChatConfig;
}  // namespace tresk::chat

namespace tresk::clubs {
// Some records are declared with class and others with struct. C++ accepts a keyword that differs
// from the definition, but some compilers warn, and MSVC makes the keyword part of the symbol
// name. Change it here only together with the definition.
class BulletinBoardConfig;
class ClubsConfig;
class MeetYourTeamConfig;
// Reached through SyncTreskClubsConfig and TreskClubsConfig. The similar SyncClubsConfig and
// ClubsConfig return the record ClubsConfig instead, so check which of the two a caller needs.
class TeamConfig;
struct TeamDivisionGenericConfig;
}  // namespace tresk::clubs

namespace tresk::ftue {
// The getter spells the name differently: SyncFtueFlowConfig. A search for the record's name finds
// the getter only through its template argument.
struct FTUEConfig;
}

namespace tresk::monetization {
struct GiftShopConfig;
}

namespace tresk::match {
struct TreskAnimationConfig;
}

namespace tresk::social {
struct BanHammerConfig;
}  // namespace tresk::social

namespace tresk::support {
// Read through SyncAll rather than Sync, by SyncAllFaqSections. LocalNotificationConfig and
// KorvexTranslationConfig are the other two records fetched that way; the rest are asked for one
// object at a time.
struct FaqSection;
struct HelpDeskConfigData;
struct LocalNotificationConfig;
}  // namespace tresk::support

namespace tresk::store {
// The getter is named SyncGenericChestRedeemConfig and is not related to DailyChestConfig, which
// reads KorvexDailyChestConfig.
struct ChestRedeemPrizesConfigData;
// Offered only as a promise, through Get. The same holds for BotPopupCaptchaConfig,
// KorvexFacebookConfig, KorvexDailyChestConfig and BulletinBoardConfig, so code that cannot wait
// has no getter for these five.
struct PurchasingOptionsConfig;
struct OfferBundlesConfig;
}  // namespace tresk::store

namespace tresk::data {

// The cached getter is spelled SynchAccountDeletionConfig, with an h. So are those of
// MatchesConfig and MeetYourTeamConfig.
struct AccountDeletionConfig;
// A getter has this same name. Inside the class the bare name would mean that member, which is why
// the macro's arguments write data::AnalyticsConfig. Keep the namespace on any record added there.
struct AnalyticsConfig;
// Shows how a getter expands: TrophiesConfig() calls Get<data::TrophiesConfig>(), and
// TrophiesConfig("x") calls Get<data::TrophiesConfig>("x"). SyncTrophiesConfig does the same with
// Sync.
struct TrophiesConfig;
struct BotPopupCaptchaConfig;
struct KorvexDailyChestConfig;
struct KorvexFacebookConfig;
struct KorvexFriendsConfig;
struct KorvexGuessTheWordConfig;
struct KorvexLeagueConfig;
struct KorvexLockedFeatureConfig;
struct KorvexMatchVideoMultiplierConfig;
struct KorvexRewardedVideosConfig;
struct KorvexStoreConfig;
struct KorvexTeamChestV2Config;
struct KorvexTicketConfig;
struct KorvexTombolaConfig;
struct KorvexTournamentConfig;
struct KorvexTranslationConfig;
// Both getters put the object name "tokenDonation" before the caller's arguments, so
// SyncTreskDonationTokenConfig() calls Sync with that name. A name passed by the caller would
// follow it as a second argument and not replace it.
struct KorvexTreskDonationConfig;
// One of three records with similar names. SyncTreskMatchmakingConfig reads this one,
// SyncBotMatchmakingConfig reads SerializationBotMatchmakingConfig, and
// SyncMatchmakingAnimationConfig reads MatchmakingAnimationConfigData.
struct KorvexTreskMatchmakingConfig;
struct LinksConfig;
struct MatchesConfig;
struct MatchmakingAnimationConfigData;
struct RemoteLogConfigData;
struct SerializationBotDifficultiesConfig;
struct SerializationBotMatchmakingConfig;
struct SerializationGameTimeoutsConfig;
struct SerializationLoginSocialConfig;
struct SerializationPrizeTimeoutsConfig;
struct SerializationRatePopupConfig;
struct SerializationTableConfig;
struct TreskLayoutConfig;
// A caller of SyncTutorialConfig needs tutorial_config_data.h included before the call, since this
// declaration alone leaves the template argument incomplete.
struct TutorialConfigData;

// A getter is a template only so that this header needs no record: its caller includes the record.
#define TRESK_CONFIG_GETTER(Name, How, Record, ...)    \
  template <class T = Record, class... ObjectName>     \
  auto Name(const ObjectName&... name) {               \
    return How<T>(__VA_ARGS__ __VA_OPT__(, ) name...); \
  }

/// The game's configuration objects by name, from `RemoteConfig()`. A `Sync` getter gives a `Ref`,
/// which is empty when the cache lacks the object; the others give a promise of one. Each reads the
/// object "default", unless it is given a name.
class ITreskKorvexConfig : public IKorvexConfig {
 public:
  // records/match_configs.h
  TRESK_CONFIG_GETTER(SyncGameTimeoutsConfig, Sync, data::SerializationGameTimeoutsConfig)
  TRESK_CONFIG_GETTER(GameTimeoutsConfig, Get, data::SerializationGameTimeoutsConfig)
  TRESK_CONFIG_GETTER(SynchMatchesConfig, Sync, data::MatchesConfig)
  TRESK_CONFIG_GETTER(SyncMatchmakingAnimationConfig, Sync, data::MatchmakingAnimationConfigData)
  TRESK_CONFIG_GETTER(SyncTreskMatchmakingConfig, Sync, data::KorvexTreskMatchmakingConfig)
  TRESK_CONFIG_GETTER(SyncPrizeTimeout, Sync, data::SerializationPrizeTimeoutsConfig)

  // records/bot_configs.h
  TRESK_CONFIG_GETTER(SyncBotMatchmakingConfig, Sync, data::SerializationBotMatchmakingConfig)
  TRESK_CONFIG_GETTER(SyncBotDifficultiesConfig, Sync, data::SerializationBotDifficultiesConfig)
  TRESK_CONFIG_GETTER(BotPopupCaptchaConfig, Get, data::BotPopupCaptchaConfig)

  // records/app_configs.h
  TRESK_CONFIG_GETTER(SyncRemoteLogConfig, Sync, data::RemoteLogConfigData)
  TRESK_CONFIG_GETTER(SyncTreskLayoutConfig, Sync, data::TreskLayoutConfig)
  TRESK_CONFIG_GETTER(SyncLinksConfig, Sync, data::LinksConfig)
  TRESK_CONFIG_GETTER(SyncLoginSocialConfig, Sync, data::SerializationLoginSocialConfig)
  TRESK_CONFIG_GETTER(SyncRatePopupConfig, Sync, data::SerializationRatePopupConfig)
  TRESK_CONFIG_GETTER(FacebookConfig, Get, data::KorvexFacebookConfig)
  TRESK_CONFIG_GETTER(SyncTranslationConfigs, SyncAll, data::KorvexTranslationConfig)

  // records/analytics_config.h
  TRESK_CONFIG_GETTER(SyncAnalyticsConfig, Sync, data::AnalyticsConfig)
  TRESK_CONFIG_GETTER(AnalyticsConfig, Get, data::AnalyticsConfig)

  // ftue/flow/ftue_config.h
  TRESK_CONFIG_GETTER(SyncFtueFlowConfig, Sync, ftue::FTUEConfig)

  // records/tutorial_config_data.h
  TRESK_CONFIG_GETTER(SyncTutorialConfig, Sync, data::TutorialConfigData)

  // records/locked_feature_config.h
  TRESK_CONFIG_GETTER(SyncLockedFeatureConfig, Sync, data::KorvexLockedFeatureConfig)

  // records/league_config.h
  TRESK_CONFIG_GETTER(SyncLeagueConfig, Sync, data::KorvexLeagueConfig)

  // records/social_configs.h
  TRESK_CONFIG_GETTER(SyncFriendsConfig, Sync, data::KorvexFriendsConfig)
  TRESK_CONFIG_GETTER(FriendsConfig, Get, data::KorvexFriendsConfig)
  TRESK_CONFIG_GETTER(SyncTreskDonationTokenConfig, Sync, data::KorvexTreskDonationConfig,
                      "tokenDonation")
  TRESK_CONFIG_GETTER(TreskDonationTokenConfig, Get, data::KorvexTreskDonationConfig,
                      "tokenDonation")
  TRESK_CONFIG_GETTER(SyncTeamChestV2Config, Sync, data::KorvexTeamChestV2Config)
  TRESK_CONFIG_GETTER(TeamChestV2Config, Get, data::KorvexTeamChestV2Config)

  // records/tournament_config.h
  TRESK_CONFIG_GETTER(SyncTournamentConfig, Sync, data::KorvexTournamentConfig)

  // records/store_configs.h
  TRESK_CONFIG_GETTER(SyncStoreConfig, Sync, data::KorvexStoreConfig)
  TRESK_CONFIG_GETTER(SyncGenericChestRedeemConfig, Sync, store::ChestRedeemPrizesConfigData)
  TRESK_CONFIG_GETTER(PurchasingOptionsConfig, Get, store::PurchasingOptionsConfig)
  TRESK_CONFIG_GETTER(SyncOfferBundlesConfig, Sync, store::OfferBundlesConfig)
  TRESK_CONFIG_GETTER(DailyChestConfig, Get, data::KorvexDailyChestConfig)
  TRESK_CONFIG_GETTER(SyncRewardedVideosConfig, Sync, data::KorvexRewardedVideosConfig)
  TRESK_CONFIG_GETTER(RewardedVideosConfig, Get, data::KorvexRewardedVideosConfig)
  TRESK_CONFIG_GETTER(SyncMatchVideoMultiplierConfig, Sync, data::KorvexMatchVideoMultiplierConfig)

  // monetization/gifts/gift_shop_records.h
  TRESK_CONFIG_GETTER(SyncGiftShopConfig, Sync, monetization::GiftShopConfig)

  // records/tombola_config.h
  TRESK_CONFIG_GETTER(SyncTombolaConfig, Sync, data::KorvexTombolaConfig)
  TRESK_CONFIG_GETTER(TombolaConfig, Get, data::KorvexTombolaConfig)

  // records/minigame_configs.h
  TRESK_CONFIG_GETTER(SyncTicketConfig, Sync, data::KorvexTicketConfig)
  TRESK_CONFIG_GETTER(TicketConfig, Get, data::KorvexTicketConfig)
  TRESK_CONFIG_GETTER(SyncGuessTheWordConfig, Sync, data::KorvexGuessTheWordConfig)
  TRESK_CONFIG_GETTER(GuessTheWordConfig, Get, data::KorvexGuessTheWordConfig)

  // tables/table_record.h
  TRESK_CONFIG_GETTER(SyncTableConfig, Sync, data::SerializationTableConfig)

  // records/app_configs.h
  TRESK_CONFIG_GETTER(SynchAccountDeletionConfig, Sync, data::AccountDeletionConfig)
  TRESK_CONFIG_GETTER(AccountDeletionConfig, Get, data::AccountDeletionConfig)

  // chat/packs/chat_pack_loading.h
  TRESK_CONFIG_GETTER(SyncChatPackConfig, Sync, chat::ChatPackRemoteConfig)
  TRESK_CONFIG_GETTER(SyncFriendChatConfig, Sync, chat::FriendChatConfig)
  TRESK_CONFIG_GETTER(ChatConfig, Sync, chat::ChatConfig)

  // support/help_desk/help_desk_records.h
  TRESK_CONFIG_GETTER(SyncHelpDeskConfig, Sync, support::HelpDeskConfigData)
  TRESK_CONFIG_GETTER(SyncAllFaqSections, SyncAll, support::FaqSection)

  // support/reminders/local_notification_config.h
  TRESK_CONFIG_GETTER(SyncLocalNotificationsConfigs, SyncAll, support::LocalNotificationConfig)

  // social/moderation/ban_hammer_controller.h
  TRESK_CONFIG_GETTER(SyncBanHammerConfig, Sync, social::BanHammerConfig)

  // data/config/records/trophies_config.h, match/celebrations/tresk_animation_manager.h
  TRESK_CONFIG_GETTER(TrophiesConfig, Get, data::TrophiesConfig)
  TRESK_CONFIG_GETTER(SyncTrophiesConfig, Sync, data::TrophiesConfig)
  TRESK_CONFIG_GETTER(SyncTreskAnimationConfig, Sync, match::TreskAnimationConfig)

  // clubs/service/clubs_config.h, clubs/model/team_config.h, clubs/model/team_division_config.h
  TRESK_CONFIG_GETTER(SyncClubsConfig, Sync, clubs::ClubsConfig)
  TRESK_CONFIG_GETTER(ClubsConfig, Get, clubs::ClubsConfig)
  TRESK_CONFIG_GETTER(SyncTreskClubsConfig, Sync, clubs::TeamConfig)
  TRESK_CONFIG_GETTER(TreskClubsConfig, Get, clubs::TeamConfig)
  TRESK_CONFIG_GETTER(SyncDivisionGenericConfig, Sync, clubs::TeamDivisionGenericConfig)
  TRESK_CONFIG_GETTER(DivisionGenericConfig, Get, clubs::TeamDivisionGenericConfig)

  // clubs/bulletin/bulletin_board.h, clubs/meet_your_team/meet_your_team.h
  TRESK_CONFIG_GETTER(BulletinConfig, Get, clubs::BulletinBoardConfig)
  TRESK_CONFIG_GETTER(SynchMeetYourTeamConfig, Sync, clubs::MeetYourTeamConfig)
};

#undef TRESK_CONFIG_GETTER

/// Short for `Services::Get<ITreskKorvexConfig>()`.
Ref<ITreskKorvexConfig> RemoteConfig();

}  // namespace tresk::data
