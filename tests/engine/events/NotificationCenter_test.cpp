/*
 * Checks how posts travel through the shared notification center: by name, in registration order,
 * filtered by sender, and while observers join, leave or let go of the posted object. Each test
 * registers listeners, posts, and compares a journal of strings that the callbacks append to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Integer.h"
#include "engine/base/Ref.h"
#include "engine/events/NotificationCenter.h"

using namespace engine;

namespace {

class Listener : public Ref {
public:
    // The journal is borrowed from the fixture, so all listeners write into one sequence and the
    // order between them can be compared.
    explicit Listener(std::vector<std::string>* journal, std::string name) : journal(journal), name(std::move(name)) {}
    void onCoins(Ref* object)
    {
        journal->push_back(name + ":" + std::to_string(refCast<Integer>(object)->getValue()));
    }

    std::vector<std::string>* journal;
    std::string name;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    // The center outlives the fixture and does not retain its observers, so entries left behind
    // would point at destroyed listeners.
    void TearDown() override
    {
        for (Listener* listener : {&a, &b, &c})
            center->removeAllObservers(listener);
        AutoreleasePool::getInstance()->drain();
    }

    NotificationCenter* center = NotificationCenter::getInstance();
    std::vector<std::string> journal;
    Listener a{&journal, "a"}, b{&journal, "b"}, c{&journal, "c"};
};

} // namespace

TEST_F(NotificationCenterTest, PostReachesObserversOfTheNameInOrderWithTheObject)
{
    center->addObserver(&b, &Listener::onCoins, "kNotificationUpdateCoins");
    center->addObserver(&a, [&](Ref* object) { journal.push_back("a:" + std::to_string(refCast<Integer>(object)->getValue())); },
                        "kNotificationUpdateCoins");
    center->addObserver(&c, &Listener::onCoins, "kNotificationOther");
    // Observer b is already registered under this name, so the second callback is not added: the
    // journal below has b:120 and no "b twice".
    center->addObserver(&b, [&](Ref*) { journal.push_back("b twice"); }, "kNotificationUpdateCoins");

    center->postNotification("kNotificationUpdateCoins", Integer::create(120));
    EXPECT_EQ(journal, (std::vector<std::string>{"b:120", "a:120"}));
    EXPECT_EQ(a.getReferenceCount(), 1u) << "observers are not retained";

    center->removeObserver(&b, "kNotificationUpdateCoins");
    EXPECT_FALSE(center->isObserving(&b, "kNotificationUpdateCoins"));
    EXPECT_TRUE(center->isObserving(&c, "kNotificationOther"));
    journal.clear();
    center->postNotification("kNotificationUpdateCoins", Integer::create(5));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:5"}));
    // The result is the number of registrations taken out; c still had its one under
    // kNotificationOther.
    EXPECT_EQ(center->removeAllObservers(&c), 1);
}

TEST_F(NotificationCenterTest, SenderFilterPassesOnlyThatSender)
{
    // The posted object doubles as the sender. The post of 2 reaches only b, which set no filter;
    // the post of mine reaches both.
    Integer* mine = Integer::create(1);
    center->addObserver(&a, &Listener::onCoins, "kNotificationVideoAdsCompleted", mine);
    center->addObserver(&b, &Listener::onCoins, "kNotificationVideoAdsCompleted");
    center->postNotification("kNotificationVideoAdsCompleted", Integer::create(2));
    center->postNotification("kNotificationVideoAdsCompleted", mine);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:2", "a:1", "b:1"}));
}

TEST_F(NotificationCenterTest, ObserversMayChangeTheListWhileAPostRuns)
{
    // The callback takes out its own entry first and then goes on using its captures, which works
    // only if the center keeps the callable alive until it returns. Removing b drops it from both
    // names, so the nested post finds nobody.
    center->addObserver(&a, [&](Ref*) {
        journal.push_back("a");
        center->removeObserver(&a, "kNotificationWillEnterForeground");
        center->removeAllObservers(&b);
        center->addObserver(&c, [&](Ref*) { journal.push_back("c"); }, "kNotificationWillEnterForeground");
        center->postNotification("kNotificationNested");
    }, "kNotificationWillEnterForeground");
    center->addObserver(&b, [&](Ref*) { journal.push_back("b"); }, "kNotificationWillEnterForeground");
    center->addObserver(&b, [&](Ref*) { journal.push_back("nested"); }, "kNotificationNested");

    center->postNotification("kNotificationWillEnterForeground");
    EXPECT_EQ(journal, (std::vector<std::string>{"a"})) << "b left, c joined late, nested post after b left";
    center->postNotification("kNotificationWillEnterForeground");
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "c"}));
}

TEST_F(NotificationCenterTest, ObjectOutlivesAnObserverThatDropsIt)
{
    Ref* object = Integer::create(9);
    // The test takes its own reference and drains the pool, which leaves this reference as the
    // last one. Observer a gives it up in the first callback, so b can read 9 only because the
    // post itself holds the object until it is done.
    object->retain();
    AutoreleasePool::getInstance()->drain();
    int seen = -1;
    center->addObserver(&a, [&](Ref* posted) { posted->release(); }, "kNotificationDidPurchaseProduct");
    center->addObserver(&b, [&](Ref* posted) { seen = refCast<Integer>(posted)->getValue(); },
                        "kNotificationDidPurchaseProduct");
    center->postNotification("kNotificationDidPurchaseProduct", object);
    EXPECT_EQ(seen, 9);
}
