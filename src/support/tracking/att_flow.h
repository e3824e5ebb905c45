#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/text/text.h"

// The explanation that comes before the system's tracking prompt, where there is one.
namespace tresk::support {

class IATTManager {
 public:
  virtual ~IATTManager() = default;

  virtual bool RequireConsent() = 0;
  /// Whether tracking ended up allowed.
  virtual Promise<bool> RequestConsent() = 0;
  virtual void OnPreNativeConsent() {}
  virtual void OnPostNativeConsent(bool /*consent*/) {}
};

/// Asks through the `IATTService`.
class ATTAdapter final : public RefCounted, public IATTManager {
 public:
  bool RequireConsent() override;
  Promise<bool> RequestConsent() override;
};

struct ATTTranslation {
  std::string description1a;
  std::string description1b;
  std::string description2;
  std::string promptTrack;
  std::string promptDontTrack;
  std::string accept;
  std::string later;
};

class ATTExplainPopup final : public Component {
 public:
  /// Without a translation the labels stay as they are. `onClose` is told whether to proceed.
  void Show(const Optional<ATTTranslation>& translation, Action<bool> onClose);
  void Hide();

  void Awake() override;

  Node popup;
  /// Takes the touches from the answer until the popup hides.
  Node overlay;
  Handle<Text> textDescription1a;
  Handle<Text> textDescription1b;
  Handle<Text> textDescription2;
  Handle<Text> textPromptTrack;
  Handle<Text> textPrompDontTrack;
  Handle<Text> textAccept;
  Handle<Text> textLater;
  Handle<Button> buttonOk;
  Handle<Button> buttonLater;

 private:
  void Close(bool proceed);

  Action<bool> onClose_;
};

struct ATTSettings {
  struct Language {
    /// The language's English name.
    std::string key;
    ATTTranslation translation;
  };

  std::string nextScene;
  /// The first serves for a language that has none.
  List<Language> translations;
  Ref<IATTManager> manager;
  Handle<ATTExplainPopup> explainPopup;
};

/// Explains and asks if the manager requires it, then loads the next scene.
class ATTBootstrap final : public Component {
 public:
  /// Whether the explanation was shown.
  bool Show();

  void Start() override;

  ATTSettings settings;

 private:
  Optional<ATTTranslation> Translation() const;
  Routine AskAndContinue();
  void Continue() const;
};

void BuildTrackingScene(Node scene, std::string nextScene);

}  // namespace tresk::support
