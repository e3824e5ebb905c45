/*
 * Puts a header with the size in front of the coroutine frames it allocates, so that `Memory` can
 * find a suspended coroutine's bytes from its handle alone.
 */
#include "platform/base/coroutine.h"

#include <new>

namespace tresk::detail {
namespace {

struct alignas(std::max_align_t) FrameHeader {
  std::size_t size;
  // `Memory` compares this with the header's address to tell whether the frame has one.
  const FrameHeader* self = this;
};

FrameHeader* HeaderOf(void* frame) { return static_cast<FrameHeader*>(frame) - 1; }

}  // namespace

void* CoroutineFrame::operator new(std::size_t size) {
  // Gives the memory behind the header, whose alignment keeps the frame as aligned as the block.
  return new (::operator new(sizeof(FrameHeader) + size)) FrameHeader{size} + 1;
}

void CoroutineFrame::operator delete(void* frame) { ::operator delete(HeaderOf(frame)); }

void CoroutineFrame::Resume() { coroutine_.resume(); }

void CoroutineFrame::Drop() { coroutine_.destroy(); }

std::span<const std::byte> CoroutineFrame::Memory() const {
  if (!coroutine_) return {};
  void* frame = coroutine_.address();
  // The optimizer may place a nested coroutine inside its caller's frame, without a header.
  const FrameHeader* header = HeaderOf(frame);
  if (header->self != header) return {};
  return {static_cast<const std::byte*>(frame), header->size};
}

}  // namespace tresk::detail
