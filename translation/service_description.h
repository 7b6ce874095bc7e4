#pragma once

#include <QByteArray>

#include <string>

namespace wendrake {

// The services a translation can go to.
enum class ServiceKind { BuiltIn, LibreTranslate, DeepL, Papago };

// How requests reach the network, as the user set it.
struct ProxyDescription
{
    bool direct = true;
    std::string address;
    std::string port; // as typed; read as a number when applied
    std::string userName;
    std::string password;
};

// Everything the translation layer needs to know of the user's choice: the
// window builds it from the settings and hands it over.
struct ServiceDescription
{
    ServiceKind kind = ServiceKind::BuiltIn;
    std::string host;     // built-in: the host name; empty: the configured one
    bool secure = false;  // built-in: https on port 443
    std::string address;  // LibreTranslate: the server's address, http:// or https://
    std::string clientId; // Papago: the client ID
    std::string key;      // LibreTranslate's API key (may be empty), DeepL's key, Papago's client secret
    std::string caFile;   // the file naming an extra certificate authority, as set
    // The certificates (PEM) read from caFile, trusted besides the system's;
    // empty when none is set or the file could not be used.
    QByteArray caCertificates;
    ProxyDescription proxy;
};

// The service's name as the user knows it.
const char *ServiceDisplayName(ServiceKind kind);

} // namespace wendrake
