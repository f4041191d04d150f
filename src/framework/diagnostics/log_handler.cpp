#include "framework/diagnostics/log_handler.h"

#include "engine/io/log.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "growth/tools/facade.h"

namespace kelmo::LogHandler {
namespace {

// The log does not pass on what a listener writes, so nothing here can come round again.
void SendDetailsToCrashLytics(const Log::Line& line) {
  if (line.level < Log::Level::Error || Scenes::IsQuitting()) return;
  for (const std::string& text : {line.message, line.trace, GetAdditionalAppData()}) {
    VimoGrowTool::Facade::SendDetailsToCrashLytics(text);
  }
}

}  // namespace

void Init() { static const Log::Listener hook(&SendDetailsToCrashLytics); }

std::string GetAdditionalAppData() {
  return fmt::format("Current scene: {}\nTime spent in app: {}\n\n", Scenes::ActiveName(), Time::Now());
}

}  // namespace kelmo::LogHandler
