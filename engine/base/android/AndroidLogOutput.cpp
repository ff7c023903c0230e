// The engine's log on Android: each line goes to the system log under the tag "jubilora" at
// the info level. The system log keeps at most about 4 KB of one message, so a longer line
// goes out in pieces, cut between characters, never inside one.
#include <android/log.h>

#include "engine/base/LogOutput.h"

namespace engine {

namespace {

constexpr const char* kTag = "jubilora";
constexpr size_t kPieceBytes = 1000;

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

void writeLogLine(const std::string& line)
{
    size_t at = 0;
    do {
        size_t end = at + kPieceBytes;
        if (end >= line.size()) {
            end = line.size();
        } else {
            while (end > at + 1 && isContinuationByte(line[end]))
                --end;
        }
        // The text is an argument, never the format: a '%' in a line is written as it is.
        __android_log_print(ANDROID_LOG_INFO, kTag, "%s", line.substr(at, end - at).c_str());
        at = end;
    } while (at < line.size());
}

} // namespace engine
