/*
 * Runs a loopback HTTP service for tests, plain or over TLS, that keeps each connection open for
 * further requests. A single accepting thread polls the listener and starts one conversation
 * thread per accepted socket. Each conversation wraps its socket in a Connection, does the TLS
 * handshake when a context exists, then splits the byte stream into requests by the blank line and
 * Content-Length, records each one in the shared ReplyScript and writes the next scripted reply.
 * All threads watch m_stopping; the destructor sets it, joins every thread, and only then closes
 * the sockets.
 */
#include "keep_alive_service.h"

#include <csignal>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool waitReadable(int fd, int timeoutMs)
{
    // A timeout or a poll error both give false, so every loop built on this rechecks m_stopping
    // at least every 20 ms instead of blocking.
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, timeoutMs) > 0;
}

} // namespace

// One accepted connection, plain or TLS, read and written whole.
class KeepAliveService::Connection final
{
public:
    // The Connection never closes the socket; it frees only its SSL object, and the service
    // destructor closes the socket after the thread has ended.
    Connection(int socket, SSL_CTX *tls, const std::atomic<bool> &stopping)
        : m_socket(socket), m_stopping(stopping)
    {
        if (tls) {
            m_ssl = SSL_new(tls);
            SSL_set_fd(m_ssl, socket);
        }
    }
    ~Connection()
    {
        if (m_ssl)
            SSL_free(m_ssl);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool handshake()
    {
        if (!m_ssl)
            return true;
        // Retries while OpenSSL only wants more data; any other error, or the service stopping,
        // gives false. A plain connection succeeds at once.
        while (!m_stopping) {
            if (!waitReadable(m_socket, 20))
                continue;
            const int result = SSL_accept(m_ssl);
            if (result == 1)
                return true;
            const int error = SSL_get_error(m_ssl, result);
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
                return false;
        }
        return false;
    }

    // Up to `size` bytes; 0 when the peer closed or the service stops.
    int read(char *buffer, int size)
    {
        while (!m_stopping) {
            // Bytes OpenSSL has already decrypted are invisible to poll, so waiting on the socket
            // is skipped while SSL_pending reports any.
            if ((!m_ssl || SSL_pending(m_ssl) == 0) && !waitReadable(m_socket, 20))
                continue;
            if (!m_ssl) {
                // A closed peer (0) and an error (-1) both come back as 0, which ends the
                // conversation.
                const ssize_t n = ::recv(m_socket, buffer, size_t(size), 0);
                return n > 0 ? int(n) : 0;
            }
            const int n = SSL_read(m_ssl, buffer, size);
            if (n > 0)
                return n;
            const int error = SSL_get_error(m_ssl, n);
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
                return 0;
        }
        return 0;
    }

    // MSG_NOSIGNAL keeps a plain peer that has already closed from raising SIGPIPE.
    void write(const QByteArray &bytes)
    {
        if (m_ssl)
            SSL_write(m_ssl, bytes.constData(), int(bytes.size()));
        else
            ::send(m_socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
    }

private:
    int m_socket;
    // Refers to the service's flag; the destructor joins every conversation before the service
    // goes away.
    const std::atomic<bool> &m_stopping;
    SSL *m_ssl = nullptr;
};

KeepAliveService::KeepAliveService(const std::optional<Certificate> &tls)
{
    if (tls) {
        // OpenSSL writes with write(): a client that refuses the certificate
        // and closes must not end the test process with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        m_tls = SSL_CTX_new(TLS_server_method());
        if (SSL_CTX_use_certificate_chain_file(m_tls, tls->certificateFile.toLocal8Bit().constData()) != 1 ||
            SSL_CTX_use_PrivateKey_file(m_tls, tls->keyFile.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1)
            qFatal("the TLS service cannot use its certificate");
    }
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays 0, so the kernel picks a free one, read back by getsockname below.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 16) != 0)
        qFatal("the keep-alive service cannot listen on 127.0.0.1");
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Started last, so serve() finds the listener and the TLS context ready.
    m_thread = std::thread([this] { serve(); });
}

KeepAliveService::~KeepAliveService()
{
    // The accepting thread is joined before the conversation list is walked, so no thread is added
    // to it during the joins.
    m_stopping = true;
    m_thread.join();
    for (std::thread &conversation : m_conversations)
        conversation.join();
    for (const int socket : m_sockets)
        ::close(socket);
    ::close(m_listener);
    if (m_tls)
        SSL_CTX_free(m_tls);
}

void KeepAliveService::enqueue(const Reply &reply)
{
    m_script.enqueue(reply);
}

void KeepAliveService::setDefaultReply(const Reply &reply)
{
    m_script.setDefaultReply(reply);
}

QList<QByteArray> KeepAliveService::requests() const
{
    return m_script.requests();
}

int KeepAliveService::requestCount() const
{
    return int(m_script.requests().size());
}

void KeepAliveService::serve()
{
    // The accepting thread alone starts conversations, so the lists need no lock.
    while (!m_stopping) {
        if (!waitReadable(m_listener, 20))
            continue;
        const int socket = ::accept(m_listener, nullptr, nullptr);
        if (socket < 0)
            continue;
        // As servers do: without it the small records after a handshake
        // wait for the client's delayed acknowledgement, 40 ms on Linux.
        const int yes = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        m_sockets.push_back(socket);
        m_conversations.emplace_back([this, socket] { converse(socket); });
    }
}

void KeepAliveService::converse(int socket)
{
    Connection connection(socket, m_tls, m_stopping);
    // A failed handshake is counted there and not in m_connections; the socket stays open until
    // the destructor closes it.
    if (!connection.handshake()) {
        ++m_failedHandshakes;
        ::shutdown(socket, SHUT_RDWR);
        return;
    }
    ++m_connections;
    QByteArray received;
    char buffer[65536];
    while (!m_stopping) {
        const qsizetype headEnd = received.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            const int n = connection.read(buffer, int(sizeof buffer));
            if (n <= 0)
                break;
            received.append(buffer, n);
            continue;
        }
        qsizetype bodySize = 0;
        // Matched without regard to case; mid(15) skips the 15 characters of "content-length:",
        // and trimmed() drops the CR left by splitting on LF. Without the header the body is taken
        // as empty; with several, the last wins.
        for (const QByteArray &line : received.left(headEnd).split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                bodySize = line.mid(15).trimmed().toLongLong();
        }
        // Example: the blank line found at offset 100 and Content-Length 20 give a whole request
        // of 100 + 4 + 20 = 124 bytes.
        const qsizetype whole = headEnd + 4 + bodySize;
        if (received.size() < whole) {
            const int n = connection.read(buffer, int(sizeof buffer));
            if (n <= 0)
                break;
            received.append(buffer, n);
            continue;
        }
        m_script.record(received.left(whole));
        // Bytes past this request stay in the buffer, so a pipelined request is handled on the
        // next pass without another read.
        received.remove(0, whole);
        const Reply reply = m_script.next();
        // extraHeaders goes in as it is, between the status line and Content-Type, so each of its
        // lines must end in CR LF.
        connection.write("HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reply.reason + "\r\n" +
                         reply.extraHeaders + "Content-Type: " + reply.contentType + "\r\nContent-Length: " +
                         QByteArray::number(reply.body.size()) + "\r\n\r\n" + reply.body);
    }
    ::shutdown(socket, SHUT_RDWR);
}
