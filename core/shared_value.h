#pragma once
// A setting a control publishes at every change and the worker reads when it needs it,
// so the worker never touches a widget.

#include <mutex>
#include <string>

namespace ana {

class SharedText {
  public:
    explicit SharedText(std::string initial = {}) : m_text(std::move(initial)) {}
    void set(std::string text) {
        std::lock_guard lock(m_mutex);
        m_text = std::move(text);
    }
    std::string get() const {
        std::lock_guard lock(m_mutex);
        return m_text;
    }

  private:
    mutable std::mutex m_mutex;
    std::string m_text;
};

}  // namespace ana
