// A cache of two generations, bounded in bytes: what is found in the older moves to the newer,
// and when the newer would pass its capacity the older is dropped. What each paint uses stays;
// what is no longer drawn leaves after a while. Every entry counts its key, its value's bytes
// (given when storing) and a fixed overhead, so the whole cache never holds more than twice the
// capacity; an entry larger than the capacity is not kept at all. One thread's; not locked.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class GenerationCache {
public:
    explicit GenerationCache(std::size_t capacityBytes) : m_capacity(capacityBytes) {}

    Value* Find(const Key& key)
    {
        if (auto it = m_current.find(key); it != m_current.end()) return &it->second.value;
        if (auto it = m_previous.find(key); it != m_previous.end()) {
            Entry moved = std::move(it->second);
            m_previous.erase(it);
            m_previousBytes -= moved.bytes;
            return Insert(key, std::move(moved));
        }
        return nullptr;
    }

    // Keeps value under key; valueBytes: what the value holds beyond its own size (its vectors'
    // elements, its strings). The kept value, or null when it is too large to be kept.
    Value* Store(const Key& key, Value&& value, std::size_t valueBytes)
    {
        const std::size_t bytes = kEntryOverhead + sizeof(Value) + KeyBytes(key) + valueBytes;
        if (bytes > m_capacity) return nullptr;
        Forget(key);
        return Insert(key, Entry{std::move(value), bytes});
    }

    std::size_t Size() const { return m_current.size() + m_previous.size(); }
    std::size_t Bytes() const { return m_currentBytes + m_previousBytes; }
    std::size_t Capacity() const { return m_capacity; }
    void Clear()
    {
        m_current.clear();
        m_previous.clear();
        m_currentBytes = m_previousBytes = 0;
    }

private:
    // A hash node: the key, the value, the links and the bucket's share.
    static constexpr std::size_t kEntryOverhead = 64;

    struct Entry {
        Value value;
        std::size_t bytes;
    };

    static std::size_t KeyBytes(const Key& key)
    {
        if constexpr (std::is_same_v<Key, std::string>)
            return sizeof(Key) + key.capacity();
        else
            return sizeof(Key);
    }

    void Forget(const Key& key)
    {
        if (auto it = m_current.find(key); it != m_current.end()) {
            m_currentBytes -= it->second.bytes;
            m_current.erase(it);
        } else if (auto old = m_previous.find(key); old != m_previous.end()) {
            m_previousBytes -= old->second.bytes;
            m_previous.erase(old);
        }
    }

    Value* Insert(const Key& key, Entry&& entry)
    {
        if (m_currentBytes + entry.bytes > m_capacity) {
            m_previous.clear();
            m_previous.swap(m_current);
            m_previousBytes = m_currentBytes;
            m_currentBytes = 0;
        }
        m_currentBytes += entry.bytes;
        return &m_current.insert_or_assign(key, std::move(entry)).first->second.value;
    }

    std::size_t m_capacity;
    std::size_t m_currentBytes = 0, m_previousBytes = 0;
    std::unordered_map<Key, Entry, Hash> m_current, m_previous;
};
