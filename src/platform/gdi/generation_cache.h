// A cache of two generations: what is found in the older moves to the newer, and when the
// newer reaches its capacity the older is dropped. What each paint uses stays; what is no
// longer drawn leaves after a while. Capacity is counted in the weights given when storing.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>

namespace gdi_detail {

template <typename Value>
class GenerationCache {
public:
    explicit GenerationCache(std::size_t capacity) : m_capacity(capacity) {}

    Value* Find(const std::string& key)
    {
        if (auto it = m_current.find(key); it != m_current.end()) return &it->second.first;
        if (auto it = m_previous.find(key); it != m_previous.end()) {
            auto moved = std::move(it->second);
            m_previous.erase(it);
            return &Store(key, std::move(moved.first), moved.second);
        }
        return nullptr;
    }

    Value& Store(const std::string& key, Value&& value, std::size_t weight = 1)
    {
        if (m_weight + weight > m_capacity) {
            m_previous.clear();
            m_previous.swap(m_current);
            m_weight = 0;
        }
        m_weight += weight;
        return m_current.insert_or_assign(key, std::make_pair(std::move(value), weight)).first->second.first;
    }

    std::size_t Size() const { return m_current.size() + m_previous.size(); }

private:
    std::size_t m_capacity;
    std::size_t m_weight = 0;
    std::unordered_map<std::string, std::pair<Value, std::size_t>> m_current, m_previous;
};

}  // namespace gdi_detail
