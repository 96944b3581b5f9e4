// Picks the best secret store this machine offers.
#include "engine/sys/secret_store.h"

#include "engine/sys/file_secret_store.h"
#include "engine/sys/libsecret_store.h"

namespace eng {

std::unique_ptr<SecretStore> open_secret_store(const std::filesystem::path& data_folder) {
#if defined(VX_HAVE_LIBSECRET) && !defined(__EMSCRIPTEN__)
  if (auto service = LibsecretStore::connect()) return service;
#endif
  return std::make_unique<FileSecretStore>(data_folder);
}

}  // namespace eng
