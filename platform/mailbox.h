#pragma once
// Calls handed from any thread to the thread of one QObject, in the order they were posted.

#include <QObject>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// What a call carries passes through our own mutex, not through Qt's event queue: Qt's
// queue lock is a futex that the thread sanitizer cannot see, so a functor packed on one
// thread and run on another through it looks unguarded, and a real race behind it would
// hide among such reports. The event that wakes the receiver carries nothing.
class Mailbox : public QObject {
    Q_OBJECT
  public:
    // On receiver's thread: its mailbox, made on first use and deleted with it, so calls
    // still waiting when the receiver goes are dropped.
    static Mailbox* of(QObject* receiver);

    // From any thread, while the receiver lives: call runs later on the receiver's thread,
    // also when posted from that thread itself.
    void post(std::function<void()> call);

  Q_SIGNALS:
    void arrived();

  private:
    explicit Mailbox(QObject* receiver);
    void deliver();

    std::mutex m_mutex;
    std::vector<std::function<void()>> m_calls;
    bool m_signalled = false;  // an arrived() is on its way
};

}  // namespace platform
