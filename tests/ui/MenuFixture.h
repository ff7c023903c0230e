// Test support for the toolkit's menus: items that record what the menu told them, and a
// running scene to put menus on, with touches injected through the director's dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"

namespace menutest {

/// Appends "<name> selected", "<name> unselected" and "<name> activated" to a shared journal.
class RecordingItem : public engine::MenuItem {
public:
    static RecordingItem* create(const std::string& name, std::vector<std::string>* journal, const engine::Point& at)
    {
        auto* item = new RecordingItem();
        item->init();
        item->name = name;
        item->journal = journal;
        item->setContentSize(engine::Size(60, 40));
        item->setPosition(at);
        item->autorelease();
        return item;
    }
    void selected() override
    {
        MenuItem::selected();
        journal->push_back(name + " selected");
    }
    void unselected() override
    {
        MenuItem::unselected();
        journal->push_back(name + " unselected");
    }
    void activate() override
    {
        journal->push_back(name + " activated");
        MenuItem::activate();
    }

private:
    RecordingItem() = default;
    std::string name;
    std::vector<std::string>* journal = nullptr;
};

class MenuFixture : public ::testing::Test {
protected:
    // Menus sit at the window's centre (240, 400): item A left of it, item B right of it.
    static constexpr float kAx = 190, kBx = 290, kY = 400;

    void SetUp() override
    {
        director().runWithScene(engine::Scene::create());
        director().step(1 / 60.f);
    }
    void TearDown() override { director().reset(); }

    static engine::Director& director() { return *engine::Director::getInstance(); }
    static engine::TouchDispatcher& touches() { return *director().getTouchDispatcher(); }
    static engine::Scene* scene() { return director().getRunningScene(); }

    RecordingItem* item(const std::string& name, float worldX)
    {
        return RecordingItem::create(name, &journal, engine::Point(worldX - 240, 0));
    }
    /// The journal so far, emptied.
    std::vector<std::string> takeJournal()
    {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }

    std::vector<std::string> journal;
};

} // namespace menutest
