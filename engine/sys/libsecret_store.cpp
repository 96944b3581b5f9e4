// Secrets in the desktop's secret service.
#include "engine/sys/libsecret_store.h"

#if defined(VX_HAVE_LIBSECRET) && !defined(__EMSCRIPTEN__)

#include "engine/core/log.h"

#include <libsecret/secret.h>

#include <cstdlib>

namespace eng {

namespace {

// Stores each secret in the desktop's secret service as one entry, found again by its "key"
// attribute under the schema defined here. connect hands out a store only after a trial lookup
// went through without an error. The other calls are synchronous, so each waits for the service to
// answer. They share no state but the schema, and report failure through the GError that libsecret
// fills in.
const SecretSchema* _schema() {
  static const SecretSchema schema = {
      "org.vornix.Secret",
      SECRET_SCHEMA_NONE,
      {
          {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
  };
  return &schema;
}

// Logs the kind of failure only; the message of libsecret never holds the secret, but it is not
// needed either, so only the operation is named.
void _log_failure(const char* what, GError* error) {
  // Takes over the error and frees it, so callers must not touch it afterwards.
  if (!error) return;
  log_warning("[SecretStore.Libsecret]", what, " failed");
  g_error_free(error);
}

}  // namespace

std::unique_ptr<LibsecretStore> LibsecretStore::connect() {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) return nullptr;
  GError* error = nullptr;
  // Whether an entry is found does not matter: null without an error still means that the service
  // answered.
  gchar* probe = secret_password_lookup_sync(_schema(), nullptr, &error, "key", "probe", nullptr);
  if (error) {
    g_error_free(error);
    return nullptr;
  }
  if (probe) secret_password_free(probe);
  return std::make_unique<LibsecretStore>();
}

std::optional<std::string> LibsecretStore::get(std::string_view key) {
  const std::string k(key);
  GError* error = nullptr;
  gchar* value = secret_password_lookup_sync(_schema(), nullptr, &error, "key", k.c_str(), nullptr);
  if (error) {
    _log_failure("lookup", error);
    return std::nullopt;
  }
  if (!value) return std::nullopt;
  std::string out(value);
  secret_password_free(value);
  return out;
}

bool LibsecretStore::set(std::string_view key, std::string_view value) {
  // libsecret wants null-terminated strings, which a string_view does not promise.
  const std::string k(key);
  const std::string v(value);
  const std::string label = "VORNIX " + k;
  GError* error = nullptr;
  const gboolean ok = secret_password_store_sync(_schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), v.c_str(),
                                                 nullptr, &error, "key", k.c_str(), nullptr);
  if (error) {
    _log_failure("store", error);
    return false;
  }
  return ok == TRUE;
}

bool LibsecretStore::erase(std::string_view key) {
  const std::string k(key);
  GError* error = nullptr;
  (void)secret_password_clear_sync(_schema(), nullptr, &error, "key", k.c_str(), nullptr);
  // The call also returns false when nothing matched, so only the error counts, and erasing an
  // absent key succeeds.
  if (error) {
    _log_failure("clear", error);
    return false;
  }
  return true;
}

}  // namespace eng

#endif
