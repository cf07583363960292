// A map from key to one value of any copyable type, each kept in a typed holder.
// The topic registry keeps topics of different payload types in one of these;
// it has no lock of its own: its owner locks around it.
#pragma once

#include <map>
#include <memory>
#include <typeinfo>

namespace vemo::system {

template <typename Key>
class GenericMap {
public:
    struct abs_holder {
        virtual ~abs_holder() = default;
        virtual void* value() = 0;
        virtual const std::type_info& type() const = 0;
        virtual std::unique_ptr<abs_holder> clone() const = 0;
    };

    template <typename T>
    struct holder : abs_holder {
        explicit holder(const T& v) : held(v) {}
        void* value() override { return &held; }
        const std::type_info& type() const override { return typeid(T); }
        std::unique_ptr<abs_holder> clone() const override { return std::make_unique<holder>(held); }
        T held;
    };

    GenericMap() = default;
    GenericMap(const GenericMap& other) { copyFrom(other); }
    GenericMap& operator=(const GenericMap& other)
    {
        if (this != &other) {
            entries_.clear();
            copyFrom(other);
        }
        return *this;
    }
    GenericMap(GenericMap&&) noexcept = default;
    GenericMap& operator=(GenericMap&&) noexcept = default;

    // True only when the key holds a value of exactly type T.
    template <typename T>
    bool contains(const Key& key) const
    {
        auto it = entries_.find(key);
        return it != entries_.end() && it->second->type() == typeid(T);
    }

    // The caller has checked contains<T>(key).
    template <typename T>
    T& get(const Key& key)
    {
        return *static_cast<T*>(entries_.at(key)->value());
    }

    template <typename T>
    void set(const Key& key, const T& value)
    {
        entries_[key] = std::make_unique<holder<T>>(value);
    }

    bool erase(const Key& key) { return entries_.erase(key) > 0; }
    std::size_t size() const { return entries_.size(); }

private:
    void copyFrom(const GenericMap& other)
    {
        for (const auto& [key, value] : other.entries_)
            entries_.emplace(key, value->clone());
    }

    std::map<Key, std::unique_ptr<abs_holder>> entries_;
};

} // namespace vemo::system
