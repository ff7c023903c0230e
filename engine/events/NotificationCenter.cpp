/*
 * Keeps one list of observers in order of registration and calls those that match a posted name
 * and sender. Each Observer is shared between that list and the snapshot of any running post; its
 * removed flag tells such a post to pass over an observer that has already left the list.
 */
#include "engine/events/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

NotificationCenter* NotificationCenter::getInstance()
{
    static NotificationCenter instance;
    return &instance;
}

void NotificationCenter::addObserver(Ref* target, Callback callback, const std::string& name, Ref* sender)
{
    ENGINE_ASSERT(target != nullptr && callback);
    // The sender plays no part in the duplicate check: a target already observing a name for one
    // sender cannot add the same name for another.
    if (!target || !callback || isObserving(target, name))
        return;
    observers.push_back(std::make_shared<Observer>(Observer{target, std::move(callback), name, sender}));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name)
{
    auto matches = [&](const std::shared_ptr<Observer>& observer) {
        return observer->target == target && observer->name == name;
    };
    // Marks before erasing: a running post holds its own pointers and sees only the flag.
    for (const auto& observer : observers)
        if (matches(observer))
            observer->removed = true;
    observers.erase(std::remove_if(observers.begin(), observers.end(), matches), observers.end());
}

int NotificationCenter::removeAllObservers(Ref* target)
{
    int removed = 0;
    for (const auto& observer : observers) {
        if (observer->target == target) {
            observer->removed = true;
            ++removed;
        }
    }
    observers.erase(std::remove_if(observers.begin(), observers.end(),
                                   [](const std::shared_ptr<Observer>& observer) { return observer->removed; }),
                    observers.end());
    return removed;
}

bool NotificationCenter::isObserving(const Ref* target, const std::string& name) const
{
    return std::any_of(observers.begin(), observers.end(), [&](const std::shared_ptr<Observer>& observer) {
        return observer->target == target && observer->name == name;
    });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    // Callbacks may add and remove observers, so the post walks a snapshot and skips
    // whoever was removed meanwhile. The object is kept alive for the whole post.
    RefPtr<Ref> keptObject(object);
    std::vector<std::shared_ptr<Observer>> matching;
    // A post without an object reaches only observers registered without a sender.
    for (const auto& observer : observers)
        if (observer->name == name && (!observer->sender || observer->sender == object))
            matching.push_back(observer);
    // The snapshot also keeps a callback alive while it runs, should it remove its own observer.
    for (const auto& observer : matching)
        if (!observer->removed)
            observer->callback(object);
}

} // namespace engine
