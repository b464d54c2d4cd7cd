#pragma once

#include "foundation/diagnostics.h"

#include <deque>

/// The latest items, up to a capacity: adding to a full buffer drops the oldest. Not thread-safe.
template <class T>
class tCircularBuffer {
public:
    explicit tCircularBuffer(int aCapacity) : fCapacity(aCapacity) {}

    int Count() const { return static_cast<int>(fItems.size()); }
    bool IsEmpty() const { return fItems.empty(); }
    bool IsFull() const { return Count() >= fCapacity; }

    void Add(T aItem)
    {
        fItems.push_back(std::move(aItem));
        if (Count() > fCapacity)
            fItems.pop_front();
    }
    void Clear() { fItems.clear(); }

    /// Counted from the oldest. Checked.
    const T& operator[](int aIndex) const { return fItems.at(aIndex); }
    /// The oldest.
    const T& GetFirst() const
    {
        if (IsEmpty())
            throw eError("First: Buffer is empty");
        return fItems.front();
    }
    /// The newest.
    const T& GetLast() const
    {
        if (IsEmpty())
            throw eError("Last: Buffer is empty");
        return fItems.back();
    }

    auto begin() const { return fItems.begin(); }
    auto end() const { return fItems.end(); }

private:
    int fCapacity;
    std::deque<T> fItems;
};
