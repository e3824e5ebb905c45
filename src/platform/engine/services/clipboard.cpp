/*
 * Reads and writes SDL's clipboard while sharing is on, and a string held in the process
 * otherwise.
 */
#include "platform/engine/services/clipboard.h"

#include <SDL.h>

#include "platform/base/static.h"

namespace tresk {
namespace {

struct Board {
  bool shared = false;
  std::string text;
};

Board& TheBoard() { return Singleton<Board>(); }

}  // namespace

std::string Clipboard::Text() {
  if (!TheBoard().shared) return TheBoard().text;
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

void Clipboard::SetText(const std::string& text) {
  // Kept even while shared, so that `Text` still has the last text set here once sharing ends.
  TheBoard().text = text;
  if (TheBoard().shared) SDL_SetClipboardText(text.c_str());
}

void Clipboard::ShareWithDesktop(bool shared) { TheBoard().shared = shared; }

}  // namespace tresk
