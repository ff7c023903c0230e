// DurableFile: replaces a file whole or not at all, so that what a later read finds is
// either the old file or the new one, even after a kill or a power cut: the bytes go to a
// temporary file beside the target, reach the disk (one data sync), are renamed over the
// target, and the folder's entry list reaches the disk too.
//
// Temporary files carry the writing process's id ("userdata.bin.4242.a1B2c3"), so that a
// process clearing the leftovers of interrupted writes never removes the file another
// living process is writing. Nothing here logs or touches the engine's objects: it runs on
// the background writer's thread as well as on the main thread.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class DurableFile {
public:
    /// Writes size bytes as the new content of target. When backup is not empty, the file
    /// that target held is moved to backup by the same replacement (so backup is always a
    /// whole earlier file). False, with error set to one line naming the file and the
    /// reason, when the file could not be replaced; target is then left as it was.
    static bool replace(const std::string& target, const void* data, size_t size, const std::string& backup,
                        std::string& error);

    /// Removes the temporaries of target left by interrupted writes, of this process or of
    /// processes that have ended; those of a living process are its writes in progress.
    /// A process writes each of its files from one thread at a time, so its own leftovers
    /// are never a write in progress when this runs after a completed one.
    static void removeInterruptedWrites(const std::string& target);

    /// The temporaries of target left by processes that have ended (full paths), the most
    /// recently written first: when target itself is missing, one of them may be a whole
    /// newer file than its backup (a kill after the data sync, by an older rotation).
    static std::vector<std::string> interruptedWrites(const std::string& target);

    /// True when name (a file name, no folder) is a temporary of the file named target.
    static bool isTemporaryOf(const std::string& name, const std::string& target);

    DurableFile() = delete;
};

} // namespace engine
