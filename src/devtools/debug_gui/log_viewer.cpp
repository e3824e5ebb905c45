/*
 * Redraws the log controls on each pass: DevGUI holds the collection switch and the entries, while
 * the filter and scroll position are kept here between passes.
 */
#include "devtools/debug_gui/log_viewer.h"

#include "devtools/debug_gui/dev_gui.h"

namespace tresk::devtools {

void LogViewer::OnDebugGUI() {
  DevGUI::SetLogOnScreenEnabled(GUI::Toggle(DevGUI::LogOnScreenEnabled(), "Log on screen"));
  warningsOnly_ = GUI::Toggle(warningsOnly_, "Warnings and errors only");
  DevGUI::Button("Clear", [] { DevGUI::ClearLog(); });
  GUI::BeginScrollView(scroll_);
  DevGUI::LogArea({.filter = warningsOnly_ ? LogType::Warning : LogType::Log, .limit = 30});
  GUI::EndScrollView();
}

}  // namespace tresk::devtools
