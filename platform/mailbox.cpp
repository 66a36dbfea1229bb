#include "platform/mailbox.h"

#include <QPointer>

namespace platform {

namespace {
constexpr const char* kName = "platform::Mailbox";
}

Mailbox* Mailbox::of(QObject* receiver) {
    if (auto* box = receiver->findChild<Mailbox*>(kName, Qt::FindDirectChildrenOnly)) return box;
    return new Mailbox(receiver);
}

Mailbox::Mailbox(QObject* receiver) : QObject(receiver) {
    setObjectName(kName);
    connect(this, &Mailbox::arrived, this, &Mailbox::deliver, Qt::QueuedConnection);
}

void Mailbox::post(std::function<void()> call) {
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(std::move(call));
        if (m_signalled) return;
        m_signalled = true;
    }
    Q_EMIT arrived();
}

void Mailbox::deliver() {
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard lock(m_mutex);
        calls.swap(m_calls);
        m_signalled = false;
    }
    // A call may close the window, and the receiver's mailbox with it: the rest are dropped.
    const QPointer<Mailbox> alive(this);
    for (const auto& call : calls) {
        if (!alive) return;
        call();
    }
}

}  // namespace platform
