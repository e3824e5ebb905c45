#include "foundation/logging/framework/configure_nlog.h"

#include <pugixml.hpp>

#include "foundation/logging/framework/log_framework.h"
#include "platform/base/format.h"
#include "platform/base/static.h"
#include "platform/base/text.h"

namespace tresk {
namespace {

const Static<OrderedMap<std::string, Ref<LogTarget> (*)(const LogOptions&)>> targetTypes;

LogOptions AttributesOf(const pugi::xml_node& element) {
  LogOptions options;
  for (const auto& attribute : element.attributes())
    options.Set(attribute.name(), attribute.value());
  return options;
}

Ref<LogTarget> ReadTarget(const LogOptions& options) {
  const std::string type = options.Require("type");
  if (EqualsIgnoreCase(type, "File")) return MakeRef<FileTarget>(options);
  if (const auto make = targetTypes->GetOr(ToLower(type))) return make(options);
  throw LogConfigurationError(Format("Unknown target type '{0}'", type));
}

LogRule ReadRule(const LogOptions& options) {
  return {.loggerNamePattern = options.Text("name", "*"),
          .minLevel = ParseLogLevel(options.Text("minlevel", "Trace")),
          .maxLevel = ParseLogLevel(options.Text("maxlevel", "Fatal")),
          .targetNames = SplitAny(options.Text("writeTo"), ", ", EmptyParts::Drop),
          .isFinal = options.Flag("final")};
}

void ReadInternalLog(const LogOptions& root, LogConfiguration& configuration) {
  if (!root.Has("internalLogFile")) return;
  LogOptions file;
  file.Set("name", "internal");
  file.Set("fileName", root.Text("internalLogFile"));
  file.Set("layout", "${longdate} ${level} ${message} ${exception}");
  configuration.internalTarget = MakeRef<FileTarget>(file);
  configuration.internalLevel = ParseLogLevel(root.Text("internalLogLevel", "Info"));
}

}  // namespace

void ConfigureNLog::FromXmlString(std::string_view xml) {
  pugi::xml_document document;
  if (const auto result = document.load_buffer(xml.data(), xml.size()); !result) {
    throw LogConfigurationError(Format("Malformed log configuration: {0}", result.description()));
  }
  const pugi::xml_node root = document.document_element();
  LogConfiguration configuration;
  ReadInternalLog(AttributesOf(root), configuration);
  for (const auto& element : root.child("targets").children("target")) {
    const Ref<LogTarget> target = ReadTarget(AttributesOf(element));
    configuration.targets.Add(target->Name(), target);
  }
  for (const auto& element : root.child("rules").children("logger")) {
    configuration.AddRule(ReadRule(AttributesOf(element)));
  }
  LogFramework::SetConfiguration(std::move(configuration));
}

void ConfigureNLog::RegisterTarget(std::string_view type,
                                   Ref<LogTarget> (*make)(const LogOptions&)) {
  targetTypes->Set(ToLower(type), make);
}

}  // namespace tresk
