#pragma once

#include <functional>
#include <string>

#include "platform/engine/application/app_builder.h"
#include "platform/engine/scene/node.h"

namespace tresk::social {

/// A part of the player's own profile, "NewProfile", that another folder builds: the buttons that
/// link and unlink a social account, or a way to the help desk; or the sign-in group of the older
/// "ProfilePopup". `build` furnishes `slot`, an empty column of the panel; a filler of its own is
/// connected with `navigation::ConnectFiller(panel, filler)`, so that it fills whenever the
/// profile does.
struct ProfileSlot {
  enum class Place { Account, Help, OlderPopupLogin };

  Place place = Place::Account;
  std::function<void(Node slot, Node panel)> build;
};

inline void AddProfileSlot(AppBuilder& app, ProfileSlot slot) { app.Add(std::move(slot)); }

}  // namespace tresk::social
