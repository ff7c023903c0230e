// ShaderCache: the shared programs by name. The two standard programs exist from the
// start; a game adds its own (the grey sprite's, say) under a name of its choosing.
#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/GLProgram.h"

namespace engine {

class ShaderCache {
public:
    static ShaderCache* getInstance();

    /// Null (and one log line) for an unknown name.
    GLProgram* getProgram(const std::string& name);
    void addProgram(GLProgram* program, const std::string& name);
    /// For a GL context made again (the old one and all its objects are gone): the
    /// programs compile again, and the current renderer forgets its device objects so
    /// every texture (the text atlas's pages too) is uploaded again on its next use.
    void reloadDefaultShaders();

private:
    ShaderCache();
    std::map<std::string, RefPtr<GLProgram>> programs;
};

} // namespace engine
