// The settled vocabulary of platform/base. A change to a header named here rebuilds everything.
#pragma once

#include "standard.h"

#include "platform/base/action.h"
#include "platform/base/archive.h"
#include "platform/base/clock.h"
#include "platform/base/date_time.h"
#include "platform/base/delay.h"
#include "platform/base/enum_names.h"
#include "platform/base/errors.h"
#include "platform/base/event.h"
#include "platform/base/format.h"
#include "platform/base/json.h"
#include "platform/base/list.h"
#include "platform/base/log.h"
#include "platform/base/optional.h"
#include "platform/base/ordered_map.h"
#include "platform/base/ref.h"
#include "platform/base/static.h"
#include "platform/base/task.h"
#include "platform/base/time_span.h"
