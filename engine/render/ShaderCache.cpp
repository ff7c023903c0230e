/*
 * Keeps programs in a map by name, filled with the two standard ones when getInstance() first
 * runs. After a context loss, reloadDefaultShaders() resets the device state of both the current
 * renderer and the stored programs.
 */
#include "engine/render/ShaderCache.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

ShaderCache* ShaderCache::getInstance()
{
    static ShaderCache cache;
    return &cache;
}

ShaderCache::ShaderCache()
{
    programs[GLProgram::kPositionTextureColor].reset(GLProgram::createWithSources(
        GLProgram::positionTextureColorVertexSource(), GLProgram::positionTextureColorFragmentSource()));
    programs[GLProgram::kPositionColor].reset(GLProgram::createWithSources(
        GLProgram::positionColorVertexSource(), GLProgram::positionColorFragmentSource()));
}

GLProgram* ShaderCache::getProgram(const std::string& name)
{
    auto found = programs.find(name);
    if (found == programs.end()) {
        log("ShaderCache: no program named %s", name.c_str());
        return nullptr;
    }
    return found->second.get();
}

void ShaderCache::addProgram(GLProgram* program, const std::string& name)
{
    // Null is ignored, as reloadDefaultShaders() dereferences each entry. A name already in use
    // gets the new program.
    if (program)
        programs[name].reset(program);
}

void ShaderCache::reloadDefaultShaders()
{
    Renderer::getCurrent()->invalidateDeviceObjects();
    // Context id 0 matches no renderer numbered from 1.
    for (auto& entry : programs)
        entry.second->setDeviceName(0, 0, false);
}

} // namespace engine
