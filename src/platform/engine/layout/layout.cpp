#include "platform/engine/layout/layout.h"

#include <algorithm>
#include <climits>
#include <map>

#include "platform/base/scope_guard.h"
#include "platform/base/static.h"
#include "platform/engine/layout/layout_group.h"
#include "platform/engine/scene/frame_loop.h"

namespace tresk {
namespace {

/// Setting one layout can resize another that lies below a plain object, and so on down.
constexpr int kMaxRoundsPerFrame = 16;

/// Whether a pass stops at objects that lay nothing out, or looks below them too; and whether it
/// also lays out the inactive objects below, though none of what those hide themselves, as a screen
/// to come is painted aside (`DrawList::CollectAside`).
enum class Reach { Connected, Everything, Aside };

// Layout goes by `Enabled` and `ActiveSelf`, so that it can measure what is hidden.
template <class T>
T* EnabledAs(const Ref<Component>& component) {
  return component->Enabled() ? detail::AsA<T>(*component) : nullptr;
}

template <class T>
bool Has(const Node& node) {
  return std::ranges::any_of(node.ComponentsView(), [](const Ref<Component>& component) {
    return component->Enabled() && detail::IsA<T>(*component);
  });
}

// By index: a controller may add components and children.
template <class T>
void ForEach(const Node& node, const auto& visit) {
  for (size_t i = 0; i < node.ComponentsView().size(); ++i) {
    if (T* component = EnabledAs<T>(node.ComponentsView()[i])) visit(*component);
  }
}

void ForEachLaidOutChild(const Node& node, Reach reach, const auto& visit) {
  if (reach == Reach::Connected && !Has<LayoutGroup>(node)) return;
  for (size_t i = 0; i < node.ChildrenView().size(); ++i) {
    const Node child = node.ChildrenView()[i];
    if (child.ActiveSelf()) {
      visit(child, reach);
    } else if (reach == Reach::Aside) {
      visit(child, Reach::Everything);
    }
  }
}

void FitSelf(const Node& node, int axis) {
  ForEach<ILayoutSelfController>(node, [&](auto& fitter) { fitter.SetLayout(axis); });
}

void Measure(const Node& node, int axis, Reach reach) {
  ForEachLaidOutChild(node, reach, [&](const Node& child, Reach below) {
    Measure(child, axis, below);
    // A group that leaves the sizes to its children must see the ones they will take.
    FitSelf(child, axis);
  });
  ForEach<ILayoutElement>(node, [&](auto& element) { element.CalculateLayoutInput(axis); });
}

void Arrange(const Node& node, int axis, Reach reach) {
  FitSelf(node, axis);
  for (size_t i = 0; i < node.ComponentsView().size(); ++i) {
    Component& component = *node.ComponentsView()[i];
    if (!component.Enabled() || detail::IsA<ILayoutSelfController>(component)) continue;
    if (auto* controller = detail::AsA<ILayoutController>(component)) controller->SetLayout(axis);
  }
  ForEachLaidOutChild(node, reach,
                      [&](const Node& child, Reach below) { Arrange(child, axis, below); });
}

Node LayoutRoot(Node node) {
  for (Node parent = node.Parent(); parent && Has<LayoutGroup>(parent); parent = node.Parent()) {
    node = parent;
  }
  return node;
}

int Depth(Node node) {
  int depth = 0;
  while ((node = node.Parent())) ++depth;
  return depth;
}

class LayoutQueue : public RefCounted {
 public:
  LayoutQueue() { FrameLoop::On(Phase::Layout).Subscribe(this, &LayoutQueue::RunFrame); }

  void Add(const Node& root) {
    if (std::ranges::find(running_, root) != running_.end()) return;
    dirty_.try_emplace({Depth(root), root.Id()}, root);
  }

  void AddNextFrame(Node node) { nextFrame_.push_back(std::move(node)); }
  bool IsWaiting() const { return !dirty_.empty() || !nextFrame_.empty(); }

  void Flush() {
    for (int round = 0; round < kMaxRoundsPerFrame && !dirty_.empty(); ++round) {
      for (const auto& [place, root] : std::exchange(dirty_, {})) {
        if (root && root.ActiveInHierarchy()) Rebuild(root, Reach::Connected);
      }
    }
  }

  void Rebuild(const Node& root, Reach reach) {
    running_.push_back(root);
    const ScopeGuard done([this] { running_.pop_back(); });
    for (int axis : {0, 1}) {
      Measure(root, axis, reach);
      Arrange(root, axis, reach);
    }
  }

 private:
  void RunFrame() {
    for (const Node& node : std::exchange(nextFrame_, {})) Layout::MarkDirty(node);
    Flush();
  }

  std::map<std::pair<int, std::uint64_t>, Node> dirty_;  // by depth: the outer ones go first
  std::vector<Node> nextFrame_;
  std::vector<Node> running_;
};

/// The size that wins among the opinions of an object's components.
struct Vote {
  float size = 0;
  int priority = INT_MIN;

  void Cast(float opinion, int opinionPriority) {
    if (opinion < 0 || opinionPriority < priority) return;
    size = opinionPriority > priority ? opinion : std::max(size, opinion);
    priority = opinionPriority;
  }
};

}  // namespace

void Layout::MarkDirty(Node node) {
  if (!node) return;
  const Node root = LayoutRoot(std::move(node));
  if (Has<ILayoutController>(root)) Singleton<LayoutQueue>().Add(root);
}

bool Layout::HasWaitingWork() { return Singleton<LayoutQueue>().IsWaiting(); }

void Layout::MarkDirtyNextFrame(Node node) {
  Singleton<LayoutQueue>().AddNextFrame(std::move(node));
}

void Layout::RebuildNow(Node node) { Singleton<LayoutQueue>().Rebuild(node, Reach::Everything); }

void Layout::RebuildAside(Node node) { Singleton<LayoutQueue>().Rebuild(node, Reach::Aside); }

void Layout::Flush() { Singleton<LayoutQueue>().Flush(); }

LayoutSizes Layout::Sizes(Node node, int axis) {
  Vote min, preferred, flexible;
  ForEach<ILayoutElement>(node, [&](ILayoutElement& element) {
    const LayoutSizes sizes = element.GetLayoutSizes(axis);
    const int priority = element.LayoutPriority();
    min.Cast(sizes.min, priority);
    preferred.Cast(sizes.preferred, priority);
    flexible.Cast(sizes.flexible, priority);
  });
  return {min.size, std::max(min.size, preferred.size), flexible.size};
}

void LayoutBehaviour::SetDirty() {
  if (IsActiveAndEnabled()) Layout::MarkDirty(GetNode());
}

}  // namespace tresk
