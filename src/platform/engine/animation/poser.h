#pragma once

#include <functional>
#include <vector>

#include "platform/engine/animation/clip.h"

namespace tresk {

/// Writes the clips of an animator's layers to the scene. It remembers the value that each property
/// had before any clip touched it, and puts that back when no clip does any more.
class Poser {
 public:
  explicit Poser(std::size_t layerCount) : layers_(layerCount) {}

  /// The clip must outlive its use here.
  void Begin(std::size_t layer, const Clip& clip, const Node& root);
  /// `weight` rises to 1 as the pose found at `Begin` gives way to the clip's.
  void SetTime(std::size_t layer, float time, float weight);
  /// Does nothing unless a layer has changed since the last call.
  void Write();
  /// Each object whose property the clips hold away from the value that it had before any clip
  /// touched it, with that value.
  void EachHeld(const Property& property,
                const std::function<void(const Node&, AnimatedValue)>& each) const;

 private:
  struct Binding {
    Node node;
    const Property* property;
    AnimatedValue rest;
    AnimatedValue written;
  };
  struct Channel {
    const Track* track;  // null while going back to rest
    std::size_t binding;
    AnimatedValue found;
  };
  struct Layer {
    std::vector<Channel> channels;
    float time = 0;
    float weight = 1;
  };

  static bool IsOffset(const Binding& binding);
  static void FollowRest(Binding& binding);
  static AnimatedValue Read(Binding& binding);
  static void Write(Binding& binding, AnimatedValue value);
  std::size_t Bind(const Track& track, const Node& root);
  void Write(const Layer& layer, Channel channel);

  std::vector<Binding> bindings_;
  std::vector<Layer> layers_;
  bool changed_ = false;
};

}  // namespace tresk
