// Preloaded into a child process by the crash-safety test: counts the calls
// that change a regular file (writes, syncs, truncations, renames, unlinks)
// and the syncs of a folder (which make renames durable), and kills the
// process with SIGKILL just before the Nth one, as a power cut or a kill -9
// would stop it there.
//   QELVORA_KILL_AT     N (1-based); 0 or unset: never
//   QELVORA_KILL_COUNT  a file that receives the number of calls at exit
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

long g_calls;
long g_killAt = -1;

void countCall()
{
    if (g_killAt < 0) {
        const char *at = getenv("QELVORA_KILL_AT");
        g_killAt = at ? atol(at) : 0;
    }
    ++g_calls;
    if (g_killAt > 0 && g_calls == g_killAt)
        raise(SIGKILL);
}

void countFd(int fd)
{
    struct stat st;
    if (fd > 2 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        countCall();
}

// A sync of a regular file or of a folder.
void countSync(int fd)
{
    struct stat st;
    if (fd > 2 && fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
        countCall();
}

} // namespace

#define NEXT(name) (reinterpret_cast<decltype(&name)>(dlsym(RTLD_NEXT, #name)))

extern "C" {

ssize_t write(int fd, const void *buf, size_t n)
{
    countFd(fd);
    return NEXT(write)(fd, buf, n);
}

ssize_t pwrite(int fd, const void *buf, size_t n, off_t off)
{
    countFd(fd);
    return NEXT(pwrite)(fd, buf, n, off);
}

ssize_t pwrite64(int fd, const void *buf, size_t n, off64_t off)
{
    countFd(fd);
    return NEXT(pwrite64)(fd, buf, n, off);
}

int fsync(int fd)
{
    countSync(fd);
    return NEXT(fsync)(fd);
}

int fdatasync(int fd)
{
    countSync(fd);
    return NEXT(fdatasync)(fd);
}

int ftruncate(int fd, off_t len)
{
    countFd(fd);
    return NEXT(ftruncate)(fd, len);
}

int ftruncate64(int fd, off64_t len)
{
    countFd(fd);
    return NEXT(ftruncate64)(fd, len);
}

int unlink(const char *path)
{
    countCall();
    return NEXT(unlink)(path);
}

int rename(const char *from, const char *to)
{
    countCall();
    return NEXT(rename)(from, to);
}

__attribute__((destructor)) static void reportCount()
{
    const char *file = getenv("QELVORA_KILL_COUNT");
    if (!file)
        return;
    FILE *f = fopen(file, "w");
    if (f) {
        fprintf(f, "%ld\n", g_calls);
        fclose(f);
    }
}

} // extern "C"
