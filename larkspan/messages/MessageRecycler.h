#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace larkspan {

// Allocator that keeps freed blocks for the next object of the same size instead of giving them back to
// the heap: the server pushes thousands of messages a second and each lives only until it is dispatched,
// so message objects made through it cost no heap allocation in the steady state. Each thread keeps its
// own blocks (a block freed on another thread joins that thread's stock) and at most Keep of one size.
template <typename T>
class MessageRecycler {
public:
    using value_type = T;
    static constexpr int Keep = 1024;

    MessageRecycler() noexcept = default;
    template <typename U>
    MessageRecycler(const MessageRecycler<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        Stock* stock = n == 1 ? Stock::Local() : nullptr;
        if (void* block = stock ? stock->Take() : nullptr)
            return static_cast<T*>(block);
        return std::allocator<T>().allocate(n);
    }

    void deallocate(T* block, std::size_t n) noexcept
    {
        Stock* stock = n == 1 ? Stock::Local() : nullptr;
        if (stock && stock->Put(block))
            return;
        std::allocator<T>().deallocate(block, n);
    }

    // An object made without arguments is default-initialised: every member of a message starts from its
    // own initialiser, so the zeroing of the whole block that value-initialisation does first (hundreds of
    // bytes a push) is left out. A member left without one would start from the bytes of the object
    // released before it.
    //
    // The probe sees only what the language's rule for a default-initialised const object sees: it does not
    // compile when a member of U, of one of U's bases or of a member's class (and so on down) has no default
    // member initialiser, except below a class whose default constructor is user-provided (written with a
    // body rather than defaulted where it is declared). Such a constructor is trusted: what it, or the bases
    // and members below it, leave without a value is not seen. So a message class and its bases write no
    // constructor of their own: the template's and the families' bases' are defaulted, and every member
    // has its initialiser.
    template <typename U>
    void construct(U* object)
    {
        (void)&ProbeDefaultInitialised<U>;
        ::new (static_cast<void*>(object)) U;
    }

    template <typename U>
    bool operator==(const MessageRecycler<U>&) const noexcept
    {
        return true;
    }

private:
    // A const object made without arguments compiles only when U is const-default-constructible (above).
    template <typename U>
    static void ProbeDefaultInitialised()
    {
        [[maybe_unused]] const U probe;
    }

    // Idle blocks of sizeof(T) linked through their first bytes.
    class Stock {
    public:
        // The calling thread's stock; null once the thread is ending and its stock has been freed, so
        // objects that outlive it (statics at exit) go straight back to the heap.
        static Stock* Local() noexcept
        {
            thread_local bool gone = false;
            thread_local Stock stock(gone);
            return gone ? nullptr : &stock;
        }
        explicit Stock(bool& gone) noexcept : gone_(gone) {}
        ~Stock()
        {
            gone_ = true;
            while (void* block = Take())
                std::allocator<T>().deallocate(static_cast<T*>(block), 1);
        }
        void* Take() noexcept
        {
            Node* node = head_;
            if (node) {
                head_ = node->next;
                --count_;
            }
            return node;
        }
        bool Put(void* block) noexcept
        {
            if (count_ >= Keep)
                return false;
            head_ = ::new (block) Node{head_};
            ++count_;
            return true;
        }

    private:
        struct Node {
            Node* next;
        };
        static_assert(sizeof(T) >= sizeof(Node) && alignof(T) >= alignof(Node));
        bool& gone_;
        Node* head_ = nullptr;
        int count_ = 0;
    };
};

} // namespace larkspan
