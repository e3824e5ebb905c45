/*
 * Switches components on and off, starts their routines and searches the hierarchy for them.
 * Waking, enabling and removal are left to `Lifecycle`, which decides from the flags set here.
 * Both searches go through `Search`, depth first with an object's own components ahead of its
 * children's. The test that the `Node` templates pass in leads back to `CachedCast`, which
 * remembers its answer for each pair of classes.
 */
#include "platform/engine/scene/component.h"

#include <array>
#include <cstdint>
#include <unordered_map>

#include "platform/base/log.h"
#include "platform/base/static.h"
#include "platform/engine/scene/lifecycle.h"

namespace tresk {

// Before the component is attached only the flag is stored; the first `Reconcile` reads it later.
void Component::SetEnabled(bool enabled) {
  if (std::exchange(enabled_, enabled) != enabled && node_) Lifecycle::Reconcile(*this);
}

void Component::Remove() { Lifecycle::Get().RemoveLater(*this); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (IsDestroyed() || dying_) return {};
  if (!node_.ActiveInHierarchy()) {
    LogError("Cannot start a routine on the inactive object " + node_.Path());
    return {};
  }
  // Finished routines are dropped only here, which keeps the list from growing with every start.
  std::erase_if(routines_, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
  const RoutineHandle handle(std::move(routine));
  // Listed before it begins: the first step runs at once and may deactivate the object, and
  // `StopAllRoutines` must then find it.
  routines_.push_back(handle);
  handle.Begin();
  return handle;
}

void Component::StopAllRoutines() {
  // The list is emptied first, so whatever a stopping routine sets off cannot change the vector
  // being walked.
  for (const RoutineHandle& handle : std::exchange(routines_, {})) handle.Stop();
}

BuildScope::BuildScope() { Lifecycle::Get().BeginBuild(); }

BuildScope::~BuildScope() { Lifecycle::Get().EndBuild(); }

namespace detail {
namespace {

/// Offers each matching component to `take`, until that answers true.
template <class Take>
bool Search(SceneObject& object, ComponentTest test, Reach reach, Inactive inactive, Take take) {
  // An inactive object offers nothing itself, but the walk goes on: its parent may be active.
  if (object.activeInHierarchy || inactive == Inactive::Include) {
    for (const auto& component : object.components) {
      if (test(*component) && take(component.Get())) return true;
    }
  }
  if (reach == Reach::Ancestors) {
    return object.parent && Search(*object.parent, test, reach, inactive, take);
  }
  return reach == Reach::Descendants &&
         std::ranges::any_of(object.children, [&](const Node& child) {
           return Search(SceneObject::Of(child), test, reach, inactive, take);
         });
}

/// By the addresses of the two classes' type descriptions: a class that had two would only be
/// worked out twice.
struct CastKey {
  const std::type_info* of;
  const std::type_info* to;

  bool operator==(const CastKey&) const = default;
};

struct CastKeyHash {
  std::size_t operator()(const CastKey& key) const {
    const std::hash<const void*> hash;
    return hash(key.of) * 31 + hash(key.to);
  }
};

/// Every cast worked out so far, and in front of them the last one asked of each of a few slots:
/// the painter asks the same few of every component in every frame.
struct KnownCasts {
  struct Recent {
    CastKey key{};
    bool casts = false;
  };
  static constexpr int kSlotBits = 8;

  static size_t SlotOf(const CastKey& key) {
    const auto bits = [](const void* address) { return reinterpret_cast<std::uintptr_t>(address); };
    // The shift applies to `key.to` alone. Without it, a class tested against itself would give
    // zero and always land in slot 0.
    const std::uint64_t mixed = (bits(key.of) ^ bits(key.to) >> 4) * 0x9E3779B97F4A7C15u;
    return static_cast<size_t>(mixed >> (64 - kSlotBits));
  }

  std::array<Recent, size_t{1} << kSlotBits> recent{};
  std::unordered_map<CastKey, bool, CastKeyHash> all;
};

const Static<KnownCasts> knownCasts;

}  // namespace

bool CachedCast(Component& component, const std::type_info& kind, ComponentTest cast) {
  KnownCasts& casts = *knownCasts;
  const CastKey key{&typeid(component), &kind};
  KnownCasts::Recent& recent = casts.recent[KnownCasts::SlotOf(key)];
  // An unused slot holds null pointers, which equal no real key, so it needs no flag of its own.
  if (recent.key == key) return recent.casts;
  const auto [known, isNew] = casts.all.try_emplace(key);
  if (isNew) known->second = cast(component);
  recent = {key, known->second};
  return known->second;
}

Component* FindComponent(const Node& node, ComponentTest test, Reach reach, Inactive inactive) {
  Component* found = nullptr;
  Search(SceneObject::Of(node), test, reach, inactive, [&](Component* match) {
    found = match;
    return true;
  });
  return found;
}

std::vector<Component*> FindComponents(const Node& node, ComponentTest test, Reach reach,
                                       Inactive inactive) {
  std::vector<Component*> found;
  Search(SceneObject::Of(node), test, reach, inactive, [&](Component* match) {
    found.push_back(match);
    return false;
  });
  return found;
}

}  // namespace detail
}  // namespace tresk
