// The game in a browser page. The page's address takes the command line's options as a query
// (`?seed=3&speed=4&scene=game`); the record lives in localStorage, analytics and log lines go
// to the console.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/services/analytics.h"
#include "engine/services/log.h"
#include "engine/storage/json.h"
#include "engine/storage/local_storage_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_pointer.h"
#include "game/progression/storage_status.h"
#include "render/run_windowed.h"
#include "web/console_analytics_sink.h"

namespace {

EM_JS(char*, PageQuery, (), {
  var q = window.location.search;
  var size = lengthBytesUTF8(q) + 1;
  var out = _malloc(size);
  stringToUTF8(q, out, size);
  return out;
});

std::string Decoded(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') out.push_back(' ');
    else if (s[i] == '%' && i + 2 < s.size()) {
      out.push_back(static_cast<char>(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16)));
      i += 2;
    } else out.push_back(s[i]);
  }
  return out;
}

// "?seed=3&speed=4" reads as "--seed 3 --speed 4".
std::vector<std::string> ArgumentsOf(const std::string& query) {
  std::vector<std::string> args;
  std::size_t at = query.empty() || query[0] != '?' ? 0 : 1;
  while (at < query.size()) {
    std::size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    const std::string part = query.substr(at, end - at);
    at = end + 1;
    if (part.empty()) continue;
    const std::size_t eq = part.find('=');
    args.push_back("--" + Decoded(part.substr(0, eq)));
    if (eq != std::string::npos) args.push_back(Decoded(part.substr(eq + 1)));
  }
  return args;
}

void Fail(const std::string& message) { engine::Log::Error(message); }

// Set when the page's loop starts; the world lives as long as the page.
engine::World* g_world = nullptr;

// The page's lifecycle, straight to the world: a hidden page gets no animation frame, so these
// cannot wait in the window's queue for the next one. JavaScript runs them between frames.
EM_JS(void, WatchPageLifecycle, (), {
  document.addEventListener('visibilitychange', function() {
    _spirehold_page_visible(document.visibilityState === 'visible' ? 1 : 0);
  });
  // Closed, reloaded, navigated away or put in the back-forward cache: the play is left and its
  // coins are in localStorage (synchronous) before the handler returns. A page restored from
  // that cache goes on, at the main menu.
  window.addEventListener('pagehide', function() { _spirehold_page_hide(); });
});

template <class Notify>
void Tell(Notify notify) {
  if (!g_world) return;
  try {
    notify(*g_world);
  } catch (const std::exception& e) {
    Fail(e.what());
  }
}

}  // namespace

// A hidden page (another tab, the phone's home screen, a locked screen) may never come back:
// the play pauses and its coins so far are kept.
extern "C" EMSCRIPTEN_KEEPALIVE void spirehold_page_visible(int visible) {
  Tell([visible](engine::World& w) { w.NotifyApplicationPause(visible == 0); });
}

extern "C" EMSCRIPTEN_KEEPALIVE void spirehold_page_hide() {
  Tell([](engine::World& w) { w.NotifyApplicationQuit(); });
}

// For the page's tests and for a look from the console: the active scene's interface as JSON,
// one entry per element on a screen canvas, its rectangle in CSS pixels from the top left.
extern "C" EMSCRIPTEN_KEEPALIVE const char* spirehold_ui() {
  static std::string json;
  json = "[";
  engine::Scene* scene = g_world ? g_world->ActiveScene() : nullptr;
  if (scene) {
    const engine::Vec2 screen = scene->Get<engine::UiPointer>().ScreenSize();
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    const float toCss = cssW > 0 ? static_cast<float>(cssW) / screen.x : 1.f;
    for (engine::RectTransform* rt : scene->FindComponents<engine::RectTransform>()) {
      engine::GameObject& o = rt->GetGameObject();
      engine::Canvas* canvas = rt->GetCanvas();
      if (!o.ActiveInHierarchy() || !canvas || canvas->Mode() != engine::Canvas::RenderMode::ScreenSpace) continue;
      const engine::Rect r = rt->ScreenRect(screen);
      auto* text = o.GetComponent<engine::Text>();
      const engine::Transform* parent = o.GetTransform().Parent();
      const engine::UiPointer& pointer = scene->Get<engine::UiPointer>();
      const bool widget = o.GetComponent<engine::Button>() || o.GetComponent<engine::Toggle>();
      const engine::Rect hit = pointer.HitRect(o);
      // Canvas units to CSS pixels at this element's scale, for the size of its letters.
      const float canvasHeight = rt->CanvasRect(screen).height;
      const float unitToCss = canvasHeight > 0.f ? r.height / canvasHeight * toCss : 0.f;
      nlohmann::ordered_json entry = {{"name", o.Name()},
                                      {"parent", parent ? parent->GetGameObject().Name() : ""},
                                      {"text", text ? text->GetText() : ""},
                                      {"button", o.GetComponent<engine::Button>() != nullptr},
                                      {"widget", widget},
                                      {"x", r.x * toCss}, {"y", r.y * toCss},
                                      {"width", r.width * toCss}, {"height", r.height * toCss},
                                      {"hitWidth", hit.width * toCss}, {"hitHeight", hit.height * toCss},
                                      {"fontSize", text ? text->FontSize() * unitToCss : 0.f}};
      if (json.size() > 1) json += ",";
      json += entry.dump();
    }
  }
  json += "]";
  return json.c_str();
}

int main() {
  const std::vector<std::string> args = ArgumentsOf([] {
    char* raw = PageQuery();
    std::string q(raw);
    std::free(raw);
    return q;
  }());
  const ParsedOptions parsed = ParseOptions(args);
  if (parsed.exitCode) {
    Fail(parsed.message);
    return *parsed.exitCode;
  }
  Platform page;
  page.gameData = SPIREHOLD_DATA_DIR;
  page.openStore = [](engine::World& world) -> std::unique_ptr<engine::KeyValueStore> {
    auto browserStore = std::make_unique<engine::LocalStorageStore>([](const std::string& m) { Fail(m); });
    if (engine::LocalStorageStore::TakesWrites()) return browserStore;
    // Nothing would be kept: play on what is stored, in memory, and say so on the main menu.
    auto memory = std::make_unique<engine::MemoryStore>();
    browserStore->CopyInto(*memory);
    engine::Log::Warning("the browser refuses to store anything: progress is kept in memory only");
    world.Get<StorageStatus>().keepsNothing = true;
    return memory;
  };
  page.openAnalytics = [] { return std::make_unique<web::ConsoleAnalyticsSink>(); };
  page.playWindowed = [](engine::World& world, const Options&) -> std::optional<int> {
    g_world = &world;
    WatchPageLifecycle();
    const render::RunOutcome out = render::RunWindowed(world, {});
    if (out.status != render::RunOutcome::Status::Finished) Fail(out.message);
    return 0;
  };
  // Error lines reach the console, and the page shows them over the canvas.
  page.tell = Fail;
  page.worldOutlivesStart = true;
  return RunHost(parsed.options, page);
}
