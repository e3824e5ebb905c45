#pragma once

#include <string>

#include "navigation/contexts/panel_context.h"
#include "platform/base/archive.h"
#include "platform/base/json.h"

namespace tresk::data {
class IExtendedPrize;
}

namespace tresk::cloud {

/// What the server says one link stands for: its texts, its reward, the panel that shows it and
/// whether that reward is for this player.
struct DynamicLinkData : RefCounted, navigation::IPanelContext {
  void Fields(Archive& field);
  /// Read by the prizes' own table, so that every kind is known.
  List<Ref<data::IExtendedPrize>> Prizes() const;

  std::string url;
  std::string titleKey;
  std::string infoKey;
  std::string targetPanel;
  std::string reward;
  bool alreadyRedeemed = false;
  bool hasRightAudience = false;
  Json prizes = Json::Array();
};

struct GetDynamicLinkData {
  void Fields(Archive& field);

  std::string url;
};

struct GetDynamicLinkData_Response {
  void Fields(Archive& field);

  Ref<DynamicLinkData> data;
};

}  // namespace tresk::cloud
