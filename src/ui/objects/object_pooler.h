#pragma once

#include "platform/engine/scene/template.h"

namespace tresk::ui {

/// The base of what an `ObjectPooler` holds. The two handlers are for its users to call.
class PoolableBase : public Component {
 public:
  int Id = 0;

  virtual void ToPoolHandler() {}
  virtual void FromPoolHandler() {}
};

struct ObjectToPool {
  int ID = 0;
  /// Adds a `PoolableBase`.
  Template poolable;
  int amount = 0;
};

/// Makes objects in advance and hands them out, the longest waiting first. It neither activates nor
/// resets them, and a pool never grows. The first pooler to wake serves the static operations.
class ObjectPooler : public Component {
 public:
  List<ObjectToPool> ObjectsToPool;

  static Handle<ObjectPooler> Instance();
  /// Empty for an unknown pool; one that has run out throws `InvalidOperationError`.
  static Handle<PoolableBase> GetFromPool(int ID);
  static void PutInPool(const Handle<PoolableBase>& poolable, int ID);

  void CreatePools();

  void Awake() override;

 private:
  struct Pool {
    int ID = 0;
    List<Handle<PoolableBase>> queue;
  };

  List<Pool> pools_;
};

}  // namespace tresk::ui
