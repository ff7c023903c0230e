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
    /// Forgets every device copy so the programs compile again in a new GL context.
    void reloadDefaultShaders();

private:
    ShaderCache();
    std::map<std::string, RefPtr<GLProgram>> programs;
};

} // namespace engine
