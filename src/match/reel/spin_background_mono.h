#pragma once

#include "foundation/async/promise.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/component.h"

namespace tresk::match {

/// The tile behind one group of a reel's digits: blue, or gold once the reel has paid.
class SpinBackgroundMono : public Component {
 public:
  /// At speed 0 at once; otherwise by a cross-fade of `1 / speed` seconds.
  Promise<> SetGold(float speed) {
    return ChangeLook({gold, goldShadow}, {blue, blueShadow}, speed);
  }
  void SetBlue(float speed) { ChangeLook({blue, blueShadow}, {gold, goldShadow}, speed); }
  void SetSprite(const Ref<Sprite>& s) const;
  void SetShadow(Color c) const;

  List<Handle<Image>> bgImages;
  List<Handle<Image>> shadows;
  Color goldShadow;
  Color blueShadow;
  Ref<Sprite> gold;
  Ref<Sprite> blue;

 private:
  struct Look {
    Ref<Sprite> sprite;
    Color shadow;
  };

  Promise<> ChangeLook(const Look& to, const Look& from, float speed);
  Routine FadeIn(Look to, Look from, float speed);
  void Take(const Look& look) const;

  RoutineHandle fade_;
};

}  // namespace tresk::match
