#pragma once

#include <memory>

namespace qarvel::report {

// An owning pointer that copies what it points to, so a model holding one keeps value
// semantics (copies for undo, comparisons of whole layouts).
template <typename T> class CopyPtr {
public:
    CopyPtr() = default;
    explicit CopyPtr(std::unique_ptr<T> value) : m_value(std::move(value)) {}
    CopyPtr(const CopyPtr& other)
        : m_value(other.m_value ? std::make_unique<T>(*other.m_value) : nullptr) {}
    CopyPtr(CopyPtr&&) noexcept = default;
    CopyPtr& operator=(const CopyPtr& other) {
        if (this != &other)
            m_value = other.m_value ? std::make_unique<T>(*other.m_value) : nullptr;
        return *this;
    }
    CopyPtr& operator=(CopyPtr&&) noexcept = default;

    T* get() const { return m_value.get(); }
    T& operator*() const { return *m_value; }
    T* operator->() const { return m_value.get(); }
    explicit operator bool() const { return bool(m_value); }

    friend bool operator==(const CopyPtr& a, const CopyPtr& b) {
        if (!a.m_value || !b.m_value)
            return !a.m_value && !b.m_value;
        return *a.m_value == *b.m_value;
    }
    friend bool operator!=(const CopyPtr& a, const CopyPtr& b) { return !(a == b); }

private:
    std::unique_ptr<T> m_value;
};

} // namespace qarvel::report
