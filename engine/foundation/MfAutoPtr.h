#pragma once
// The sole owner of an object: deletes it when destroyed or given another object. Ownership
// moves; it is never shared.

#include <utility>

template <class T> class McAutoPtr {
public:
    McAutoPtr(T* pointee = nullptr) : mPointee(pointee) {}
    McAutoPtr(McAutoPtr&& o) noexcept : mPointee(std::exchange(o.mPointee, nullptr)) {}
    McAutoPtr(const McAutoPtr&) = delete;
    ~McAutoPtr() { delete mPointee; }

    McAutoPtr& operator=(T* pointee)
    {
        if (pointee != mPointee)
            delete std::exchange(mPointee, pointee);
        return *this;
    }
    McAutoPtr& operator=(McAutoPtr&& o) noexcept
    {
        if (this != &o)
            *this = std::exchange(o.mPointee, nullptr);
        return *this;
    }
    McAutoPtr& operator=(const McAutoPtr&) = delete;

    T* operator->() const { return mPointee; }
    T& operator*() const { return *mPointee; }
    operator T*() const { return mPointee; }

private:
    T* mPointee;
};
