// Write-back of the browser's data folder; nothing to do natively.
#include "engine/io/persistent_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

void persist_storage() {
#ifdef __EMSCRIPTEN__
  // The page's storage script (web/storage_pre.js) mounts the folder and owns the write-back; tools run
  // under node have no such script, and their files are real ones.
  EM_ASM({
    if (typeof Module !== 'undefined' && Module['vxPersistStorage']) Module['vxPersistStorage']();
  });
#endif
}

}  // namespace eng
