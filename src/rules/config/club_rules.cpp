/*
 * Binds the club configuration to its keys, checks it, and answers questions about roles and
 * names. Roles are compared by rank alone, where a smaller number stands higher. Validate has to
 * pass before OwnerRole or NewcomerRole is called, since both start from the first role.
 */
#include "rules/config/club_rules.h"

#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace tresk::rules {

void ClubPermission::Fields(Archive& field) {
  field("type", type);
  field("rankDiff", rankDiff);
}

void ClubRole::Fields(Archive& field) {
  field("id", id);
  field("name", name);
  field("maxNum", maxNum);
  field("rank", rank);
  field("permissions", permissions);
}

bool ClubRole::Has(std::string_view permission) const {
  return permissions.Any([&](const ClubPermission& held) { return held.type == permission; });
}

void ClubCost::Fields(Archive& field) {
  field("id", id);
  field("amount", amount);
  field("properties", properties);
}

void ClubRules::Fields(Archive& field) {
  field("nameMin", nameMin);
  field("nameMax", nameMax);
  field("nameValidChars", nameValidChars);
  field("descriptionMin", descriptionMin);
  field("descriptionMax", descriptionMax);
  field("membersMax", membersMax);
  field("maxJoinRequestsForUser", maxJoinRequestsForUser);
  field("maxJoinRequestsForClub", maxJoinRequestsForClub);
  field("userdataMembersTags", userdataMembersTags);
  field("userdataJoinRequestTags", userdataJoinRequestTags);
  field("maxSuggested", maxSuggested);
  field("maxShareSent", maxShareSent);
  field("maxShareReceived", maxShareReceived);
  field("shareDuration", shareDuration);
  field("maxSearchResults", maxSearchResults);
  field("creationCost", creationCost);
  field("roles", roles);
}

void ClubRules::Validate() const {
  if (roles.IsEmpty()) throw FormatError("The clubs have no roles");
  if (membersMax < 1 || nameMin < 1 || nameMax < nameMin) {
    throw FormatError("The clubs' limits are not valid");
  }
}

// The result points into `roles`, so it must not be kept past a change to that list.
const ClubRole* ClubRules::Role(std::string_view id) const {
  for (const auto& role : roles) {
    if (role.id == id) return &role;
  }
  return nullptr;
}

const ClubRole& ClubRules::OwnerRole() const {
  const ClubRole* owner = &roles[0];
  for (const auto& role : roles) {
    // The strict comparison keeps the first listed role when ranks are equal.
    if (role.rank < owner->rank) owner = &role;
  }
  return *owner;
}

const ClubRole& ClubRules::NewcomerRole() const {
  const ClubRole* newcomer = &roles[0];
  for (const auto& role : roles) {
    if (role.rank > newcomer->rank) newcomer = &role;
  }
  return *newcomer;
}

// The sign of `step` sets the direction: -1 looks for smaller ranks, 1 for larger ones. The
// nearest existing rank wins, so gaps do not matter: with ranks 1, 3 and 7, going from 3 gives 1
// or 7. A step of 0 finds nothing.
const ClubRole* ClubRules::Next(const ClubRole& role, int step) const {
  const ClubRole* next = nullptr;
  for (const auto& other : roles) {
    const int distance = (other.rank - role.rank) * step;
    if (distance <= 0) continue;
    if (!next || (other.rank - next->rank) * step < 0) next = &other;
  }
  return next;
}

// With a rankDiff of 2, an actor of rank 1 may act on rank 3 (distance 2) but not on rank 2
// (distance 1). One matching entry that passes is enough, even if another of the same type does
// not.
bool ClubRules::Allows(const ClubRole& actor, std::string_view permission, const ClubRole* target) {
  const int distance = target ? target->rank - actor.rank : 0;
  return actor.permissions.Any([&](const ClubPermission& held) {
    return held.type == permission && (!target || held.rankDiff <= 0 || distance >= held.rankDiff);
  });
}

// Length is counted in code points rather than bytes, so a letter that takes several bytes in
// UTF-8 is not counted several times. The Trim test refuses a blank name even where the space is
// an allowed character.
bool ClubRules::ValidName(std::string_view name) const {
  const auto points = ToCodePoints(name);
  const auto allowed = ToCodePoints(nameValidChars);
  const int length = static_cast<int>(points.size());
  if (length < nameMin || length > nameMax || Trim(name).empty()) return false;
  for (const char32_t point : points) {
    if (allowed.find(point) == std::u32string::npos) return false;
  }
  return true;
}

}  // namespace tresk::rules
