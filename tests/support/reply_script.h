#pragma once

#include <QByteArray>
#include <QList>

#include <deque>
#include <mutex>

// What a test service records and answers, safe to use from the test and the
// service's threads: the requests as they arrived, and the scripted replies,
// then a default one for every request after them.
template <typename Reply> class ReplyScript final
{
public:
    explicit ReplyScript(Reply defaultReply = {}) : m_defaultReply(std::move(defaultReply)) {}

    void enqueue(const Reply &reply)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_replies.push_back(reply);
    }
    void setDefaultReply(const Reply &reply)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_defaultReply = reply;
    }
    // The next scripted reply, or the default one.
    Reply next()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_replies.empty())
            return m_defaultReply;
        Reply reply = m_replies.front();
        m_replies.pop_front();
        return reply;
    }

    void record(const QByteArray &request)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.append(request);
    }
    QList<QByteArray> requests() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    mutable std::mutex m_mutex;
    std::deque<Reply> m_replies;
    Reply m_defaultReply;
    QList<QByteArray> m_requests;
};
