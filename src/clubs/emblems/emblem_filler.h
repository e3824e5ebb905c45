#pragma once

#include <string>

#include "data/user/team_user_data.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Image;
class Text;
}  // namespace tresk

namespace tresk::clubs {

class TeamData;

struct EmblemSprite {
  std::string name;
  /// The sprite's path under the assets.
  std::string sprite;
};

struct EmblemColor {
  std::string name;
  Color color;
};

/// The shapes, symbols and colours an emblem may name, each list led by "default", which stands
/// for any name it lacks. Read from the shipped catalogue.
class EmblemElements : public SharedAsset {
 public:
  EmblemElements();

  /// None when no entry has the name.
  Optional<std::string> GetBgSpriteByName(const std::string& name) const;
  Optional<std::string> GetFgSpriteByName(const std::string& name) const;
  /// The colour of "default" when no entry has the name.
  Color GetBgColorByName(const std::string& name) const;
  Color GetFgColorByName(const std::string& name) const;

  List<EmblemSprite> bgSprites;
  List<EmblemSprite> fgSprites;
  List<EmblemColor> bgColors;
  List<EmblemColor> fgColors;
};

/// A club's emblem: its shape and symbol in their colours, and the number of titles won.
class EmblemFiller : public Component {
 public:
  void Fill(const Optional<data::EmblemData>& data);
  void Fill(const TeamData& team);
  void Fill(const data::TeamUserData& member);
  void Fill(const Optional<data::EmblemData>& data, const std::string& divisionId, int scudetti);
  void FillEmpty();
  void FillCrest(const std::string& divisionId);
  void FillScudetti(int value);
  /// Draws and answers an emblem of parts other than the defaults.
  data::EmblemData RandomEmblem();
  /// The emblem drawn last.
  const Optional<data::EmblemData>& Current() const { return current_; }

  Handle<Image> back;
  Handle<Image> front;
  Handle<Image> frame;
  Node scudettiContainer;
  Handle<Text> scudettiCounter;
  bool showScudetti = true;

 private:
  void Draw(const std::string& bg, const std::string& fg, const std::string& bgColor,
            const std::string& fgColor);

  Optional<data::EmblemData> current_;
};

}  // namespace tresk::clubs
