/*
 * Gives each stored preference a constant, so that code refers to it by identifier and the exact
 * string stands in one place. Most identifiers equal their strings, but some do not, and then the
 * string is what finds the data: a constant may be renamed, its string may not. The keys carry
 * neither a type nor a default, so code that reads a value must agree with the code that wrote it.
 * The statistics and the social accounts follow naming patterns, with gaps and exceptions noted
 * below.
 */
#pragma once

#include <string_view>

// The preference keys of the earlier edition. They name stored data, so none may be respelt.
namespace tresk::old::AppData::Prefs {

// Settings and bookkeeping.
inline constexpr std::string_view HomeInterstitial = "HomeInterstitial";
// A separate entry from HomeInterstitial, although it contains that name whole.
inline constexpr std::string_view LastHomeInterstitial = "LastHomeInterstitial";
inline constexpr std::string_view AnimationSpeed = "AnimationSpeed";
inline constexpr std::string_view CheckedUsername = "CheckedUsername";
inline constexpr std::string_view DisplayName = "DisplayName";
inline constexpr std::string_view ShownNickPopup = "ShownNickPopup";
// The name of a stored value, not to be mixed up with Capabilities::Notifications, which is a flag
// fixed at compile time.
inline constexpr std::string_view Notifications = "Notifications";
inline constexpr std::string_view StupidKeyboard = "StupidKeyboard";
inline constexpr std::string_view FirstSetup = "FirstSetup";
inline constexpr std::string_view ShowPoints = "ShowPoints";
inline constexpr std::string_view AILevel = "AILevel";
inline constexpr std::string_view TimesOpened = "TimesOpened";
inline constexpr std::string_view TournamentInfo = "TournamentInfo";
inline constexpr std::string_view LastRatePopup = "LastRatePopup";
inline constexpr std::string_view DownloadedDecks = "DownloadedDecks";
inline constexpr std::string_view Orientation = "Orientation";
inline constexpr std::string_view ReorderHand = "ReorderHand";
inline constexpr std::string_view RotateOnTable = "RotateOnTable";
// The game's Italian terms are part of the keys, here as in Denari or Primiera further down.
// Translating one would lose the saved value.
inline constexpr std::string_view AssoPigliatutto = "AssoPigliatutto";
inline constexpr std::string_view ReBello = "ReBello";
inline constexpr std::string_view Napola = "Napola";
inline constexpr std::string_view MatchLength = "MatchLength";
inline constexpr std::string_view LastPushMessage = "LastPushMessage";
// Plural here, singular in TournamentInfo and MyTournamentData, so copy the spelling with care.
inline constexpr std::string_view TournamentsList = "TournamentsList";
inline constexpr std::string_view MyTournamentData = "MyTournamentData";
inline constexpr std::string_view Deck = "Deck";
inline constexpr std::string_view Table = "Table";
inline constexpr std::string_view Chat = "Chat";
// From here to ShownDisclaimerPopup the strings differ from the identifiers. A lookup of
// "InstalledAppsLastCheck" would not find what is stored as "InstALastCheck".
inline constexpr std::string_view InstalledAppsLastCheck = "InstALastCheck";
inline constexpr std::string_view TournamentLastDownload = "TLastDownload";
// The s after the D is lower case, and a comparison of strings counts case.
inline constexpr std::string_view DynamoScores = "DscoresNew";
// The 52 belongs to the key. With another number it would be a new key, under which earlier data
// is not found.
inline constexpr std::string_view WhatsNew = "WhatsNew52";
// The string starts with a digit, which a C++ identifier cannot do, so the two cannot be spelt
// alike.
inline constexpr std::string_view MigratedFromApp42 = "2MigratedFromApp42";
// The string has "Tournament" in the singular and a shorter ending.
inline constexpr std::string_view TournamentsExpirationDate = "TournamentExpiry";
inline constexpr std::string_view ShownDisclaimerPopup = "DisclaimerPopupPref";

// Statistics: alone (Single), online (Multi) and over Bluetooth (BT), for two or four players.
inline constexpr std::string_view SingleWins = "SingleWins";
// A key of its own beside SingleWins. Nothing here adds up the variants, so a two-player win that
// should count in both has to be written to both.
inline constexpr std::string_view SingleWins2p = "SingleWins2p";
inline constexpr std::string_view SingleWins4p = "SingleWins4p";
// The Treskone keys exist for Single and Multi only, and without a variant for the number of
// players. Code that builds keys from the mode must leave out BT here.
inline constexpr std::string_view SingleTreskoneWins = "SingleTreskoneWins";
inline constexpr std::string_view MultiWins = "MultiWins";
inline constexpr std::string_view MultiWins2p = "MultiWins2p";
inline constexpr std::string_view MultiWins4p = "MultiWins4p";
inline constexpr std::string_view MultiTreskoneWins = "MultiTreskoneWins";
// The pattern is mode, then count, then players: "BT", "Wins" and "2p" give "BTWins2p".
inline constexpr std::string_view BTWins = "BTWins";
inline constexpr std::string_view BTWins2p = "BTWins2p";
inline constexpr std::string_view BTWins4p = "BTWins4p";
inline constexpr std::string_view SinglePlayed = "SinglePlayed";
inline constexpr std::string_view SinglePlayed2p = "SinglePlayed2p";
inline constexpr std::string_view SinglePlayed4p = "SinglePlayed4p";
inline constexpr std::string_view SingleTreskonePlayed = "SingleTreskonePlayed";
// This key and ChatSent have no mode in front, so they cannot be built by the pattern of their
// neighbours.
inline constexpr std::string_view PlayedT = "PlayedT";
inline constexpr std::string_view ChatSent = "ChatSent";
inline constexpr std::string_view MultiPlayed = "MultiPlayed";
inline constexpr std::string_view MultiPlayed2p = "MultiPlayed2p";
inline constexpr std::string_view MultiPlayed4p = "MultiPlayed4p";
inline constexpr std::string_view MultiTreskonePlayed = "MultiTreskonePlayed";
inline constexpr std::string_view BTPlayed = "BTPlayed";
inline constexpr std::string_view BTPlayed2p = "BTPlayed2p";
inline constexpr std::string_view BTPlayed4p = "BTPlayed4p";
// Kept for all three modes, but not split by the number of players.
inline constexpr std::string_view SingleTreske = "SingleTreske";
inline constexpr std::string_view MultiTreske = "MultiTreske";
inline constexpr std::string_view BTTreske = "BTTreske";
// The Re and Drawn keys exist for Single and Multi, with no counterpart for BT.
inline constexpr std::string_view SingleRe = "SingleRe";
inline constexpr std::string_view MultiRe = "MultiRe";
inline constexpr std::string_view SingleDrawn = "SingleDrawn";
inline constexpr std::string_view MultiDrawn = "MultiDrawn";
// Exists for Single alone.
inline constexpr std::string_view SingleWonHard = "SingleWonHard";
// Denari, Primiera, Sette and Carte each have a key for all three modes, which makes twelve.
inline constexpr std::string_view SingleDenari = "SingleDenari";
inline constexpr std::string_view MultiDenari = "MultiDenari";
inline constexpr std::string_view BTDenari = "BTDenari";
inline constexpr std::string_view SinglePrimiera = "SinglePrimiera";
inline constexpr std::string_view MultiPrimiera = "MultiPrimiera";
inline constexpr std::string_view BTPrimiera = "BTPrimiera";
inline constexpr std::string_view SingleSette = "SingleSette";
inline constexpr std::string_view MultiSette = "MultiSette";
inline constexpr std::string_view BTSette = "BTSette";
inline constexpr std::string_view SingleCarte = "SingleCarte";
inline constexpr std::string_view MultiCarte = "MultiCarte";
inline constexpr std::string_view BTCarte = "BTCarte";
// In the eighteen Hand keys the identifier has "Hand" in the middle, while the string has an "H"
// at the end: SingleHandWins2p is stored as "SingleWins2pH". Without the H the string would be the
// key of SingleWins2p, and the two counts would overwrite each other.
inline constexpr std::string_view SingleHandWins = "SingleWinsH";
inline constexpr std::string_view SingleHandWins2p = "SingleWins2pH";
inline constexpr std::string_view SingleHandWins4p = "SingleWins4pH";
inline constexpr std::string_view MultiHandWins = "MultiWinsH";
inline constexpr std::string_view MultiHandWins2p = "MultiWins2pH";
inline constexpr std::string_view MultiHandWins4p = "MultiWins4pH";
inline constexpr std::string_view BTHandWins = "BTWinsH";
inline constexpr std::string_view BTHandWins2p = "BTWins2pH";
inline constexpr std::string_view BTHandWins4p = "BTWins4pH";
// The same rule holds for the games played: SingleHandPlayed4p is "SinglePlayed4pH", one letter
// away from SinglePlayed4p.
inline constexpr std::string_view SingleHandPlayed = "SinglePlayedH";
inline constexpr std::string_view SingleHandPlayed2p = "SinglePlayed2pH";
inline constexpr std::string_view SingleHandPlayed4p = "SinglePlayed4pH";
inline constexpr std::string_view MultiHandPlayed = "MultiPlayedH";
inline constexpr std::string_view MultiHandPlayed2p = "MultiPlayed2pH";
inline constexpr std::string_view MultiHandPlayed4p = "MultiPlayed4pH";
inline constexpr std::string_view BTHandPlayed = "BTPlayedH";
inline constexpr std::string_view BTHandPlayed2p = "BTPlayed2pH";
inline constexpr std::string_view BTHandPlayed4p = "BTPlayed4pH";

// The ten social accounts.
inline constexpr std::string_view Social1ID = "Social1ID";
// Each account has four keys, made of "Social", its number and one of ID, Name, Pic or Devices.
// Numbers run from 1 to 10 without leading zeros, so a loop that counts from 0 must add one: index
// 0 gives "Social1Name".
inline constexpr std::string_view Social1Name = "Social1Name";
inline constexpr std::string_view Social1Pic = "Social1Pic";
inline constexpr std::string_view Social1Devices = "Social1Devices";
inline constexpr std::string_view Social2ID = "Social2ID";
inline constexpr std::string_view Social2Name = "Social2Name";
inline constexpr std::string_view Social2Pic = "Social2Pic";
inline constexpr std::string_view Social2Devices = "Social2Devices";
inline constexpr std::string_view Social3ID = "Social3ID";
inline constexpr std::string_view Social3Name = "Social3Name";
inline constexpr std::string_view Social3Pic = "Social3Pic";
inline constexpr std::string_view Social3Devices = "Social3Devices";
inline constexpr std::string_view Social4ID = "Social4ID";
inline constexpr std::string_view Social4Name = "Social4Name";
inline constexpr std::string_view Social4Pic = "Social4Pic";
inline constexpr std::string_view Social4Devices = "Social4Devices";
inline constexpr std::string_view Social5ID = "Social5ID";
inline constexpr std::string_view Social5Name = "Social5Name";
inline constexpr std::string_view Social5Pic = "Social5Pic";
inline constexpr std::string_view Social5Devices = "Social5Devices";
inline constexpr std::string_view Social6ID = "Social6ID";
inline constexpr std::string_view Social6Name = "Social6Name";
inline constexpr std::string_view Social6Pic = "Social6Pic";
inline constexpr std::string_view Social6Devices = "Social6Devices";
inline constexpr std::string_view Social7ID = "Social7ID";
inline constexpr std::string_view Social7Name = "Social7Name";
inline constexpr std::string_view Social7Pic = "Social7Pic";
inline constexpr std::string_view Social7Devices = "Social7Devices";
inline constexpr std::string_view Social8ID = "Social8ID";
inline constexpr std::string_view Social8Name = "Social8Name";
inline constexpr std::string_view Social8Pic = "Social8Pic";
inline constexpr std::string_view Social8Devices = "Social8Devices";
inline constexpr std::string_view Social9ID = "Social9ID";
inline constexpr std::string_view Social9Name = "Social9Name";
inline constexpr std::string_view Social9Pic = "Social9Pic";
inline constexpr std::string_view Social9Devices = "Social9Devices";
// "Social1" is also the beginning of these four keys. Picking the entries of account 1 by that
// prefix alone would take in those of account 10.
inline constexpr std::string_view Social10ID = "Social10ID";
inline constexpr std::string_view Social10Name = "Social10Name";
inline constexpr std::string_view Social10Pic = "Social10Pic";
inline constexpr std::string_view Social10Devices = "Social10Devices";

// Sound and push messages.
inline constexpr std::string_view SoundEffects = "SoundEffects";
// Apart from SoundEffects, so music and effects can be stored with different values.
inline constexpr std::string_view SoundMusic = "SoundMusic";
inline constexpr std::string_view SNSPushDeviceID = "SNSPushDeviceID";
// Stored apart from SNSPushDeviceID, so writing one leaves the other as it was.
inline constexpr std::string_view SNSRegisteredPush = "SNSRegisteredPush";
// Independent of MigratedFromApp42 above, whose string is "2MigratedFromApp42".
inline constexpr std::string_view UseApp42Push = "UseApp42Push";

}  // namespace tresk::old::AppData::Prefs
