// Certificates made at test time: a certificate authority of the test's own and a server
// certificate it signs for the DNS name "localhost" only (no IP address), written as PEM files.
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

namespace eng::test {

struct TestCertificates {
  std::filesystem::path ca_file;
  std::filesystem::path cert_file;  // the server's, then the authority's
  std::filesystem::path key_file;
};

}  // namespace eng::test


namespace eng::test {

namespace detail {

// One deleter for three OpenSSL types, picked by overload, so each early return below frees what
// was made so far.
struct Free {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
  void operator()(X509* p) const { X509_free(p); }
  void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Free>;
using Cert = std::unique_ptr<X509, Free>;

// Gives a null pointer if OpenSSL cannot make the key; the caller checks for that.
inline Key _key() { return Key(EVP_EC_gen("P-256")); }

// Builds one extension from its text form and appends it. X509_add_ext stores a copy, so the local
// one is still freed here. The context names issuer and subject because some values are worked out
// from them.
inline bool _extend(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  std::unique_ptr<X509_EXTENSION, Free> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
  return ext && X509_add_ext(cert, ext.get(), -1) == 1;
}

// Makes a certificate and signs it. Without an issuer it signs itself and becomes the authority;
// with one it becomes a server certificate for "localhost". Returns null if an extension or the
// signature fails.
inline Cert _cert(EVP_PKEY* key, const char* common_name, X509* issuer, EVP_PKEY* issuer_key, long serial) {
  Cert cert(X509_new());
  // The stored number counts from zero, so 2 means version 3, the one that allows extensions.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
  // Starting an hour in the past tolerates small clock differences; the certificate ends a day
  // from now.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(common_name), -1, -1, 0);
  // For the authority this is the certificate itself, so its subject name must be filled in before
  // it is copied as the issuer name.
  X509* signer = issuer ? issuer : cert.get();
  X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
  // The "hash" identifier is computed from the public key, which therefore has to be set earlier.
  const bool ok = issuer ? _extend(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE") &&
                               _extend(cert.get(), signer, NID_subject_alt_name, "DNS:localhost") &&
                               _extend(cert.get(), signer, NID_ext_key_usage, "serverAuth")
                         : _extend(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE") &&
                               _extend(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign") &&
                               _extend(cert.get(), signer, NID_subject_key_identifier, "hash");
  // Signing comes last because the signature covers the fields and extensions set above.
  if (!ok || X509_sign(cert.get(), issuer_key ? issuer_key : key, EVP_sha256()) == 0) return nullptr;
  return cert;
}

template <class Write>
inline bool _write(const std::filesystem::path& path, Write write) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  const bool ok = write(f);
  // Closing comes first in the expression, so the file is closed even after a failed write. A
  // failed close counts as failure too, as buffered data may be lost then.
  return std::fclose(f) == 0 && ok;
}

}  // namespace detail

// Makes the authority first, as its key signs the server certificate. The serials 1 and 2 differ
// because one issuer must not use a number twice. A failure at whatever step gives no value,
// though files already written stay in the folder.
inline std::optional<TestCertificates> make_test_certificates(const std::filesystem::path& folder) {
  using detail::Key;
  using detail::Cert;
  Key ca_key = detail::_key();
  Key server_key = detail::_key();
  if (!ca_key || !server_key) return std::nullopt;
  Cert ca = detail::_cert(ca_key.get(), "Vornix Test Authority", nullptr, nullptr, 1);
  if (!ca) return std::nullopt;
  Cert server = detail::_cert(server_key.get(), "localhost", ca.get(), ca_key.get(), 2);
  if (!server) return std::nullopt;
  TestCertificates out{folder / "ca.pem", folder / "server.pem", folder / "server.key"};
  const bool ok =
      detail::_write(out.ca_file, [&](FILE* f) { return PEM_write_X509(f, ca.get()) == 1; }) &&
      detail::_write(out.cert_file,
             [&](FILE* f) { return PEM_write_X509(f, server.get()) == 1 && PEM_write_X509(f, ca.get()) == 1; }) &&
      detail::_write(out.key_file, [&](FILE* f) {
        // No cipher and no password, so the server can load the key without being asked for one.
        return PEM_write_PrivateKey(f, server_key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
      });
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace eng::test
