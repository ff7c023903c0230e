// Stand-ins of the asset manager's and the system log's C functions, with the signatures of
// the platform's headers, over a folder of the file system.
#include "AndroidStandIns.h"

#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>
#include <android/log.h>
#include <dirent.h>
#include <sys/stat.h>

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

struct AAssetManager {
    std::string folder;
};

// The file is read whole when opened, so the buffer handed out stays valid until the asset is
// closed.
struct AAsset {
    std::vector<char> bytes;
    bool buffered;
};

struct AAssetDir {
    std::vector<std::string> names;
    size_t next = 0;
};

namespace {

// This and the next two keep their state in function statics, built at first use, so it is ready
// even for calls made during static initialisation.
std::set<std::string>& unbufferable()
{
    static std::set<std::string> names;
    return names;
}

int& openCount()
{
    static int count = 0;
    return count;
}

std::vector<standin::LogMessage>& messages()
{
    static std::vector<standin::LogMessage> kept;
    return kept;
}

} // namespace

namespace standin {

AAssetManager* assetManagerOver(const std::string& folder)
{
    static std::vector<std::unique_ptr<AAssetManager>> managers;
    // The list owns the managers until the process ends. Each has its own allocation, so earlier
    // pointers survive when the vector grows.
    managers.push_back(std::make_unique<AAssetManager>(AAssetManager{folder}));
    return managers.back().get();
}

void setUnbufferable(const std::string& packagePath)
{
    unbufferable().insert(packagePath);
}

int openAssets()
{
    return openCount();
}

std::vector<LogMessage> takeLogMessages()
{
    std::vector<LogMessage> taken;
    // Swapping with an empty vector hands over the messages and clears the list in one step.
    taken.swap(messages());
    return taken;
}

} // namespace standin

extern "C" {

AAsset* AAssetManager_open(AAssetManager* manager, const char* filename, int mode)
{
    // The real manager takes only clean paths inside the package.
    const std::string name = filename;
    // Refuses "", "/a", "a//b" and "./a".
    if (name.empty() || name[0] == '/' || name.find("//") != std::string::npos || name.rfind("./", 0) == 0)
        return nullptr;
    struct stat info;
    const std::string path = manager->folder + "/" + name;
    // A folder is not a regular file, so it does not open as an asset.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    std::ifstream file(path, std::ios::binary);
    // Whether a buffer can be had is settled here: an asset opened in another mode, or marked
    // unbufferable, opens and counts as open but has none.
    auto* asset = new AAsset{std::vector<char>(std::istreambuf_iterator<char>(file), {}),
        mode == AASSET_MODE_BUFFER && !unbufferable().count(name)};
    ++openCount();
    return asset;
}

const void* AAsset_getBuffer(AAsset* asset)
{
    if (!asset->buffered)
        return nullptr;
    // An empty file still has a buffer.
    static const char empty = 0;
    // data() of an empty vector may be null, which a caller would take for a failed read.
    return asset->bytes.empty() ? &empty : asset->bytes.data();
}

off64_t AAsset_getLength64(AAsset* asset)
{
    return off64_t(asset->bytes.size());
}

void AAsset_close(AAsset* asset)
{
    --openCount();
    delete asset;
}

AAssetDir* AAssetManager_openDir(AAssetManager* manager, const char* dirName)
{
    // As the real one: any name opens; a missing folder lists nothing. Files only.
    auto* folder = new AAssetDir();
    // Names come in the order the file system lists them, unsorted.
    if (DIR* listing = ::opendir((manager->folder + "/" + dirName).c_str())) {
        while (dirent* entry = ::readdir(listing))
            if (entry->d_type == DT_REG)
                folder->names.push_back(entry->d_name);
        ::closedir(listing);
    }
    return folder;
}

const char* AAssetDir_getNextFileName(AAssetDir* folder)
{
    // The pointer belongs to the listing and is valid until AAssetDir_close; past the last name
    // the answer stays null.
    return folder->next < folder->names.size() ? folder->names[folder->next++].c_str() : nullptr;
}

void AAssetDir_close(AAssetDir* folder)
{
    delete folder;
}

AAssetManager* AAssetManager_fromJava(JNIEnv*, jobject)
{
    // No Java object gives a manager here; tests build theirs with assetManagerOver.
    return nullptr;
}

int __android_log_print(int priority, const char* tag, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    char text[8192];
    // Text beyond 8191 bytes is cut off, so a longer message is not kept whole.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    messages().push_back({priority, tag, text});
    return 1;
}

} // extern "C"
