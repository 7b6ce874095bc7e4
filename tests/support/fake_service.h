#pragma once

#include "reply_script.h"

#include <QByteArray>
#include <QList>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// A port on 127.0.0.1 that refuses every connection for as long as the
// object lives: bound, so that nothing else can take it, but not listening.
class ClosedPort final
{
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort &) = delete;
    ClosedPort &operator=(const ClosedPort &) = delete;

    quint16 port() const { return m_port; }

private:
    int m_socket = -1;
    quint16 m_port = 0;
};

// A translation service on 127.0.0.1 for tests. It records each request head
// as it arrived and answers from a script, one reply per connection; without
// a scripted reply it answers an empty translation. It serves direct
// requests and proxy requests alike (the request line tells them apart).
class FakeService final
{
public:
    struct Reply
    {
        enum class Kind { Send, CloseWithoutAnswer, Stall, Trickle };
        Kind kind = Kind::Send;
        QByteArray bytes;   // written as they are
        bool held = false;  // wait for release() before writing
        int intervalMs = 0; // Trickle: between two pieces
    };

    static Reply json(const QByteArray &body, const QByteArray &extraHeaders = {});
    static Reply status(int code, const QByteArray &reason, const QByteArray &extraHeaders = {},
                        const QByteArray &body = {});
    static Reply raw(const QByteArray &bytes);
    static Reply closeWithoutAnswer();
    static Reply stall();
    // `bytes` at once, then two blanks every `intervalMs` until the client
    // gives up: never stalled, and never done.
    static Reply trickle(const QByteArray &bytes, int intervalMs);

    // Listens on 127.0.0.1 at `port` (0: any free port).
    explicit FakeService(quint16 port = 0);
    ~FakeService();
    FakeService(const FakeService &) = delete;
    FakeService &operator=(const FakeService &) = delete;

    quint16 port() const { return m_port; }

    void enqueue(const Reply &reply);
    // Lets held replies go, this one and every later one.
    void release();
    // What every request gets once the scripted replies are used up.
    void setDefaultReply(const Reply &reply);
    QList<QByteArray> requests() const;
    QByteArray lastRequest() const;
    int requestCount() const;
    // How many stalled replies ended because the client closed the connection.
    int closedByClient() const { return m_closedByClient; }

private:
    void serve();
    void answer(int connection);

    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_closedByClient{0};
    bool m_released = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_stopped;
    ReplyScript<Reply> m_script{json(R"({"sentences":[]})")};
    std::thread m_thread;
};
