#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/base/list.h"
#include "platform/base/task.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Archive;
class Slider;
class Text;
}  // namespace tresk

namespace tresk::accounts {

enum class MigrationState {
  Start,
  Progress,
  SocialLogin,
  SocialFail,
  Complete,
  Fail,
  FailAlreadyMigrated,
  DevicePlayers
};
inline constexpr int kMigrationStates = 8;

/// An older account found on this device.
struct DevicePlayer {
  void Fields(Archive& field);

  std::string id;
  std::string displayName;
  /// "FB" and "AP" for the social network and Apple.
  std::string social;
  int level = 0;
  bool migrated = false;
};

/// What the migration popups need of the game: every decision and every text.
class IMigrationFlowManager {
 public:
  virtual ~IMigrationFlowManager() = default;

  virtual void OnCancelMigration() = 0;
  virtual void OnStartMigration() = 0;
  /// True when it succeeded; progress goes from 0 to 1.
  virtual Task<bool> StartMigration(Action<float> onProgress) = 0;
  virtual Task<List<DevicePlayer>> GetDevicePlayers() = 0;
  virtual void OnClose(bool success) = 0;
  virtual void OnCloseDevicePlayers() = 0;
  virtual bool HasAlreadyMigrated() = 0;
  virtual std::string GetGSUsername() = 0;
  virtual std::string GetCurrentUsername() = 0;
  virtual void ContactUs() = 0;
  /// Empty when the key has no text.
  virtual std::string Localize(const std::string& key) = 0;
};

/// The texts of one state's panel, as keys; an empty key keeps the designed text.
struct MigrationFlowTranslationPopup {
  std::string title;
  std::string description1;
  std::string description2;
  std::string description3;
  std::string buttonOk;
  std::string buttonCancel;
};

struct MigrationFlowTranslations {
  /// By state.
  List<MigrationFlowTranslationPopup> popups;
  /// Of the level of a device player, with "{0}".
  std::string devicePlayersLevel;
};

/// The player's side of a migration, one for the whole run: a state that the popup shows, and the
/// waits for the player's answers. It knows nothing of backends; its manager decides.
class MigrationFlow {
 public:
  struct Settings {
    MigrationFlowTranslations translations;
    Handle<IMigrationFlowManager> manager;

    const MigrationFlowTranslationPopup* GetTranslation(MigrationState state) const;
  };

  static MigrationState CurrentState();
  /// Raises `OnStateChanged` even when the state stays the same.
  static void SetCurrentState(MigrationState state);
  static Event<MigrationState>& OnStateChanged();
  static const std::string& Social();
  static const Settings* CurrentSettings();
  static const List<DevicePlayer>& DevicePlayers();

  static void Show(Settings settings);
  static Task<> StartMigration(Action<float> onProgress);
  /// Waits for the player to sign in with "Facebook" or "Apple"; anything else goes on at once.
  static Task<> SocialLoginConfirm(std::string social);
  static Task<> SocialLoginError(std::string social);
  static void OnSocialLoginConfirm();
  static void OnSocialLoginRetry() { OnSocialLoginConfirm(); }
  static Task<> OnClose(bool success);
  static void SetDevicePlayers(List<DevicePlayer> devicePlayers);
  static void CancelMigration();
  static void ContactUs();
  static std::string GetGSUsername();
  static std::string GetCurrentUsername();
  static std::string Localize(const std::string& key);

 private:
  static Task<> WaitForPlayer(MigrationState state, std::string social);
};

/// One state's panel of the migration popup.
class MigrationFlowPopupPanel : public Component {
 public:
  virtual void SetTranslation(const MigrationFlowTranslationPopup* translationPopup);
  virtual void SetProgress(float /*progress*/) {}

  Handle<Text> textTile;
  Handle<Text> textDescription1;
  Handle<Text> textDescription2;
  Handle<Text> textDescription3;
  Handle<Text> textButtonOk;
  Handle<Text> textButtonCancel;

 protected:
  static void SetText(const Handle<Text>& text, const std::string& key);
};

/// Shows the old account's name, in capitals, or nothing when it has none.
class MigrationFlowPopupPanelStart : public MigrationFlowPopupPanel {
 public:
  void SetTranslation(const MigrationFlowTranslationPopup* translationPopup) override;

  Handle<Text> textUsername;
};

class MigrationFlowPopupPanelProgress final : public MigrationFlowPopupPanel {
 public:
  void SetTranslation(const MigrationFlowTranslationPopup* translationPopup) override;
  void SetProgress(float progress) override;

  Handle<Slider> slider;
  Handle<Text> textProgress;
};

/// Its first description names the social network.
class MigrationFlowPopupPanelSocial final : public MigrationFlowPopupPanel {
 public:
  void SetTranslation(const MigrationFlowTranslationPopup* translationPopup) override;
};

/// The same as the start, with the current account's name.
class MigrationFlowPopupPanelFailAlreadyMigrated final : public MigrationFlowPopupPanelStart {
 public:
  void SetTranslation(const MigrationFlowTranslationPopup* translationPopup) override;
};

struct PlayerGraphicInfo {
  Handle<Text> displayName;
  Handle<Text> level;
  Node fbIcon;
  Node appleIcon;
  Node playerObject;
};

class MigrationPopupDevicePlayers final : public MigrationFlowPopupPanel {
 public:
  void Start() override;
  void OnEnable() override;
  void SetTranslation(const MigrationFlowTranslationPopup* translationPopup) override;

  List<PlayerGraphicInfo> playerGraphicInfo;
};

/// The popup: one panel a state, the buttons' handlers.
class MigrationFlowPopup final : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  void CancelMigration() { MigrationFlow::CancelMigration(); }
  void SocialConfirm() { MigrationFlow::OnSocialLoginConfirm(); }
  void SocialRetry() { MigrationFlow::OnSocialLoginRetry(); }
  void ContactUs() { MigrationFlow::ContactUs(); }
  void OnClose(bool success) { MigrationFlow::OnClose(success).Forget(); }
  void StartMigration();

  /// By state; an entry may be empty.
  List<Handle<MigrationFlowPopupPanel>> panels;

 private:
  Task<> SetState(MigrationState state);
};

/// Shows the flow each time it is enabled.
class MigrationFlowInitializer final : public Component {
 public:
  void OnEnable() override { MigrationFlow::Show(settings); }

  MigrationFlow::Settings settings;
};

}  // namespace tresk::accounts
