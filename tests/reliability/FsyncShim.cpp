// FsyncShim: a library preloaded (LD_PRELOAD) into a game process to write down, in the
// order they happen, the calls that make a save durable: file creation, writes, data syncs,
// renames and folder syncs of every file in one folder. A SIGKILL keeps the page cache, so
// a save that skips its sync survives the crash test; this record is what catches it
// (FsyncOrder reads it).
//
//   JUBILORA_FSYNC_WATCH  the folder whose files are recorded (no final '/')
//   JUBILORA_FSYNC_LOG    the file the record is appended to, one call a line:
//       create INODE PATH | write INODE PATH | sync INODE PATH | syncdir PATH |
//       rename INODE FROM TO
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The folder itself and what is inside it; "/d" does not watch "/d.log".
bool watched(const char* path)
{
    static const char* folder = getenv("JUBILORA_FSYNC_WATCH");
    static const size_t length = folder ? strlen(folder) : 0;
    if (!folder || !path || strncmp(path, folder, length) != 0)
        return false;
    return path[length] == '\0' || path[length] == '/';
}

// Appended with one system call per line, so lines of several threads never mix and the
// hooks below are not entered again.
void record(const char* format, ...)
{
    static int log = -2;
    if (log == -2) {
        const char* path = getenv("JUBILORA_FSYNC_LOG");
        log = path ? static_cast<int>(syscall(SYS_openat, AT_FDCWD, path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC,
                                          0644))
                   : -1;
    }
    if (log < 0)
        return;
    char line[3 * PATH_MAX];
    va_list arguments;
    va_start(arguments, format);
    int size = vsnprintf(line, sizeof line - 1, format, arguments);
    va_end(arguments);
    if (size <= 0 || size >= static_cast<int>(sizeof line - 1))
        return;
    line[size] = '\n';
    syscall(SYS_write, log, line, static_cast<size_t>(size) + 1);
}

// The path and inode of an open descriptor, when it is a watched file or folder.
bool describe(int descriptor, char* path, struct stat& info)
{
    if (fstat(descriptor, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)))
        return false;
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    ssize_t length = readlink(link, path, PATH_MAX - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    return watched(path);
}

void recordDescriptor(const char* what, int descriptor)
{
    char path[PATH_MAX];
    struct stat info;
    if (!describe(descriptor, path, info))
        return;
    if (S_ISDIR(info.st_mode))
        record("%sdir %s", what, path);
    else
        record("%s %llu %s", what, static_cast<unsigned long long>(info.st_ino), path);
}

void recordCreated(int descriptor)
{
    if (descriptor >= 0)
        recordDescriptor("create", descriptor);
}

} // namespace

extern "C" {

ssize_t write(int descriptor, const void* bytes, size_t count)
{
    static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    ssize_t written = real(descriptor, bytes, count);
    if (written > 0)
        recordDescriptor("write", descriptor);
    return written;
}

ssize_t pwrite(int descriptor, const void* bytes, size_t count, off_t offset)
{
    static auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    ssize_t written = real(descriptor, bytes, count, offset);
    if (written > 0)
        recordDescriptor("write", descriptor);
    return written;
}

ssize_t writev(int descriptor, const struct iovec* vectors, int count)
{
    static auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    ssize_t written = real(descriptor, vectors, count);
    if (written > 0)
        recordDescriptor("write", descriptor);
    return written;
}

int fsync(int descriptor)
{
    static auto real = next<int (*)(int)>("fsync");
    int result = real(descriptor);
    if (result == 0)
        recordDescriptor("sync", descriptor);
    return result;
}

int fdatasync(int descriptor)
{
    static auto real = next<int (*)(int)>("fdatasync");
    int result = real(descriptor);
    if (result == 0)
        recordDescriptor("sync", descriptor);
    return result;
}

int mkstemp(char* pattern)
{
    static auto real = next<int (*)(char*)>("mkstemp");
    int descriptor = real(pattern);
    recordCreated(descriptor);
    return descriptor;
}

int mkostemp(char* pattern, int flags)
{
    static auto real = next<int (*)(char*, int)>("mkostemp");
    int descriptor = real(pattern, flags);
    recordCreated(descriptor);
    return descriptor;
}

int open(const char* path, int flags, ...)
{
    static auto real = next<int (*)(const char*, int, ...)>("open");
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    int descriptor = real(path, flags, mode);
    if (flags & O_CREAT)
        recordCreated(descriptor);
    return descriptor;
}

int rename(const char* from, const char* to)
{
    static auto real = next<int (*)(const char*, const char*)>("rename");
    struct stat info;
    bool known = lstat(from, &info) == 0;
    int result = real(from, to);
    if (result == 0 && known && (watched(from) || watched(to)))
        record("rename %llu %s %s", static_cast<unsigned long long>(info.st_ino), from, to);
    return result;
}

} // extern "C"
