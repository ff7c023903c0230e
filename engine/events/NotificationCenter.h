// NotificationCenter: named broadcasts inside the game. Observers register a callback for a
// name (optionally only for one sender); posting calls every matching observer in the order
// they were added. Observers are not retained: a target removes itself before it dies.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    /// A target observes a name once; a second registration for the same name is ignored.
    /// With a sender, only posts whose object is that sender reach the callback.
    void addObserver(Ref* target, Callback callback, const std::string& name, Ref* sender = nullptr);
    template <typename T>
    void addObserver(T* target, void (T::*selector)(Ref*), const std::string& name, Ref* sender = nullptr)
    {
        addObserver(target, [target, selector](Ref* object) { (target->*selector)(object); }, name, sender);
    }

    void removeObserver(Ref* target, const std::string& name);
    /// Returns how many registrations were removed.
    int removeAllObservers(Ref* target);
    bool isObserving(const Ref* target, const std::string& name) const;

    /// Observers added during the post wait for the next one; observers removed during it
    /// are not called any more.
    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    NotificationCenter() = default;

    struct Observer {
        Ref* target;
        Callback callback;
        std::string name;
        Ref* sender;
        bool removed = false;
    };

    std::vector<std::shared_ptr<Observer>> observers;
};

} // namespace engine
