#pragma once

#include "reply_script.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

using SSL_CTX = struct ssl_ctx_st;

// A service on 127.0.0.1 for tests that keeps each connection open for
// further requests, as the added services do, over plain HTTP or over TLS
// with a given certificate. It records each request whole (head and body)
// and counts the connections it accepted, over TLS those whose handshake
// succeeded.
class KeepAliveService final
{
public:
    struct Reply
    {
        int status = 200;
        QByteArray reason = "OK";
        QByteArray body;
        QByteArray contentType = "application/json";
        QByteArray extraHeaders; // whole lines, each ending in CR LF
    };
    struct Certificate
    {
        QString certificateFile; // PEM: the server's certificate
        QString keyFile;         // PEM: its private key
    };

    explicit KeepAliveService(const std::optional<Certificate> &tls = std::nullopt);
    ~KeepAliveService();
    KeepAliveService(const KeepAliveService &) = delete;
    KeepAliveService &operator=(const KeepAliveService &) = delete;

    quint16 port() const { return m_port; }

    void enqueue(const Reply &reply);
    // What every request gets once the scripted replies are used up.
    void setDefaultReply(const Reply &reply);
    QList<QByteArray> requests() const;
    int requestCount() const;
    int connections() const { return m_connections; }
    int failedHandshakes() const { return m_failedHandshakes; }

private:
    class Connection;
    void serve();
    void converse(int socket);

    int m_listener = -1;
    quint16 m_port = 0;
    SSL_CTX *m_tls = nullptr;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_connections{0};
    std::atomic<int> m_failedHandshakes{0};
    ReplyScript<Reply> m_script;
    std::vector<int> m_sockets;
    std::vector<std::thread> m_conversations;
    std::thread m_thread;
};
