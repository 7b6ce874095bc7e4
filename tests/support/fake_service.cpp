#include "fake_service.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace {

// poll returns 0 on timeout and a negative value on error; both read as not readable.
bool waitReadable(int fd, int timeoutMs)
{
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, timeoutMs) > 0;
}

// MSG_NOSIGNAL turns a write to a closed peer into an error instead of SIGPIPE. On an error or
// zero bytes the rest of the data is dropped without a report.
void sendAll(int fd, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += n;
    }
}

} // namespace

FakeService::Reply FakeService::json(const QByteArray &body, const QByteArray &extraHeaders)
{
    return status(200, "OK", "Content-Type: application/json; charset=UTF-8\r\n" + extraHeaders, body);
}

FakeService::Reply FakeService::status(int code, const QByteArray &reason, const QByteArray &extraHeaders,
                                       const QByteArray &body)
{
    // Content-Length is taken from the body, so a body of "{}" gives "Content-Length: 2".
    // Connection: close matches the one exchange each connection carries.
    return raw("HTTP/1.1 " + QByteArray::number(code) + ' ' + reason + "\r\n" + extraHeaders +
               "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
}

FakeService::Reply FakeService::raw(const QByteArray &bytes)
{
    return Reply{Reply::Kind::Send, bytes};
}

FakeService::Reply FakeService::closeWithoutAnswer()
{
    return Reply{Reply::Kind::CloseWithoutAnswer, {}};
}

FakeService::Reply FakeService::stall()
{
    return Reply{Reply::Kind::Stall, {}};
}

// The address's port is left at 0, so bind picks a free port, and getsockname reads back which
// one.
ClosedPort::ClosedPort() : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        qFatal("no port on 127.0.0.1 can be held closed");
    m_port = ntohs(address.sin_port);
}

ClosedPort::~ClosedPort()
{
    ::close(m_socket);
}

FakeService::Reply FakeService::trickle(const QByteArray &bytes, int intervalMs)
{
    return Reply{Reply::Kind::Trickle, bytes, false, intervalMs};
}

// Port 0 lets the system choose a port. SO_REUSEADDR lets a fixed port be bound again soon after
// an earlier server closed it.
FakeService::FakeService(quint16 port)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 16) != 0)
        qFatal("the fake service cannot listen on 127.0.0.1:%u", unsigned(port));
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
    // The thread starts last, once the listener is bound and m_port is set.
    m_thread = std::thread([this] { serve(); });
}

FakeService::~FakeService()
{
    {
        // Under the lock, so that a reply's wait cannot miss the wake-up.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    // The thread is joined before the listener is closed, so serve never polls a closed
    // descriptor.
    m_stopped.notify_all();
    m_thread.join();
    ::close(m_listener);
}

void FakeService::enqueue(const Reply &reply)
{
    m_script.enqueue(reply);
}

// m_released stays true, so every held reply that comes later is sent without waiting.
void FakeService::release()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
    }
    m_stopped.notify_all();
}

void FakeService::setDefaultReply(const Reply &reply)
{
    m_script.setDefaultReply(reply);
}

QList<QByteArray> FakeService::requests() const
{
    return m_script.requests();
}

QByteArray FakeService::lastRequest() const
{
    const QList<QByteArray> all = m_script.requests();
    return all.isEmpty() ? QByteArray() : all.last();
}

int FakeService::requestCount() const
{
    return int(m_script.requests().size());
}

void FakeService::serve()
{
    // Polling every 20 ms lets the loop see m_stopping quickly. Connections are served one after
    // another, so a stalled or held reply delays the next accept.
    while (!m_stopping) {
        if (!waitReadable(m_listener, 20))
            continue;
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        answer(connection);
        ::close(connection);
    }
}

void FakeService::answer(int connection)
{
    QByteArray head;
    const QByteArray headEnd = "\r\n\r\n";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Only the newly arrived bytes are searched: a megabyte request stays linear.
    qsizetype searchFrom = 0;
    while (head.indexOf(headEnd, searchFrom) < 0 && std::chrono::steady_clock::now() < giveUp &&
           !m_stopping) {
        // The search restarts three bytes before the old end, so a terminator split across two
        // reads is still found. Example: with head at 100 bytes, the next search starts at 97.
        searchFrom = std::max<qsizetype>(0, head.size() - (headEnd.size() - 1));
        if (!waitReadable(connection, 20))
            continue;
        char buffer[65536];
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        head.append(buffer, n);
    }
    // The head is recorded even when it is incomplete, and may include body bytes from the same
    // read; then one scripted reply is used up.
    m_script.record(head);
    const Reply reply = m_script.next();
    if (reply.kind == Reply::Kind::Stall) {
        // Silent until the client gives up and closes, or the service stops.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!m_stopping && std::chrono::steady_clock::now() < end) {
            char buffer[256];
            // Readable but with nothing received means the client closed the connection (or it
            // failed); this is counted. Any bytes that do arrive are discarded.
            if (waitReadable(connection, 20) && ::recv(connection, buffer, sizeof buffer, 0) <= 0) {
                ++m_closedByClient;
                return;
            }
        }
        return;
    }
    // After the first bytes, two blanks are sent every intervalMs until the service stops, 30
    // seconds pass, or a send fails.
    if (reply.kind == Reply::Kind::Trickle) {
        sendAll(connection, reply.bytes);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!m_stopping && std::chrono::steady_clock::now() < end) {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                if (m_stopped.wait_for(lock, std::chrono::milliseconds(reply.intervalMs),
                                       [this] { return m_stopping.load(); }))
                    return;
            }
            if (::send(connection, "  ", 2, MSG_NOSIGNAL) != 2)
                return;
        }
        return;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    // A held reply waits here until release() or shutdown. CloseWithoutAnswer sends nothing, and
    // serve then closes the connection.
    if (reply.held)
        m_stopped.wait(lock, [this] { return m_released || m_stopping.load(); });
    lock.unlock();
    if (reply.kind == Reply::Kind::Send)
        sendAll(connection, reply.bytes);
}
