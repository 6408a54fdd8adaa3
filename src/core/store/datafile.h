#pragma once

#include <QByteArray>
#include <QString>

#include <ctime>

namespace qelvora {

// The 18 header bytes of data.dll that differ between the working file and the
// disguised file at rest: offsets 0..15, 67 and 68.
struct HeaderBytes {
    QByteArray first16;
    char at67 = 0;
    char at68 = 0;
};

// SQLite's own values: the magic text, the low byte of the incremental-vacuum
// flag (always 0: the data file never uses incremental vacuum) and the high byte
// of the application id that makedata sets.
const HeaderBytes &WorkingHeader();
// The values the file carries while the program is not running.
const HeaderBytes &DisguiseHeader();
// The application id makedata stores, whose first byte lands at offset 68.
constexpr int kDataFileApplicationId = 0x51454C56; // "QELV"

// Mixed: every field (bytes 0..15, 67, 68) holds one of the two forms, but not
// all the same one: a header write of this program that was cut off.
enum class HeaderState { Working, Disguised, Mixed, Foreign, Unreadable };

// Which of the two forms a file's header is in, without changing it.
HeaderState ReadHeaderState(const QString &path);

// Writes one of the two headers through an open descriptor: bytes 0..15 in one
// write, 67 and 68 in another. Throws DataError.
void WriteHeader(int fd, const HeaderBytes &h);

// The open, exclusively locked data file. The lock is an advisory flock held
// from before the header is restored until after it is disguised again, so a
// second running copy leaves the file alone. The header is written through this
// descriptor only: closing any other descriptor of the file would drop SQLite's
// own POSIX locks.
class DataFileLock {
public:
    DataFileLock() = default;
    ~DataFileLock();
    DataFileLock(const DataFileLock &) = delete;
    DataFileLock &operator=(const DataFileLock &) = delete;

    // Opens and locks the file; throws DataError when it does not exist, cannot
    // be opened or is locked by another process. Creates nothing.
    void acquire(const QString &path);
    bool held() const { return m_fd >= 0; }
    // Header writes; throw DataError. RestoreDataFileHeader refuses a file whose
    // header is neither form, so no foreign file is ever changed, and tells
    // whether it wrote: a header already in working form (a killed copy left
    // it so, or a foreign SQLite file happens to hold the same bytes) is left
    // alone, and a start that is then refused must leave it alone too.
    bool RestoreDataFileHeader();
    void DisguiseDataFileHeader();
    // Puts back the access and modification times the file had when it was
    // locked: a file that was refused after its header was restored and
    // disguised again is then left exactly as it was found.
    void RestoreFileTimes();
    void release();

private:
    int m_fd = -1;
    struct timespec m_times[2] = {};
};

} // namespace qelvora
