/* The stb implementations for the browser build. Natively they come from Debian's prebuilt libstb.so;
   the wasm build compiles the same headers once here. The linker drops whatever the game never calls. */
#undef STB_VORBIS_HEADER_ONLY

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <stb/stb_vorbis.h>
