/*
 * Blends the tracks of several layers into scene properties and returns released ones to rest.
 * `Begin` binds a clip's tracks and notes the values found, `SetTime` sets the moment and blend
 * weight, and `Write` applies the result. Layers share one binding per object and property, so
 * they agree on its rest value.
 */
#include "platform/engine/animation/poser.h"

#include <algorithm>

#include "platform/base/log.h"

namespace tresk {
namespace {

constexpr std::size_t kUnbound = -1;

}  // namespace

void Poser::Begin(std::size_t layer, const Clip& clip, const Node& root) {
  std::vector<Channel> channels;
  for (const Track& track : clip.Tracks()) channels.push_back({&track, Bind(track, root), {}});
  // Whatever the previous clip moved and this one does not gets a channel without a track, which
  // leads it back to rest.
  for (const Channel& old : layers_[layer].channels) {
    if (std::ranges::find(channels, old.binding, &Channel::binding) != channels.end()) continue;
    channels.push_back({nullptr, old.binding, {}});
  }
  for (Channel& channel : channels) {
    if (channel.binding != kUnbound) channel.found = Read(bindings_[channel.binding]);
  }
  // Time starts at 0 and weight at 1, so a `Write` before any `SetTime` shows the clip's first
  // pose in full.
  layers_[layer] = {std::move(channels)};
  changed_ = true;
}

void Poser::SetTime(std::size_t index, float time, float weight) {
  Layer& layer = layers_[index];
  changed_ |= !layer.channels.empty() && (layer.time != time || layer.weight != weight);
  layer.time = time;
  layer.weight = weight;
}

void Poser::Write() {
  // The flag is cleared first, so that a clip begun during the writes sets it again for the next
  // call.
  if (!std::exchange(changed_, false)) return;
  // What goes back to rest comes first, so that another layer that moves it has the last word.
  // The loops count, because a write can run code that begins another clip.
  for (const bool resting : {true, false}) {
    for (const Layer& layer : layers_) {
      for (std::size_t i = 0; i < layer.channels.size(); ++i) {
        if (resting == !layer.channels[i].track) Write(layer, layer.channels[i]);
      }
    }
  }
  for (Layer& layer : layers_) {
    if (layer.weight < 1) continue;
    std::erase_if(layer.channels, [](const Channel& channel) { return !channel.track; });
  }
}

// The channel is a copy, because a setter or drive that begins a clip can replace the vector it
// came from.
void Poser::Write(const Layer& layer, Channel channel) {
  const Track* track = channel.track;
  if (channel.binding == kUnbound) {
    // Driven tracks are not blended: the weight plays no part here.
    if (track && track->drive_) track->drive_(track->Sample(layer.time, {}).x);
    return;
  }
  Binding& binding = bindings_[channel.binding];
  const AnimatedValue rest = IsOffset(binding) ? AnimatedValue{} : binding.rest;
  const AnimatedValue value = track ? track->Sample(layer.time, channel.found) : rest;
  Write(binding, layer.weight < 1 ? Lerp(channel.found, value, layer.weight) : value);
}

void Poser::EachHeld(const Property& held,
                     const std::function<void(const Node&, AnimatedValue)>& each) const {
  for (const Binding& binding : bindings_) {
    if (binding.property != &held || !binding.node || IsOffset(binding)) continue;
    if (binding.property->get(binding.node) != binding.rest) each(binding.node, binding.rest);
  }
}

std::size_t Poser::Bind(const Track& track, const Node& root) {
  if (!track.property_) return kUnbound;
  const auto* path = std::get_if<std::string>(&track.target_);
  const Node node = !path ? std::get<Node>(track.target_) : path->empty() ? root : root.Find(*path);
  if (!node) {
    if (path) LogError("The animator of {0} has no object {1}", root.Path(), *path);
    return kUnbound;
  }
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    // Reusing the binding keeps the first rest value, even if a clip has moved the property since.
    if (bindings_[i].node == node && bindings_[i].property == track.property_) return i;
  }
  const AnimatedValue value = track.property_->get(node);
  bindings_.push_back({node, track.property_, value, value});
  return bindings_.size() - 1;
}

bool Poser::IsOffset(const Binding& binding) {
  return binding.property == &property::kAnchoredPosition;
}

// When a layout or other code has placed the object since the last write, that is its new place.
void Poser::FollowRest(Binding& binding) {
  const AnimatedValue now = binding.property->get(binding.node);
  // Each axis is judged alone. With rest x 100 and written x 130, a layout that sets x to 200
  // makes 200 the new rest, and an offset of 30 then lands on 230.
  if (now.x != binding.written.x) binding.rest.x = now.x;
  if (now.y != binding.written.y) binding.rest.y = now.y;
  binding.written = now;
}

AnimatedValue Poser::Read(Binding& binding) {
  if (!binding.node) return {};
  if (!IsOffset(binding)) return binding.property->get(binding.node);
  FollowRest(binding);
  return binding.written - binding.rest;
}

void Poser::Write(Binding& binding, AnimatedValue value) {
  if (!binding.node) return;
  if (IsOffset(binding)) {
    FollowRest(binding);
    value = binding.written = binding.rest + value;
  }
  // The node is copied, because the setter may run code that adds bindings and so moves this one
  // in memory.
  const Node node = binding.node;
  binding.property->set(node, value);
}

}  // namespace tresk
