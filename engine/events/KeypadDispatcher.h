// KeypadDispatcher: hands the device keys (back, menu) to every registered handler, in
// the order they registered. Handlers are not retained; each removes itself before it
// dies. Changes made while a key is being dispatched apply after it.
#pragma once

#include <vector>

namespace engine {

/// A handler of the device keys.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
public:
    enum class Key { Back, Menu };

    KeypadDispatcher() = default;
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool hasDelegate(const KeypadDelegate* delegate) const;

    /// Dispatches at once; true when some handler received the key.
    bool dispatchKey(Key key);
    /// Queues a key for the director's next frame.
    void postKey(Key key) { pending.push_back(key); }
    void dispatchPendingEvents();

private:
    struct Entry {
        KeypadDelegate* delegate;
        bool removed;
    };

    void applyDeferredChanges();

    std::vector<Entry> delegates;
    std::vector<KeypadDelegate*> toAdd;
    std::vector<Key> pending;
    bool dispatching = false;
};

} // namespace engine
