#pragma once
// A short list kept inline up to N items and on the heap past that: for the handful of
// components a lookup usually finds, without an allocation each time.
#include <cstddef>
#include <vector>

namespace sp {

template <class T, size_t N>
class SmallList {
public:
    void push_back(const T& v) {
        if (size_ < N) {
            inline_[size_] = v;
        } else {
            if (heap_.empty()) heap_.assign(inline_, inline_ + N);
            heap_.push_back(v);
        }
        ++size_;
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T* begin() const { return size_ <= N ? inline_ : heap_.data(); }
    const T* end() const { return begin() + size_; }
    const T& operator[](size_t i) const { return begin()[i]; }

private:
    T inline_[N]{};
    std::vector<T> heap_;
    size_t size_ = 0;
};

}  // namespace sp
