/*
 * Erases the type of a callable: the constructor picks inline or heap storage and points ops_ at a
 * matching table of call, move and destroy functions. ops_ is also the empty flag: while it is
 * set, buf_ holds a live capture or the pointer to one. Moving goes through the table and leaves
 * the source empty.
 */
#pragma once
// A move-only `void()` callable kept in a buffer inside the object, so that
// handing a capture over (a tween callback, a timed action) costs no heap
// block. Captures larger than the buffer fall back to the heap.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <std::size_t Size>
class InlineFunction {
  public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InlineFunction> &&
                                       std::is_invocable_v<D&>>>
    InlineFunction(F&& f) {
        if constexpr (std::is_same_v<D, std::function<void()>> || std::is_pointer_v<D>)
            if (!f) return;  // an empty one stays empty
        // The move must not throw because Take() is noexcept. With a Size of 32, a 40-byte capture
        // goes to the heap.
        if constexpr (sizeof(D) <= Size && alignof(D) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<D>) {
            ::new (static_cast<void*>(buf_)) D(std::forward<F>(f));
            ops_ = &kInline<D>;
        } else {
            *reinterpret_cast<D**>(buf_) = new D(std::forward<F>(f));
            ops_ = &kHeap<D>;
        }
    }
    InlineFunction(InlineFunction&& o) noexcept { Take(o); }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        if (this != &o) {
            // The old capture has to go first, since Take() builds the new one straight into buf_.
            Reset();
            Take(o);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // Calling an empty one dereferences a null ops_, so test it with operator bool first.
    void operator()() { ops_->call(buf_); }
    void Reset() {
        if (!ops_) return;
        const Ops* ops = ops_;
        // Cleared before the destroy call, so a capture whose destructor comes back to this object
        // finds it empty and is not destroyed twice.
        ops_ = nullptr;
        ops->destroy(buf_);
    }

  private:
    struct Ops {
        void (*call)(void*);
        void (*move)(void* from, void* to) noexcept;  // leaves `from` destroyed
        void (*destroy)(void*) noexcept;
    };
    template <class D>
    static constexpr Ops kInline{
        [](void* p) { (*static_cast<D*>(p))(); },
        [](void* from, void* to) noexcept {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* p) noexcept { static_cast<D*>(p)->~D(); }};
    // Moving hands over just the pointer; Take() then clears the source's ops_, so the capture is
    // deleted once.
    template <class D>
    static constexpr Ops kHeap{
        [](void* p) { (**static_cast<D**>(p))(); },
        [](void* from, void* to) noexcept { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](void* p) noexcept { delete *static_cast<D**>(p); }};

    void Take(InlineFunction& o) noexcept {
        if (!o.ops_) return;
        o.ops_->move(o.buf_, buf_);
        ops_ = o.ops_;
        o.ops_ = nullptr;
    }

    // Always has room for a pointer, which the heap fallback stores here however small Size is.
    alignas(std::max_align_t) unsigned char buf_[Size < sizeof(void*) ? sizeof(void*) : Size];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
