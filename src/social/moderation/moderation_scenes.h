#pragma once

#include "platform/engine/scene/node.h"

namespace tresk::social {

void BuildAppBanNotification(Node popup);
void BuildHelpDeskNotification(Node popup);
void BuildChatBanNotification(Node popup);

}  // namespace tresk::social
