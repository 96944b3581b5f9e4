// The program's entry point: reads the options, builds the App and runs its frames.
#include "app/app.h"
#include "engine/backend/headless/run_options.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include "app/web_main.h"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const eng::RunOptionsResult parsed = eng::parse_run_options(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "vornix: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.show_help) {
    std::fputs(eng::run_options_help(), stdout);
    return 0;
  }
#ifdef __EMSCRIPTEN__
  // The browser keeps calling frames after main() is gone, so the App lives on the heap for good.
  static std::unique_ptr<vx::App> app;
  app = std::make_unique<vx::App>(parsed.options);
  if (!app->start()) return app->exit_code();
  vx::web::run_test_hooks(app->game().save(), app->game().platform(), app->viewport());
  vx::web::run_frames([](void*) { app->frame(); }, nullptr);
  return 0;
#else
  vx::App app(parsed.options);
  if (!app.start()) return app.exit_code();
  while (app.frame()) {
  }
  return app.exit_code();
#endif
}
