/*
 * Keeps the demo scenes in one map: static HostDemo objects fill it before main runs, and the
 * option parser and the session look names up in it afterwards.
 */
#include "host/app/HostDemos.h"

#include <map>
#include <utility>

namespace {

struct Entry {
    std::string description;
    HostDemos::Demo demo;
};

std::map<std::string, Entry>& demos()
{
    // Built on first use, so a HostDemo in another source can register during static
    // initialisation whatever the order of the sources.
    static std::map<std::string, Entry> registered;
    return registered;
}

} // namespace

void HostDemos::add(const std::string& name, const std::string& description, Demo demo)
{
    demos()[name] = {description, std::move(demo)};
}

const HostDemos::Demo* HostDemos::find(const std::string& name)
{
    auto found = demos().find(name);
    return found == demos().end() ? nullptr : &found->second.demo;
}

std::vector<std::string> HostDemos::describe()
{
    std::vector<std::string> lines;
    for (const auto& [name, entry] : demos())
        lines.push_back(name + ": " + entry.description);
    return lines;
}
