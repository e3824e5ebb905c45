#pragma once

#include "platform/engine/scene/routine.h"

// A plain object implements these to get the callbacks of the `InjectBehaviour` that holds it.
namespace tresk {

struct IMotraCallback {
  virtual ~IMotraCallback() = default;
};

struct IAwake : virtual IMotraCallback {
  virtual void Awake() = 0;
};

struct IStart : virtual IMotraCallback {
  virtual void Start() = 0;
};

struct IStartAsCoroutine : virtual IMotraCallback {
  virtual Routine StartAsCoroutine() = 0;
};

struct IOnEnable : virtual IMotraCallback {
  virtual void OnEnable() = 0;
};

struct IOnDisable : virtual IMotraCallback {
  virtual void OnDisable() = 0;
};

struct IOnDestroy : virtual IMotraCallback {
  virtual void OnDestroy() = 0;
};

struct IOnApplicationPause : virtual IMotraCallback {
  virtual void OnApplicationPause(bool paused) = 0;
};

struct IOnApplicationQuit : virtual IMotraCallback {
  virtual void OnApplicationQuit() = 0;
};

struct IUpdate : virtual IMotraCallback {
  virtual void Update() = 0;
};

struct ILateUpdate : virtual IMotraCallback {
  virtual void LateUpdate() = 0;
};

struct IFixedUpdate : virtual IMotraCallback {
  virtual void FixedUpdate() = 0;
};

// These two are for an object's own driver; `InjectBehaviour` does not call them.

struct IOnGUI : virtual IMotraCallback {
  virtual void OnGUI() = 0;
};

struct IUpdateDeltaTime : virtual IMotraCallback {
  virtual void Update(float deltaTime) = 0;
};

}  // namespace tresk
