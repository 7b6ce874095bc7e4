/*
 * Makes throwaway certificates with OpenSSL for TLS tests: a self-signed authority whose
 * certificate is written as PEM into a folder, and server certificates it signs for a host, each
 * written with its private key. Keys keeps the OpenSSL objects out of the header; the authority's
 * key and certificate live until the destructor because issue() signs with them. Any OpenSSL step
 * this code checks that fails ends the process through qFatal.
 */
#include "test_certificates.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QDir>

#include <cstdio>

namespace {

EVP_PKEY *newKey()
{
    return EVP_EC_gen("P-256");
}

void addExtension(X509 *certificate, X509 *issuer, int nid, const char *value)
{
    // The issuer is set in the context so that "keyid" in the authority key identifier can be
    // taken from the issuer's subject key identifier.
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension)
        qFatal("cannot make the certificate extension %s", value);
    // X509_add_ext stores its own copy, so the extension made here is freed right after.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

X509 *newCertificate(const std::string &commonName, EVP_PKEY *key, int fromDays, int toDays)
{
    // Shared by every certificate the process makes, so serials differ: the first is 2, the next
    // 3.
    static long serial = 1;
    X509 *certificate = X509_new();
    // Version 2 is X.509 v3, the first one that carries extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), ++serial);
    // Days become seconds from now: fromDays -1 means valid since a day ago, and a negative toDays
    // gives an already expired certificate.
    X509_gmtime_adj(X509_getm_notBefore(certificate), long(fromDays) * 86400);
    X509_gmtime_adj(X509_getm_notAfter(certificate), long(toDays) * 86400);
    X509_set_pubkey(certificate, key);
    X509_NAME *name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char *>(commonName.c_str()), -1, -1, 0);
    return certificate;
}

template <typename Write> void writePem(const QString &file, Write write)
{
    FILE *out = std::fopen(QFile::encodeName(file).constData(), "w");
    if (!out || !write(out))
        qFatal("cannot write %s", qPrintable(file));
    std::fclose(out);
}

} // namespace

struct TestAuthority::Keys
{
    EVP_PKEY *key = nullptr;
    X509 *certificate = nullptr;
};

TestAuthority::TestAuthority(const QString &folder, const std::string &name)
    : m_folder(folder), m_keys(std::make_unique<Keys>())
{
    m_keys->key = newKey();
    X509 *certificate = newCertificate(name, m_keys->key, -1, 365);
    // Issuer and subject are the same name: the authority signs itself.
    X509_set_issuer_name(certificate, X509_get_subject_name(certificate));
    // CA:TRUE and keyCertSign are what allow it to sign the server certificates.
    addExtension(certificate, certificate, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(certificate, certificate, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(certificate, certificate, NID_subject_key_identifier, "hash");
    X509_sign(certificate, m_keys->key, EVP_sha256());
    m_keys->certificate = certificate;
    m_certificateFile = QDir(folder).filePath(QString::fromStdString(name) + QStringLiteral(".pem"));
    writePem(m_certificateFile, [certificate](FILE *out) { return PEM_write_X509(out, certificate) == 1; });
}

TestAuthority::~TestAuthority()
{
    X509_free(m_keys->certificate);
    EVP_PKEY_free(m_keys->key);
}

QByteArray TestAuthority::certificatePem() const
{
    QFile file(m_certificateFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TestAuthority::ServerFiles TestAuthority::issue(const std::string &host, CertificateValidity validity) const
{
    EVP_PKEY *key = newKey();
    X509 *certificate = newCertificate(host, key, validity.fromDays, validity.toDays);
    // Issued under the authority's name and signed below with its key, so a client trusting the
    // authority's PEM accepts it.
    X509_set_issuer_name(certificate, X509_get_subject_name(m_keys->certificate));
    addExtension(certificate, m_keys->certificate, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(certificate, m_keys->certificate, NID_ext_key_usage, "serverAuth");
    addExtension(certificate, m_keys->certificate, NID_subject_key_identifier, "hash");
    addExtension(certificate, m_keys->certificate, NID_authority_key_identifier, "keyid");
    // The host goes in as a DNS name in the subject alternative name, the field clients match a
    // host name against.
    addExtension(certificate, m_keys->certificate, NID_subject_alt_name, ("DNS:" + host).c_str());
    X509_sign(certificate, m_keys->key, EVP_sha256());

    // A counter shared by every authority in the process, so files made in one folder never
    // overwrite each other: server1, server2, and so on.
    static int issued = 0;
    const QString base = QDir(m_folder).filePath(QStringLiteral("server%1").arg(++issued));
    ServerFiles files{base + QStringLiteral(".pem"), base + QStringLiteral(".key")};
    writePem(files.certificateFile,
             [certificate](FILE *out) { return PEM_write_X509(out, certificate) == 1; });
    writePem(files.keyFile, [key](FILE *out) {
        return PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
    // Only the files remain; the server key and certificate are freed once written.
    X509_free(certificate);
    EVP_PKEY_free(key);
    return files;
}
