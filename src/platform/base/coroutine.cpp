#include "platform/base/coroutine.h"

#include <new>

namespace tresk::detail {
namespace {

struct alignas(std::max_align_t) FrameHeader {
  std::size_t size;
};

FrameHeader* HeaderOf(void* frame) { return static_cast<FrameHeader*>(frame) - 1; }

}  // namespace

void* CoroutineFrame::operator new(std::size_t size) {
  return new (::operator new(sizeof(FrameHeader) + size)) FrameHeader{size} + 1;
}

void CoroutineFrame::operator delete(void* frame) { ::operator delete(HeaderOf(frame)); }

void CoroutineFrame::Resume() { coroutine_.resume(); }

void CoroutineFrame::Drop() { coroutine_.destroy(); }

std::span<const std::byte> CoroutineFrame::Memory() const {
  if (!coroutine_) return {};
  void* frame = coroutine_.address();
  return {static_cast<const std::byte*>(frame), HeaderOf(frame)->size};
}

}  // namespace tresk::detail
