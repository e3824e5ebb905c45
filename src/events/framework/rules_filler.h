#pragma once

#include <string>

#include "platform/base/json.h"
#include "platform/base/optional.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"

namespace tresk {
class Archive;
class Text;
}  // namespace tresk

namespace tresk::events {

class UnifiedSpecialEventsController;

/// One rule of a rules panel: the key of its format, and the paths of its arguments.
struct Rule {
  void Fields(Archive& field);

  std::string key;
  List<std::string> parameters;
};

/// One line of a rules panel.
class RulePrefab : public Component {
 public:
  Handle<Text> text;
};

/// Builds a rule line on an empty object.
void BuildRulePrefab(Node node);

/// Fills a rules panel's lines from its rules, whose arguments are paths: into a section of the
/// local configuration ("a.b"), or into the current live event of a type ("$EVENT.type.member").
/// A name that the value lacks is skipped; a path through nothing gives nothing.
class RulesFiller : public Component {
 public:
  void Fill();
  Json GetFromPath(const std::string& path);
  List<Json> GetParams(const List<std::string>& parameters);
  /// The section's `elements`, read once.
  const Json& Config();

  Node rulesContainer;
  Template rulePrefab = BuildRulePrefab;
  List<Handle<RulePrefab>> ruleObjects;
  std::string configPath;
  Optional<std::string> rulesPathInConfig;
  Handle<UnifiedSpecialEventsController> specialEventsController;
  List<Rule> rules;

 private:
  Optional<Json> config_;
};

/// The text of a rule: its key's translation, or the key itself, filled with the values.
std::string FormatRule(const std::string& key, const List<Json>& values);

}  // namespace tresk::events
