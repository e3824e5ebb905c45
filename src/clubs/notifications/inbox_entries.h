#pragma once

#include <string>

#include "foundation/async/promise.h"

// The inbox entries of the clubs and of the donations, read or deleted on the server.
namespace tresk::clubs {

/// Whether the entry's scheduled reminder on the device goes with it.
enum class DeviceReminder { Kept, Removed };

/// True once the server has it; a failure is logged.
Promise<bool> ReadInboxEntry(std::string id, DeviceReminder reminder);
Promise<bool> DeleteInboxEntry(std::string id, DeviceReminder reminder);

}  // namespace tresk::clubs
