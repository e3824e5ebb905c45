#pragma once

#include "data/tables/table_config.h"
#include "platform/engine/scene/component.h"

namespace tresk::match {
class TreskSpinPrize;
}

namespace tresk::home {

/// Keeps the small reel of a weighted table cycling through the jackpots that it may pay.
class ChooseTableJackpotSpinController : public Component {
 public:
  /// Shown as stars, in place of every amount of a locked table.
  static constexpr int64_t kHiddenPrize = -10000000;

  static List<int64_t> PrizesOf(const data::TableConfig& table, bool locked);

  /// `s` is the value to settle on; 0 starts nothing.
  void Init(List<int64_t> p, int64_t s);
  void Run();
  void Stop();

  void OnEnable() override { Run(); }
  void OnDisable() override { Stop(); }

  Handle<match::TreskSpinPrize> spin;
  float showSpinDelay = 1;

 private:
  Task<> StartLoop();

  List<int64_t> prizes;
  int64_t selected = 0;
};

}  // namespace tresk::home
