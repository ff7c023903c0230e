// Helpers for scene tests: a node that records its stage hooks, and a fresh director.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

// Each hook writes its line before calling Layer, which passes the call on to the children, so a
// parent's line precedes its child's in every phase.
class HookRecorder : public engine::Layer {
public:
    static HookRecorder* create(const std::string& name, std::vector<std::string>& log)
    {
        auto* node = new HookRecorder(name, log);
        node->init();
        // Hands the creating reference to the pool. A caller that needs the node beyond the next
        // drain must add it to a parent or hold it in a RefPtr.
        node->autorelease();
        return node;
    }
    void onEnter() override
    {
        log.push_back(name + " enter");
        Layer::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        log.push_back(name + " entered");
        Layer::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override
    {
        log.push_back(name + " leaving");
        Layer::onExitTransitionDidStart();
    }
    void onExit() override
    {
        log.push_back(name + " exit");
        Layer::onExit();
    }
    void cleanup() override
    {
        log.push_back(name + " cleanup");
        Layer::cleanup();
    }
    // Counts calls and ignores the elapsed time, so a test can compare the number of intervals
    // directly.
    void tick(float) { ++ticks; }

    int ticks = 0;

private:
    HookRecorder(std::string label, std::vector<std::string>& sink) : name(std::move(label)), log(sink) {}

    std::string name;
    // Held by reference, so the vector must outlive every recorder that writes to it.
    std::vector<std::string>& log;
};

class SceneTest : public ::testing::Test {
protected:
    // The director is a single shared instance, so without the reset a scene would carry over into
    // the next test.
    void TearDown() override { engine::Director::getInstance()->reset(); }
    engine::Director& director() { return *engine::Director::getInstance(); }
    // The default step is one frame at 60 a second, so 30 frames stand for half a second.
    void stepFrames(int frames, float dt = 1 / 60.f)
    {
        for (int i = 0; i < frames; ++i)
            director().step(dt);
    }
    /// A scene holding one recording layer.
    engine::Scene* sceneWith(const std::string& name)
    {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(HookRecorder::create(name, log));
        return scene;
    }

    // Destroyed only after TearDown has run, so recorders that leave the stage during the reset
    // still have a log to write to.
    std::vector<std::string> log;
};
