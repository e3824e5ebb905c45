#pragma once

#include "match/join/join_operation.h"

namespace tresk::match {

/// An invite that ended without a match: an answer, not a fault.
class InviteEndedException : public JoinOperationException {
 public:
  using JoinOperationException::JoinOperationException;
};
/// The invited players refused.
class InviteDeclinedException : public InviteEndedException {
 public:
  InviteDeclinedException() : InviteEndedException("The invite was declined") {}
};
/// Nobody answered in time.
class InviteExpiredException : public InviteEndedException {
 public:
  InviteExpiredException() : InviteEndedException("The invite expired") {}
};
/// The inviter took the invite back.
class InviteCanceledException : public InviteEndedException {
 public:
  InviteCanceledException() : InviteEndedException("The invite was cancelled") {}
};

}  // namespace tresk::match
