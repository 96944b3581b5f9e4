// The program's entry point: builds the engine and the game, then runs the loop.
#include <cstdio>

#ifdef __EMSCRIPTEN__
#include "app/web_main.h"
#include "engine/io/data_dir.h"
#include "engine/sys/secret_store.h"
#include "game/core/save_manager.h"
#endif

int main() {
  std::puts("VORNIX");
#ifdef __EMSCRIPTEN__
  // The browser keeps calling frames after main() is gone, so what they use lives on the heap.
  static auto data = eng::DataDir::open();
  if (!data) return 1;
  static auto secrets = eng::open_secret_store(data->path());
  static vx::SaveManager save(data->path(), *secrets);
  save.load_game();
  vx::web::run_test_hooks(save);
  vx::web::run_frames([](void*) {}, nullptr);
#endif
  return 0;
}
