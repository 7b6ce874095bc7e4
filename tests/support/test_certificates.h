#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>

// When a certificate is valid, in days from now.
struct CertificateValidity
{
    int fromDays = -1;
    int toDays = 30;
};

// A certificate authority of the test's own, and server certificates made
// for it, written as PEM files into `folder`.
class TestAuthority final
{
public:
    struct ServerFiles
    {
        QString certificateFile;
        QString keyFile;
    };
    // A new authority named `name`, its certificate in "<name>.pem".
    TestAuthority(const QString &folder, const std::string &name);
    ~TestAuthority();
    TestAuthority(const TestAuthority &) = delete;
    TestAuthority &operator=(const TestAuthority &) = delete;

    QString certificateFile() const { return m_certificateFile; }
    // The same certificate, as the PEM text in that file.
    QByteArray certificatePem() const;

    // A certificate for the host name `host`, signed by this authority.
    ServerFiles issue(const std::string &host, CertificateValidity validity = {}) const;

private:
    struct Keys;
    QString m_folder;
    QString m_certificateFile;
    std::unique_ptr<Keys> m_keys;
};
