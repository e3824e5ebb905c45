#pragma once

#include <string_view>

#include "platform/base/event.h"
#include "platform/base/saturate.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/component.h"

// Small pieces with which a scene function wires components together without a class of its own.
namespace tresk::ui {

class GameEventListener;

/// An event in a shared asset, which anything may raise and components of any scene may hear.
class GameEvent : public SharedAsset {
 public:
  /// Called after the listeners.
  Action<> OnInvoke;

  void Subscribe(Handle<GameEventListener> listener) { listeners_.Add(std::move(listener)); }
  void Unsubscribe(const Handle<GameEventListener>& listener) { listeners_.Remove(listener); }
  void Invoke();

 private:
  List<Handle<GameEventListener>> listeners_;
};

class GameEventListener : public Component {
 public:
  Handle<GameEvent> gameEvent;
  Event<> response;

  void OnInvoke() { response.Raise(); }

  void OnEnable() override { gameEvent->Subscribe(this); }
  void OnDisable() override {
    if (gameEvent) gameEvent->Unsubscribe(this);
  }
};

class AudienceChangedProxy : public SharedAsset {
 public:
  Event<> OnAudienceChanged;

  void RaiseOnAudienceChanged() { OnAudienceChanged.Raise(); }
};

class ToastWrapper : public SharedAsset {
 public:
  /// The translation of a key, or else the text itself.
  void Show(std::string_view textOrLeanKey);
};

class AwakeCall : public Component {
 public:
  Event<> OnAwake;

  void Awake() override { OnAwake.Raise(); }
};

class StartCall : public Component {
 public:
  Event<> OnStart;

  void Start() override { OnStart.Raise(); }
};

class OnEnableCall : public Component {
 public:
  Event<> OnEnableEvent;

  void OnEnable() override { OnEnableEvent.Raise(); }
};

class FromFloatToInt : public Component {
 public:
  Event<int> OnConversion;

  void Convert(float value) { OnConversion.Raise(SaturateToInt(value)); }
};

class FromIntToFloat : public Component {
 public:
  Event<float> OnConversion;

  void Convert(int value) { OnConversion.Raise(static_cast<float>(value)); }
};

/// Raises a random number of the chosen kind. `intMax` itself is never drawn.
class Randomizer : public Component {
 public:
  enum class DataType { Float, Int };

  DataType dataType = DataType::Float;
  float floatMin = 0;
  float floatMax = 0;
  Event<float> OnRandomFloat;
  int intMin = 0;
  int intMax = 0;
  Event<int> OnRandomInt;

  void Randomize();
};

}  // namespace tresk::ui
