/*
 * Fills queues with ready objects and passes them out and back by pool ID. The static calls work
 * on the pooler stored by the first `Awake`, so one must have woken, and `CreatePools` must have
 * run on it before anything can be handed out.
 */
#include "ui/objects/object_pooler.h"

#include "platform/base/format.h"
#include "platform/base/static.h"

namespace tresk::ui {
namespace {

const Static<Handle<ObjectPooler>> instance;

}  // namespace

Handle<ObjectPooler> ObjectPooler::Instance() { return *instance; }

void ObjectPooler::Awake() {
  // A later pooler leaves the first in place while that one still exists.
  if (!*instance) *instance = this;
}

void ObjectPooler::CreatePools() {
  pools_.Clear();
  for (const ObjectToPool& kind : ObjectsToPool) {
    const Node shelf = GetNode().AddChild(Format("Pool {0}", pools_.Count()));
    Pool pool{kind.ID};
    for (int i = 0; i < kind.amount; ++i)
      pool.queue.Add(Instantiate<PoolableBase>(kind.poolable, shelf));
    pools_.Add(std::move(pool));
  }
}

Handle<PoolableBase> ObjectPooler::GetFromPool(int ID) {
  for (Pool& pool : Instance()->pools_) {
    if (pool.ID == ID) return pool.queue.RemoveFirst();
  }
  return {};
}

void ObjectPooler::PutInPool(const Handle<PoolableBase>& poolable, int ID) {
  for (Pool& pool : Instance()->pools_) {
    // With an ID that no pool has, the object is queued nowhere.
    if (pool.ID == ID) pool.queue.Add(poolable);
  }
}

}  // namespace tresk::ui
