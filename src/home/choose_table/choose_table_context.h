#pragma once

#include "match/join/choose_table_context.h"
#include "match/join/choose_table_extension.h"
#include "match/join/join_operation_args.h"
#include "multiplayer/challenges/challenge_context.h"

namespace tresk::home {

using match::ChooseTableContext;
using match::ChooseTableContextProviderArgs;
using match::ITableConfigContext;
using match::kChooseTablePanel;
using match::kInviteSentPopup;
using match::TableConfigContext;
using match::TableList;
using multiplayer::ChallengeContext;

// How a feature takes part in the chooser, registered with
// `app.Add(ChooseTableExtension::Of<T>())`.
using match::ChooseTableExtension;
using match::IChooseTableControllerExtension;

}  // namespace tresk::home
