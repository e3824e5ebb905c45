/*
 * Turns a panel's rules into lines of text. `Fill` takes the rules from the configuration when a
 * path to them is set, resolves each argument path to a JSON value, formats the values into the
 * rule's text and writes it to a line. Lines are made on demand and kept, so a later fill reuses
 * them and hides the surplus.
 */
#include "events/framework/rules_filler.h"

#include <variant>
#include <vector>

#include "app/services/novrise_tresk_config.h"
#include "events/framework/unified_special_events_controller.h"
#include "platform/base/archive.h"
#include "platform/base/culture.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/kit/kit.h"

namespace tresk::events {
namespace {

constexpr char kEvent[] = "$EVENT";

/// Follows `names` from `value`, skipping those it lacks.
Json Walk(Json value, const List<std::string>& names, int from) {
  // For {"a": {"b": 5}} the path "a.x.b" gives 5: "x" is missing and passed over. Names left over
  // after a plain value change nothing.
  for (int i = from; i < names.Count(); ++i) {
    if (value.IsNull()) return value;
    if (const Json* member = value.IsObject() ? value.Find(names[i]) : nullptr) {
      // Copied out first, because `member` points into `value`, which the next line overwrites.
      const Json next = *member;
      value = next;
    }
  }
  return value;
}

}  // namespace

void Rule::Fields(Archive& field) {
  // These names are the keys that `Fill` reads rules by, so they must match the configuration.
  field("key", key);
  field("parameters", parameters);
}

void BuildRulePrefab(Node node) {
  auto& line = node.Add<RulePrefab>();
  line.text = kit::Body(kit::AsRow(node, {}), "Text");
}

const Json& RulesFiller::Config() {
  // `configPath` is read on the first call alone; set it before that, as a later change has no
  // effect.
  if (!config_) {
    const auto main = ServiceLocator::MainConfig();
    const Json sections =
        main ? ToJsonValue(static_cast<const app::LocalConfigSections&>(*main)) : Json();
    config_ = Walk(sections, {configPath, "elements"}, 0);
  }
  return *config_;
}

Json RulesFiller::GetFromPath(const std::string& path) {
  const List<std::string> names = Split(path, '.');
  if (names.Count() >= 2 && names[0] == kEvent && specialEventsController) {
    // In "$EVENT.seasonPass.eventId" the second name is the type, so the walk through the event
    // starts at index 2.
    const auto event = specialEventsController->GetEvent(names[1], true);
    return Walk(event ? ToJsonValue(*event) : Json(), names, 2);
  }
  return Walk(Config(), names, 0);
}

List<Json> RulesFiller::GetParams(const List<std::string>& parameters) {
  return parameters.Select([this](const std::string& path) { return GetFromPath(path); });
}

std::string FormatRule(const std::string& key, const List<Json>& values) {
  using Value = std::variant<std::string, std::int64_t, double, bool>;
  std::vector<Value> held;
  held.reserve(values.Count());
  for (const Json& value : values) {
    if (value.IsInteger()) {
      held.emplace_back(value.AsInt64());
    } else if (value.IsFloat()) {
      held.emplace_back(value.AsDouble());
    } else if (value.IsBool()) {
      held.emplace_back(value.AsBool());
    } else if (value.IsString()) {
      held.emplace_back(value.AsString());
    } else {
      held.emplace_back(value.IsNull() ? std::string() : value.ToString());
    }
  }
  // Built only once `held` is complete, so that no argument can refer to a value that still moves.
  std::vector<FormatArg> args;
  args.reserve(held.size());
  for (const Value& value : held) {
    std::visit([&](const auto& each) { args.emplace_back(each); }, value);
  }
  const std::string format = Localization::Find(key).ValueOr(key);
  return FormatList(Culture::Current(), format, {args.data(), args.size()});
}

void RulesFiller::Fill() {
  if (rulesPathInConfig) {
    const Json listed = GetFromPath(*rulesPathInConfig);
    // Anything but an array leaves the present rules as they are.
    if (listed.IsArray()) rules = FromJsonValue<List<Rule>>(listed);
  }
  for (int i = 0; i < rules.Count(); ++i) {
    if (ruleObjects.Count() < i + 1) {
      ruleObjects.Add(
          Instantiate(rulePrefab, rulesContainer, Format("Rule{0}", i + 1)).Get<RulePrefab>());
    }
    const auto& line = ruleObjects[i];
    line->GetNode().SetActive(true);
    line->text->SetText(Text::Literal(FormatRule(rules[i].key, GetParams(rules[i].parameters))));
  }
  // After a fill with three rules, one with two hides the third line and keeps it for later.
  for (int i = rules.Count(); i < ruleObjects.Count(); ++i)
    ruleObjects[i]->GetNode().SetActive(false);
}

}  // namespace tresk::events
