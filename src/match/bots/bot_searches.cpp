/*
 * Lets one search run at a time on a background worker. `searchingFor_` marks the running one: a
 * new search stops it and waits frame by frame until the mark is gone.
 */
#include "match/bots/bot_searches.h"

#include "bots/move_request.h"
#include "platform/base/background.h"
#include "platform/base/delay.h"
#include "platform/base/scope_guard.h"
#include "rules/game.h"

namespace tresk::match {

Task<Optional<rules::PlayCard>> BotSearches::Search(int player, Ref<rules::Game> game) {
  const bots::MoveRequest request(bot_, player, *game);
  while (searchingFor_) {
    bot_->StopCalculate();
    co_await NextFrame();
  }
  // The table may have closed while this search was waiting its turn.
  if (disposed_) co_return Optional<rules::PlayCard>();
  searchingFor_ = player;
  const ScopeGuard done([this] { searchingFor_ = {}; });
  Task<Optional<rules::PlayCard>> search = [&] {
    // The scope covers only the start of the work. Held across the wait below, it would also catch
    // draws by other code running meanwhile.
    const RandomScope scope(chance_);
    return Background::Run([request] { return request.Calculate(); });
  }();
  co_return co_await std::move(search);
}

void BotSearches::Hurry(int player) {
  if (searchingFor_ == player) bot_->StopCalculate();
}

void BotSearches::Dispose() {
  disposed_ = true;
  if (!searchingFor_) return;
  bot_->StopCalculate();
  Background::WaitUntilIdle();
}

}  // namespace tresk::match
